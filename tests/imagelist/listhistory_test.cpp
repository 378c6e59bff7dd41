// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/addcommands.h"
#include "imagelist/editcommands.h"
#include "imagelist/imagelist.h"
#include "imagelist/listhistory.h"
#include "imagelist/rowdrag.h"
#include "imagelist/sortcommands.h"
#include "tests/fakes/fakefiledialogs.h"
#include "tests/fakes/fakelistcontrol.h"
#include "tests/support/qtprinters.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

using imagelist::ImageEntry;
using imagelist::ImageList;
using imagelist::ListHistory;
using Zone = imagelist::RowDrag::Zone;

// Every list command against one fixture: five rows, each with its own title and caption.
struct Tools
{
    // The fields are references: the fixture owns the objects, so a Tools may not outlive its
    // test.
    ImageList &list;
    imagelist::EditCommands &edits;
    imagelist::RowDrag &drag;
    imagelist::AddCommands &adds;
    FakeFileDialogs &files;
    imagelist::SortCommands &sorts;
};

struct UndoCase
{
    std::string_view name;
    // The positions to select before the command runs; empty means no selection.
    std::vector<int> selected; // before the command
    std::function<void(Tools &)> command;
    const char *undoText;
    std::vector<QString> after; // the paths in order after the command
};

void PrintTo(const UndoCase &c, std::ostream *os)
{
    *os << c.name;
}

// Fixture in which ListHistory watches the list while every command works on it: edits get no
// error sink, adds get only the fake file dialog, and sorts get empty options.
class ListHistoryTest : public ::testing::TestWithParam<UndoCase>
{
protected:
    ImageList list;
    QAbstractItemModelTester tester{&list, QAbstractItemModelTester::FailureReportingMode::Fatal};
    ListHistory history{list};
    FakeListControl control;
    FakeFileDialogs files;
    imagelist::EditCommands edits{list, control, nullptr};
    imagelist::RowDrag drag{list, control};
    imagelist::AddCommands adds{list, {&files, nullptr, nullptr, nullptr, nullptr, nullptr}};
    imagelist::SortCommands sorts{list, {}};
    Tools tools{list, edits, drag, adds, files, sorts};

    // Paths are "/p/1.jpg" to "/p/N.jpg", with titles "t1".. and captions "c1".., so the undo
    // texts can name files such as "3.jpg".
    void fill(int rows)
    {
        for (int i = 1; i <= rows; ++i) {
            const QString n = QStringLiteral("/p/%1.jpg").arg(i);
            list.append(n, QStringLiteral("t%1").arg(i), QStringLiteral("c%1").arg(i));
        }
    }
    std::vector<QString> paths() const
    {
        std::vector<QString> out;
        for (const ImageEntry &e : list.entries())
            out.push_back(e.path);
        return out;
    }
};

// A command must leave exactly one step with the expected text. Undo brings back both the rows and
// the selection, redo brings back the state after the command, and a second undo shows a step can
// be replayed.
TEST_P(ListHistoryTest, UndoRestoresRowsAndSelectionRedoRepeats)
{
    const UndoCase &c = GetParam();
    fill(5);
    list.setSelection({c.selected, 0});
    const std::vector<ImageEntry> before = list.entries();
    const std::vector<int> selectedBefore = list.selectedPositions();
    // Rows appended straight to the list are not an undoable step.
    ASSERT_FALSE(history.stack().canUndo()); // filling the list was no command

    c.command(tools);
    const std::vector<ImageEntry> after = list.entries();
    const std::vector<int> selectedAfter = list.selectedPositions();
    EXPECT_EQ(paths(), c.after);
    ASSERT_EQ(history.stack().count(), 1);
    EXPECT_EQ(history.stack().undoText(), QString::fromUtf8(c.undoText));

    history.undo();
    EXPECT_EQ(list.entries(), before);
    EXPECT_EQ(list.selectedPositions(), selectedBefore);
    history.redo();
    EXPECT_EQ(list.entries(), after);
    EXPECT_EQ(list.selectedPositions(), selectedAfter);
    history.undo();
    EXPECT_EQ(list.entries(), before);
}

// All five paths in their original order, for commands that change titles or captions but not the
// order.
const std::vector<QString> kAll{"/p/1.jpg", "/p/2.jpg", "/p/3.jpg", "/p/4.jpg", "/p/5.jpg"};

