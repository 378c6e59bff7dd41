// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStandardPaths>
#include <QString>

namespace platform {

// The path of a folder the platform names for the user, or "" when it names none.
QString getSpecialFolderPath(QStandardPaths::StandardLocation folder);

// The user's desktop folder followed by the native separator: the default output folder.
// Without a desktop folder that exists, the home folder stands in, so the default always
// names a folder a gallery can be written to.
QString desktopFolder();

} // namespace platform
