// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/addcommands.h"
#include "imagelist/imagelist.h"
#include "imagelist/listhistory.h"
#include "imagelist/listtexts.h"
#include "imagelist/photowordsfill.h"
#include "tests/fakes/fakefiledialogs.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>

namespace {

using imagelist::ImageEntry;
using imagelist::ImageList;
using imagelist::ListHistory;
using imagelist::PhotoWords;
using imagelist::PhotoWordsFill;

// Photos named "w*" carry words made from their names; the others carry none.
PhotoWords wordsOf(const QString &path)
{
    // Any other path gets a default PhotoWords, which the cases treat as carrying no words.
    if (!path.startsWith(u'w'))
        return {};
    // Title first, then caption: w1 gives "T w1" and "C w1", so each filled field shows which row
    // it came from.
    return {QStringLiteral("T ") + path, QStringLiteral("C ") + path};
}

class PhotoWordsFillTest : public ::testing::Test
{
protected:
    // Signal spies and qWaitFor need an application instance.
    void SetUp() override
    {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "tests";
            static char *argv[] = {name, nullptr};
            static QCoreApplication app(argc, argv);
        }
    }

    bool settled(PhotoWordsFill &fill)
    {
        // qWaitFor runs the event loop while it polls, so results queued by the reading are
        // applied. It returns false if the fill is still running after 10 s.
        return QTest::qWaitFor([&] { return !fill.isRunning(); }, 10'000);
    }

    ImageList m_list;
    ListHistory m_history{m_list};
};

// Only empty fields take words, whatever the row held before the reading or was given while
// its photo was read.
TEST_F(PhotoWordsFillTest, FillsOnlyEmptyFieldsAndNeverTypedWords)
{
    struct Case
    {
        const char *name;
        ImageEntry before;
        ImageEntry typedMeanwhile; // set while the photo is read; empty path: nothing typed
        ImageEntry after;
    };
    const Case cases[] = {
        {"both empty", {"w1", "", ""}, {}, {"w1", "T w1", "C w1"}},
        {"title typed", {"w1", "Mine", ""}, {}, {"w1", "Mine", "C w1"}},
        {"caption typed", {"w1", "", "Mine"}, {}, {"w1", "T w1", "Mine"}},
        {"both typed", {"w1", "A", "B"}, {}, {"w1", "A", "B"}},
        {"no words", {"x1", "", ""}, {}, {"x1", "", ""}},
        {"typed while reading", {"w1", "", ""}, {"w1", "Typed", ""}, {"w1", "Typed", "C w1"}},
    };
    // The list is cleared for each case, so the single row is always row 1.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_list.clear();
        m_list.appendAll({c.before});
        // The semaphore starts at zero, so the reader blocks until release. That gives the case a
        // window to type into the row while its photo is being read.
        QSemaphore gate;
        PhotoWordsFill fill(m_list, [&gate](const QString &path) {
            gate.acquire();
            return wordsOf(path);
        }, [] { return false; });
        // An empty set of rows means every row, as the 300-row test below also relies on.
        fill.fillRows({});
        if (!c.typedMeanwhile.path.isEmpty())
            m_list.setEntry(1, c.typedMeanwhile);
        gate.release();
        ASSERT_TRUE(settled(fill));
        // The "typed while reading" case keeps the typed title but still fills the caption that is
        // empty. Emptiness is checked when the words arrive, not when the reading began.
        EXPECT_EQ(m_list.entryAt(1), c.after);
    }
}

TEST_F(PhotoWordsFillTest, OneReadingIsOneUndoStep)
{
    // Rows 1 to 300 are w0 to w299. Row 301 is x, with a typed title and no words to give.
    std::vector<ImageEntry> rows;
    for (int i = 0; i < 300; ++i)
        rows.push_back({QStringLiteral("w%1").arg(i), {}, {}});
    rows.push_back({"x", "Typed", ""});
    m_list.appendAll(rows);
    const std::vector<ImageEntry> before = m_list.entries();
    const int steps = m_history.stack().count();

    PhotoWordsFill fill(m_list, wordsOf, [] { return false; });
    QSignalSpy progress(&fill, &PhotoWordsFill::progressChanged);
    fill.fillRows({});
    ASSERT_TRUE(settled(fill));
    // Row 300 holds w299, the last row with words, so the reading went to the end.
    EXPECT_EQ(m_list.entryAt(300).title, QStringLiteral("T w299"));
    // All 300 filled rows make one undo step. Undo brings back every row, and redo applies them
    // all again.
    EXPECT_EQ(m_history.stack().count(), steps + 1);
    EXPECT_EQ(m_history.stack().undoText(), QString::fromUtf8(imagelist::kReadWordsCommand));
    // A long reading says how far it is, and clears the line at its end.
    ASSERT_GE(progress.count(), 2);
    EXPECT_TRUE(progress.first().at(0).toString().startsWith(QStringLiteral("Reading titles and captions: ")));
    EXPECT_TRUE(progress.last().at(0).toString().isEmpty());

    const std::vector<ImageEntry> after = m_list.entries();
    m_history.undo();
    EXPECT_EQ(m_list.entries(), before);
    m_history.redo();
    EXPECT_EQ(m_list.entries(), after);
}