// Undo texts name a single row by its file name ("Remove 3.jpg") and several rows by count
// ("Remove 2 rows"). In move_block_up, rows 2 and 3 move together above row 1. In
// move_scattered_down, rows 1 and 3 each go down one place and row 5, already last, stays.
INSTANTIATE_TEST_SUITE_P(
    EveryCommand, ListHistoryTest,
    ::testing::Values(
        UndoCase{"remove_middle_row", {3}, [](Tools &use) { use.edits.removeSelected(); },
                 "Remove 3.jpg", {"/p/1.jpg", "/p/2.jpg", "/p/4.jpg", "/p/5.jpg"}},
        UndoCase{"remove_last_row", {5}, [](Tools &use) { use.edits.removeSelected(); },
                 "Remove 5.jpg", {"/p/1.jpg", "/p/2.jpg", "/p/3.jpg", "/p/4.jpg"}},
        UndoCase{"move_up", {2}, [](Tools &use) { use.edits.moveUp(); }, "Move Up",
                 {"/p/2.jpg", "/p/1.jpg", "/p/3.jpg", "/p/4.jpg", "/p/5.jpg"}},
        UndoCase{"move_down", {4}, [](Tools &use) { use.edits.moveDown(); }, "Move Down",
                 {"/p/1.jpg", "/p/2.jpg", "/p/3.jpg", "/p/5.jpg", "/p/4.jpg"}},
        UndoCase{"remove_rows_two_and_four", {2, 4},
                 [](Tools &use) { use.edits.removeSelected(); },
                 "Remove 2 rows", {"/p/1.jpg", "/p/3.jpg", "/p/5.jpg"}},
        UndoCase{"move_block_up", {2, 3}, [](Tools &use) { use.edits.moveUp(); }, "Move Up",
                 {"/p/2.jpg", "/p/3.jpg", "/p/1.jpg", "/p/4.jpg", "/p/5.jpg"}},
        UndoCase{"move_scattered_down_last_stays", {1, 3, 5},
                 [](Tools &use) { use.edits.moveDown(); }, "Move Down",
                 {"/p/2.jpg", "/p/1.jpg", "/p/4.jpg", "/p/3.jpg", "/p/5.jpg"}},
        UndoCase{"drag_scattered_rows_gathers_them", {1, 4},
                 [](Tools &use) {
                     // With rows 1 and 4 selected, the press on row 4 and the moves over rows 5, 5
                     // and 4 put both selected rows after row 5: "2 3 5 1 4". It is still one
                     // step.
                     use.drag.buttonPressed(4);
                     for (int row : {5, 5, 4})
                         use.drag.mouseMoved(row, Zone::Middle);
                 },
                 "Move 2 rows", {"/p/2.jpg", "/p/3.jpg", "/p/5.jpg", "/p/1.jpg", "/p/4.jpg"}},
        UndoCase{"sort_by_file_name_z_to_a", {2},
                 [](Tools &use) { use.sorts.sort(imagelist::SortOrder::FileNameZToA); },
                 "Sort by File Name (Z to A)",
                 {"/p/5.jpg", "/p/4.jpg", "/p/3.jpg", "/p/2.jpg", "/p/1.jpg"}},
        UndoCase{"clear_list", {2}, [](Tools &use) { use.edits.clearList(); },
                 "Clear Entire List", {}},
        UndoCase{"clear_titles", {1}, [](Tools &use) { use.edits.clearTitles(); },
                 "Clear All Titles",
                 kAll},
        UndoCase{"clear_captions", {}, [](Tools &use) { use.edits.clearCaptions(); },
                 "Clear All Captions", kAll},
        UndoCase{"slow_drag_is_one_step", {1},
                 [](Tools &use) {
                     // Row 1 passes rows 2, 3 and 4 one at a time, yet the whole drag is one step,
                     // "Move 1.jpg", which ends with row 1 after row 4.
                     use.drag.rowClicked(1);
                     use.drag.buttonPressed(1);
                     for (int row : {2, 3, 4})
                         use.drag.mouseMoved(row, Zone::Middle);
                     use.drag.buttonReleased();
                 },
                 "Move 1.jpg", {"/p/2.jpg", "/p/3.jpg", "/p/4.jpg", "/p/1.jpg", "/p/5.jpg"}},
        UndoCase{"add_files", {5},
                 [](Tools &use) {
                     // The fake dialog returns these two paths, and they are appended after the
                     // existing rows.
                     use.files.answer = {"/q/a.jpg", "/q/b.jpg"};
                     use.adds.addImageFiles();
                 },
                 "Add Image File(s)",
                 {"/p/1.jpg", "/p/2.jpg", "/p/3.jpg", "/p/4.jpg", "/p/5.jpg", "/q/a.jpg",
                  "/q/b.jpg"}},
        UndoCase{"drop_files", {}, [](Tools &use) { use.adds.addDropped({"/q/c.txt"}); },
                 "Drop File(s)",
                 {"/p/1.jpg", "/p/2.jpg", "/p/3.jpg", "/p/4.jpg", "/p/5.jpg", "/q/c.txt"}}),
    [](const auto &param) { return std::string(param.param.name); });

