// SPDX-License-Identifier: GPL-3.0-or-later
#include "pngchunks.h"

#include "colourprofile.h"
#include "decodedpicture.h"

#include <QtEndian>

#include <zlib.h>

namespace pictures {

namespace {

// Inflates in 64 KiB steps and stops asking for more once the output reaches kMaxProfileBytes;
// anything but a stream that reached its end (cut short, corrupt or over the limit) gives an empty
// result, which the caller flags as damaged.
QByteArray inflated(QByteArrayView deflated)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return {};
    QByteArray out;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(deflated.data()));
    z.avail_in = uInt(deflated.size());
    int status = Z_OK;
    while (status == Z_OK && out.size() < kMaxProfileBytes) {
        const qsizetype done = out.size();
        out.resize(done + (64 << 10));
        z.next_out = reinterpret_cast<Bytef *>(out.data() + done);
        z.avail_out = 64 << 10;
        status = inflate(&z, Z_NO_FLUSH);
        // Gives back the part of this step's 64 KiB that inflate() did not fill.
        out.resize(out.size() - z.avail_out);
    }
    inflateEnd(&z);
    return status == Z_STREAM_END ? out : QByteArray();
}

QByteArray iccProfileOf(QByteArrayView iccp)
{
    // The profile name ends at the first NUL; after it come the compression byte and then the
    // deflate stream.
    const qsizetype nul = iccp.indexOf('\0');
    // A name of 1 to 79 bytes, its NUL, compression method 0 (deflate), the stream.
    if (nul < 1 || nul + 2 > iccp.size() || iccp[nul + 1] != 0)
        return {};
    return inflated(iccp.sliced(nul + 2));
}

} // namespace

void readPngChunks(QByteArrayView png, DecodedPicture &into)
{
    bool beforePixels = true;
    bool profileSeen = false; // readers take the first iCCP chunk only
    // Skips the 8-byte PNG signature; each chunk is a 4-byte length, a 4-byte type, its data and a
    // 4-byte CRC, 12 bytes besides the data.
    qsizetype at = 8;
    while (at + 12 <= png.size()) {
        const quint32 length = qFromBigEndian<quint32>(png.data() + at);
        const QByteArrayView type = png.sliced(at + 4, 4);
        // The length is compared with the bytes left rather than added to `at`, so a huge claimed
        // length cannot overflow; a chunk running past the end stops the walk.
        if (type == "IEND" || length > quint32(png.size() - at - 12))
            break;
        const QByteArrayView data = png.sliced(at + 8, length);
        if (type == "IDAT") {
            beforePixels = false;
        } else if (type == "iCCP" && beforePixels && !profileSeen) {
            profileSeen = true;
            into.iccProfile = iccProfileOf(data);
            // A profile that could not be inflated comes back empty, so an empty result means
            // damaged.
            into.iccProfileDamaged = into.iccProfile.isEmpty();
        } else if (type == "eXIf" && into.exif.isEmpty()) {
            into.exif = data.toByteArray();
        }
        at += 12 + length;
    }
}

} // namespace pictures
