// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictureformat.h"

namespace pictures {

namespace {

quint32 le16(QByteArrayView b, qsizetype at)
{
    return quint32(uchar(b[at])) | quint32(uchar(b[at + 1])) << 8;
}

quint32 le32(QByteArrayView b, qsizetype at)
{
    return le16(b, at) | le16(b, at + 2) << 16;
}

bool isBmp(QByteArrayView head)
{
    // "BM" alone is also how many texts start; the info header size settles it.
    if (!head.startsWith("BM") || head.size() < 26)
        return false;
    const quint32 infoSize = le32(head, 14);
    for (quint32 known : {12u, 16u, 40u, 52u, 56u, 64u, 108u, 124u}) {
        if (infoSize == known)
            return true;
    }
    return false;
}

bool isStandardWmf(QByteArrayView head)
{
    // METAHEADER: type 1 (memory) or 2 (disk), header size 9 words, version 1.0 or 3.0.
    if (head.size() < 6)
        return false;
    const quint32 type = le16(head, 0);
    const quint32 version = le16(head, 4);
    return (type == 1 || type == 2) && le16(head, 2) == 9 && (version == 0x100 || version == 0x300);
}

bool isEmf(QByteArrayView head)
{
    // EMR_HEADER record first, with the " EMF" signature at byte 40.
    return head.size() >= 44 && le32(head, 0) == 1 && le32(head, 40) == 0x464D4520;
}

} // namespace

PictureFormat sniffPictureFormat(QByteArrayView head)
{
    if (head.startsWith("\xFF\xD8\xFF"))
        return PictureFormat::Jpeg;
    if (isBmp(head))
        return PictureFormat::Bmp;
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return PictureFormat::Gif;
    if (head.startsWith("\x89PNG\r\n\x1A\n"))
        return PictureFormat::Png;
    if (head.startsWith("\xD7\xCD\xC6\x9A") || isStandardWmf(head))
        return PictureFormat::Wmf;
    if (isEmf(head))
        return PictureFormat::Emf;
    return PictureFormat::Unknown;
}

} // namespace pictures
