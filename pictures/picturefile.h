// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>

namespace pictures {

// A picture file opened for reading, and only if it is a regular file: a FIFO or a device
// named like a picture would block or never end, and a folder is not a picture. The check is
// made on the open descriptor, so the file cannot be swapped between check and use.
// Owns its descriptor; one worker at a time.
class PictureFile
{
public:
    // Throws platform::Failure with the reason when the file cannot be opened or is not a
    // regular, non-empty file.
    explicit PictureFile(const QString &path);
    ~PictureFile();
    PictureFile(const PictureFile &) = delete;
    PictureFile &operator=(const PictureFile &) = delete;

    int descriptor() const { return m_fd; }
    qint64 size() const { return m_size; }

    // The first `n` bytes (fewer if the file is shorter), read without moving the file position.
    QByteArray head(int n) const;
    // The whole file; throws platform::Failure when it is larger than `limit` bytes.
    QByteArray readAll(qint64 limit) const;
    // A stdio stream of its own, positioned at the start; the caller closes it.
    std::FILE *openStream() const;

private:
    int m_fd = -1;
    qint64 m_size = 0;
};

} // namespace pictures
