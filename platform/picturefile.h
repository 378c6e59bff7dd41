// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>

namespace platform {

// A picture file opened for reading, and only if it is a regular file: a FIFO or a device
// named like a picture would block or never end, and a folder is not a picture. The POSIX
// build checks the open descriptor, so the file cannot be swapped between check and use; the
// portable build (picturefile_qt.cpp) can only check the name just before opening it.
// One worker at a time.
class PictureFile
{
public:
    // Throws platform::Failure with the reason when the file cannot be opened or is not a
    // regular, non-empty file.
    explicit PictureFile(const QString &path);
    ~PictureFile();
    PictureFile(const PictureFile &) = delete;
    PictureFile &operator=(const PictureFile &) = delete;

    qint64 size() const { return m_size; }
    // The name it was opened by, for a child process that opens it again (a clip).
    const QString &path() const { return m_path; }

    // The first `n` bytes (fewer if the file is shorter).
    QByteArray head(int n) const;
    // The whole file; throws platform::Failure when it is larger than `limit` bytes.
    QByteArray readAll(qint64 limit) const;
    // The file as a device positioned at its start, for one decoder to read to the end.
    // head() and readAll() may move it; ask for it again after them.
    QIODevice &device() const;

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
    qint64 m_size = 0;
    QString m_path;
};

} // namespace platform
