// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace pictures {

class BgrImage;

// The picture as a lossy WebP file at `quality` (1 to 100, libwebp's scale): a bare VP8
// stream in its RIFF container, no EXIF, XMP or ICC chunk. Throws platform::Failure when
// libwebp fails. Reentrant.
QByteArray encodeWebp(const BgrImage &picture, int quality);

} // namespace pictures
