// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/commandlineshell.h"

#include <QDesktopServices>
#include <QGuiApplication>

namespace platform {

// Qt alone has no opener that works without a GUI application, so from the command line
// this build opens nothing and says so (false); xdg-open is for freedesktop systems only.
bool CommandLineShell::openUrl(const QUrl &url)
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance())
           && QDesktopServices::openUrl(url);
}

} // namespace platform
