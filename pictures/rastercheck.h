// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

namespace pictures {

// Qt's BMP and GIF readers turn a file cut short into a picture whose missing part is black or
// transparent, and call that success. These checks walk the structure first so that a
// truncated file is reported instead of drawn. Both throw platform::Failure; pure functions.

// `head` holds at least the file and info headers; `fileSize` is the size on disk.
void checkBmpComplete(QByteArrayView head, qint64 fileSize);

// Walks the blocks up to the end of the first frame, the one that is shown.
void checkGifComplete(QByteArrayView gif);

} // namespace pictures
