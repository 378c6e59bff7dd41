// SPDX-License-Identifier: GPL-3.0-or-later
#include "disksync.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

bool syncFileToDisk(const QString &path)
{
    // O_NOFOLLOW makes the open fail on a link, so false is returned for one.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    // close is checked too, since it can report a write error; either failure gives false.
    return ::close(fd) == 0 && synced;
}

} // namespace platform
