// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace pictures {

// A gallery may offer its visitors the photos themselves. Where a photo was taken is nobody
// else's business, so a copy never carries its GPS position: its own bytes with the GPS tags
// taken out of the Exif and XMP blocks (the picture data untouched) where exiv2 can rewrite
// the format's metadata, and otherwise its pixels alone as a lossless PNG. Pure functions
// apart from copyOriginal(); reentrant.
enum class OriginalCopy
{
    WithoutLocation, // JPEG, PNG, WebP, TIFF: the file's own bytes, GPS tags removed
    PixelsOnly,      // HEIF, AVIF (exiv2 cannot write their boxes), GIF, BMP, ...: a PNG
};

// Judged by the extension, as the gallery names the copy before any file is read.
OriginalCopy originalCopyFor(const QString &sourcePath);

// The copy's extension with its dot: the source's own in lower case, or ".png".
QString originalExtension(const QString &sourcePath);

// Writes the copy of `source` to `target` through a temporary file beside it that takes
// `target`'s name only once whole, so `target` is the old copy or the new one, never half of
// either. Throws platform::Failure with the reason when the source cannot be read, its
// metadata cannot be rewritten (a file in a writable format that exiv2 refuses is not
// copied with its position in it) or the copy cannot be written.
void copyOriginal(const QString &source, const QString &target);

} // namespace pictures
