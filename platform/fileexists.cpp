// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fileexists.h"

#include <QDateTime>
#include <QFileInfo>

namespace platform {

bool fileExists(const QString &path) noexcept
{
    try {
        if (path.isEmpty())
            return false;
        const QFileInfo info(path);
        return info.exists() && info.lastModified().isValid();
    } catch (...) {
        // Callers test for a file in the middle of their own steps; a failure here
        // must read as "no file", never disturb them.
        return false;
    }
}

} // namespace platform
