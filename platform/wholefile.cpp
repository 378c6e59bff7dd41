// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/wholefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace platform {

std::optional<QString> commitWholeFile(QSaveFile &file, QByteArrayView bytes)
{
    // Q_ASSERT is compiled out of release builds, so there a buffered open goes unchecked and the
    // protection described for commitWholeFile is lost.
    Q_ASSERT(file.openMode().testFlag(QIODevice::Unbuffered));
    qsizetype done = 0;
    // With empty bytes the loop never runs, and the commit leaves an empty file under the name.
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.data() + done, bytes.size() - done);
        // A write that takes nothing counts as a failure, like -1. A short write just moves on: 10
        // bytes of which 6 are taken leaves `done` at 6, and the next call writes the last 4.
        if (written <= 0) {
            // The reason is read before cancelWriting, so the message returned is the one the
            // failed write left.
            const QString reason = file.errorString();
            file.cancelWriting();
            return reason;
        }
        done += written;
    }
    // A commit can still fail after every byte was taken, and then its own reason is returned.
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

std::optional<QString> saveWholeFile(const QString &path, QByteArrayView bytes)
{
    if (std::optional<QString> failure = removeLink(path))
        return failure;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    return commitWholeFile(file, bytes);
}

std::optional<QString> removeLink(const QString &path)
{
    if (!QFileInfo(path).isSymLink())
        return std::nullopt;
    QFile link(path);
    if (link.remove())
        return std::nullopt;
    return link.errorString();
}

bool holdsExactly(const QString &path, QByteArrayView bytes)
{
    QFile current(path);
    // The size is compared first, so most changed files are rejected without being opened. A
    // missing file has size 0. For empty bytes it passes the size and link checks, but open fails,
    // so the answer is false.
    return current.size() == bytes.size() && !QFileInfo(path).isSymLink()
           && current.open(QIODevice::ReadOnly) && current.readAll() == bytes;
}

} // namespace platform
