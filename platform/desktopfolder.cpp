// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktopfolder.h"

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
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    folder = QDir::toNativeSeparators(folder);
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    return folder;
}

} // namespace platform
