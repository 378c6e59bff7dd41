// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "decodedpicture.h"

#include <QByteArrayView>

namespace pictures {

struct DecodeInput;

// True for a classic TIFF header, either byte order (BigTIFF too).
bool isTiff(QByteArrayView head);

// Decodes the first page of a TIFF with libtiff, from the file already opened: 8 or 16 bits,
// RGB, grey, palette, CMYK, YCbCr or Lab, striped or tiled, with or without alpha (laid over
// the matte). 16-bit samples are rounded to 8 bits. A CMYK picture wanted as sRGB with a
// usable profile of its own goes through that profile; otherwise its inks are mixed by a
// plain formula, as a CMYK JPEG's are. The result is turned upright by the page's
// orientation tag and carries its ICC profile (unless CMYK) and XMP packet. Sizes beyond
// the limits are refused before anything is allocated; any error libtiff reports is
// damage. Decoded in bands of rows, with the deadline looked at between them.
// Throws platform::Failure. Reentrant: errors are caught per file, not through libtiff's
// global handlers.
DecodedPicture decodeTiff(const DecodeInput &input);

} // namespace pictures
