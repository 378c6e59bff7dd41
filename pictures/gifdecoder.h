// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "memorygate.h"

#include <QByteArrayView>

namespace pictures {

class BgrImage;
class PictureDeadline;
struct PictureLimits;

// Decodes the first frame of a GIF, composed on its logical screen, with giflib. Anything the
// library finds wrong is damage: a bad header, an LZW code size above 8, a code that is not in
// the table, and data that ends before the frame's last pixel; a picture with black or missing
// rows is never made up. A frame reaching past the screen is clipped to it, as browsers do.
// Screen not covered by the frame shows the background colour, or `matte` (0xRRGGBB) when the
// frame has a transparent colour; transparent pixels are `matte`.
// `reserve` is called with the bytes the decode will hold before they are allocated.
// Throws platform::Failure. Reentrant.
BgrImage decodeGif(QByteArrayView gif, const PictureLimits &limits, const PictureDeadline &deadline,
                   const MemoryReservation &reserve, quint32 matte = 0xFFFFFF);

} // namespace pictures
