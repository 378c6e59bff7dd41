// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/programfolder.h"

#include <QCoreApplication>

namespace platform {

QString programFolder()
{
    // Qt returns it with '/' separators on every platform, Windows included.
    return QCoreApplication::applicationDirPath();
}

} // namespace platform
