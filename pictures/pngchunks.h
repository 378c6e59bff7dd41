// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

namespace pictures {

struct DecodedPicture;

// Fills in what a PNG's chunks say beside the pixels that Qt's reader does not hand back: the
// ICC profile of its iCCP chunk (inflated; flagged as damaged when it cannot be inflated or
// is larger than kMaxProfileBytes; none when the chunk comes after the picture data, where
// readers ignore it) and the Exif block of its eXIf chunk. Qt's reader
// would also make up a profile from gAMA and cHRM chunks; a PNG without iCCP has none here.
// Pure function of the bytes.
void readPngChunks(QByteArrayView png, DecodedPicture &into);

} // namespace pictures
