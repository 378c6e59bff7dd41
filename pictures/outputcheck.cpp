// SPDX-License-Identifier: GPL-3.0-or-later
#include "outputcheck.h"

#include "bitmapcheck.h"

#include <QFile>
#include <QtEndian>

namespace pictures {

namespace {

bool isWholeJpeg(QFile &file)
{
    if (file.size() < 4 || file.read(2) != QByteArrayLiteral("\xFF\xD8"))
        return false;
    return file.seek(file.size() - 2) && file.read(2) == QByteArrayLiteral("\xFF\xD9");
}

bool isWholeWebp(QFile &file)
{
    const QByteArray head = file.read(12);
    if (head.size() != 12 || !head.startsWith("RIFF") || head.sliced(8) != "WEBP")
        return false;
    return qFromLittleEndian<quint32>(head.constData() + 4) + quint64(8) == quint64(file.size());
}

// An ISO media file: boxes from the first byte to the last, a file type box first. Each box
// starts with its size (0: up to the end of the file; 1: a 64-bit size follows the type).
bool isWholeAvif(QFile &file)
{
    const QByteArray head = file.read(12);
    if (head.size() != 12 || head.sliced(4, 4) != "ftyp" || head.sliced(8) != "avif")
        return false;
    qint64 at = 0;
    while (at < file.size()) {
        if (!file.seek(at))
            return false;
        const QByteArray box = file.read(16);
        if (box.size() < 8)
            return false;
        quint64 size = qFromBigEndian<quint32>(box.constData());
        if (size == 0)
            return true;
        if (size == 1) {
            if (box.size() < 16)
                return false;
            size = qFromBigEndian<quint64>(box.constData() + 8);
        }
        if (size < 8 || size > quint64(file.size() - at))
            return false;
        at += qint64(size);
    }
    return at == file.size();
}

} // namespace

bool isWholeOutput(const QString &path, OutputFormat format)
{
    if (format == OutputFormat::Bmp)
        return isWholeBitmap(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    switch (format) {
    case OutputFormat::Jpeg: return isWholeJpeg(file);
    case OutputFormat::Webp: return isWholeWebp(file);
    case OutputFormat::Avif: return isWholeAvif(file);
    case OutputFormat::Bmp: break;
    }
    return false;
}

} // namespace pictures
