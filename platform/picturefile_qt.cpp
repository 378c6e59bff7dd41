// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/picturefile.h"

#include "platform/errorsink.h"

#include <QFile>
#include <QFileInfo>

namespace platform {

// Qt can neither open without blocking nor ask an open file what it is, so the name is
// checked just before it is opened: a FIFO swapped in between would block this worker, and a
// file swapped in is read, where the POSIX build checks the very descriptor it reads.
struct PictureFile::Handle
{
    QFile device;
};

PictureFile::PictureFile(const QString &path)
    : m_handle(std::make_unique<Handle>())
    , m_path(path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw platform::Failure(QStringLiteral("the file does not exist"));
    if (!info.isReadable())
        throw platform::Failure(QStringLiteral("permission to read the file is denied"));
    if (info.isDir())
        throw platform::Failure(QStringLiteral("it is a folder, not a picture file"));
    if (!info.isFile())
        throw platform::Failure(QStringLiteral("it is not a regular file"));
    QFile &file = m_handle->device;
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::Failure(QStringLiteral("the file cannot be opened (%1)").arg(file.errorString()));
    m_size = file.size();
    if (m_size == 0)
        throw platform::Failure(QStringLiteral("the file is empty"));
}

PictureFile::~PictureFile() = default;

QByteArray PictureFile::head(int n) const
{
    QFile &file = m_handle->device;
    return file.seek(0) ? file.read(n) : QByteArray();
}

QByteArray PictureFile::readAll(qint64 limit) const
{
    if (m_size > limit)
        throw platform::Failure(QStringLiteral("the file is larger than %1 MB").arg(limit >> 20));
    QFile &file = m_handle->device;
    QByteArray bytes = file.seek(0) ? file.read(m_size) : QByteArray();
    if (bytes.size() != m_size)
        throw platform::Failure(QStringLiteral("the file cannot be read completely"));
    return bytes;
}

QIODevice &PictureFile::device() const
{
    m_handle->device.seek(0);
    return m_handle->device;
}

} // namespace platform
