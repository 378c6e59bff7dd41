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
    if (at + qsizetype(sizeof(T)) > b.size())
        truncated();
    return qFromLittleEndian<T>(b.data() + at);
}

// Skips a chain of GIF sub-blocks starting at `at`; returns the offset after its terminator.
qsizetype skipSubBlocks(QByteArrayView gif, qsizetype at)
{
    for (;;) {
        const int length = le<quint8>(gif, at);
        at += 1 + length;
        if (length == 0)
            return at;
    }
}

} // namespace

void checkBmpComplete(QByteArrayView head, qint64 fileSize)
{
    const quint32 offset = le<quint32>(head, 10);
    const quint32 infoSize = le<quint32>(head, 14);
    qint64 width = 0;
    qint64 height = 0;
    int bits = 0;
    quint32 compression = 0;
    if (infoSize == 12) { // OS/2 core header
        width = le<quint16>(head, 18);
        height = le<qint16>(head, 20);
        bits = le<quint16>(head, 24);
    } else {
        width = le<qint32>(head, 18);
        height = le<qint32>(head, 22);
        bits = le<quint16>(head, 28);
        compression = le<quint32>(head, 30);
    }
    // Run-length data has no fixed size; Qt's reader checks its runs itself.
    const bool uncompressed = compression == 0 || compression == 3 || compression == 6;
    if (!uncompressed || width <= 0 || bits <= 0)
        return;
    const qint64 stride = (width * bits + 31) / 32 * 4;
    if (fileSize < qint64(offset) + stride * qAbs(height))
        truncated();
}

void checkGifComplete(QByteArrayView gif)
{
    const int screenFlags = le<quint8>(gif, 10);
    qsizetype at = 13 + ((screenFlags & 0x80) ? 3 * (2 << (screenFlags & 7)) : 0);
    for (;;) {
        const int introducer = le<quint8>(gif, at);
        if (introducer == 0x21) {         // extension: label, then sub-blocks
            at = skipSubBlocks(gif, at + 2);
        } else if (introducer == 0x2C) {  // the first frame
            const int flags = le<quint8>(gif, at + 9);
            at += 10 + ((flags & 0x80) ? 3 * (2 << (flags & 7)) : 0);
            skipSubBlocks(gif, at + 1);   // after the minimum code size
            return;
        } else {
            truncated();                  // trailer or garbage before any frame
        }
    }
}

} // namespace pictures
