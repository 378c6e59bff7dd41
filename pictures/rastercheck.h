// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

namespace pictures {

// Qt's BMP reader turns a file cut short into a picture whose missing part is black, and
// runs of compressed data past the picture into pixels it never writes; both count as success.
// These checks walk the structure first so that such a file is reported instead of drawn.
// They throw platform::Failure; pure functions.

// `head` holds at least the file and info headers; `fileSize` is the size on disk.
void checkBmpComplete(QByteArrayView head, qint64 fileSize);

// Whether the pixels are run-length coded (RLE8 or RLE4), so checkBmpRuns() applies.
bool isRunLengthBmp(QByteArrayView head);

// `bmp` is the whole file. Refuses runs that reach past a row or below the last row, and data
// that ends before its end-of-bitmap code, as browsers do.
void checkBmpRuns(QByteArrayView bmp);

} // namespace pictures
