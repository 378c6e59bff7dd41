// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/dialogfoldermemory.h"
#include "platform/folderpicker.h"

class QWidget;

namespace platform {

// QFileDialog's folder mode behind the FolderPicker seam; the instruction is its caption.
class QtFolderPickerDialog : public FolderPicker
{
public:
    QtFolderPickerDialog(QWidget *owner, DialogFolderMemory memory)
        : m_owner(owner)
        , m_memory(std::move(memory))
    {}
    QString browseForFolder(const QString &instruction, const QString &startFolder) override;

private:
    QWidget *m_owner;
    DialogFolderMemory m_memory;
};

} // namespace platform
