// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Fixed texts stamped into every generated page.
namespace gallery {

constexpr char kGeneratorName[] = "Albrivo";
constexpr char kProductPageAddress[] = "https://albrivo.example/";

} // namespace gallery
