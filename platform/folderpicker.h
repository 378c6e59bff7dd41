// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace platform {

// The platform's folder picker, modal to the window it was made for. Used by the
// "Add All File(s) In Folder" command and by the output folder button.
class FolderPicker
{
public:
    virtual ~FolderPicker() = default;
    // The chosen folder's full path, or empty text when the user cancels. The root
    // folder comes back with its separator ("/"), any other folder without a trailing one.
    // The picker opens in `startFolder` when that is a folder, else where the dialogs of this
    // run last were.
    virtual QString browseForFolder(const QString &instruction, const QString &startFolder) = 0;
};

} // namespace platform
