// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QAction;
class QLabel;
class QPushButton;

namespace imagelist {
class ImageListView;
class ListHistory;
} // namespace imagelist

namespace app {

// The list's actions, for the window's Edit menu as well.
struct ListActions
{
    QAction *edit;
    QAction *remove;
    QAction *readWords;
    QAction *undo;
    QAction *redo;
};

// Gives the list its right-click menu (Edit, Remove, Read Titles and Captions from Photos for
// the selected rows, then Undo and Redo naming their step), the platform's undo and redo keys
// anywhere in the window but in a text field, which keeps its own undo, and the notice under
// the list that says what a removal took and how to get it back, with `undoButton` beside it
// while it shows: a click undoes the list's step whatever has the keyboard focus (the key in
// a title field undoes the typing). The button takes no focus, so the field being typed in
// keeps it. UI thread only; everything made here is owned by `list` or `notice`.
ListActions installListUndoControls(imagelist::ImageListView &list,
                                    imagelist::ListHistory &history, QLabel &notice,
                                    QPushButton &undoButton, std::function<void()> editRow,
                                    std::function<void()> removeRow,
                                    std::function<void()> readWords);

} // namespace app
