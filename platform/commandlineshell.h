// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/shell.h"

namespace platform {

// Opens for the command line, which never creates a GUI application: QDesktopServices
// reaches the desktop's services only through one. With one it behaves as QtShell.
class CommandLineShell final : public Shell
{
public:
    bool openUrl(const QUrl &url) override;
};

} // namespace platform
