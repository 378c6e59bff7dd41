// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace platform {
class ErrorSink;
}

namespace imagelist {

class ImageList;
class ListControl;

// The commands that reorder, remove and clear rows without adding any. None asks for
// confirmation: each is one undo step when the list keeps a history, and removing and
// clearing name what they took for the status line. Moving and removing work on every
// selected row; with one row selected they keep the single-row rules. Move and remove skip
// a statement whose row does not exist and never report; the clear commands report failures
// to the sink. UI thread only.
class EditCommands
{
public:
    // errors may be null: the view's own remove commands never report.
    EditCommands(ImageList &list, ListControl &control, platform::ErrorSink *errors);

    void moveUp();
    void moveDown();
    // Delete and the menu: removes every selected row and selects the row that followed
    // the first of them (or the new last row), so Delete can be pressed again.
    void removeSelected();
    // A double-click: removes the selected row and leaves the selection to the list.
    void removeDoubleClicked();
    void clearList();
    void clearTitles();
    void clearCaptions();

private:
    void moveSelected(int offset);
    void moveSeveral(const std::vector<int> &selected, int offset);

    ImageList &m_list;
    ListControl &m_control;
    platform::ErrorSink *m_errors;
};

} // namespace imagelist
