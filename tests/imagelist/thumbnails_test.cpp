// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/thumbnailcache.h"
#include "imagelist/thumbnailloader.h"
#include "tests/support/qtprinters.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

using imagelist::Thumbnail;
using imagelist::ThumbnailCache;
using imagelist::ThumbnailKey;
using imagelist::ThumbnailLoader;

// Makes a solid red square of side by side pixels, so a decoded thumbnail's size can be checked
// against what was asked for.
QImage picture(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

// Builds a key from a zero-padded four-digit path and a square size: key(7) gives "/p/0007.jpg" at
// 16 by 16, so each n names a distinct picture.
ThumbnailKey key(int n, int side = 16)
{
    return {QStringLiteral("/p/%1.jpg").arg(n, 4, 10, QLatin1Char('0')), QSize(side, side)};
}

// -- The cache ------------------------------------------------------------------------------

TEST(ThumbnailCacheTest, StaysWithinItsBoundGivingUpTheLeastRecentlyUsed)
{
    // The capacity is exactly three 16-pixel entries, so a fourth insert must push one out.
    const qint64 one = ThumbnailCache::cost(key(0), picture(16));
    ThumbnailCache cache(one * 3);
    for (int n = 0; n < 3; ++n)
        cache.insert(key(n), picture(16));
    // After the three inserts and this lookup, recency runs 1, 2, 0 from oldest to newest, which
    // makes key(1) the one to go.
    ASSERT_NE(cache.find(key(0)), nullptr); // 0 is now the most recently used
    cache.insert(key(3), picture(16));
    EXPECT_EQ(cache.count(), 3);
    EXPECT_LE(cache.bytes(), cache.capacity());
    EXPECT_EQ(cache.find(key(1)), nullptr) << "the least recently used goes first";
    for (int n : {0, 2, 3})
        EXPECT_NE(cache.find(key(n)), nullptr) << n;

    // Each of these 996 inserts must evict exactly one entry, or the count and the byte total
    // below would drift.
    for (int n = 4; n < 1000; ++n)
        cache.insert(key(n), picture(16));
    EXPECT_EQ(cache.count(), 3);
    EXPECT_EQ(cache.bytes(), one * 3);

    cache.insert(key(1000), picture(64)); // larger than the bound: kept, alone
    EXPECT_EQ(cache.count(), 1);
    EXPECT_NE(cache.find(key(1000)), nullptr);
}

// -- The loader -----------------------------------------------------------------------------

// A decode that counts its calls, fails for paths holding "bad", throws for "throw" and waits
// while held.
struct FakeDecode
{
    // Guards the call list, because workers call the decode from their own threads while the test
    // reads it.
    std::mutex mutex;
    QStringList calls;
    // Atomic because the test clears it from one thread while a worker polls it in the loop below.
    std::atomic<bool> held = false;

    QImage operator()(const QString &path, QSize pixels)
    {
        {
            const std::lock_guard lock(mutex);
            calls << path;
        }
        // Spins in 1 ms steps so a test can pin a worker in the middle of a decode and see what
        // happens to the queue meanwhile.
        while (held)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (path.contains(QLatin1String("throw")))
            throw std::runtime_error("hostile");
        return path.contains(QLatin1String("bad")) ? QImage() : picture(pixels.width());
    }
    // Returns a copy taken under the lock, so callers never read the list while a worker appends
    // to it.
    QStringList made()
    {
        const std::lock_guard lock(mutex);
        return calls;
    }
    // Waits until a worker has begun the n-th decode.
    bool begun(int n)
    {
        // Gives up after 10,000 one-millisecond sleeps (at least ten seconds) and reports false,
        // so a stuck loader fails the test instead of hanging it.
        for (int waited = 0; made().size() < n && waited < 10'000; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return made().size() >= n;
    }
};

class ThumbnailLoaderTest : public ::testing::Test
{
protected:
    // One QCoreApplication for the whole suite; argc and argv are static because the application
    // keeps them for its lifetime, and QTest::qWaitFor needs an instance to process events.
    static void SetUpTestSuite()
    {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "thumbnails_test";
            static char *argv[] = {name, nullptr};
            static QCoreApplication app(argc, argv);
        }
    }

    // Shared, and copied into the loader's decode function, so the fake outlives the loader's
    // workers and the opener thread in the teardown test.
    std::shared_ptr<FakeDecode> decode = std::make_shared<FakeDecode>();

    std::unique_ptr<ThumbnailLoader> makeLoader(int threads, int queueLength = 96)
    {
        return std::make_unique<ThumbnailLoader>(
            [d = decode](const QString &path, QSize pixels) { return (*d)(path, pixels); },
            imagelist::ThumbnailLoaderSettings{1 << 20, threads, queueLength});
    }

    static bool settle(ThumbnailLoader &loader)
    {
        // qWaitFor processes events while it polls, so queued loaded signals reach the test before
        // outstanding() is read; false after ten seconds.
        return QTest::qWaitFor([&loader] { return loader.outstanding() == 0; }, 10'000);
    }
};

TEST_F(ThumbnailLoaderTest, MakesEachPictureOnceAndTellsWhenItIsBack)
{
    auto loader = makeLoader(2);
    QStringList loaded;
    QObject::connect(loader.get(), &ThumbnailLoader::loaded,
                     [&loaded](const QString &path) { loaded << path; });
    const QString good = QStringLiteral("/p/good.jpg");
    const QString bad = QStringLiteral("/p/bad.jpg");
    const QString hostile = QStringLiteral("/p/throw.jpg");
    // Three paints of three paths make nine requests; each must answer Loading without starting a
    // second decode of the same path.
    for (int paint = 0; paint < 3; ++paint)
        for (const QString &path : {good, bad, hostile})
            EXPECT_EQ(loader->thumbnail(path, QSize(24, 24)).state, Thumbnail::State::Loading);
    ASSERT_TRUE(settle(*loader));
    loaded.sort();
    // Exactly three signals, one per path, including the failing and the throwing decode.
    EXPECT_EQ(loaded, (QStringList{bad, good, hostile}));

    const Thumbnail made = loader->thumbnail(good, QSize(24, 24));
    EXPECT_EQ(made.state, Thumbnail::State::Ready);
    EXPECT_EQ(made.image.size(), QSize(24, 24));
    EXPECT_EQ(loader->thumbnail(bad, QSize(24, 24)).state, Thumbnail::State::Failed);
    EXPECT_EQ(loader->thumbnail(hostile, QSize(24, 24)).state, Thumbnail::State::Failed);
    EXPECT_EQ(loader->thumbnail(good, QSize(48, 48)).state, Thumbnail::State::Loading)
        << "another scale is another picture";
    ASSERT_TRUE(settle(*loader));
    // Four decodes in all: the three 24-pixel pictures, each once despite three requests, plus the
    // 48-pixel good one.
    EXPECT_EQ(decode->made().size(), 4) << decode->made().join(u' ').toStdString();
}

TEST_F(ThumbnailLoaderTest, ForgetsRowsScrolledPastAndServesTheNewestFirst)
{
    // One worker and room for three waiting requests, so the queue overflows quickly.
    auto loader = makeLoader(1, 3);
    decode->held = true;
    loader->thumbnail(key(0).path, QSize(8, 8));
    // Waiting until row 0 is inside the decode guarantees the next nine requests queue behind it
    // rather than being picked up.
    ASSERT_TRUE(decode->begun(1));
    for (int n = 1; n < 10; ++n)
        loader->thumbnail(key(n).path, QSize(8, 8));
    // Row 0 is being decoded; of the nine asked for after it only the last three wait.
    EXPECT_EQ(loader->outstanding(), 4);
    decode->held = false;
    ASSERT_TRUE(settle(*loader));
    // Row 0 first, then the waiting rows newest first; rows 1 to 6 were dropped when the queue of
    // three overflowed.
    EXPECT_EQ(decode->made(), (QStringList{key(0).path, key(9).path, key(8).path, key(7).path}));
    EXPECT_EQ(loader->thumbnail(key(1).path, QSize(8, 8)).state, Thumbnail::State::Loading)
        << "a forgotten row is asked for again when it comes back into view";
}

TEST_F(ThumbnailLoaderTest, GoingAwayTakesBackWhatIsQueued)
{
    // One worker and the default queue length of 96, so all fifty requests fit and 49 wait behind
    // the first.
    auto loader = makeLoader(1);
    decode->held = true;
    for (int n = 0; n < 50; ++n)
        loader->thumbnail(key(n).path, QSize(8, 8));
    ASSERT_TRUE(decode->begun(1));
    // Releases the held decode 50 ms later; without it the reset below would wait forever on the
    // decode under way.
    std::thread opener([d = decode] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        d->held = false;
    });
    loader.reset(); // waits for the decode under way only
    opener.join();
    // One decode means the 49 queued requests were dropped at destruction, not decoded.
    EXPECT_EQ(decode->made().size(), 1);
}

} // namespace
