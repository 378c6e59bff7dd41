// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/dialogfoldermemory.h"
#include "platform/filedialogs.h"

class QWidget;

namespace platform {

// QFileDialog behind the FileDialogs seam.
//
// Qt's own dialog is used rather than the desktop's native one: its name filter matches
// regardless of case, so "*.jpg" also offers photo.JPG on a case-sensitive file system,
// as users of the picture filter expect.
class QtFileOpenDialog : public FileDialogs
{
public:
    QtFileOpenDialog(QWidget *owner, DialogFolderMemory memory)
        : m_owner(owner)
        , m_memory(std::move(memory))
    {}
    QStringList openFiles(const QString &title, const QString &filter) override;
    QString saveFile(const QString &title, const QString &filter,
                     const QString &suggested) override;

    // "Images (*.a;*.b);;All (*)" becomes Qt's "Images (*.a *.b);;All (*)"; the descriptions
    // stay as they are.
    static QString toQtNameFilter(const QString &filter);

private:
    QWidget *m_owner;
    DialogFolderMemory m_memory;
};

} // namespace platform
