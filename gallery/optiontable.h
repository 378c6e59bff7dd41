// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/option.h"

namespace gallery {

// The options of a gallery. Each is declared once, in optiontable.cpp, with its settings
// key, fallback, kind, command-line flag and whether it shapes the pictures.
namespace option {
extern const Option title;
extern const Option description;
extern const Option thumbnailWidth;
extern const Option thumbnailHeight;
extern const Option previewWidth;
extern const Option previewHeight;
extern const Option disableImageDimension; // previews keep the picture's own size
extern const Option backgroundColor;
extern const Option pageStyle;             // PageStyle
extern const Option keepProportions;       // fit inside the sizes instead of stretching
extern const Option pictureFormat;         // pictures::OutputFormat
extern const Option pictureQuality;        // the lossy formats only
extern const Option includeOriginals;      // modern pages: originals/ without GPS, Download
extern const Option offerArchive;          // modern pages: NAME.zip of the photos
extern const Option highDensity;           // HighDensity; the modern style only
extern const Option largePictureSide;      // the full-screen viewer's pictures, long edge
extern const Option outputFolder;          // used as a prefix; normally ends with the separator
extern const Option readMetadata;          // added rows get the titles and captions of their photos
extern const Option photoDetails;          // modern pages: time taken, camera, exposure
extern const Option videoLongSide;         // clips made again for the browsers, long edge
} // namespace option

// Every option above, in table order.
const OptionTable &galleryOptionTable();

} // namespace gallery
