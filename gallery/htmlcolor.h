// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>

namespace gallery {

// The colour value of the options (red in the lowest byte, then green, then blue) as the
// "#RRGGBB" text of the style sheets. A value with a top byte keeps the same digit
// positions: 0x80000005 gives "#050080".
QString htmlColor(std::int32_t color);

// The inverse for ordinary colours: "#RRGGBB" to the option's colour value.
// Returns -1 when the text is not "#" and six hexadecimal digits.
std::int32_t colorFromHtml(const QString &text);

} // namespace gallery
