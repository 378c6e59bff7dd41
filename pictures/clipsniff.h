// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

namespace pictures {

// True when the first bytes of a file are a video clip's container: ISO-BMFF / QuickTime with
// a video brand (MP4, MOV, M4V, 3GP; also old QuickTime files that start with a moov, mdat,
// wide or free atom), Matroska / WebM, or AVI. HEIF and AVIF share the ISO-BMFF layout but
// are pictures, and their brands are left to the picture decoders. Judged by content only,
// like the pictures. Pure function.
bool isClip(QByteArrayView head);

} // namespace pictures
