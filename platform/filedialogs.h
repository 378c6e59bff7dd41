// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace platform {

// The platform's file-open dialog, modal to the window it was made for.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    // Lets the user pick several existing files. The filter is one or more choices, each
    // written the way users see it, "Description (*.a;*.b)", separated by ";;"; the first
    // is chosen at first. Returns full paths in the dialog's order; an empty list when the
    // user cancels.
    virtual QStringList openFiles(const QString &title, const QString &filter) = 0;
    // Lets the user name a file to save, starting at `suggested` (a folder and a name).
    // Asks before an existing file is chosen. Returns the full path; empty when the user
    // cancels.
    virtual QString saveFile(const QString &title, const QString &filter,
                             const QString &suggested) = 0;
};

} // namespace platform
