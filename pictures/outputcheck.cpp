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

} // namespace

bool isWholeOutput(const QString &path, OutputFormat format)
{
    if (format == OutputFormat::Bmp)
        return isWholeBitmap(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return format == OutputFormat::Jpeg ? isWholeJpeg(file) : isWholeWebp(file);
}

} // namespace pictures
