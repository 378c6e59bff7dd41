// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace gallery {

// What a rebuild compares to tell whether a picture file is still the one its bitmaps were
// made from. Size and time stamp catch ordinary edits; the hash catches a file replaced by
// another of the same size with its time stamp kept (a copy that preserves times, a restore
// from a backup). Hashing every byte of every photo would cost a rebuild about as much as
// reading them all, so a large file is hashed in samples: sixteen blocks of 4 KiB spread
// evenly from its first byte to its last. Any re-encoding of a compressed picture changes
// its first blocks; what a sample can miss is an edit confined to the unsampled middle of an
// uncompressed file of unchanged size and time stamp.
struct SourceFingerprint
{
    qint64 size = -1; // -1: the file cannot be read
    qint64 modified = 0; // milliseconds since 1970, UTC
    QByteArray hash;     // lower-case hex

    bool readable() const { return size >= 0; }
    friend bool operator==(const SourceFingerprint &, const SourceFingerprint &) = default;
};

SourceFingerprint fingerprintOf(const QString &path);

} // namespace gallery
