// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/shell.h"

namespace platform {

// Opens through QDesktopServices; needs a QGuiApplication.
class QtShell final : public Shell
{
public:
    bool openUrl(const QUrl &url) override;
};

} // namespace platform
