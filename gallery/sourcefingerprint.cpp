// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/sourcefingerprint.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace gallery {

namespace {

constexpr qint64 kBlock = 4096;
constexpr qint64 kBlocks = 16;

} // namespace

SourceFingerprint fingerprintOf(const QString &path)
{
    SourceFingerprint print;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return print;
    const qint64 size = file.size();
    // Not for security: any hash that tells two samples apart will do, and MD5 is quick.
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (size <= kBlock * kBlocks) {
        if (!hash.addData(&file))
            return print;
    } else {
        QByteArray block(kBlock, Qt::Uninitialized);
        for (qint64 k = 0; k < kBlocks; ++k) {
            if (!file.seek(k * (size - kBlock) / (kBlocks - 1))
                || file.read(block.data(), kBlock) != kBlock)
                return print;
            hash.addData(block);
        }
    }
    print.size = size;
    print.modified = QFileInfo(file).lastModified().toMSecsSinceEpoch();
    print.hash = hash.result().toHex();
    return print;
}

} // namespace gallery
