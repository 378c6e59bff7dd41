// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every text the application shell shows or stamps into its reports. They are part of
// what users see and what support recognises, so they stay byte for byte as they are.
namespace app {

constexpr char kProductName[] = "Albrivo";
constexpr char kBuildDate[] = "11/7/2013";
constexpr char kApplicationErrorCaption[] = "Application Error";
constexpr char kEmailRequest[] = "Please email screenshot of this message to ";
constexpr char kSupportAddress[] = "support@albrivo.example";

constexpr char kForm1[] = "Form1";
constexpr char kForm2[] = "Form2";

} // namespace app
