// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/imagelist.h"
#include "imagelist/listhistory.h"
#include "imagelist/listsort.h"
#include "imagelist/sortcommands.h"
#include "tests/support/qtprinters.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <map>

namespace {

using imagelist::ImageEntry;
using imagelist::SortOrder;

// Creates one QCoreApplication for the whole test program, the first time a fixture needs it.
// argc, argv and the application are static so they outlive every test, because QCoreApplication
// keeps references to argc and argv.
void ensureApplication()
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "imagelist_tests";
        static char *argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
    }
}

// One row of the file-name table. sign holds only the sign expected from compareFileNames(a, b),
// as -1, 0 or 1, never its size.
struct NaturalCase
{
    std::string_view name;
    const char *a;
    const char *b;
    int sign; // of compareFileNames(a, b)
};

// Lets gtest name a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const NaturalCase &c, std::ostream *os)
{
    *os << c.name;
}

class NaturalOrderTest : public ::testing::TestWithParam<NaturalCase>
{};

// Checks both directions. b against a must give the negated sign, so a comparator that answers the
// same either way passes only the rows marked 0.
TEST_P(NaturalOrderTest, ComparesBothWays)
{
    const NaturalCase &c = GetParam();
    const QString a = QString::fromUtf8(c.a);
    const QString b = QString::fromUtf8(c.b);
    // Maps any int to -1, 0 or 1 through two boolean comparisons: 42 gives 1 - 0 = 1, and -7 gives
    // 0 - 1 = -1.
    const auto sign = [](int v) { return (v > 0) - (v < 0); };
    EXPECT_EQ(sign(imagelist::compareFileNames(a, b)), c.sign);
    EXPECT_EQ(sign(imagelist::compareFileNames(b, a)), -c.sign);
}

// The rows expect digit runs to compare by value: 2 before 10, 02 level with 2, and numbers too
// long for any integer still ordered. They also expect letter case to be ignored, only the part
// after the last slash or backslash to count, a bare prefix to come before a longer name, and a
// digit to come before a letter.
INSTANTIATE_TEST_SUITE_P(
    FileNames, NaturalOrderTest,
    ::testing::Values(
        NaturalCase{"number_by_value", "IMG_2.jpg", "IMG_10.jpg", -1},
        NaturalCase{"leading_zeros_are_level", "IMG_02.jpg", "IMG_2.jpg", 0},
        NaturalCase{"case_ignored", "img_3.JPG", "IMG_3.jpg", 0},
        NaturalCase{"case_ignored_before_numbers", "b1.jpg", "A2.jpg", 1},
        NaturalCase{"only_the_file_name_counts", "/z/a.jpg", "/a/b.jpg", -1},
        NaturalCase{"windows_separator", "C:\\z\\a.jpg", "/a/b.jpg", -1},
        NaturalCase{"prefix_first", "IMG.jpg", "IMG_1.jpg", -1},
        NaturalCase{"shorter_name_first", "a", "ab", -1},
        NaturalCase{"numbers_longer_than_any_integer",
                    "p123456789012345678901234567890.jpg", "p123456789012345678901234567891.jpg",
                    -1},
        NaturalCase{"second_number_decides", "2024-5-3.jpg", "2024-5-21.jpg", -1},
        NaturalCase{"digit_before_letter", "1a.jpg", "a.jpg", -1},
        NaturalCase{"accented_case_folded", "\xc3\x89t\xc3\xa9.jpg", "\xc3\xa9t\xc3\xa9.jpg", 0}));

// One sort scenario: the rows in list order, the order to apply and the exact sequence of paths
// expected back.
struct OrderCase
{
    std::string_view name;
    // Each row's path, and its minute of taking (-1: no time known).
    std::vector<std::pair<const char *, int>> rows;
    SortOrder order;
    std::vector<const char *> sorted;
};

void PrintTo(const OrderCase &c, std::ostream *os)
{
    *os << c.name;
}

class SortOrderTest : public ::testing::TestWithParam<OrderCase>
{};

// Builds rows with a placeholder title and gives each dated path the start time plus its minutes.
// sortedRows looks times up through a function, not through the rows themselves.
TEST_P(SortOrderTest, SortsStably)
{
    const OrderCase &c = GetParam();
    std::vector<ImageEntry> rows;
    QHash<QString, QDateTime> taken;
    // Only the gaps between times matter here; the fixed start in UTC keeps those gaps the same in
    // any local time zone.
    const QDateTime start(QDate(2024, 5, 3), QTime(8, 0), Qt::UTC);
    for (const auto &[path, minute] : c.rows) {
        // The third field stays empty, because only the path decides these orders.
        rows.push_back({QString::fromUtf8(path), QStringLiteral("t"), {}});
        if (minute >= 0)
            taken.insert(QString::fromUtf8(path), start.addSecs(60 * minute));
    }
    // QHash::value returns a null QDateTime for a path not in the map, and that is how an undated
    // row reaches sortedRows.
    const auto dateOf = [&taken](const QString &path) { return taken.value(path); };
    std::vector<QString> expected;
    for (const char *path : c.sorted)
        expected.push_back(QString::fromUtf8(path));

    std::vector<QString> paths;
    // Only the paths are compared, so a case needs to state nothing but the expected path order.
    for (const ImageEntry &row : imagelist::sortedRows(rows, c.order, dateOf))
        paths.push_back(row.path);
    EXPECT_EQ(paths, expected);
}