TEST_F(PhotoWordsFillTest, SelectedRowsOnlyAndRowsThatMovedAwayKeepTheirPlace)
{
    // fillRows takes 1-based row numbers. Asking for 2, 3 and 4 leaves w1 alone.
    m_list.appendAll({{"w1", {}, {}}, {"w2", {}, {}}, {"w3", {}, {}}, {"w4", {}, {}}});
    QSemaphore gate;
    PhotoWordsFill fill(m_list, [&gate](const QString &path) {
        gate.acquire();
        return wordsOf(path);
    }, [] { return false; });
    fill.fillRows({2, 3, 4});
    // Removing a row while it is being read shows that words follow their row, not its old number:
    // w4's words land in its new row 3, and w3's words go nowhere.
    m_list.removeAt(3); // w3 goes while its photo is read; w4 is now row 3
    // Releasing four permits, one more than the three reads, lets no read stay blocked.
    gate.release(4);
    ASSERT_TRUE(settled(fill));
    EXPECT_EQ(m_list.entryAt(1), (ImageEntry{"w1", "", ""}));
    EXPECT_EQ(m_list.entryAt(2), (ImageEntry{"w2", "T w2", "C w2"}));
    EXPECT_EQ(m_list.entryAt(3), (ImageEntry{"w4", "T w4", "C w4"}));
}

TEST_F(PhotoWordsFillTest, CancelStopsTheReadingAndKeepsWhatCameIn)
{
    std::vector<ImageEntry> rows;
    // The 2000 reads of 200 µs each last long enough for cancel() to land midway.
    for (int i = 0; i < 2000; ++i)
        rows.push_back({QStringLiteral("w%1").arg(i), {}, {}});
    m_list.appendAll(rows);
    std::atomic<int> reads = 0;
    PhotoWordsFill fill(m_list, [&reads](const QString &path) {
        ++reads;
        QThread::usleep(200);
        return wordsOf(path);
    }, [] { return false; });
    fill.fillRows({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return reads.load() > 20; }, 10'000));
    fill.cancel();
    ASSERT_TRUE(settled(fill));
    // Fewer reads than rows, and an empty last row, show that cancel stopped the reading before it
    // reached the end.
    EXPECT_LT(reads.load(), 2000);
    EXPECT_TRUE(m_list.entryAt(2000).title.isEmpty());
}

// At adding: rows come in with empty words at once; with the option on the words follow, with
// it off the user hears once that the photos carry some.
TEST_F(PhotoWordsFillTest, AddedRowsGetWordsWhenOnAndAnOfferOnceWhenOff)
{
    bool on = true;
    // on is captured by reference, so the option can be switched between adds without building a
    // new fill.
    PhotoWordsFill fill(m_list, wordsOf, [&on] { return on; });
    QSignalSpy offers(&fill, &PhotoWordsFill::wordsOffered);
    FakeFileDialogs dialogs;
    // The fill goes in the seventh slot of the services given to AddCommands; the slots between
    // stay null in this test.
    imagelist::AddCommands adds(m_list, {&dialogs, nullptr, nullptr, nullptr, nullptr, nullptr, &fill});

    // The fake dialog returns these paths: x1 becomes row 1 and w1 row 2.
    dialogs.answer = {"x1", "w1"};
    adds.addImageFiles();
    EXPECT_EQ(m_list.entryAt(2), (ImageEntry{"w1", "", ""})) << "the rows come first";
    ASSERT_TRUE(settled(fill));
    EXPECT_EQ(m_list.entryAt(2), (ImageEntry{"w1", "T w1", "C w1"}));
    EXPECT_EQ(offers.count(), 0);

    on = false;
    dialogs.answer = {"x2"};
    // x2, now row 3, carries no words, so nothing is offered.
    adds.addImageFiles();
    ASSERT_TRUE(settled(fill));
    EXPECT_EQ(offers.count(), 0) << "no words, no offer";
    dialogs.answer = {"x3", "w3"};
    // x3 and w3 become rows 4 and 5. With the option off, w3 stays empty and one offer carries the
    // notice text.
    adds.addImageFiles();
    ASSERT_TRUE(settled(fill));
    EXPECT_EQ(m_list.entryAt(5), (ImageEntry{"w3", "", ""}));
    ASSERT_EQ(offers.count(), 1);
    EXPECT_EQ(offers.first().at(0).toString(), QString::fromUtf8(imagelist::kNoticeWordsInPhotos));
    dialogs.answer = {"w4"};
    adds.addImageFiles();
    ASSERT_TRUE(settled(fill));
    // w4 carries words too, but the same fill does not offer a second time.
    EXPECT_EQ(offers.count(), 1) << "said once";
}

} // namespace
