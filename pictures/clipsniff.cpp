// SPDX-License-Identifier: GPL-3.0-or-later
#include "clipsniff.h"

namespace pictures {

namespace {

// The brands of ISO-BMFF files that hold pictures, which the HEIF/AVIF decoder reads.
bool isPictureBrand(QByteArrayView brand)
{
    for (const char *picture : {"heic", "heix", "heim", "heis", "hevc", "hevx", "mif1", "msf1",
                                "avif", "avis", "avci"}) {
        if (brand == QByteArrayView(picture, 4))
            return true;
    }
    return false;
}

bool isVideoBrand(QByteArrayView brand)
{
    for (const char *video : {"isom", "iso2", "iso3", "iso4", "iso5", "iso6", "mp41", "mp42",
                              "avc1", "M4V ", "M4VH", "M4VP", "qt  ", "MSNV", "dash", "f4v ",
                              "XAVC", "mmp4", "NDAS"}) {
        if (brand == QByteArrayView(video, 4))
            return true;
    }
    return brand.startsWith("3gp") || brand.startsWith("3g2");
}

// An ISO-BMFF file whose major brand is a video one. A picture brand anywhere in the file's
// list settles it the other way, as a HEIF image sequence can name isom beside msf1.
bool isIsoClip(QByteArrayView head)
{
    if (head.size() < 16 || head.sliced(4, 4) != "ftyp")
        return false;
    const quint32 size = quint32(uchar(head[0])) << 24 | quint32(uchar(head[1])) << 16
                         | quint32(uchar(head[2])) << 8 | quint32(uchar(head[3]));
    const qsizetype end = qMin<qsizetype>(head.size(), qsizetype(size));
    if (isPictureBrand(head.sliced(8, 4)))
        return false;
    for (qsizetype at = 16; at + 4 <= end; at += 4) {
        if (isPictureBrand(head.sliced(at, 4)))
            return false;
    }
    return isVideoBrand(head.sliced(8, 4));
}

// QuickTime files from before ftyp begin with one of these atoms.
bool isOldQuickTime(QByteArrayView head)
{
    if (head.size() < 8)
        return false;
    const QByteArrayView type = head.sliced(4, 4);
    return type == "moov" || type == "mdat" || type == "wide" || type == "free"
           || type == "skip" || type == "pnot";
}

} // namespace

bool isClip(QByteArrayView head)
{
    if (head.startsWith("\x1A\x45\xDF\xA3")) // EBML: Matroska and WebM
        return true;
    if (head.size() >= 12 && head.startsWith("RIFF") && head.sliced(8, 4) == "AVI ")
        return true;
    return isIsoClip(head) || isOldQuickTime(head);
}

} // namespace pictures
