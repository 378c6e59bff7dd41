// SPDX-License-Identifier: GPL-3.0-or-later
#include "rastercheck.h"

#include "platform/errorsink.h"

#include <QtEndian>

namespace pictures {

namespace {

[[noreturn]] void truncated()
{
    throw platform::Failure(QStringLiteral("the file is cut short; part of the picture is missing"));
}

template<typename T>
T le(QByteArrayView b, qsizetype at)
{
    // Any read past the end of the bytes counts as a file cut short.
    if (at + qsizetype(sizeof(T)) > b.size())
        truncated();
    return qFromLittleEndian<T>(b.data() + at);
}

[[noreturn]] void overrun()
{
    throw platform::Failure(
        QStringLiteral("the run-length data of the bitmap runs past the edge of the picture"));
}

struct BmpHeader
{
    quint32 offset = 0;
    qint64 width = 0;
    qint64 height = 0;
    int bits = 0;
    quint32 compression = 0;
};

// Offset 10 holds where the pixels start and offset 14 the info header's size; 12 means the OS/2
// core header with 16-bit sizes, any other size the Windows layout with signed 32-bit sizes and a
// compression field. A negative height means rows run top-down.
BmpHeader bmpHeader(QByteArrayView head)
{
    BmpHeader h;
    h.offset = le<quint32>(head, 10);
    if (le<quint32>(head, 14) == 12) { // OS/2 core header
        h.width = le<quint16>(head, 18);
        h.height = le<qint16>(head, 20);
        h.bits = le<quint16>(head, 24);
    } else {
        h.width = le<qint32>(head, 18);
        h.height = le<qint32>(head, 22);
        h.bits = le<quint16>(head, 28);
        h.compression = le<quint32>(head, 30);
    }
    return h;
}

constexpr quint32 kRle8 = 1;
constexpr quint32 kRle4 = 2;

} // namespace

void checkBmpComplete(QByteArrayView head, qint64 fileSize)
{
    const BmpHeader h = bmpHeader(head);
    // Run-length data has no fixed size; checkBmpRuns() walks it.
    const bool uncompressed = h.compression == 0 || h.compression == 3 || h.compression == 6;
    if (!uncompressed || h.width <= 0 || h.bits <= 0)
        return;
    // Rows are padded to whole 4-byte words: 3 pixels of 24 bits are 72 bits, and (72 + 31) / 32 *
    // 4 gives 12 bytes.
    const qint64 stride = (h.width * h.bits + 31) / 32 * 4;
    if (fileSize < qint64(h.offset) + stride * qAbs(h.height))
        truncated();
}

bool isRunLengthBmp(QByteArrayView head)
{
    const BmpHeader h = bmpHeader(head);
    // An RLE code only counts when the bit depth matches it.
    return (h.compression == kRle8 && h.bits == 8) || (h.compression == kRle4 && h.bits == 4);
}

void checkBmpRuns(QByteArrayView bmp)
{
    const BmpHeader h = bmpHeader(bmp);
    const qint64 width = h.width;
    const qint64 height = qAbs(h.height);
    const bool rle4 = h.compression == kRle4;
    qint64 x = 0;
    qint64 y = 0;
    // Pixels may only be written inside the picture; skipping (end of line, delta) is free.
    const auto draw = [&](qint64 count) {
        if (y >= height || x + count > width)
            overrun();
        x += count;
    };
    for (qsizetype at = h.offset;;) {
        // Data that ends before its end-of-bitmap code throws in le(), since the loop has no other
        // way out.
        const int count = le<quint8>(bmp, at);
        const int code = le<quint8>(bmp, at + 1);
        at += 2;
        if (count > 0) {
            draw(count);
        } else if (code == 0) { // end of line
            x = 0;
            ++y;
        } else if (code == 1) { // end of bitmap
            return;
        } else if (code == 2) { // delta
            x += le<quint8>(bmp, at);
            y += le<quint8>(bmp, at + 1);
            at += 2;
            // Landing exactly on the right edge or just below the last row is allowed, since a
            // delta draws nothing.
            if (x > width || y > height)
                overrun();
        } else { // literal pixels, padded to a whole word
            // RLE4 packs two pixels to a byte, so 5 pixels take 3 bytes and are padded to 4;
            // reading the last byte first refuses literal data the file does not hold.
            const qsizetype bytes = rle4 ? (code + 1) / 2 : code;
            le<quint8>(bmp, at + bytes - 1);
            at += (bytes + 1) & ~qsizetype(1);
            draw(code);
        }
    }
}

} // namespace pictures
