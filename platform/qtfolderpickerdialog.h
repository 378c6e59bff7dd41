// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/folderpicker.h"

class QWidget;

namespace platform {

// QFileDialog's folder mode behind the FolderPicker seam; the instruction is its caption.
class QtFolderPickerDialog : public FolderPicker
{
public:
    explicit QtFolderPickerDialog(QWidget *owner)
        : m_owner(owner)
    {}
    QString browseForFolder(const QString &instruction, const QString &startFolder) override;

private:
    QWidget *m_owner;
};

} // namespace platform
