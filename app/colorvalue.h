// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

#include <cstdint>

namespace app {

// Colours are stored as 24-bit values with red in the low byte, then green, then blue
// (white is 16777215, pure red 255, pure blue 16711680), as earlier versions stored them.
constexpr std::int32_t colorValue(int red, int green, int blue)
{
    return red | (green << 8) | (blue << 16);
}

inline std::int32_t colorValue(const QColor &color)
{
    return colorValue(color.red(), color.green(), color.blue());
}

inline QColor colorFromValue(std::int32_t value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

} // namespace app
