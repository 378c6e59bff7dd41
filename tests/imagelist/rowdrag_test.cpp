// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/rowdrag.h"
#include "imagelist/imagelist.h"
#include "tests/fakes/fakelistcontrol.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

namespace {

using imagelist::ImageEntry;
using imagelist::ImageList;
using imagelist::RowDrag;
using Zone = imagelist::RowDrag::Zone;

class RowDragTest : public ::testing::Test
{
protected:
    // The fake control records in shown each row the drag asks to scroll into view.
    ImageList list;
    FakeListControl control;
    RowDrag drag{list, control};

    // Gives each row the title "t" plus its path and the caption "c" plus its path, so order() can
    // check that rows move whole.
    void fill(const QStringList &paths)
    {
        for (const QString &p : paths)
            list.append(p, u't' + p, u'c' + p);
    }

    // Follows the sequence the list widget produces: the row is selected, the click is reported
    // with the selected position, then the button press on that row.
    void press(int row)
    {
        list.select(row);
        drag.rowClicked(list.selectedPosition());
        drag.buttonPressed(row);
    }

    QString order() const
    {
        QStringList out;
        for (const ImageEntry &e : list.entries()) {
            // A swap that moved paths without their titles fails here.
            EXPECT_EQ(e.title, u't' + e.path);
            out << e.path;
        }
        return out.join(u' ');
    }
};

// Each move into the next row swaps the dragged row one place: 1 2 3 4, then 2 1 3 4, then 2 3 1
// 4. The repeated 2 changes nothing, and the selection follows the row to 3.
TEST_F(RowDragTest, SlowDragWalksTheRowAlong)
{
    fill({"1", "2", "3", "4"});
    press(1);
    for (int row : {1, 2, 2, 3})
        drag.mouseMoved(row, Zone::Middle);
    drag.buttonReleased();
    EXPECT_EQ(order(), QStringLiteral("2 3 1 4"));
    EXPECT_EQ(list.selectedPosition(), 3);
    drag.mouseMoved(4, Zone::Middle); // released: nothing moves
    EXPECT_EQ(order(), QStringLiteral("2 3 1 4"));
    EXPECT_TRUE(control.shown.empty());
}

// Jumping from row 2 to row 5 swaps just those two rows; rows 3 and 4 stay where they were.
TEST_F(RowDragTest, JumpSwapsOnlyTheTwoRows)
{
    fill({"1", "2", "3", "4", "5"});
    press(2);
    drag.mouseMoved(5, Zone::Middle);
    EXPECT_EQ(order(), QStringLiteral("1 5 3 4 2"));
    EXPECT_EQ(drag.draggedRow(), 5);
}

// Swapping two rows with the same path would change nothing visible, so the dragged row stays 1.
// Row 0 means the pointer is over no row.
TEST_F(RowDragTest, RowsWithTheSamePathNeverSwap)
{
    fill({"a", "a", "b"});
    press(1);
    drag.mouseMoved(2, Zone::Middle);
    EXPECT_EQ(drag.draggedRow(), 1);
    drag.mouseMoved(0, Zone::Middle); // below the last row
    EXPECT_EQ(order(), QStringLiteral("a a b"));
}

// Trace: the swap to 3 at the bottom edge shows 4. The swap to 4 has no row after it. The swap
// back to 3 at the top edge shows 2. Staying at 3 swaps nothing. The jump to 1 has no row before
// it. The result is {4, 2}.
TEST_F(RowDragTest, ScrollsTheNeighbourIntoViewNearTheEdgesAfterASwap)
{
    fill({"1", "2", "3", "4"});
    press(2);
    drag.mouseMoved(3, Zone::BottomEdge);
    drag.mouseMoved(4, Zone::BottomEdge); // no row after the last
    drag.mouseMoved(3, Zone::TopEdge);
    drag.mouseMoved(3, Zone::TopEdge); // no swap, no scroll
    drag.mouseMoved(1, Zone::TopEdge); // no row before the first
    EXPECT_EQ(control.shown, (std::vector<int>{4, 2}));
}

TEST_F(RowDragTest, APressOnNoRowDragsNothingEvenAfterARowWasClicked)
{
    fill({"1", "2", "3", "4"});
    press(3);
    drag.buttonReleased();
    // A press on row 0 leaves the button up, so the moves below do nothing even though row 3 was
    // clicked before.
    drag.buttonPressed(0); // the empty part of the list
    EXPECT_FALSE(drag.isButtonDown());
    for (int row : {4, 2, 1})
        drag.mouseMoved(row, Zone::Middle);
    EXPECT_EQ(order(), QStringLiteral("1 2 3 4"));
}

TEST_F(RowDragTest, DraggedRowThatNoLongerExistsDoesNothing)
{
    fill({"1", "2", "3"});
    press(3);
    // The dragged row 3 is gone, so the move onto row 1 has nothing to carry.
    list.removeAt(3);
    drag.mouseMoved(1, Zone::Middle);
    EXPECT_EQ(order(), QStringLiteral("1 2"));
}

// Arguments are the pointer's y, the list's height and the band. y below the band is TopEdge, and
// y above height minus band is BottomEdge: with 300 and 20, 280 is Middle and 281 is BottomEdge.
TEST_F(RowDragTest, EdgeBandsAreMeasuredInTheListItself)
{
    EXPECT_EQ(RowDrag::zoneAt(0, 300, 20), Zone::TopEdge);
    EXPECT_EQ(RowDrag::zoneAt(19, 300, 20), Zone::TopEdge);
    EXPECT_EQ(RowDrag::zoneAt(20, 300, 20), Zone::Middle);
    EXPECT_EQ(RowDrag::zoneAt(280, 300, 20), Zone::Middle);
    EXPECT_EQ(RowDrag::zoneAt(281, 300, 20), Zone::BottomEdge);
    // A list barely taller than a row keeps a middle band.
    EXPECT_EQ(RowDrag::zoneAt(20, 40, 20), Zone::Middle);
}

} // namespace
