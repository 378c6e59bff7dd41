// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/cursorfile.h"

#include <QFile>
#include <QImageReader>

namespace platform {

namespace {

constexpr int kDirectoryHeaderSize = 6;
constexpr int kDirectoryEntrySize = 16;
constexpr quint16 kCursorType = 2;

// Cast to quint8 first so that bytes above 127 don't sign-extend: 0x20 0x01 gives 288.
quint16 readLittle16(const QByteArray &bytes, int offset)
{
    return static_cast<quint16>(static_cast<quint8>(bytes.at(offset))
                                | (static_cast<quint8>(bytes.at(offset + 1)) << 8));
}

QPoint hotSpotOf(const QByteArray &header)
{
    // A file too short for the header and first entry, or whose type field is not 2, gets (0, 0);
    // only the first entry's hot spot is read, at its bytes 4 and 6.
    if (header.size() < kDirectoryHeaderSize + kDirectoryEntrySize
        || readLittle16(header, 2) != kCursorType)
        return {};
    const int entry = kDirectoryHeaderSize;
    return {readLittle16(header, entry + 4), readLittle16(header, entry + 6)};
}

} // namespace

std::optional<CursorPicture> readCursorFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray header = file.read(kDirectoryHeaderSize + kDirectoryEntrySize);
    // The header read moved the position; the icon reader must start at byte 0.
    file.seek(0);
    QImageReader reader(&file, "ico");
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return CursorPicture{std::move(image), hotSpotOf(header)};
}

} // namespace platform
