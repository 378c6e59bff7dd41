// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/bgrimage.h"
#include "pictures/chunkcache.h"
#include "pictures/jpegdecoder.h"
#include "pictures/picturedeadline.h"
#include "pictures/picturelimits.h"
#include "platform/errorsink.h"
#include "picturesamples.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

using pictures::BgrImage;
using pictures::ChunkCache;
using samples::JpegKind;

namespace {

// Detail in every block, so that every coefficient of every scan matters.
QImage textured(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7 + y * 3 + seed) % 256, (x * y + seed * 5) % 256,
                                      ((x ^ y) * 11 + seed) % 256));
    return image;
}

BgrImage decode(const QByteArray &bytes, QSize cover, ChunkCache *chunks,
                const pictures::MemoryReservation &reserve = [](qint64) {})
{
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    pictures::PictureLimits limits;
    limits.maxJpegScans = 1000; // the 253-scan sample is valid, only slow
    return pictures::decodeJpeg(device, cover, limits,
                                pictures::PictureDeadline(std::chrono::minutes(1)), reserve,
                                chunks)
        .pixels;
}

bool samePixels(const BgrImage &a, const BgrImage &b)
{
    if (a.width() != b.width() || a.height() != b.height())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.row(y), b.row(y), size_t(a.width()) * 3) != 0)
            return false;
    }
    return true;
}

ChunkCache roomyCache(std::size_t chunkBytes)
{
    return ChunkCache(chunkBytes, [] { return qint64(1) << 40; });
}

TEST(ChunkedCoefficients, DecodeTheSamePixelsAsTheLibrarysOwnMemory)
{
    const QImage picture = textured(509, 381, 1); // neither side a multiple of a block
    const struct
    {
        JpegKind kind;
        std::size_t chunkBytes;
        const char *what;
    } cases[] = {
        {JpegKind::Progressive, 2 << 20, "all three arrays in one chunk"},
        {JpegKind::Progressive, 16 << 10, "rows spread over many chunks, arrays sharing them"},
        {JpegKind::ManyScans, 16 << 10, "greyscale, 253 scans over the same rows"},
        {JpegKind::Progressive, 1 << 10, "a chunk smaller than a row: left to the library"},
        {JpegKind::Baseline, 16 << 10, "one scan: no arrays at all"},
    };
    for (const auto &c : cases) {
        const QByteArray bytes = samples::jpeg(picture, c.kind);
        for (const QSize cover : {QSize(), QSize(100, 75)}) {
            ChunkCache cache = roomyCache(c.chunkBytes);
            const BgrImage own = decode(bytes, cover, nullptr);
            const BgrImage first = decode(bytes, cover, &cache);
            const qint64 kept = cache.keptBytes();
            // The second picture finds the chunks the first one left and takes no others.
            const BgrImage second = decode(bytes, cover, &cache);
            EXPECT_TRUE(samePixels(own, first)) << c.what;
            EXPECT_TRUE(samePixels(own, second)) << c.what;
            EXPECT_EQ(cache.keptBytes(), kept) << c.what;
            EXPECT_EQ(cache.lentBytes(), 0) << c.what;
        }
    }
}

TEST(ChunkedCoefficients, DamagedPicturesFailAsBeforeAndGiveTheirChunksBack)
{
    const QByteArray whole = samples::jpeg(textured(300, 200, 2), JpegKind::Progressive);
    // Cut in the middle of the scans: rows not yet written would otherwise be read as grey.
    for (const qsizetype length : {whole.size() / 3, whole.size() * 2 / 3, whole.size() - 4}) {
        ChunkCache cache = roomyCache(16 << 10);
        const QByteArray cut = whole.left(length);
        EXPECT_THROW(decode(cut, QSize(), nullptr), platform::Failure) << length;
        EXPECT_THROW(decode(cut, QSize(), &cache), platform::Failure) << length;
        EXPECT_EQ(cache.lentBytes(), 0) << length;
        EXPECT_TRUE(samePixels(decode(whole, QSize(), nullptr), decode(whole, QSize(), &cache)));
    }
}

