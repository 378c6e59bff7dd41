// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folderseparator.h"

#include <QDir>

namespace platform {

QString withTrailingSeparator(const QString &folder)
{
    // Either separator counts: "/" stays "/", while "/home" becomes "/home/" where the native
    // separator is "/".
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/'))
        || folder.endsWith(QDir::separator()))
        return folder;
    return folder + QDir::separator();
}

} // namespace platform
