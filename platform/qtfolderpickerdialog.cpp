// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qtfolderpickerdialog.h"

#include "platform/dialogstartfolder.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace platform {

QString QtFolderPickerDialog::browseForFolder(const QString &instruction,
                                              const QString &startFolder)
{
    const QString start = !startFolder.isEmpty() && QFileInfo(startFolder).isDir()
                            ? startFolder
                            : DialogStartFolder::current();
    const QString folder = QFileDialog::getExistingDirectory(m_owner, instruction, start);
    DialogStartFolder::remember(folder);
    // The callers append the separator themselves; native separators never reach the list.
    return folder.isEmpty() ? QString() : QDir::fromNativeSeparators(folder);
}

} // namespace platform
