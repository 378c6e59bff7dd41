// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace imagelist {

class ImageList;
class ListHistory;

// The list's undo history kept across runs, so that a Clear Entire List can still be undone
// after the window was closed and opened again. It lives in a file of its own beside the
// file that holds the gallery (historyFileFor()), never inside it: the gallery's own file
// stays small and readable by a person, and the settings keep exactly their bytes.
//
// The file names the list it belongs to by a hash of its rows; read beside any other list
// (the gallery was edited by hand, or the list was saved and the history not) it is ignored
// and the history starts empty, as steps only fit the rows they were made on.
//
// Only the last steps are kept: at most `steps` of them, and no more than `bytes` together,
// the oldest done steps dropped first, then the farthest of those waiting to be redone.
struct HistoryBounds
{
    int steps = 100;
    qint64 bytes = qint64(64) << 20;
};

// "<gallery file>-undo": "Trip.albrivo-undo", "Albrivo.conf-undo".
QString historyFileFor(const QString &galleryFile);

// Saves `history` as the history of `list` (whole, or the old file stays). Returns the
// system's reason when it could not be written.
std::optional<QString> writeListHistory(const ListHistory &history, const ImageList &list,
                                        const QString &path, HistoryBounds bounds = {});
// Puts back the history saved for exactly the rows `list` holds now. False, leaving the
// history empty, when there is none, it belongs to other rows or does not read.
bool readListHistory(ListHistory &history, const ImageList &list, const QString &path);

} // namespace imagelist
