// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every text the application shell shows or stamps into its reports. They are part of
// what users see and what support recognises, so they stay byte for byte as they are.
namespace app {

constexpr char kApplicationErrorCaption[] = "Application Error";

constexpr char kForm1[] = "Form1";

} // namespace app
