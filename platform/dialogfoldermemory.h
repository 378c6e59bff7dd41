// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

namespace platform {

// Where a file or folder dialog opens and what it does with the choice: the program decides
// (see app::DialogStartFolder); the dialogs only ask. Empty functions leave Qt's defaults.
struct DialogFolderMemory
{
    std::function<QString()> startFolder;
    // Called with the chosen file or folder; empty when the dialog was cancelled.
    std::function<void(const QString &chosen)> remember;
};

} // namespace platform
