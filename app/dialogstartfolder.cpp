// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/dialogstartfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace app {
namespace {

QString &lastChosen()
{
    // A function-local static: it is set only by remember and lasts for the run.
    static QString folder;
    return folder;
}

} // namespace

QString DialogStartFolder::current()
{
    const QString last = lastChosen();
    // A remembered folder that has since been deleted or renamed is passed over for the pictures
    // folder.
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
        return pictures;
    return QDir::homePath();
}

void DialogStartFolder::remember(const QString &fileOrFolder)
{
    if (fileOrFolder.isEmpty())
        return;
    const QFileInfo chosen(fileOrFolder);
    // A chosen file gives its own folder; a chosen folder is kept as it is, made absolute.
    lastChosen() = chosen.isDir() ? chosen.absoluteFilePath() : chosen.absolutePath();
}

} // namespace app
