// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Who we are, as the window captions, the message boxes, the error reports and every
// generated page say it. Users and support recognise these texts, so they stay byte for byte.
namespace core {

constexpr char kProductName[] = "Albrivo";
constexpr char kProductPageAddress[] = "https://albrivo.example/";
// The version date that error reports carry after the product name.
constexpr char kBuildDate[] = "11/7/2013";
constexpr char kSupportAddress[] = "support@albrivo.example";

} // namespace core
