// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/imagelist.h"
#include "tests/support/qtprinters.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace {

using imagelist::ImageEntry;
using imagelist::ImageList;

// Fixture with a model tester that stops the test at once on any breach of the item-model rules.
class ImageListTest : public ::testing::Test
{
protected:
    ImageList list;
    QAbstractItemModelTester tester{&list, QAbstractItemModelTester::FailureReportingMode::Fatal};

    QStringList paths() const
    {
        QStringList out;
        for (const ImageEntry &e : list.entries())
            out << e.path;
        return out;
    }
};

TEST_F(ImageListTest, AppendKeepsDuplicatesAndReturnsNewCount)
{
    // append returns the new row count. Positions start at 1, duplicate paths are kept, and a
    // title or caption that is left out is empty.
    EXPECT_EQ(list.append("/p/a.jpg"), 1);
    EXPECT_EQ(list.append("/p/a.jpg", "t", "c"), 2);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.entryAt(1), (ImageEntry{"/p/a.jpg", "", ""}));
    EXPECT_EQ(list.entryAt(2), (ImageEntry{"/p/a.jpg", "t", "c"}));
}

// insertAt accepts positions 1 to count()+1. Starting from "b", inserting at 1 gives "a b", and
// inserting at 3 (2 rows + 1) gives "a b c". Positions 5 and 0 are refused and change nothing.
TEST_F(ImageListTest, InsertAtEveryPlaceAndRefusesOutsideRange)
{
    list.append("b");
    EXPECT_TRUE(list.insertAt(1, {"a", "", ""}));
    EXPECT_TRUE(list.insertAt(3, {"c", "", ""})); // count() + 1 is the end
    EXPECT_FALSE(list.insertAt(5, {"x", "", ""}));
    EXPECT_FALSE(list.insertAt(0, {"x", "", ""}));
    EXPECT_EQ(paths(), (QStringList{"a", "b", "c"}));
}

// Position 0 and positions past the end are refused. After row 1 is removed, the edited row "b"
// moves up to position 1 and keeps its title and caption.
TEST_F(ImageListTest, RemoveAndEditRefuseMissingRows)
{
    list.append("a");
    list.append("b");
    EXPECT_FALSE(list.removeAt(0));
    EXPECT_FALSE(list.removeAt(3));
    EXPECT_FALSE(list.setTitle(3, "t"));
    EXPECT_TRUE(list.setTitle(2, "T"));
    EXPECT_TRUE(list.setCaption(2, "C"));
    EXPECT_TRUE(list.removeAt(1));
    EXPECT_EQ(list.entryAt(1), (ImageEntry{"b", "T", "C"}));
}

TEST_F(ImageListTest, SelectionFollowsPositionAndClears)
{
    EXPECT_EQ(list.selectedPosition(), 0);
    list.append("a");
    list.append("b");
    // select refuses a position past the end. clear() below resets the selection to 0 along with
    // the rows.
    EXPECT_FALSE(list.select(3));
    EXPECT_TRUE(list.select(2));
    EXPECT_EQ(list.selectedPosition(), 2);
    list.clear();
    EXPECT_EQ(list.selectedPosition(), 0);
    EXPECT_EQ(list.count(), 0);
}

TEST_F(ImageListTest, ShowsThreeColumnsWithTheirHeaders)
{
    list.append("/p/a.jpg", "Title", "Caption");
    EXPECT_EQ(list.columnCount(), 3);
    EXPECT_EQ(list.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Image Path"));
    EXPECT_EQ(list.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Title (Above Image)"));
    EXPECT_EQ(list.headerData(2, Qt::Horizontal).toString(),
              QStringLiteral("Caption (Below Image)"));
    // The model index is 0-based while entryAt and select are 1-based, so index(0, 2) is the
    // caption of position 1.
    EXPECT_EQ(list.data(list.index(0, 2)).toString(), QStringLiteral("Caption"));
}

TEST_F(ImageListTest, HoldsMoreRowsThanSixteenBitCounters)
{
    // 100000 rows are more than a signed 16-bit counter (32767) or an unsigned one (65535) can
    // hold. Position 40000 tests a row beyond 32767.
    std::vector<ImageEntry> rows(100000, ImageEntry{"x.jpg", "", ""});
    rows.back().path = "last.jpg";
    list.appendAll(rows);
    EXPECT_EQ(list.count(), 100000);
    EXPECT_EQ(list.entryAt(100000).path, QStringLiteral("last.jpg"));
    EXPECT_TRUE(list.setTitle(40000, "beyond 32767"));
}

} // namespace
