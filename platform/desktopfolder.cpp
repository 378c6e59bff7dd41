// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktopfolder.h"

#include "platform/folderseparator.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

QString getSpecialFolderPath(QStandardPaths::StandardLocation folder)
{
    return QStandardPaths::writableLocation(folder);
}

QString desktopFolder()
{
    QString folder = getSpecialFolderPath(QStandardPaths::DesktopLocation);
    // A configured desktop that was never created, or a platform naming none, falls back to the
    // home folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    // Converted first so that the appended native separator matches the rest of the path.
    return withTrailingSeparator(QDir::toNativeSeparators(folder));
}

} // namespace platform
