// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qtshell.h"

#include <QDesktopServices>

namespace platform {

bool QtShell::openUrl(const QUrl &url)
{
    // Returns QDesktopServices' own success flag straight to the caller.
    return QDesktopServices::openUrl(url);
}

} // namespace platform
