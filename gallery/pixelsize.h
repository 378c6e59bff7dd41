// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/galleryoptions.h"

#include <QSize>
#include <QString>

#include <optional>

namespace gallery {

constexpr int kLargestPixelSize = 16384;

// The one rule for the four size options, wherever they are typed: the window's fields,
// the build's input check and the command line. A number (blanks around it allowed, a
// fraction rounded half away from zero) that comes to a whole number of pixels from 1 to
// kLargestPixelSize; nullopt for anything else, which is "Must be numeric value.".
std::optional<int> pixelSize(const QString &text);

// The bitmap sizes of a build, from options that passed the input check: the thumbnail
// size, and the preview size unless previews keep the picture's own size (nullopt).
QSize thumbnailSize(const GalleryOptions &options);
std::optional<QSize> previewSize(const GalleryOptions &options);

} // namespace gallery
