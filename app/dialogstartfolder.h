// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace app {

// Where the file and folder dialogs open: the folder last chosen in one of them during this
// run, else the user's pictures folder, else the home folder. Left to themselves Qt's dialogs
// open in the working directory, which for a program started from a terminal or a script is
// rarely where anyone keeps photos. Not stored between runs. Thread-unsafe: dialogs only.
class DialogStartFolder
{
public:
    static QString current();
    // Takes the folder of a chosen file, or a chosen folder itself; empty text is ignored.
    static void remember(const QString &fileOrFolder);
};

} // namespace app
