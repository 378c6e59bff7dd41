// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace imagelist {

class ImageList;
class ListControl;

// Moving a row by dragging it with the mouse inside the list.
//
// The row clicked last follows the mouse while a button is held: each time the mouse is
// over another row the two rows swap, so a slow drag walks the row along one place at a
// time while a jump swaps only the two rows. After a swap near the top or bottom edge of
// the list the neighbouring row is scrolled into view. A drag starts only with a press on
// a row: a press in the empty part of the list moves nothing, whatever row was clicked
// before. The dragged row is remembered between drags; a drag of a row that no longer
// exists does nothing. All swaps of one drag are one undo step. UI thread only.
class RowDrag
{
public:
    // Where the mouse is in the list's visible area.
    enum class Zone { TopEdge, Middle, BottomEdge };

    RowDrag(ImageList &list, ListControl &control);

    void rowClicked(int selectedPosition);
    // rowUnderPress is 0 when the press was on no row.
    void buttonPressed(int rowUnderPress);
    // rowUnderMouse is 0 when the mouse is over no row.
    void mouseMoved(int rowUnderMouse, Zone zone);
    void buttonReleased();

    bool isButtonDown() const { return m_buttonDown; }
    int draggedRow() const { return m_draggedRow; }

    // The edge bands are as high as a row but never more than a quarter of the visible
    // area, and are measured in the list itself, so scrolling near the edges works the
    // same wherever the window stands and however tall the list is.
    static Zone zoneAt(int y, int viewportHeight, int rowHeight);

private:
    ImageList &m_list;
    ListControl &m_control;
    bool m_buttonDown = false;
    int m_draggedRow = 0;
    int m_dragSerial = 0; // tells one drag's swaps from the next drag's
};

} // namespace imagelist