// The cases pin down stability. For example, x, a and b, all at minute 5, stay x, a, b whether the
// sort runs oldest or newest first. Undated rows go after every dated row and keep their input
// order, even newest first. Names that tie ignoring case and folder, such as x.jpg and X.JPG, also
// keep their input order.
INSTANTIATE_TEST_SUITE_P(
    Orders, SortOrderTest,
    ::testing::Values(
        OrderCase{"date_oldest_first", {{"a", 30}, {"b", 10}, {"c", 20}}, SortOrder::DateTaken,
                  {"b", "c", "a"}},
        OrderCase{"date_newest_first", {{"a", 30}, {"b", 10}, {"c", 20}},
                  SortOrder::DateTakenNewestFirst, {"a", "c", "b"}},
        OrderCase{"date_ties_keep_their_order", {{"x", 5}, {"a", 5}, {"m", 1}, {"b", 5}},
                  SortOrder::DateTaken, {"m", "x", "a", "b"}},
        OrderCase{"date_ties_keep_their_order_newest_first", {{"x", 5}, {"a", 5}, {"m", 9}},
                  SortOrder::DateTakenNewestFirst, {"m", "x", "a"}},
        OrderCase{"undated_after_dated_in_their_order",
                  {{"u2", -1}, {"d2", 2}, {"u1", -1}, {"d1", 1}}, SortOrder::DateTaken,
                  {"d1", "d2", "u2", "u1"}},
        OrderCase{"undated_after_dated_newest_first",
                  {{"u2", -1}, {"d1", 1}, {"u1", -1}, {"d2", 2}}, SortOrder::DateTakenNewestFirst,
                  {"d2", "d1", "u2", "u1"}},
        OrderCase{"none_dated_keeps_the_list", {{"c", -1}, {"a", -1}, {"b", -1}},
                  SortOrder::DateTaken, {"c", "a", "b"}},
        OrderCase{"name_natural", {{"IMG_10", -1}, {"img_2", -1}, {"IMG_1", -1}},
                  SortOrder::FileName, {"IMG_1", "img_2", "IMG_10"}},
        OrderCase{"name_z_to_a", {{"IMG_10", -1}, {"img_2", -1}, {"IMG_1", -1}},
                  SortOrder::FileNameZToA, {"IMG_10", "img_2", "IMG_1"}},
        OrderCase{"name_ties_keep_their_order", {{"/b/x.jpg", -1}, {"/a/X.JPG", -1},
                                                 {"/c/w.jpg", -1}},
                  SortOrder::FileName, {"/c/w.jpg", "/b/x.jpg", "/a/X.JPG"}},
        OrderCase{"name_ties_keep_their_order_z_to_a",
                  {{"/b/x.jpg", -1}, {"/a/X.JPG", -1}, {"/c/y.jpg", -1}},
                  SortOrder::FileNameZToA, {"/c/y.jpg", "/b/x.jpg", "/a/X.JPG"}},
        OrderCase{"name_ignores_dates", {{"b", 1}, {"a", 2}}, SortOrder::FileName, {"a", "b"}}));

// A list of real files, so the date cache can see their sizes and times, with a reader
// that counts what it reads.
class SortCommandsTest : public ::testing::Test
{
protected:
    // QSignalSpy::wait and the queued work of SortCommands need an application instance for their
    // event loop.
    void SetUp() override { ensureApplication(); }

    // Writes the bytes into the temporary folder and returns the full path. Every file gets the
    // same one-byte content by default, so writing different content changes the file's size.
    QString makeFile(const QString &name, const QByteArray &bytes = "x")
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Returns bare file names, because the temporary folder's path differs on each run.
    std::vector<QString> paths() const
    {
        std::vector<QString> out;
        for (const ImageEntry &row : list.entries())
            out.push_back(QFileInfo(row.path).fileName());
        return out;
    }

    // Stands in for the date reader. It counts calls per file name and answers from m_taken, or
    // with a null time for names absent there. The mutex keeps the counts consistent if calls
    // arrive from other threads.
    QDateTime reading(const QString &path)
    {
        const QMutexLocker lock(&m_mutex);
        ++m_reads[QFileInfo(path).fileName()];
        return m_taken.value(QFileInfo(path).fileName());
    }

    int reads(const QString &name)
    {
        const QMutexLocker lock(&m_mutex);
        return m_reads.value(name);
    }

