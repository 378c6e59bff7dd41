// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace gallery {

// What a rebuild compares to tell whether a picture file is still the one its pictures were
// made from: its size, its time stamp and a hash of every byte, so an edit that keeps both
// size and time stamp (a tool that restores the time, a copy that preserves it) is seen
// wherever it sits. The file is read the way the picture reader reads it
// (platform/picturefile.h): only a regular file, opened without waiting, so a FIFO or a
// device named like a picture is unreadable here instead of blocking the build.
struct SourceFingerprint
{
    qint64 size = -1; // -1: the file cannot be read
    qint64 modified = 0; // milliseconds since 1970, UTC
    QByteArray hash;     // lower-case hex

    bool readable() const { return size >= 0; }
    friend bool operator==(const SourceFingerprint &, const SourceFingerprint &) = default;
};

SourceFingerprint fingerprintOf(const QString &path);

// Whether `recorded`, from a gallery's record, vouches for the file at `path`, whose
// fingerprint is `current`. Records written before every byte was hashed hold, for a file
// over 64 KiB, the hash of sixteen 4 KiB samples spread from its first byte to its last; such
// a record still vouches when size, time stamp and those samples agree, so existing galleries
// are not remade for the new hash. The build then records the whole hash.
bool vouchesFor(const SourceFingerprint &recorded, const SourceFingerprint &current,
                const QString &path);

} // namespace gallery
