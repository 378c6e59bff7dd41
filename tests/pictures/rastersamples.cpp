// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturesamples.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>

#include <vector>

namespace samples {

namespace {

// Writes little-endian, the byte order of every BMP field; only the low 16 bits of v are kept.
void put16(QByteArray &b, int v)
{
    b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
}

// Takes qint64 so that masks such as 0xFF000000 and negative heights fit. The low 32 bits are
// written as two little-endian halves, which gives two's complement for negative values.
void put32(QByteArray &b, qint64 v)
{
    put16(b, int(v & 0xFFFF));
    put16(b, int((v >> 16) & 0xFFFF));
}

// Gives the bits per pixel that each kind declares in its header; Bits24 and TopDown24 fall
// through to the default of 24.
int bitsOf(BmpKind kind)
{
    switch (kind) {
    case BmpKind::Bits1: return 1;
    case BmpKind::Bits4:
    case BmpKind::Rle4: return 4;
    case BmpKind::Bits8:
    case BmpKind::Rle8: return 8;
    case BmpKind::Bits16: return 16;
    case BmpKind::Bits32:
    case BmpKind::Alpha32: return 32;
    default: return 24;
    }
}

// One stored row of the halves picture: palette index 0 is red, 1 blue.
QByteArray bmpRow(BmpKind kind, int width)
{
    QByteArray row;
    const int bits = bitsOf(kind);
    // An RLE row is two runs: width / 2 pixels of index 0, then the rest of index 1, then the
    // end-of-line escape. For Rle4 the byte 0x11 holds index 1 in both nibbles. Width 30 gives 15
    // red and 15 blue. RLE rows are returned before the padding below.
    if (kind == BmpKind::Rle8 || kind == BmpKind::Rle4) {
        row.append(char(width / 2)).append(char(0x00));
        row.append(char(width - width / 2)).append(char(kind == BmpKind::Rle8 ? 0x01 : 0x11));
        return row.append(char(0)).append(char(0)); // end of line
    }
    std::vector<int> bitsRow;
    for (int x = 0; x < width; ++x) {
        // Uses the same split as halves(): with an odd width, the extra column goes to the blue
        // side.
        const bool right = x >= width / 2;
        if (bits == 1 || bits == 4 || bits == 8) {
            bitsRow.push_back(right ? 1 : 0);
        } else if (bits == 16) {
            // Uses five bits per channel, with red in bits 10 to 14 and blue in bits 0 to 4.
            put16(row, right ? 0x001F : 0x7C00);
        } else {
            const bool clear = kind == BmpKind::Alpha32 && !right;
            // Bytes are stored blue, green, red. The transparent Alpha32 half is written as all
            // zeros.
            row.append(char(right ? 255 : 0)).append(char(0)).append(char(right || clear ? 0 : 255));
            if (bits == 32)
                row.append(char(clear ? 0 : 255));
        }
    }
    if (bits < 8) {
        // Packs pixels from the top bit down, the first pixel highest. For 4 bits and width 30
        // this makes 15 bytes, and pixels 14 and 15 give 0x01. A trailing partial byte is filled
        // with index 0.
        const int perByte = 8 / bits;
        for (int x = 0; x < width; x += perByte) {
            int byte = 0;
            for (int k = 0; k < perByte; ++k)
                byte |= (x + k < width ? bitsRow[size_t(x + k)] : 0) << (8 - bits * (k + 1));
            row.append(char(byte));
        }
    } else if (bits == 8) {
        for (int v : bitsRow)
            row.append(char(v));
    }
    // Pads every uncompressed row to a multiple of four bytes, so 15 becomes 16.
    while (row.size() % 4)
        row.append(char(0));
    return row;
}

QByteArray bmpInfo(BmpKind kind, int width, int height)
{
    // Alpha32 needs the 124-byte V5 header with bit fields (compression 3) to carry its alpha
    // mask; the other kinds use the 40-byte header.
    const bool v5 = kind == BmpKind::Alpha32;
    QByteArray info;
    put32(info, v5 ? 124 : 40);
    put32(info, width);
    // A negative height stores the top row first.
    put32(info, kind == BmpKind::TopDown24 ? -height : height);
    put16(info, 1);
    put16(info, bitsOf(kind));
    put32(info, kind == BmpKind::Rle8 ? 1 : kind == BmpKind::Rle4 ? 2 : v5 ? 3 : 0);
    for (int i = 0; i < 5; ++i)
        put32(info, 0); // image size, resolution, colours used, important
    if (v5) {
        for (qint64 mask : {0x00FF0000LL, 0x0000FF00LL, 0x000000FFLL, 0xFF000000LL})
            put32(info, mask);
        put32(info, 0x73524742); // sRGB
        // Zero-fills the rest of the V5 header up to its 124 bytes.
        info.append(QByteArray(124 - info.size(), 0));
    }
    return info;
}

} // namespace

QImage halves(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, x < width / 2 ? Qt::red : Qt::blue);
    return image;
}

QByteArray bmp(BmpKind kind, int width, int height)
{
    QByteArray pixels;
    for (int y = 0; y < height; ++y)
        pixels += bmpRow(kind, width);
    // Follows the last row's end-of-line escape with the end-of-bitmap escape.
    if (kind == BmpKind::Rle8 || kind == BmpKind::Rle4)
        pixels.append(char(0)).append(char(1)); // end of bitmap
    return bmpWithPixels(kind, width, height, pixels);
}

QByteArray bmpWithPixels(BmpKind kind, int width, int height, const QByteArray &pixels)
{
    const QByteArray info = bmpInfo(kind, width, height);
    QByteArray palette;
    // Indexed kinds get a full table of 2^bits four-byte entries, 1024 bytes for Bits8.
    if (bitsOf(kind) <= 8) {
        const QByteArray red("\x00\x00\xFF\x00", 4);
        const QByteArray blue("\xFF\x00\x00\x00", 4);
        palette = red + blue + QByteArray(4 * ((1 << bitsOf(kind)) - 2), 0);
    }
    QByteArray file("BM");
    // The pixels start after the 14-byte file header, the info header and the palette, so Bits8
    // gives 14 + 40 + 1024 = 1078.
    const int offset = 14 + int(info.size() + palette.size());
    put32(file, offset + pixels.size());
    put32(file, 0);
    put32(file, offset);
    return file + info + palette + pixels;
}

QByteArray png(int width, int height)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // qFatal ends the test run, so this never returns an empty sample.
    if (!halves(width, height).save(&buffer, "PNG"))
        qFatal("cannot write a PNG");
    return bytes;
}

QByteArray bmpClaiming(int width, int height)
{
    QByteArray file("BM");
    // File size and pixel offset are both 54, the two headers alone, while the info header claims
    // width x height pixels of 24 bits that are not there.
    put32(file, 54);
    put32(file, 0);
    put32(file, 54);
    return file + bmpInfo(BmpKind::Bits24, width, height);
}

QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write also aborts, so no test goes on with a partial input.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool near(QColor actual, QColor expected, int tolerance)
{
    // Each channel is checked on its own rather than as a combined distance, and alpha is not
    // compared.
    return qAbs(actual.red() - expected.red()) <= tolerance
        && qAbs(actual.green() - expected.green()) <= tolerance
        && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

} // namespace samples