// Undoing clearTitles and moveUp leaves "1 3 4 5" with titles back, so position 3 holds 4.jpg with
// "t4". The third undo restores all five rows and selection 2. After one redo, a new removal drops
// the two undone steps, leaving two steps and no redo.
TEST_F(ListHistoryTest, StepsUndoInReverseOrderAndANewStepDropsTheRedo)
{
    fill(5);
    list.select(2);
    edits.removeSelected(); // 1 3 4 5
    list.select(3);
    edits.moveUp();         // 1 4 3 5
    edits.clearTitles();
    history.undo();
    history.undo();
    EXPECT_EQ(paths(), (std::vector<QString>{"/p/1.jpg", "/p/3.jpg", "/p/4.jpg", "/p/5.jpg"}));
    EXPECT_EQ(list.entryAt(3).title, QStringLiteral("t4"));
    history.undo();
    EXPECT_EQ(paths(), kAll);
    EXPECT_EQ(list.selectedPosition(), 2);
    history.redo();
    list.select(1);
    edits.removeSelected(); // a new step: the two undone ones are gone for good
    EXPECT_FALSE(history.stack().canRedo());
    EXPECT_EQ(history.stack().count(), 2);
}

TEST_F(ListHistoryTest, HistoryHasNoLimitOfSteps)
{
    fill(150);
    const std::vector<ImageEntry> before = list.entries();
    for (int i = 0; i < 150; ++i) {
        // The modulo keeps the chosen position between 1 and the shrinking count; for example,
        // when i is 0 and there are 150 rows, row 1 is selected.
        list.select(1 + i % list.count());
        edits.removeSelected();
    }
    ASSERT_EQ(list.count(), 0);
    while (history.stack().canUndo())
        history.undo();
    EXPECT_EQ(list.entries(), before);
}

// The press at 0, below the last row, moves nothing and adds no step, so only the two real drags
// count. The single undo reverts only the second drag, back to "2 1 3 4".
TEST_F(ListHistoryTest, TwoDragsAreTwoStepsAndAPressBesideTheRowsMovesNothing)
{
    fill(4);
    list.select(1);
    drag.rowClicked(1);
    drag.buttonPressed(1);
    drag.mouseMoved(2, Zone::Middle); // 2 1 3 4
    drag.buttonReleased();
    drag.buttonPressed(0); // below the last row: the row clicked before stays put
    drag.mouseMoved(4, Zone::Middle);
    drag.buttonReleased();
    drag.buttonPressed(2);
    drag.mouseMoved(3, Zone::Middle); // 2 3 1 4
    drag.buttonReleased();
    EXPECT_EQ(history.stack().count(), 2);
    history.undo();
    EXPECT_EQ(list.entryAt(2).path, QStringLiteral("/p/1.jpg"));
    EXPECT_EQ(list.entryAt(1).path, QStringLiteral("/p/2.jpg"));
}

TEST_F(ListHistoryTest, AChangeNoCommandMadeStartsTheHistoryAfresh)
{
    fill(3);
    list.select(1);
    edits.removeSelected();
    ASSERT_TRUE(history.stack().canUndo());
    // A direct append that no command made empties the undo history.
    list.append(QStringLiteral("/restored.jpg"));
    EXPECT_FALSE(history.stack().canUndo());
}

// Comparing constData() pointers checks that undo brings back the very same shared string data,
// which an equal copy would not pass.
TEST_F(ListHistoryTest, AClearKeepsTheVeryRowsItTookNoCopyOfTheirText)
{
    fill(3);
    const QString path = list.entryAt(2).path;
    edits.clearList();
    history.undo();
    // The same character data, not an equal copy.
    EXPECT_EQ(list.entryAt(2).path.constData(), path.constData());
}

// The first argument of noticeChanged is the notice text. "Cleared 2 row(s)" counts the two rows
// left after the removal. Undo and moves emit an empty notice.
TEST_F(ListHistoryTest, RemovalsAndClearsSayWhatTheyTookOtherStepsSayNothing)
{
    fill(3);
    QSignalSpy notices(&history, &ListHistory::noticeChanged);
    list.select(2);
    edits.removeSelected();
    ASSERT_FALSE(notices.isEmpty());
    EXPECT_EQ(notices.last().at(0).toString(), QStringLiteral("Removed 2.jpg"));
    edits.clearList();
    EXPECT_EQ(notices.last().at(0).toString(), QStringLiteral("Cleared 2 row(s)"));
    history.undo();
    EXPECT_EQ(notices.last().at(0).toString(), QString());
    edits.clearCaptions();
    EXPECT_EQ(notices.last().at(0).toString(), QStringLiteral("Cleared all captions"));
    list.select(1);
    edits.moveDown();
    EXPECT_EQ(notices.last().at(0).toString(), QString());
}

// Clears, removals and moves on an empty list, and moving up the first row, change nothing and so
// leave no step.
TEST_F(ListHistoryTest, CommandsThatChangeNothingLeaveNoStep)
{
    edits.clearList();
    edits.clearTitles();
    edits.removeSelected();
    edits.moveUp();
    fill(2);
    list.select(1);
    edits.moveUp(); // the first row: nothing moves
    EXPECT_EQ(history.stack().count(), 0);
}

} // namespace
