// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/rowdrag.h"

#include "imagelist/filenamerules.h"
#include "imagelist/imagelist.h"
#include "imagelist/listcontrol.h"
#include "imagelist/liststep.h"
#include "imagelist/listtexts.h"

#include <algorithm>

namespace imagelist {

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
    m_buttonDown = m_list.isValidPosition(rowUnderPress);
    ++m_dragSerial;
}

void RowDrag::buttonReleased()
{
    m_buttonDown = false;
}

void RowDrag::mouseMoved(int rowUnderMouse, Zone zone)
{
    const int h = rowUnderMouse;
    if (!m_buttonDown || !m_list.isValidPosition(h) || !m_list.isValidPosition(m_draggedRow))
        return;
    // Comparing paths, not positions, keeps two rows of the same file from swapping.
    if (m_list.entryAt(h).path == m_list.entryAt(m_draggedRow).path)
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
    if (zone == Zone::TopEdge && h >= 2)
        m_control.ensureVisible(h - 1);
    else if (zone == Zone::BottomEdge && h + 1 <= m_list.count())
        m_control.ensureVisible(h + 1);
}

RowDrag::Zone RowDrag::zoneAt(int y, int viewportHeight, int rowHeight)
{
    const int band = std::max(1, std::min(rowHeight, viewportHeight / 4));
    if (y < band)
        return Zone::TopEdge;
    if (y > viewportHeight - band)
        return Zone::BottomEdge;
    return Zone::Middle;
}

} // namespace imagelist
