// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/pixelsize.h"

#include "gallery/optiontable.h"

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

QSize thumbnailSize(const GalleryOptions &options)
{
    return QSize(pixelSize(options.text(option::thumbnailWidth)).value_or(1),
                 pixelSize(options.text(option::thumbnailHeight)).value_or(1));
}

std::optional<QSize> previewSize(const GalleryOptions &options)
{
    if (options.isOn(option::disableImageDimension))
        return std::nullopt;
    return QSize(pixelSize(options.text(option::previewWidth)).value_or(1),
                 pixelSize(options.text(option::previewHeight)).value_or(1));
}

} // namespace gallery
