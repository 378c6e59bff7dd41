// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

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
// exists does nothing. All swaps of one drag are one undo step.
//
// A press on one of several selected rows drags them all: they gather around the pressed
// row and move together so that it lands on the row under the mouse.
//
// Rows may differ in height. A swap waits until the pointer has gone far enough into the
// other row that the dragged row, once moved, is under it: otherwise a short row dragged
// onto a tall one would come back at the next move. Rows of one height swap at once.
// UI thread only.
class RowDrag
{
public:
    // Where the mouse is in the list's visible area.
    enum class Zone { TopEdge, Middle, BottomEdge };

    RowDrag(ImageList &list, ListControl &control);

    void rowClicked(int selectedPosition);
    // rowUnderPress is 0 when the press was on no row.
    void buttonPressed(int rowUnderPress);
    // rowUnderMouse is 0 when the mouse is over no row; depthInRow is how far below that
    // row's top the mouse is, in pixels.
    void mouseMoved(int rowUnderMouse, Zone zone, int depthInRow = 0);
    void buttonReleased();

    bool isButtonDown() const { return m_buttonDown; }
    int draggedRow() const { return m_draggedRow; }

    // The edge bands are as high as a row but never more than a quarter of the visible
    // area, and are measured in the list itself, so scrolling near the edges works the
    // same wherever the window stands and however tall the list is.
    static Zone zoneAt(int y, int viewportHeight, int rowHeight);

private:
    enum class Direction { Up, Down };

    Direction directionTo(int h) const
    {
        return h > m_draggedRow ? Direction::Down : Direction::Up;
    }
    void moveBlock(int h, Zone zone, int depthInRow);
    // Whether the pointer, depthInRow into row h, is far enough in to move rows that
    // stand `dragged` pixels high (from the pressed row to the end they lead with).
    bool reaches(int h, int depthInRow, int dragged, Direction direction) const;
    int heightOf(int first, int last, int enough) const;

    ImageList &m_list;
    ListControl &m_control;
    bool m_buttonDown = false;
    int m_draggedRow = 0;
    std::vector<int> m_block; // the rows dragged together, ascending; empty for one row
    int m_dragSerial = 0; // tells one drag's swaps from the next drag's
};

} // namespace imagelist
