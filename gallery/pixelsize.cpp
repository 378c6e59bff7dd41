// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/pixelsize.h"

#include <cmath>

namespace gallery {

std::optional<int> pixelSize(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    const double rounded = std::round(value);
    if (rounded < 1 || rounded > kLargestPixelSize)
        return std::nullopt;
    return static_cast<int>(rounded);
}

} // namespace gallery
