// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/bitmapcheck.h"

#include "pictures/bgrimage.h"

#include <QFile>

namespace pictures {

namespace {

// Assembles from the last byte down, so bytes 36 00 00 00 give 54.
quint32 littleEndian(const char *bytes, int count)
{
    quint32 value = 0;
    for (int k = count - 1; k >= 0; --k)
        value = (value << 8) | static_cast<unsigned char>(bytes[k]);
    return value;
}

} // namespace

bool isWholeBitmap(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(BgrImage::kHeaderBytes);
    if (header.size() != BgrImage::kHeaderBytes || !header.startsWith("BM"))
        return false;
    const char *h = header.constData();
    const quint64 width = littleEndian(h + 18, 4);
    // A negative (top-down) height reads here as over four billion, so no length can match.
    const quint64 height = littleEndian(h + 22, 4);
    const quint64 stride = (width * 3 + 3) / 4 * 4;
    const quint64 length = BgrImage::kHeaderBytes + stride * height;
    // Bits a pixel, pixel offset, declared length and real file length must all agree with what
    // width and height give.
    return littleEndian(h + 28, 2) == 24 && littleEndian(h + 10, 4) == BgrImage::kHeaderBytes
           && littleEndian(h + 2, 4) == length && static_cast<quint64>(file.size()) == length;
}

} // namespace pictures
