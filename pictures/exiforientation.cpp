// SPDX-License-Identifier: GPL-3.0-or-later
#include "exiforientation.h"

#include "bgrimage.h"

#include <cstring>

namespace pictures {

namespace {

// Reads numbers from a TIFF structure in the byte order its header names ('M' for big-endian). u16
// and u32 check no bounds themselves, so each read is guarded by has() first.
struct TiffReader
{
    const uchar *data;
    qsizetype size;
    bool bigEndian;

    bool has(qsizetype at, qsizetype n) const { return at >= 0 && n >= 0 && at + n <= size; }
    quint32 u16(qsizetype at) const
    {
        return bigEndian ? quint32(data[at] << 8 | data[at + 1])
                         : quint32(data[at + 1] << 8 | data[at]);
    }
    quint32 u32(qsizetype at) const
    {
        // Two 16-bit halves are joined in file order: big-endian bytes 00 00 00 08 give 8.
        return bigEndian ? (u16(at) << 16 | u16(at + 2)) : (u16(at + 2) << 16 | u16(at));
    }
};

// Where the upright pixel (x, y) comes from in the stored picture of size sw x sh, following
// the Exif table 1..8 (6: the camera was turned clockwise, so the stored picture is turned
// back clockwise; 8 the other way; 5 and 7 are those with a mirror).
struct SourcePoint
{
    int x;
    int y;
};

SourcePoint sourceOf(int orientation, int x, int y, int sw, int sh)
{
    // For example, with orientation 6 and a stored picture of 4 x 3 (sw 4, sh 3), the upright
    // picture is 3 x 4. Its pixel (0, 0) comes from stored (0, 2) and its pixel (2, 0) from stored
    // (0, 0).
    switch (orientation) {
    case 2: return {sw - 1 - x, y};
    case 3: return {sw - 1 - x, sh - 1 - y};
    case 4: return {x, sh - 1 - y};
    case 5: return {y, x};
    case 6: return {y, sh - 1 - x};
    case 7: return {sw - 1 - y, sh - 1 - x};
    case 8: return {sw - 1 - y, x};
    default: return {x, y};
    }
}

} // namespace

int exifOrientation(QByteArrayView app1Payload)
{
    static constexpr char kExif[] = {'E', 'x', 'i', 'f', 0, 0};
    // 14 bytes is the six-byte Exif prefix plus the eight-byte TIFF header.
    if (app1Payload.size() < 14 || std::memcmp(app1Payload.data(), kExif, 6) != 0)
        return 1;
    const auto *tiff = reinterpret_cast<const uchar *>(app1Payload.data()) + 6;
    TiffReader r{tiff, app1Payload.size() - 6, tiff[0] == 'M'};
    // The byte order mark must be "II" or "MM", followed by the number 42.
    if ((tiff[0] != 'M' && tiff[0] != 'I') || tiff[1] != tiff[0] || r.u16(2) != 42)
        return 1;
    // The first directory's offset is counted from the start of the TIFF structure.
    const qsizetype ifd = qsizetype(r.u32(4));
    if (!r.has(ifd, 2))
        return 1;
    const int entries = int(r.u16(ifd));
    for (int i = 0; i < entries; ++i) {
        // Each entry is 12 bytes after the directory's 2-byte count; a count that runs past the
        // data gives 1 at the first entry that is missing.
        const qsizetype at = ifd + 2 + 12 * qsizetype(i);
        if (!r.has(at, 12))
            return 1;
        // Tag 0x0112 is the orientation. Its value is read as 16 bits at the start of the entry's
        // value field, and only the first directory is searched.
        if (r.u16(at) == 0x0112) {
            const int value = int(r.u16(at + 8));
            return value >= 1 && value <= 8 ? value : 1;
        }
    }
    return 1;
}

BgrImage applyOrientation(BgrImage picture, int orientation)
{
    // Values outside 2..8 hand back the picture untouched.
    if (orientation < 2 || orientation > 8)
        return picture;
    const int sw = picture.width();
    const int sh = picture.height();
    const int w = swapsAxes(orientation) ? sh : sw;
    const int h = swapsAxes(orientation) ? sw : sh;
    BgrImage upright(w, h);
    for (int y = 0; y < h; ++y) {
        uchar *out = upright.row(y);
        for (int x = 0; x < w; ++x) {
            const SourcePoint s = sourceOf(orientation, x, y, sw, sh);
            // Three bytes per pixel, in the same BGR order on both sides.
            const uchar *in = picture.row(s.y) + 3 * s.x;
            out[3 * x] = in[0];
            out[3 * x + 1] = in[1];
            out[3 * x + 2] = in[2];
        }
    }
    return upright;
}

} // namespace pictures
