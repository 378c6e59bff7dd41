// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QLabel;

namespace imagelist {
class ImageListView;
class ListHistory;
} // namespace imagelist

namespace app {

// Gives the list its right-click menu (Edit, Remove, Read Titles and Captions from Photos for
// the selected rows, then Undo and Redo naming their step),
// the platform's undo and redo keys anywhere in the window but in a text field, which keeps
// its own undo, and the notice under the list that says what a removal took and how to get
// it back. UI thread only; everything made here is owned by `list` or `notice`.
void installListUndoControls(imagelist::ImageListView &list, imagelist::ListHistory &history,
                             QLabel &notice, std::function<void()> editRow,
                             std::function<void()> removeRow,
                             std::function<void()> readWords);

} // namespace app
