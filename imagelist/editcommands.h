// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {
class ErrorSink;
}

namespace imagelist {

class ImageList;
class ListControl;

// The commands that reorder, remove and clear rows without adding any. None asks for
// confirmation: each is one undo step when the list keeps a history, and removing and
// clearing name what they took for the status line. Move and remove skip a statement whose
// row does not exist and never report; the clear commands report failures to the sink.
// UI thread only.
class EditCommands
{
public:
    // errors may be null: the view's own remove commands never report.
    EditCommands(ImageList &list, ListControl &control, platform::ErrorSink *errors);

    void moveUp();
    void moveDown();
    void removeSelected();
    void clearList();
    void clearTitles();
    void clearCaptions();

private:
    void moveSelected(int offset);

    ImageList &m_list;
    ListControl &m_control;
    platform::ErrorSink *m_errors;
};

} // namespace imagelist
