// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "decodedpicture.h"
#include "memorygate.h"

#include <QByteArray>

class QIODevice;

namespace pictures {

class PictureDeadline;
struct PictureLimits;

// Decodes the raster formats other than JPEG (BMP and DIB of every depth and compression, GIF,
// PNG) with Qt's readers, at full size. `format` is Qt's name for the format the content was
// sniffed as, so the file name never matters. Animated pictures give their first frame.
// Transparent areas are laid over `matte` (0xRRGGBB), the colour of the canvas the picture is
// drawn on, not the black that dropping the alpha channel would give. Beside the pixels come the
// orientation the reader turned them by and the XMP packet of a PNG; the ICC profile is left
// to the caller, since Qt's colour space is made up from gamma chunks where there is none.
// `reserve` is called with the bytes the decode will hold before they are allocated.
// Throws platform::Failure when the picture is unreadable, claims a size beyond the limits or
// the deadline has passed once it is read. Reentrant.
DecodedPicture decodeWithQt(QIODevice *device, const QByteArray &format,
                            const PictureLimits &limits, const PictureDeadline &deadline,
                            const MemoryReservation &reserve, quint32 matte = 0xFFFFFF);

} // namespace pictures
