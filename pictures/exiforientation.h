// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

namespace pictures {

class BgrImage;

// Photos from cameras and phones are stored as the sensor saw them, with a tag that says how
// to turn them upright. These helpers read that tag and turn a decoded picture accordingly,
// before it is stretched, so a portrait photo is not drawn on its side. Pure functions.

// The orientation (1..8) in the payload of a JPEG APP1 segment ("Exif\0\0" then a TIFF
// structure); 1 when the payload is not Exif, has no orientation or is malformed.
int exifOrientation(QByteArrayView app1Payload);

// True for the orientations that swap width and height (5 to 8).
inline bool swapsAxes(int orientation)
{
    return orientation >= 5 && orientation <= 8;
}

// The picture turned upright. Orientation 1 (or an unknown value) returns it unchanged.
BgrImage applyOrientation(BgrImage picture, int orientation);

} // namespace pictures
