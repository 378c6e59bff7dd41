// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/rowdrag.h"

#include "imagelist/filenamerules.h"
#include "imagelist/imagelist.h"
#include "imagelist/listcontrol.h"
#include "imagelist/liststep.h"
#include "imagelist/listtexts.h"

#include <algorithm>

namespace imagelist {

// Turns the view's press, move and release reports into edits of the list. Each press starts a new
// serial and chooses between dragging the selected block and dragging the row last clicked. Moves
// act only while the button is down on valid rows. Every swap or block move runs inside a ListStep
// carrying that serial, and row heights decide through reaches() when the pointer has gone far
// enough.
RowDrag::RowDrag(ImageList &list, ListControl &control)
    : m_list(list)
    , m_control(control)
{}

void RowDrag::rowClicked(int selectedPosition)
{
    m_draggedRow = selectedPosition;
}

void RowDrag::buttonPressed(int rowUnderPress)
{
    // After a press on no valid row, such as 0, moves do nothing until the next press.
    m_buttonDown = m_list.isValidPosition(rowUnderPress);
    // Every press takes a new serial, so two drags never record their steps under the same one.
    ++m_dragSerial;
    m_block.clear();
    std::vector<int> selected = m_list.selectedPositions();
    // binary_search assumes an ascending selection; a single selection, or a press outside it,
    // drags the row last clicked.
    if (m_buttonDown && selected.size() > 1
        && std::binary_search(selected.begin(), selected.end(), rowUnderPress)) {
        m_block = std::move(selected);
        m_draggedRow = rowUnderPress;
    }
}

void RowDrag::buttonReleased()
{
    m_buttonDown = false;
}

void RowDrag::mouseMoved(int rowUnderMouse, Zone zone, int depthInRow)
{
    const int h = rowUnderMouse;
    if (!m_buttonDown || !m_list.isValidPosition(h) || !m_list.isValidPosition(m_draggedRow))
        return;
    if (!m_block.empty()) {
        moveBlock(h, zone, depthInRow);
        return;
    }
    // Comparing paths, not positions, keeps two rows of the same file from swapping.
    if (m_list.entryAt(h).path == m_list.entryAt(m_draggedRow).path)
        return;
    // Example: a 20 px row dragged down onto a 60 px row swaps once the pointer is 40 px into it.
    if (!reaches(h, depthInRow, m_control.rowHeight(m_draggedRow), directionTo(h)))
        return;
    {
        const ImageEntry dragged = m_list.entryAt(m_draggedRow);
        const ListStep step(m_list,
                            {QString::fromUtf8(kStepDrag).arg(shownFileName(dragged.path)), {},
                             m_dragSerial});
        m_list.setEntry(m_draggedRow, m_list.entryAt(h));
        m_list.setEntry(h, dragged);
        m_list.select(h);
        m_draggedRow = h;
    }
    // Positions start at 1, so there is a row above only from h = 2.
    if (zone == Zone::TopEdge && h >= 2)
        m_control.ensureVisible(h - 1);
    else if (zone == Zone::BottomEdge && h + 1 <= m_list.count())
        m_control.ensureVisible(h + 1);
}

void RowDrag::moveBlock(int h, Zone zone, int depthInRow)
{
    if (std::binary_search(m_block.begin(), m_block.end(), h))
        return;
    const int size = static_cast<int>(m_block.size());
    const auto anchor = std::lower_bound(m_block.begin(), m_block.end(), m_draggedRow);
    const int lead = static_cast<int>(anchor - m_block.begin());
    // lead block rows come before the pressed one, so the block starts lead rows above h, kept
    // within the list. Example: block {3,5,9}, pressed 5, pointer on 12, count 12: lead 1, to =
    // clamp(11, 1, 10) = 10.
    const int to = std::clamp(h - lead, 1, m_list.count() - size + 1);
    // The block already lies contiguous from to, so nothing would move.
    if (to == m_block.front() && m_block.back() - m_block.front() == size - 1)
        return;
    const Direction direction = directionTo(h);
    const int ht = m_control.rowHeight(h);
    const int dragged = direction == Direction::Down
                            ? heightOf(m_draggedRow, m_block.back(), ht)
                            : heightOf(m_block.front(), m_draggedRow, ht);
    if (!reaches(h, depthInRow, dragged, direction))
        return;
    {
        const ListStep step(m_list,
                            {QString::fromUtf8(kStepDragRows).arg(size), {}, m_dragSerial});
        m_list.moveRows(m_block, to);
        for (int i = 0; i < size; ++i)
            m_block[static_cast<size_t>(i)] = to + i;
        m_draggedRow = to + lead;
        m_list.setSelection({m_block, m_draggedRow});
    }
    if (zone == Zone::TopEdge && to >= 2)
        m_control.ensureVisible(to - 1);
    else if (zone == Zone::BottomEdge && to + size <= m_list.count())
        m_control.ensureVisible(to + size);
}

// Moving down, the rows passed go above the dragged ones, which then begin where the row
// under the pointer ends less their own height; moving up, they begin where it begins.
bool RowDrag::reaches(int h, int depthInRow, int dragged, Direction direction) const
{
    const int ht = m_control.rowHeight(h);
    // An unknown height lets the move happen at once.
    if (ht <= 0 || dragged <= 0)
        return true;
    // Moving up, a 20 px row moves into a 60 px row once the pointer is in that row's top 20 px.
    return direction == Direction::Down ? depthInRow >= ht - dragged : depthInRow < dragged;
}

// Summing stops once it passes `enough` (0: never): a drag of many thousand rows asks the
// view for no more heights than the row under the pointer needs.
int RowDrag::heightOf(int first, int last, int enough) const
{
    int sum = 0;
    for (int position = first; position <= last; ++position) {
        if (!std::binary_search(m_block.begin(), m_block.end(), position) && !m_block.empty())
            continue;
        const int height = m_control.rowHeight(position);
        if (height <= 0)
            return 0;
        sum += height;
        if (enough > 0 && sum > enough)
            break;
    }
    return sum;
}

RowDrag::Zone RowDrag::zoneAt(int y, int viewportHeight, int rowHeight)
{
    // Example: 24 px rows in a 60 px view give band min(24, 15) = 15, so y < 15 is the top edge
    // and y > 45 the bottom.
    const int band = std::max(1, std::min(rowHeight, viewportHeight / 4));
    if (y < band)
        return Zone::TopEdge;
    if (y > viewportHeight - band)
        return Zone::BottomEdge;
    return Zone::Middle;
}

} // namespace imagelist
