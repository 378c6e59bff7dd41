// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace pictures {

class BgrImage;

// The picture as a lossy AVIF file made by libheif with libaom's AV1 encoder: one 8-bit 4:2:0
// image tagged sRGB (an nclx colour box: BT.709 primaries, the sRGB curve, full range), no
// alpha, no Exif, XMP or ICC profile. `quality` is the gallery's 1 to 100, mapped onto the
// encoder's scale by avifEncoderQuality(). Throws platform::Failure when libheif fails.
// Reentrant: every call has its own context and encoder.
QByteArray encodeAvif(const BgrImage &picture, int quality);

// libheif's quality for the gallery's: AV1 at the same number is far finer than WebP or JPEG,
// so the gallery's 85 is placed where the photos of the picture benchmark come out no worse
// (PSNR against the bitmaps) than WebP at 85 and lighter; the scale is linear below it and
// reaches the encoder's 100 at 100. Pure function.
int avifEncoderQuality(int quality);

} // namespace pictures
