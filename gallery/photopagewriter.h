// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/galleryplan.h"

#include <QStringList>

#include <cstdint>

namespace gallery {

// The page of image i (1-based) of a gallery of at least five images: navigation links,
// a strip of five thumbnails centred on the image, its heading, preview and caption.
// Reads the neighbours' names from the plan; keeps nothing between calls.
QStringList photoPageLines(const std::vector<PlannedImage> &images, int i, std::int32_t background);

// Writes those lines to pagePath, which appears only once the whole page is written.
// Throws platform::Failure when the file cannot be written.
void writePhotoPage(const QString &pagePath, int i, const std::vector<PlannedImage> &images,
                    std::int32_t background);

} // namespace gallery
