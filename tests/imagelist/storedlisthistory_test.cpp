// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/editcommands.h"
#include "imagelist/imagelist.h"
#include "imagelist/listhistory.h"
#include "imagelist/storedlisthistory.h"
#include "tests/fakes/fakelistcontrol.h"
#include "tests/support/qtprinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using imagelist::EditCommands;
using imagelist::HistoryBounds;
using imagelist::ImageEntry;
using imagelist::ImageList;
using imagelist::ListHistory;

// Rows numbered from 1, with a CRLF and a second line in each caption, so the stored history must
// keep line breaks intact for the comparisons to hold.
std::vector<ImageEntry> rows(int count)
{
    std::vector<ImageEntry> out;
    for (int i = 1; i <= count; ++i)
        out.push_back({QStringLiteral("/p/%1.jpg").arg(i), QStringLiteral("t%1").arg(i),
                       QStringLiteral("c%1\r\nline").arg(i)});
    return out;
}

// One run of the window's list: rows restored, then the history read from the file.
struct ListRun
{
    // The body runs after every member, history included, is built, so the restored rows go into a
    // list that history already watches.
    explicit ListRun(const std::vector<ImageEntry> &restored)
    {
        list.appendAll(restored);
    }
    ImageList list;
    ListHistory history{list};
    FakeListControl control;
    EditCommands edits{list, control, nullptr};
};

struct RestartCase
{
    std::string_view name;
    // Runs in the first run, on five rows, before the history is written.
    std::function<void(ListRun &)> before; // in the first run, on five rows
    // The first field bounds the number of steps kept and the second the bytes: 64 << 20 is
    // 67108864.
    HistoryBounds bounds;
    std::function<void(ListRun &)> after; // in the second run, after the history was read
    std::vector<ImageEntry> expected;
    // Counted by undoing until canUndo is false, after "after" has run.
    int undoSteps; // how many steps the second run can still undo
};

void PrintTo(const RestartCase &c, std::ostream *os)
{
    *os << c.name;
}

class StoredListHistoryTest : public ::testing::TestWithParam<RestartCase>
{
protected:
    QTemporaryDir folder;
    // The file name is the gallery file's name followed by -undo, the form historyFileFor
    // produces.
    QString path() const { return folder.filePath(QStringLiteral("Trip.albrivo-undo")); }
};

TEST_P(StoredListHistoryTest, StepsSurviveARestart)
{
    const RestartCase &c = GetParam();
    std::vector<ImageEntry> saved;
    {
        ListRun first(rows(5));
        c.before(first);
        // The write is expected to return a false value here, while the read below is expected to
        // return a true one.
        ASSERT_FALSE(imagelist::writeListHistory(first.history, first.list, path(), c.bounds));
        // The second run restores exactly these rows, since a stored history is read only beside
        // the rows it was written with.
        saved = first.list.entries();
    }
    ListRun second(saved);
    ASSERT_TRUE(imagelist::readListHistory(second.history, second.list, path()));
    EXPECT_EQ(second.list.entries(), saved); // reading the history changes no row
    c.after(second);
    EXPECT_EQ(second.list.entries(), c.expected);
    int undone = 0;
    while (second.history.stack().canUndo()) {
        second.history.undo();
        ++undone;
    }
    EXPECT_EQ(undone, c.undoSteps);
}

std::vector<ImageEntry> withoutTitles(std::vector<ImageEntry> entries)
{
    for (ImageEntry &entry : entries)
        entry.title.clear();
    return entries;
}

// For only_the_last_steps_are_kept: row 5 moves up four times, then titles are cleared, making
// five steps of which the bound keeps two. Undo restores the titles and leaves 5 1 2 3 4, which is
// what the rotate builds, with one step left. With the bound at one step, of two undone steps only
// the clearing of titles can be redone after the restart. With 100 bytes, no step is kept.
INSTANTIATE_TEST_SUITE_P(
    Restart, StoredListHistoryTest,
    ::testing::Values(
        RestartCase{"clear_undone_after_restart",
                    [](ListRun &r) { r.edits.clearList(); }, {},
                    [](ListRun &r) { r.history.undo(); }, rows(5), 0},
        RestartCase{"undone_removal_redone_after_restart",
                    [](ListRun &r) {
                        r.list.select(2);
                        r.edits.removeSelected();
                        r.history.undo();
                    },
                    {},
                    [](ListRun &r) {
                        r.history.redo();
                        r.history.undo();
                    },
                    rows(5), 0},
        RestartCase{"only_the_last_steps_are_kept",
                    [](ListRun &r) {
                        r.list.select(5);
                        for (int i = 0; i < 4; ++i)
                            r.edits.moveUp();
                        r.edits.clearTitles();
                    },
                    {2, qint64(64) << 20},
                    [](ListRun &r) { r.history.undo(); },
                    [] {
                        std::vector<ImageEntry> e = rows(5);
                        std::rotate(e.begin(), e.begin() + 4, e.end());
                        return e;
                    }(),
                    1},
        RestartCase{"a_step_over_the_byte_bound_is_dropped",
                    [](ListRun &r) {
                        r.edits.clearTitles();
                        r.edits.clearList();
                    },
                    {100, 100},
                    [](ListRun &) {}, {}, 0},
        RestartCase{"redo_steps_go_last_when_over_the_bound",
                    [](ListRun &r) {
                        r.edits.clearTitles();
                        r.edits.clearCaptions();
                        r.history.undo();
                        r.history.undo();
                    },
                    {1, qint64(64) << 20},
                    [](ListRun &r) {
                        r.history.redo();
                        r.history.redo(); // nothing left to redo
                    },
                    withoutTitles(rows(5)), 1}),
    [](const auto &param) { return std::string(param.param.name); });

// The history written for a clear of five rows is rewritten four ways. Each read must return
// false, leave nothing to undo and leave the rows as they were.
TEST_F(StoredListHistoryTest, HistoryOfOtherRowsOrDamagedIsIgnored)
{
    {
        ListRun first(rows(5));
        first.edits.clearList();
        ASSERT_FALSE(imagelist::writeListHistory(first.history, first.list, path()));
    }
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();
    struct Case
    {
        const char *name;
        QByteArray bytes;
        std::vector<ImageEntry> restored;
    };
    const std::vector<Case> cases{
        {"list_changed_since", whole, rows(1)},
        {"cut_short", whole.left(whole.size() - 3), {}},
        {"one_byte_flipped_in_a_step", QByteArray(whole).replace(whole.size() - 10, 1, "\xff"),
         {}},
        {"empty_file", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The same file is overwritten for each case, so no case reads bytes left from the one
        // before.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        ListRun second(c.restored);
        second.list.append(QStringLiteral("/keep.jpg"), {}, {});
        const std::vector<ImageEntry> before = second.list.entries();
        // The history is read beside the list restored, before any change; here the append
        // is part of what was restored.
        EXPECT_FALSE(imagelist::readListHistory(second.history, second.list, path()));
        EXPECT_FALSE(second.history.stack().canUndo());
        EXPECT_EQ(second.list.entries(), before);
    }
}

// The history file's path is the given path with -undo appended, whatever that path's extension.
TEST(HistoryFile, SitsBesideTheGalleryFile)
{
    EXPECT_EQ(imagelist::historyFileFor(QStringLiteral("/g/Trip.albrivo")),
              QStringLiteral("/g/Trip.albrivo-undo"));
    EXPECT_EQ(imagelist::historyFileFor(QStringLiteral("/c/Tarnwick/Albrivo.conf")),
              QStringLiteral("/c/Tarnwick/Albrivo.conf-undo"));
}

} // namespace