TEST(ChunkedCoefficients, TheReservationShrinksToWhatThePictureStillNeedsBeforeTheChunksGoBack)
{
    for (const int orientation : {0, 6}) {
        // Turned upright, the picture is copied once: both copies stay reserved.
        const qint64 copies = orientation == 0 ? 1 : 2;
        const QByteArray bytes = samples::jpeg(textured(800, 600, 3), JpegKind::Progressive, orientation);
        ChunkCache cache = roomyCache(64 << 10);
        std::vector<qint64> reserved;
        std::vector<qint64> lentAtEachCall;
        const BgrImage image = decode(bytes, QSize(100, 75), &cache, [&](qint64 need) {
            reserved.push_back(need);
            lentAtEachCall.push_back(cache.lentBytes());
        });
        ASSERT_EQ(reserved.size(), 2u) << orientation;
        EXPECT_GT(reserved[0], 800 * 600 * 2); // the coefficients at full size
        const qint64 pixels = qint64(image.width()) * image.height() * 3;
        EXPECT_GE(reserved[1], copies * pixels) << orientation;
        EXPECT_LT(reserved[1], (copies + 1) * pixels) << orientation;
        EXPECT_EQ(lentAtEachCall[0], 0); // asked before anything was taken
        EXPECT_GT(lentAtEachCall[1], 800 * 600 * 2); // and shrunk while still holding them
        EXPECT_EQ(cache.lentBytes(), 0);
    }
}

TEST(ChunkedCoefficients, KeptChunksShrinkToTheRoomLeftOnceAPictureHasTakenItsShare)
{
    const QImage picture = textured(640, 480, 4);
    const struct
    {
        JpegKind kind;
        const char *what;
    } cases[] = {
        {JpegKind::Progressive, "takes what it can use, the rest goes"},
        {JpegKind::Baseline, "a single scan uses none of them"},
    };
    for (const auto &c : cases) {
        qint64 room = qint64(1) << 40;
        ChunkCache cache(64 << 10, [&] { return room; });
        // A large progressive picture leaves a lot behind (5.76 MB of coefficients)...
        decode(samples::jpeg(textured(1600, 1200, 5), JpegKind::Progressive), QSize(), &cache);
        ASSERT_GT(cache.keptBytes(), 5 << 20);
        // ...then the budget fills up, and the next picture may not keep all of it.
        room = 1 << 20;
        decode(samples::jpeg(picture, c.kind), QSize(100, 75), &cache, [](qint64) {});
        EXPECT_LE(cache.keptBytes(), room) << c.what;
    }
}

TEST(ChunkedCoefficients, PicturesDecodedSideBySideShareOneCache)
{
    const int kinds = 4;
    std::vector<QByteArray> files;
    std::vector<BgrImage> expected;
    for (int k = 0; k < kinds; ++k) {
        files.push_back(samples::jpeg(textured(320 + 40 * k, 240 - 20 * k, k), JpegKind::Progressive));
        expected.push_back(decode(files.back(), QSize(), nullptr));
    }
    // Room for about one picture: chunks are kept, given back and taken by the other thread.
    ChunkCache cache(8 << 10, [] { return qint64(600) << 10; });
    std::vector<int> mismatches(2, 0);
    std::vector<std::thread> workers;
    for (int w = 0; w < 2; ++w) {
        workers.emplace_back([&, w] {
            for (int round = 0; round < 10; ++round) {
                const int k = (round + w) % kinds;
                if (!samePixels(decode(files[size_t(k)], QSize(), &cache), expected[size_t(k)]))
                    ++mismatches[size_t(w)];
            }
        });
    }
    for (std::thread &t : workers)
        t.join();
    EXPECT_EQ(mismatches, std::vector<int>(2, 0));
    EXPECT_EQ(cache.lentBytes(), 0);
    EXPECT_LE(cache.keptBytes(), qint64(600) << 10);
}

TEST(ChunkCache, KeepsFreedChunksOnlyWithinTheRoomItIsGiven)
{
    qint64 room = 3 * 1024;
    ChunkCache cache(1024, [&] { return room; });
    std::vector<void *> chunks;
    for (int i = 0; i < 5; ++i)
        chunks.push_back(cache.take());
    EXPECT_EQ(cache.lentBytes(), 5 * 1024);
    for (void *chunk : chunks)
        cache.give(chunk);
    EXPECT_EQ(cache.keptBytes(), 3 * 1024); // two went back to the system
    EXPECT_EQ(cache.lentBytes(), 0);
    // Kept chunks are handed out again before new ones are made.
    void *again = cache.take();
    EXPECT_NE(std::find(chunks.begin(), chunks.end(), again), chunks.end());
    room = 0; // another picture needs the room now
    cache.give(again);
    EXPECT_EQ(cache.keptBytes(), 2 * 1024);
    cache.trimTo(1024);
    EXPECT_EQ(cache.keptBytes(), 1024);
    cache.releaseKept();
    EXPECT_EQ(cache.keptBytes(), 0);
}

} // namespace
