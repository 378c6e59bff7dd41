// SPDX-License-Identifier: GPL-3.0-or-later
#include "colourprofile.h"

#include "bgrimage.h"
#include "platform/errorsink.h"
#include "platform/picturefile.h"

#include <QColorSpace>
#include <QtEndian>

#include <lcms2.h>
#include <zlib.h>

#include <map>

namespace pictures {

namespace {

// Profiles are a few kilobytes; a camera's can reach a megabyte. A file claiming more
// is not worth the memory.
constexpr qsizetype kMaxProfileBytes = 4 << 20;
// The segments before a JPEG's first scan, Exif thumbnail included, or a PNG's chunks
// before its pixel data, fit easily.
constexpr int kHeadBytes = 1 << 20;

QByteArray jpegProfile(QByteArrayView b)
{
    static constexpr char kTag[] = "ICC_PROFILE"; // then a NUL, sequence number and count
    std::map<int, QByteArrayView> chunks;
    int count = 0;
    qsizetype at = 2;
    while (at + 4 <= b.size()) {
        if (uchar(b[at]) != 0xFF)
            return {};
        const uchar marker = uchar(b[at + 1]);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) // start of scan, end of picture
            break;
        const int length = (uchar(b[at + 2]) << 8) | uchar(b[at + 3]);
        if (length < 2 || at + 2 + length > b.size())
            break;
        const QByteArrayView payload = b.sliced(at + 4, length - 2);
        if (marker == 0xE2 && payload.size() > 14 && payload.startsWith(QByteArrayView(kTag, 12))) {
            count = uchar(payload[13]);
            chunks[uchar(payload[12])] = payload.sliced(14);
        }
        at += 2 + length;
    }
    if (count == 0 || int(chunks.size()) != count || chunks.begin()->first != 1
        || chunks.rbegin()->first != count)
        return {};
    QByteArray profile;
    for (const auto &chunk : chunks)
        profile += chunk.second;
    return profile;
}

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
        out.resize(out.size() - z.avail_out);
    }
    inflateEnd(&z);
    return status == Z_STREAM_END ? out : QByteArray();
}

QByteArray pngProfile(QByteArrayView b)
{
    qsizetype at = 8;
    while (at + 12 <= b.size()) {
        const quint32 length = qFromBigEndian<quint32>(b.data() + at);
        const QByteArrayView type = b.sliced(at + 4, 4);
        if (type == "IDAT" || type == "IEND" || length > quint32(b.size() - at - 12))
            break;
        if (type == "iCCP") {
            const QByteArrayView data = b.sliced(at + 8, length);
            const qsizetype nul = data.indexOf('\0');
            // A name of 1 to 79 bytes, its NUL, compression method 0 (deflate), the stream.
            if (nul < 1 || nul + 2 > data.size() || data[nul + 1] != 0)
                return {};
            return inflated(data.sliced(nul + 2));
        }
        at += 12 + length;
    }
    return {};
}

} // namespace

QByteArray embeddedIccProfile(QByteArrayView fileHead)
{
    if (fileHead.startsWith("\xFF\xD8"))
        return jpegProfile(fileHead);
    if (fileHead.startsWith("\x89PNG\r\n\x1A\n"))
        return pngProfile(fileHead);
    return {};
}

QByteArray embeddedIccProfileOf(const QString &path)
{
    try {
        const platform::PictureFile file(path);
        return embeddedIccProfile(file.head(kHeadBytes));
    } catch (const platform::Failure &) {
        // The picture itself was read a moment ago; without its profile it is taken as sRGB.
        return {};
    }
}

SrgbConversion::SrgbConversion(const QByteArray &iccProfile)
{
    if (iccProfile.isEmpty() || iccProfile.size() > kMaxProfileBytes)
        return;
    // The usual case, an sRGB profile, costs no transform.
    const QColorSpace space = QColorSpace::fromIccProfile(iccProfile);
    if (space.isValid() && space == QColorSpace(QColorSpace::SRgb))
        return;
    const cmsHPROFILE source = cmsOpenProfileFromMem(iccProfile.constData(),
                                                     cmsUInt32Number(iccProfile.size()));
    if (!source)
        return;
    if (cmsGetColorSpace(source) == cmsSigRgbData) {
        const cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        m_transform = cmsCreateTransform(source, TYPE_BGR_8, srgb, TYPE_BGR_8,
                                         INTENT_RELATIVE_COLORIMETRIC, 0);
        cmsCloseProfile(srgb);
    }
    cmsCloseProfile(source);
}

SrgbConversion::~SrgbConversion()
{
    if (m_transform)
        cmsDeleteTransform(static_cast<cmsHTRANSFORM>(m_transform));
}

void SrgbConversion::apply(BgrImage &picture) const
{
    if (!m_transform)
        return;
    for (int y = 0; y < picture.height(); ++y)
        cmsDoTransform(static_cast<cmsHTRANSFORM>(m_transform), picture.row(y), picture.row(y),
                       cmsUInt32Number(picture.width()));
}

} // namespace pictures
