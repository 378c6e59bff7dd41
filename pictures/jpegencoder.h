// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace pictures {

class BgrImage;

enum class ChromaSampling { Full, Quarter }; // 4:4:4, 4:2:0

// The picture as a baseline JPEG file with optimised Huffman tables at `quality` (1 to 100,
// libjpeg's scale). Nothing but the JFIF header precedes the picture data: no Exif, no
// profile (the pixels are sRGB, the web's default). Throws platform::Failure when libjpeg
// fails. Reentrant.
QByteArray encodeJpeg(const BgrImage &picture, int quality, ChromaSampling sampling);

} // namespace pictures
