// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>

#include <cstdint>

namespace core {

// The background colour travels as one 24-bit value with red in the lowest byte, then
// green, then blue (white is 16777215, pure red 255, pure blue 16711680), as earlier
// versions stored it. Everything that packs or unpacks such a value lives here: the
// settings, the colour button, the command line and the pages' style sheets.
constexpr std::int32_t colorValue(int red, int green, int blue)
{
    return red | (green << 8) | (blue << 16);
}

inline std::int32_t colorValue(const QColor &color)
{
    return colorValue(color.red(), color.green(), color.blue());
}

// The colour of a value; a top byte, if any, is ignored.
inline QColor colorFromValue(std::int32_t value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// The value as the "#RRGGBB" text of the style sheets. A value with a top byte (a hand
// edit of the settings can store one) keeps the text that generated pages hold for it:
// the digits of the eight-digit hexadecimal form are taken as the last two, then the
// third and fourth, then the first two, so 0x80000005 gives "#050080".
QString htmlColor(std::int32_t value);

// The colour the pages show for a value (htmlColor()), as 0xRRGGBB: what the pictures'
// transparent parts are laid over to match the page around them.
std::uint32_t shownRgb(std::int32_t value);

// The inverse for ordinary colours: "#RRGGBB" (either case) to the colour value.
// Returns -1 when the text is not "#" and six hexadecimal digits.
std::int32_t colorFromHtml(const QString &text);

} // namespace core