    // The count check first covers a sort that emits sorted before sort() returns; otherwise the
    // helper waits up to 10 s. A failed ASSERT only leaves this helper, and the calling test then
    // goes on.
    void sortAndWait(imagelist::SortCommands &sorts, SortOrder order)
    {
        QSignalSpy done(&sorts, &imagelist::SortCommands::sorted);
        sorts.sort(order);
        ASSERT_TRUE(done.count() == 1 || done.wait(10'000));
    }

    // The temporary folder and its files are removed when the fixture is destroyed.
    QTemporaryDir m_dir;
    QMutex m_mutex;
    QHash<QString, int> m_reads;
    QHash<QString, QDateTime> m_taken;
    // history is declared after list and bound to it, so it records the sorts that the tests count
    // through stack().
    imagelist::ImageList list;
    imagelist::ListHistory history{list};
};

// a is a minute after noon, b is at noon and c has no time. Oldest first therefore gives b, the
// two a rows, then undated c. Three sorts with only one read per file show that the dates stay
// cached between sorts of the same SortCommands.
TEST_F(SortCommandsTest, DatesAreReadOncePerUnchangedSource)
{
    const QDateTime noon(QDate(2024, 5, 3), QTime(12, 0), Qt::UTC);
    m_taken = {{"a.jpg", noon.addSecs(60)}, {"b.jpg", noon}};
    const QString a = makeFile("a.jpg");
    list.append(a);
    list.append(makeFile("b.jpg"));
    list.append(makeFile("c.jpg"));
    list.append(a); // the same source twice is read once
    imagelist::SortCommands sorts(list, [this](const QString &path) { return reading(path); });

    sortAndWait(sorts, SortOrder::DateTaken);
    EXPECT_EQ(paths(), (std::vector<QString>{"b.jpg", "a.jpg", "a.jpg", "c.jpg"}));
    sortAndWait(sorts, SortOrder::DateTakenNewestFirst);
    EXPECT_EQ(paths(), (std::vector<QString>{"a.jpg", "a.jpg", "b.jpg", "c.jpg"}));
    EXPECT_EQ(reads("a.jpg"), 1);
    EXPECT_EQ(reads("b.jpg"), 1);
    EXPECT_EQ(reads("c.jpg"), 1);

    // c.jpg changes, now with a time of its own: it alone is read again.
    m_taken.insert("c.jpg", noon.addSecs(-60));
    // Six bytes instead of one change c.jpg's size, and that change is what makes only its date
    // read again.
    makeFile("c.jpg", "longer");
    sortAndWait(sorts, SortOrder::DateTaken);
    // c is now a minute before noon, the earliest of all, so it leads.
    EXPECT_EQ(paths(), (std::vector<QString>{"c.jpg", "b.jpg", "a.jpg", "a.jpg"}));
    EXPECT_EQ(reads("c.jpg"), 2);
    EXPECT_EQ(reads("a.jpg"), 1);
    // Each of the three sorts changed the order, so each left one undo step.
    EXPECT_EQ(history.stack().count(), 3);
}

TEST_F(SortCommandsTest, SelectedRowsStaySelectedAndAnUnchangedOrderLeavesNoStep)
{
    for (const char *name : {"IMG_10.jpg", "IMG_2.jpg", "IMG_1.jpg", "IMG_3.jpg"})
        list.append(makeFile(QString::fromLatin1(name)));
    // Positions are 1-based: rows 1 and 4 are selected, and row 1 is the current one.
    list.setSelection({{1, 4}, 1}); // IMG_10 and IMG_3
    // No date reader is given, since a name sort needs no dates.
    imagelist::SortCommands sorts(list, {});

    sortAndWait(sorts, SortOrder::FileName);
    EXPECT_EQ(paths(), (std::vector<QString>{"IMG_1.jpg", "IMG_2.jpg", "IMG_3.jpg", "IMG_10.jpg"}));
    // The selection follows the rows: IMG_3 moves from 4 to 3, IMG_10 from 1 to 4, and the current
    // row, IMG_10, goes with it to 4.
    EXPECT_EQ(list.selectedPositions(), (std::vector<int>{3, 4}));
    EXPECT_EQ(list.selectedPosition(), 4);
    EXPECT_EQ(history.stack().undoText(), QStringLiteral("Sort by File Name"));

    // Sorting an already sorted list adds no undo step, so the count stays at 1.
    sortAndWait(sorts, SortOrder::FileName);
    EXPECT_EQ(history.stack().count(), 1);
}

// Forty files, each read taking 20 ms, keep the reading busy when SortCommands is destroyed at the
// end of the inner scope.
TEST_F(SortCommandsTest, ClosingWhileDatesAreReadSortsNothing)
{
    for (int i = 0; i < 40; ++i)
        list.append(makeFile(QStringLiteral("p%1.jpg").arg(39 - i)));
    const std::vector<QString> before = paths();
    std::atomic<int> started = 0;
    {
        imagelist::SortCommands sorts(list, [&started](const QString &) {
            ++started;
            QThread::msleep(20);
            return QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);
        });
        sorts.sort(SortOrder::DateTaken);
        // The reading is still running when sort() returns, so the dates are read in the
        // background.
        EXPECT_TRUE(sorts.isReadingDates());
    }
    // Delivers anything queued before the destruction; none of it may reorder the list or add a
    // step.
    QCoreApplication::processEvents();
    EXPECT_EQ(paths(), before);
    EXPECT_LT(started.load(), 40); // the reads not begun were taken back
    EXPECT_EQ(history.stack().count(), 0);
}

} // namespace
