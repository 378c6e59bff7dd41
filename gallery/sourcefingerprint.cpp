// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/sourcefingerprint.h"

#include "platform/errorsink.h"
#include "platform/picturefile.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <memory>

#include <xxhash.h>

namespace gallery {

namespace {

// Large enough that a read costs little beside the hash, small enough to stay in the cache.
constexpr qint64 kReadBytes = 256 << 10;

// Records written before every byte was hashed hold MD5 of sixteen samples of 4 KiB, or of
// the whole file when it is no larger than those samples.
constexpr qint64 kSample = 4096;
constexpr qint64 kSamples = 16;
constexpr qint64 kSampledAbove = kSample * kSamples;

// Hands every block of the rest of `device` to `add`; false when a read fails.
template<typename Add>
bool readToTheEnd(QIODevice &device, Add add)
{
    QByteArray block(kReadBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 got = device.read(block.data(), kReadBytes);
        if (got <= 0)
            return got == 0;
        add(QByteArrayView(block.constData(), got));
    }
}

QByteArray md5(QIODevice &device)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    const bool read = readToTheEnd(device, [&](QByteArrayView block) { hash.addData(block); });
    return read ? hash.result().toHex() : QByteArray();
}

QByteArray xxh3(QIODevice &device)
{
    const std::unique_ptr<XXH3_state_t, decltype(&XXH3_freeState)> state(XXH3_createState(),
                                                                         &XXH3_freeState);
    if (!state || XXH3_128bits_reset(state.get()) != XXH_OK)
        return {};
    const bool read = readToTheEnd(device, [&](QByteArrayView block) {
        XXH3_128bits_update(state.get(), block.data(), size_t(block.size()));
    });
    if (!read)
        return {};
    XXH128_canonical_t canonical;
    XXH128_canonicalFromHash(&canonical, XXH3_128bits_digest(state.get()));
    return QByteArray(reinterpret_cast<const char *>(canonical.digest), sizeof canonical.digest)
        .toHex();
}

// Not for security: a rebuild only has to tell an edited file from the one it knew. A file
// up to 64 KiB gets MD5, as records have always held for it, so the records of galleries of
// small pictures stay what they were byte for byte. A larger one gets XXH3, which hashes a
// camera's photo in less time than reading it takes; MD5 would make a rebuild with nothing
// changed cost several times as much (bench/rebuild_bench.cpp).
QByteArray wholeHash(const platform::PictureFile &file)
{
    return file.size() <= kSampledAbove ? md5(file.device()) : xxh3(file.device());
}

// The hash of the records written before: for a file over 64 KiB, MD5 of sixteen samples.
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
        const QByteArray hash = wholeHash(file);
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
    return recorded.hash == current.hash
           || (current.size > kSampledAbove && recorded.hash == sampledHash(path));
}

} // namespace gallery
