// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/commandlineshell.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>

namespace platform {

bool CommandLineShell::openUrl(const QUrl &url)
{
    // Without a GUI application the desktop's own opener is asked directly.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance())
               ? QDesktopServices::openUrl(url)
               : QProcess::startDetached(QStringLiteral("xdg-open"), {url.toString()});
}

} // namespace platform
