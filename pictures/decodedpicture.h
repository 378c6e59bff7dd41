// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bgrimage.h"

#include <QByteArray>

namespace pictures {

// What the pixels are wanted as: the numbers the file holds (bitmaps keep them), or sRGB (the
// web formats). Numbers that mean nothing without the file's profile (CMYK) are turned into
// sRGB through it by the decoder, which alone sees them; other pixels keep their numbers and
// their profile, and are converted once scaled down.
enum class WantedColours
{
    FileNumbers,
    Srgb,
};

// Everything a decoder met in one read of a picture file: the pixels and what the file says
// about them. Whoever needs the colour profile or the metadata takes it from here, so the
// source is never opened again for it (and a file changed meanwhile cannot contradict its
// pixels). A block the format cannot carry, or the file does not, is empty.
struct DecodedPicture
{
    BgrImage pixels;       // already turned upright
    // The embedded ICC profile, whole; empty means sRGB, also when the decoder has already
    // turned the pixels into sRGB through it (a CMYK JPEG decoded for a web format).
    QByteArray iccProfile;
    bool iccProfileDamaged = false; // the file carries a profile that cannot be read whole
    int orientation = 1;   // the Exif orientation (1 to 8) as the file gave it
    QByteArray exif;       // the Exif TIFF structure, without JPEG's "Exif\0\0" prefix
    QByteArray xmp;        // the XMP packet
    QByteArray iptc;       // the IPTC-NAA records
};

} // namespace pictures
