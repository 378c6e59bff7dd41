// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

#include <cstdint>

namespace gallery {

// Text and link colours of the modern pages, as "#RRGGBB".
struct TextColours
{
    QString text;
    QString link;
};

// WCAG 2.x relative luminance (0 black .. 1 white) and contrast ratio (1 .. 21).
double relativeLuminance(const QColor &color);
double contrastRatio(const QColor &a, const QColor &b);

// The ratio the modern pages promise for body text and links on any background.
constexpr double kMinimumContrast = 4.5;

// Dark text on backgrounds that black contrasts with better than white, light text on the
// others. The softer house colours are used when they still reach kMinimumContrast; on the
// backgrounds where they do not (mid-greys, pure red, pure blue) the colour falls back to
// pure black or white, which reaches at least 4.58 on every background.
TextColours textColours(std::int32_t background);

} // namespace gallery
