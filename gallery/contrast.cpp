// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/contrast.h"

#include "core/colorvalue.h"

#include <algorithm>
#include <cmath>

namespace gallery {

namespace {

double linearChannel(int value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

QString pick(const QColor &background, const char *preferred, const char *fallback)
{
    const QColor soft(QString::fromLatin1(preferred));
    const char *chosen = contrastRatio(soft, background) >= kMinimumContrast ? preferred : fallback;
    return QString::fromLatin1(chosen);
}

} // namespace

double relativeLuminance(const QColor &color)
{
    return 0.2126 * linearChannel(color.red()) + 0.7152 * linearChannel(color.green())
           + 0.0722 * linearChannel(color.blue());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TextColours textColours(std::int32_t background)
{
    // The colour the style sheet will actually name, which for a value with a top byte is
    // not the colour of its low three bytes (see core::htmlColor).
    const QColor shown(core::htmlColor(background));
    const bool darkText = contrastRatio(shown, Qt::black) >= contrastRatio(shown, Qt::white);
    if (darkText)
        return {pick(shown, "#222222", "#000000"), pick(shown, "#0B57A4", "#000000")};
    return {pick(shown, "#EEEEEE", "#FFFFFF"), pick(shown, "#9CCBFF", "#FFFFFF")};
}

} // namespace gallery
