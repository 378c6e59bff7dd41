// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bgrimage.h"

#include <QByteArray>

namespace pictures {

// Everything a decoder met in one read of a picture file: the pixels and what the file says
// about them. Whoever needs the colour profile or the metadata takes it from here, so the
// source is never opened again for it (and a file changed meanwhile cannot contradict its
// pixels). A block the format cannot carry, or the file does not, is empty.
struct DecodedPicture
{
    BgrImage pixels;       // already turned upright
    QByteArray iccProfile; // the embedded ICC profile, whole; empty means sRGB
    int orientation = 1;   // the Exif orientation (1 to 8) as the file gave it
    QByteArray exif;       // the Exif TIFF structure, without JPEG's "Exif\0\0" prefix
    QByteArray xmp;        // the XMP packet
    QByteArray iptc;       // the IPTC-NAA records
};

} // namespace pictures
