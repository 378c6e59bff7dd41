// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/sourcefingerprint.h"

#include "platform/errorsink.h"
#include "platform/picturefile.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace gallery {

namespace {

// Large enough that the reads cost no more than the hash; small enough to stay in the cache.
constexpr qint64 kReadBytes = 256 << 10;

// The samples of the records written before the whole file was hashed.
constexpr qint64 kSample = 4096;
constexpr qint64 kSamples = 16;

// Not for security: any hash that tells two files apart will do, MD5 is quick, and a file
// of up to 64 KiB gets the same hash as in the records of sampled hashes.
QByteArray wholeHash(QIODevice &device)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    QByteArray block(kReadBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 got = device.read(block.data(), kReadBytes);
        if (got < 0)
            return {};
        if (got == 0)
            return hash.result().toHex();
        hash.addData(QByteArrayView(block.constData(), got));
    }
}

QByteArray sampledHash(const QString &path)
{
    try {
        const platform::PictureFile file(path);
        QIODevice &device = file.device();
        const qint64 size = file.size();
        QCryptographicHash hash(QCryptographicHash::Md5);
        QByteArray sample(kSample, Qt::Uninitialized);
        for (qint64 k = 0; k < kSamples; ++k) {
            if (!device.seek(k * (size - kSample) / (kSamples - 1))
                || device.read(sample.data(), kSample) != kSample)
                return {};
            hash.addData(sample);
        }
        return hash.result().toHex();
    } catch (const platform::Failure &) {
        return {};
    }
}

} // namespace

SourceFingerprint fingerprintOf(const QString &path)
{
    SourceFingerprint print;
    try {
        const platform::PictureFile file(path);
        const QByteArray hash = wholeHash(file.device());
        if (hash.isEmpty())
            return print;
        print.size = file.size();
        print.modified = QFileInfo(path).lastModified().toMSecsSinceEpoch();
        print.hash = hash;
    } catch (const platform::Failure &) {
        // Not a readable regular file: the picture reader reports why when it gets there.
    }
    return print;
}

bool vouchesFor(const SourceFingerprint &recorded, const SourceFingerprint &current,
                const QString &path)
{
    if (!current.readable() || recorded.size != current.size
        || recorded.modified != current.modified)
        return false;
    if (recorded.hash == current.hash)
        return true;
    return current.size > kSample * kSamples && recorded.hash == sampledHash(path);
}

} // namespace gallery
