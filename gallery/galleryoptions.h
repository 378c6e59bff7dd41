// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pictures/outputformat.h"

#include <QString>

#include <cstdint>

namespace gallery {

// Which pages a build writes. Stored as its number; Classic is what galleries have
// always looked like, Modern the responsive UTF-8 pages with a shared style sheet.
enum class PageStyle : int { Classic = 0, Modern = 1 };

// Everything about a gallery except its image list, as the option fields hold it.
// The four sizes are kept as the text the user typed; the build checks and converts them.
struct GalleryOptions
{
    QString title;
    QString description;
    QString thumbnailWidth = QStringLiteral("100");
    QString thumbnailHeight = QStringLiteral("75");
    QString previewWidth = QStringLiteral("640");
    QString previewHeight = QStringLiteral("480");
    QString outputFolder; // used as a prefix; normally ends with the separator
    int disableImageDimension = 0; // 1: previews keep the picture's own size
    std::int32_t backgroundColor = 0xFFFFFF; // red in the low byte, then green, then blue
    PageStyle pageStyle = PageStyle::Classic;
    pictures::OutputFormat pictureFormat = pictures::OutputFormat::Bmp;
    int pictureQuality = pictures::kDefaultQuality; // 1 to 100; JPEG and WebP only
    int keepProportions = 0; // 1: pictures fit inside the sizes instead of being stretched
};

} // namespace gallery
