// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/galleryoptions.h"
#include "gallery/galleryplan.h"

#include <QSize>
#include <QString>

#include <optional>

namespace gallery {

constexpr int kLargestPixelSize = 16384;

// The one rule for the four size options, wherever they are typed: the window's fields,
// the build's input check and the command line. A whole number of pixels from 1 to
// kLargestPixelSize, in decimal digits with blanks around them allowed; nullopt for anything
// else (a fraction, an exponent, a sign other than "+"), which is "Must be numeric value.".
std::optional<int> pixelSize(const QString &text);

// What is wrong with `text` as a pixel size, to follow the field's name after "Must be
// numeric value.", such as: "100.4" is not a whole number from 1 to 16384. Empty for a size.
QString pixelSizeProblem(const QString &text);

// The bitmap sizes of a build, from options that passed the input check: the thumbnail
// size, and the preview size unless previews keep the picture's own size (nullopt).
QSize thumbnailSize(const GalleryOptions &options);
std::optional<QSize> previewSize(const GalleryOptions &options);

// The pictures made besides those two: with "Sharp on high-density screens" on in the modern
// style, the thumbnail at twice its size, the preview too when it has a size, and the large
// picture of largePictureSide() for the full-screen viewer. None in the classic style.
ExtraPictures extraPictures(const GalleryOptions &options);
int largePictureSide(const GalleryOptions &options);

} // namespace gallery
