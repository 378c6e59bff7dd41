// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

QT_BEGIN_NAMESPACE
class QSaveFile;
QT_END_NAMESPACE

namespace platform {

// Writes all of `bytes` to a QSaveFile opened WriteOnly | Unbuffered and commits it, so the
// file under its name is replaced only when every byte reached the disk; otherwise the old
// file stays and the temporary is discarded. Returns the system's reason on failure ("No
// space left on device", "File too large").
//
// Two things in QSaveFile make this necessary: a buffered QSaveFile commits even when the
// final flush failed, leaving a cut file under the real name; and a short write reports no
// error at all, so the write is repeated until the system says why it stopped.
std::optional<QString> commitWholeFile(QSaveFile &file, QByteArrayView bytes);

// Opens `path` as such a QSaveFile and commits `bytes` to it: the whole sequence for a file
// written in one piece. A symbolic link at `path` is replaced by the file, never written
// through (removeLink). Returns the system's reason when it could not be created or written.
std::optional<QString> saveWholeFile(const QString &path, QByteArrayView bytes);

// Removes `path` when it is a symbolic link, dangling or not, and leaves its target alone, so
// that the file saved next takes the link's place: QSaveFile follows a link and would replace
// its target, wherever that is. Returns the system's reason when a link is there and cannot be
// removed.
std::optional<QString> removeLink(const QString &path);

// True when the file at `path` already holds exactly `bytes`. Every commit waits for the
// disk, and a rebuild mostly writes what is there already; comparing first costs a read. A
// symbolic link holds nothing of its own, so saving over it always replaces it.
bool holdsExactly(const QString &path, QByteArrayView bytes);

} // namespace platform
