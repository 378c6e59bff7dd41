// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qtfolderpickerdialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace platform {

QString QtFolderPickerDialog::browseForFolder(const QString &instruction,
                                              const QString &startFolder)
{
    const QString start = !startFolder.isEmpty() && QFileInfo(startFolder).isDir()
                            ? startFolder
                            : m_memory.startFolder ? m_memory.startFolder() : QString();
    const QString folder = QFileDialog::getExistingDirectory(m_owner, instruction, start);
    if (m_memory.remember)
        m_memory.remember(folder);
    // The callers append the separator themselves; native separators never reach the list.
    return folder.isEmpty() ? QString() : QDir::fromNativeSeparators(folder);
}

} // namespace platform
