// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturefile.h"

#include "platform/errorsink.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pictures {

namespace {

// Maps the errno of a failed open or dup to a message: missing files and denied permission get
// their own text, and any other code carries the system's description.
QString systemReason(int error)
{
    switch (error) {
    case ENOENT: return QStringLiteral("the file does not exist");
    case EACCES:
    case EPERM: return QStringLiteral("permission to read the file is denied");
    default: return QStringLiteral("the file cannot be opened (%1)").arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

} // namespace

PictureFile::PictureFile(const QString &path)
{
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever.
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0)
        throw platform::Failure(systemReason(errno));
    struct stat st {};
    // When fstat fails, st stays zeroed, so S_ISDIR is false and the file is reported as not a
    // regular file.
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool folder = S_ISDIR(st.st_mode);
        ::close(m_fd);
        m_fd = -1;
        throw platform::Failure(folder ? QStringLiteral("it is a folder, not a picture file")
                                       : QStringLiteral("it is not a regular file"));
    }
    m_size = qint64(st.st_size);
    if (m_size == 0) {
        ::close(m_fd);
        m_fd = -1;
        throw platform::Failure(QStringLiteral("the file is empty"));
    }
    // Regular files ignore O_NONBLOCK, but clear it so the readers see ordinary semantics.
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
}

PictureFile::~PictureFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QByteArray PictureFile::head(int n) const
{
    QByteArray bytes(n, Qt::Uninitialized);
    // A read error or an empty read gives an empty array, and a file shorter than n gives just its
    // bytes.
    const ssize_t got = ::pread(m_fd, bytes.data(), size_t(n), 0);
    bytes.resize(got > 0 ? qsizetype(got) : 0);
    return bytes;
}

QByteArray PictureFile::readAll(qint64 limit) const
{
    // limit >> 20 states the limit in MB: 64LL << 20 reads "64 MB".
    if (m_size > limit)
        throw platform::Failure(QStringLiteral("the file is larger than %1 MB").arg(limit >> 20));
    QByteArray bytes(qsizetype(m_size), Qt::Uninitialized);
    qint64 done = 0;
    // pread may return fewer bytes than asked, so it loops; EINTR is retried, and 0 means the file
    // shrank after fstat, which ends the read with a failure.
    while (done < m_size) {
        const ssize_t got = ::pread(m_fd, bytes.data() + done, size_t(m_size - done), done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            throw platform::Failure(QStringLiteral("the file cannot be read completely"));
        done += got;
    }
    return bytes;
}

std::FILE *PictureFile::openStream() const
{
    // Close-on-exec: another worker may be starting the metafile converter right now.
    const int copy = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        throw platform::Failure(systemReason(errno));
    ::lseek(copy, 0, SEEK_SET);
    std::FILE *stream = ::fdopen(copy, "rb");
    if (!stream) {
        ::close(copy);
        throw platform::Failure(QStringLiteral("the file cannot be read"));
    }
    return stream;
}

} // namespace pictures
