// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

QT_BEGIN_NAMESPACE
class QSaveFile;
QT_END_NAMESPACE

namespace gallery {

// How a build saves its pages and style sheet, in either page style. A file replaces the
// one under its name only when every byte is written, and a file that already holds
// exactly those bytes is left as it is, neither renamed nor touched: a rebuild with nothing
// changed costs a read per file, not a wait for the disk, and leaves every time stamp alone
// (Rebuild.NothingChangedTouchesNoFile). A symbolic link under a page's name is replaced
// by the page, never written through (GalleryFolder::foreignFiles() names it first).

// Opens `file` (a QSaveFile for the page's path) to write. Throws platform::Failure
// "Cannot create "PATH": REASON".
void openPageFile(QSaveFile &file);
// Writes `bytes` to an opened file and commits it, unless the file already holds them.
// Throws platform::Failure "Cannot save "PATH": REASON"; the old file then stays.
void commitPageFile(QSaveFile &file, QByteArrayView bytes);

// A modern page or style sheet: the text as UTF-8, its LF line ends as they are (the
// classic pages' CR LF and ISO-8859-1 are TextFileWriter's). Throws platform::Failure.
void writeUtf8Page(const QString &path, const QString &text);

} // namespace gallery
