// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/imagelistautosave.h"
#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "imagelist/imagelist.h"
#include "tests/fakes/fakesettingsbackend.h"
#include "tests/support/qtprinters.h"
#include "imagelist/storedimagelist.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace std::chrono_literals;

class ImageListAutosaveTest : public ::testing::Test
{
protected:
    // Counts only writes under the Images key, whatever else the store writes.
    int imagesWrites() const
    {
        int n = 0;
        for (const auto &[key, value] : backend.writes)
            n += key == QLatin1String(core::kKeyImages);
        return n;
    }
    // at() throws when the key was never written, so this is for tests that have flushed.
    QString storedImages() const { return backend.values.at(QString::fromLatin1(core::kKeyImages)); }

    fakes::FakeSettingsBackend backend;
    core::SettingsStore store{backend};
    imagelist::ImageList list;
};

TEST_F(ImageListAutosaveTest, BurstOfChangesIsWrittenOnceAfterTheDelay)
{
    app::ImageListAutosave autosave(list, store, 50ms);
    list.append(QStringLiteral("/a.jpg"));
    list.append(QStringLiteral("/b.jpg"));
    list.setTitle(1, QStringLiteral("A"));
    list.removeAt(2);
    // Five changes of different kinds all come within the 50 ms delay.
    list.insertAt(1, {QStringLiteral("/c.jpg"), {}, QStringLiteral("c\r\n")});
    EXPECT_EQ(imagesWrites(), 0) << "the write must wait for the delay";
    EXPECT_TRUE(autosave.isPending());
    ASSERT_TRUE(QTest::qWaitFor([&] { return imagesWrites() > 0; }, 5000));
    // After the first write, waiting another three delays shows that the burst brought no second
    // write.
    QTest::qWait(150);
    EXPECT_EQ(imagesWrites(), 1);
    EXPECT_EQ(imagelist::readImageList(store), list.entries());
}

TEST_F(ImageListAutosaveTest, EveryKindOfChangeSchedulesAWrite)
{
    list.append(QStringLiteral("/a.jpg"));
    list.append(QStringLiteral("/b.jpg"));
    // The 10 s delay keeps the timer from firing during the test; only isPending is looked at.
    app::ImageListAutosave autosave(list, store, 10s);
    const std::vector<std::pair<const char *, std::function<void()>>> changes = {
        {"append", [&] { list.append(QStringLiteral("/c.jpg")); }},
        {"insert", [&] { list.insertAt(1, {QStringLiteral("/d.jpg"), {}, {}}); }},
        {"remove", [&] { list.removeAt(1); }},
        {"title", [&] { list.setTitle(1, QStringLiteral("T")); }},
        {"caption", [&] { list.setCaption(1, QStringLiteral("C")); }},
        {"entry", [&] { list.setEntry(2, {QStringLiteral("/e.jpg"), {}, {}}); }},
        {"clear", [&] { list.clear(); }},
    };
    for (const auto &[name, change] : changes) {
        // Flushing before each change clears the pending state, so each change is checked alone.
        // The list goes a,b,c after append, a,d,b,c after insert, then a,b,c after remove; title
        // and caption touch b, and setEntry replaces c.
        autosave.flush();
        ASSERT_FALSE(autosave.isPending());
        change();
        EXPECT_TRUE(autosave.isPending()) << name;
    }
}

TEST_F(ImageListAutosaveTest, SteadyEditingIsWrittenAtMostOncePerDelayAndNotPostponed)
{
    // Edits come about every 10 ms for 550 ms against a 100 ms delay. A timer restarted on each
    // edit would never fire. A delay counted from the first pending change gives about five
    // writes, hence the bounds of 3 and 6.
    app::ImageListAutosave autosave(list, store, 100ms);
    QElapsedTimer clock;
    clock.start();
    int edits = 0;
    while (clock.elapsed() < 550) {
        list.append(QStringLiteral("/%1.jpg").arg(++edits));
        QTest::qWait(10);
    }
    const int writes = imagesWrites();
    EXPECT_GE(writes, 3) << "continuous edits must not postpone the write";
    EXPECT_LE(writes, 6) << "writes must be coalesced";
}

TEST_F(ImageListAutosaveTest, FlushWritesAtOnceEvenWithoutChangesAndCancelsThePendingWrite)
{
    app::ImageListAutosave autosave(list, store, 50ms);
    // An empty, unchanged list is still written, as an empty string.
    EXPECT_TRUE(autosave.flush());
    EXPECT_EQ(imagesWrites(), 1);
    EXPECT_EQ(storedImages(), QString());

    list.append(QStringLiteral("/a.jpg"));
    EXPECT_TRUE(autosave.flush());
    EXPECT_EQ(imagesWrites(), 2);
    // Three delays pass with no further write, so the flush stopped the pending timer.
    QTest::qWait(150);
    EXPECT_EQ(imagesWrites(), 2) << "the flushed change must not be written again";
    EXPECT_EQ(imagelist::readImageList(store), list.entries());
}

TEST_F(ImageListAutosaveTest, NoChangeMeansNoWrite)
{
    app::ImageListAutosave autosave(list, store, 10ms);
    // Six delays pass with no change.
    QTest::qWait(60);
    EXPECT_EQ(imagesWrites(), 0);
}

TEST_F(ImageListAutosaveTest, PendingChangeIsWrittenWhenTheAutosaveGoesAway)
{
    auto autosave = std::make_unique<app::ImageListAutosave>(list, store, 10s);
    list.append(QStringLiteral("/a.jpg"));
    // Destroying the autosave writes the change at once, long before the 10 s delay.
    autosave.reset();
    EXPECT_EQ(imagesWrites(), 1);
    EXPECT_EQ(imagelist::readImageList(store), list.entries());
}

TEST_F(ImageListAutosaveTest, FailedWriteIsReportedAndToldOncePerRunOfFailures)
{
    app::ImageListAutosave autosave(list, store, 10s);
    std::vector<bool> results;
    QStringList told;
    QObject::connect(&autosave, &app::ImageListAutosave::written, &autosave,
                     [&](bool ok) { results.push_back(ok); });
    QObject::connect(&autosave, &app::ImageListAutosave::notSaved, &autosave,
                     [&](const QString &reason) { told << reason; });
    // While failWrites is set, the fake backend fails every write.
    backend.failWrites = true;
    EXPECT_FALSE(autosave.flush());
    EXPECT_FALSE(autosave.flush());
    backend.failWrites = false;
    EXPECT_TRUE(autosave.flush());
    backend.failWrites = true;
    EXPECT_FALSE(autosave.flush());
    EXPECT_EQ(results, (std::vector<bool>{false, false, true, false}));
    // written reports every attempt. notSaved comes only on the first failure of a run: the second
    // failure is silent, the success ends the run, and the next failure is told again.
    EXPECT_EQ(told, QStringList(2, backend.failReason));
}

} // namespace
