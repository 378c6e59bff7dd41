// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/editcommands.h"
#include "imagelist/imagelist.h"
#include "tests/fakes/fakelistcontrol.h"
#include "tests/fakes/recordingerrorsink.h"
#include "tests/support/qtprinters.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace {

using imagelist::EditCommands;
using imagelist::ImageEntry;
using imagelist::ImageList;

// Fixture that runs EditCommands against a real ImageList, a fake list control and a recording
// error sink. The model tester stops the test at once if a command breaks Qt's item-model rules
// while it edits.
class EditCommandsTest : public ::testing::Test
{
protected:
    ImageList list;
    // Members are built in declaration order, so the list exists before the tester watches it, and
    // the list, control and sink all exist before the commands take references to them.
    QAbstractItemModelTester tester{&list, QAbstractItemModelTester::FailureReportingMode::Fatal};
    FakeListControl control;
    RecordingErrorSink errors;
    EditCommands commands{list, control, &errors};

    // Rows are numbered from 1, so fill(3) appends paths "1", "2" and "3", with titles "t1".."t3"
    // and captions "c1".."c3"; order() depends on this naming to check that titles and captions
    // move with their paths.
    void fill(int rows)
    {
        for (int i = 1; i <= rows; ++i) {
            const QString n = QString::number(i);
            list.append(n, u't' + n, u'c' + n);
        }
    }

    // "2 1 3": the paths in order; titles and captions are checked to travel along.
    QString order() const
    {
        QStringList out;
        for (const ImageEntry &e : list.entries()) {
            EXPECT_EQ(e.title, u't' + e.path);
            EXPECT_EQ(e.caption, u'c' + e.path);
            out << e.path;
        }
        return out.join(u' ');
    }
};

struct MoveCase
{
    std::string_view name;
    int rows;
    // Zero stands for no selection, matching selectedPosition() returning 0 when nothing is
    // selected.
    int selected; // 0: none
    bool up;
    const char *order;
    int selectedAfter;
    // The rows the command asked the control to show, in call order; this stays empty when the
    // selection did not change.
    std::vector<int> shown;
};

// Makes gtest name a failing case by its short name instead of dumping every field.
void PrintTo(const MoveCase &c, std::ostream *os)
{
    *os << c.name;
}

class MoveTest : public EditCommandsTest, public ::testing::WithParamInterface<MoveCase>
{};

// Every case expects exactly one focus call, even on an empty list or when nothing moves.
TEST_P(MoveTest, MovesTheSelectedRowAndAlwaysFocusesTheList)
{
    const MoveCase &c = GetParam();
    fill(c.rows);
    if (c.selected)
        list.select(c.selected);
    // For example, down_middle: 5 rows with row 2 selected; moveDown swaps rows 2 and 3 to give "1
    // 3 2 4 5", the selection follows to 3, and row 3 is shown.
    c.up ? commands.moveUp() : commands.moveDown();
    EXPECT_EQ(order(), QString::fromLatin1(c.order));
    EXPECT_EQ(list.selectedPosition(), c.selectedAfter);
    EXPECT_EQ(control.shown, c.shown);
    EXPECT_EQ(control.focused, 1);
}

// The two directions differ without a selection: moving down selects and shows row 1 without
// moving it, while moving up leaves everything as it was.
INSTANTIATE_TEST_SUITE_P(
    Moves, MoveTest,
    ::testing::Values(MoveCase{"up_first_row_stays", 3, 1, true, "1 2 3", 1, {}},
                      MoveCase{"down_last_row_stays", 3, 3, false, "1 2 3", 3, {}},
                      MoveCase{"down_middle", 5, 2, false, "1 3 2 4 5", 3, {3}},
                      MoveCase{"up_middle", 5, 3, true, "1 3 2 4 5", 2, {2}},
                      MoveCase{"up_last", 3, 3, true, "1 3 2", 2, {2}},
                      MoveCase{"down_first", 3, 1, false, "2 1 3", 2, {2}},
                      MoveCase{"up_no_selection_changes_nothing", 3, 0, true, "1 2 3", 0, {}},
                      MoveCase{"down_no_selection_selects_first", 3, 0, false, "1 2 3", 1, {1}},
                      MoveCase{"up_empty_list", 0, 0, true, "", 0, {}},
                      MoveCase{"down_empty_list", 0, 0, false, "", 0, {}}),
    [](const ::testing::TestParamInfo<MoveCase> &row) { return std::string(row.param.name); });

// Both rows have the same path, so only a move by position passes here: the titles swap places and
// the selection follows the moved row to position 1.
TEST_F(EditCommandsTest, MovesOnlyTheSelectedOfTwoRowsWithOnePath)
{
    list.append(QStringLiteral("same"), QStringLiteral("first"));
    list.append(QStringLiteral("same"), QStringLiteral("second"));
    list.select(2);
    commands.moveUp();
    EXPECT_EQ(list.entryAt(1).title, QStringLiteral("second"));
    EXPECT_EQ(list.entryAt(2).title, QStringLiteral("first"));
    EXPECT_EQ(list.selectedPosition(), 1);
}

// With nothing selected, removeSelected keeps all three rows; once row 2 is selected, only that
// row goes.
TEST_F(EditCommandsTest, RemovesTheSelectedRowOnlyWhenThereIsOne)
{
    fill(3);
    commands.removeSelected();
    EXPECT_EQ(order(), QStringLiteral("1 2 3"));
    list.select(2);
    commands.removeSelected();
    EXPECT_EQ(order(), QStringLiteral("1 3"));
}

TEST_F(EditCommandsTest, ClearCommandsEmptyOnlyTheirField)
{
    fill(3);
    commands.clearTitles();
    for (const ImageEntry &e : list.entries())
        EXPECT_EQ(e, (ImageEntry{e.path, "", u'c' + e.path}));
    commands.clearCaptions();
    for (const ImageEntry &e : list.entries())
        EXPECT_EQ(e, (ImageEntry{e.path, "", ""}));
    // Clearing titles and captions empties only those fields; all three rows stay.
    EXPECT_EQ(list.count(), 3);
    commands.clearList();
    EXPECT_EQ(list.count(), 0);
    // Repeating the clears on an empty list must not report any error.
    commands.clearList();
    commands.clearTitles();
    commands.clearCaptions();
    EXPECT_TRUE(errors.reports.empty());
}

} // namespace
