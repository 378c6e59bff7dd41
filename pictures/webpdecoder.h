// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "decodedpicture.h"

#include <QByteArrayView>

namespace pictures {

struct DecodeInput;

// True for a RIFF container of the "WEBP" form.
bool isWebp(QByteArrayView head);

// Decodes a WebP picture (lossy, lossless, with or without alpha) with libwebp; an animated
// one gives its first frame on its canvas. Transparent pixels are laid over the matte. The
// result is turned upright by the Exif orientation of its EXIF chunk, and carries its ICC
// profile, Exif and XMP chunks. A file cut short, a chunk that lies about its size and a
// bitstream the library refuses are damage; the picture is decoded in pieces so that the
// deadline is looked at between them.
// Throws platform::Failure. Reentrant.
DecodedPicture decodeWebp(const DecodeInput &input);

} // namespace pictures
