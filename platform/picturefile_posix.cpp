// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/picturefile.h"

#include "platform/errorsink.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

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

// The decoders read through a QFile on the same descriptor; head() and readAll() use pread,
// which leaves the descriptor's position alone.
struct PictureFile::Handle
{
    int fd = -1;
    QFile device;

    ~Handle()
    {
        device.close();
        if (fd >= 0)
            ::close(fd);
    }
};

PictureFile::PictureFile(const QString &path)
    : m_handle(std::make_unique<Handle>())
    , m_path(path)
{
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever.
    // O_CLOEXEC: another worker may be starting the metafile converter right now.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw platform::Failure(systemReason(errno));
    m_handle->fd = fd;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool folder = S_ISDIR(st.st_mode);
        throw platform::Failure(folder ? QStringLiteral("it is a folder, not a picture file")
                                       : QStringLiteral("it is not a regular file"));
    }
    m_size = qint64(st.st_size);
    if (m_size == 0)
        throw platform::Failure(QStringLiteral("the file is empty"));
    // Regular files ignore O_NONBLOCK, but clear it so the readers see ordinary semantics.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!m_handle->device.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        throw platform::Failure(QStringLiteral("the file cannot be read"));
}

PictureFile::~PictureFile() = default;

QByteArray PictureFile::head(int n) const
{
    QByteArray bytes(n, Qt::Uninitialized);
    const ssize_t got = ::pread(m_handle->fd, bytes.data(), size_t(n), 0);
    bytes.resize(got > 0 ? qsizetype(got) : 0);
    return bytes;
}

QByteArray PictureFile::readAll(qint64 limit) const
{
    if (m_size > limit)
        throw platform::Failure(QStringLiteral("the file is larger than %1 MB").arg(limit >> 20));
    QByteArray bytes(qsizetype(m_size), Qt::Uninitialized);
    qint64 done = 0;
    while (done < m_size) {
        const ssize_t got = ::pread(m_handle->fd, bytes.data() + done, size_t(m_size - done), done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            throw platform::Failure(QStringLiteral("the file cannot be read completely"));
        done += got;
    }
    return bytes;
}

QIODevice &PictureFile::device() const
{
    m_handle->device.seek(0);
    return m_handle->device;
}

} // namespace platform
