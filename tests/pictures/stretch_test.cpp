// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/bgrimage.h"
#include "pictures/picturedeadline.h"
#include "pictures/stretch.h"
#include "picturesamples.h"

#include <QImage>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using pictures::BgrImage;

namespace {

// One minute is far beyond any of these stretches, so only the last test, which passes its own
// deadline, can run out of time.
const pictures::PictureDeadline kPlenty(std::chrono::minutes(1));

// Lays each pixel out as three bytes in blue, green, red order, the order at() reads back; alpha
// is dropped.
BgrImage fromQImage(const QImage &image)
{
    BgrImage out(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            out.row(y)[3 * x] = uchar(qBlue(p));
            out.row(y)[3 * x + 1] = uchar(qGreen(p));
            out.row(y)[3 * x + 2] = uchar(qRed(p));
        }
    }
    return out;
}

QColor at(const BgrImage &image, int x, int y)
{
    // Pixel x begins at byte 3 × x of its row; the three bytes are reversed into red, green, blue
    // for QColor.
    const uchar *p = image.row(y) + 3 * x;
    return QColor(p[2], p[1], p[0]);
}

// The target is made at the wanted size first, because stretch fills a target whose size it is
// given.
BgrImage stretched(const BgrImage &source, int width, int height)
{
    BgrImage target(width, height);
    pictures::stretch(source, target, kPlenty);
    return target;
}

struct HalvesCase
{
    QSize source;
    QSize target;
};

class StretchHalves : public ::testing::TestWithParam<HalvesCase>
{};

TEST_P(StretchHalves, RedLeftAndBlueRightSurviveAtEverySize)
{
    const HalvesCase c = GetParam();
    const BgrImage out = stretched(fromQImage(samples::halves(c.source.width(), c.source.height())),
                                   c.target.width(), c.target.height());
    ASSERT_EQ(out.width(), c.target.width());
    ASSERT_EQ(out.height(), c.target.height());
    // The rows checked are the top, middle and bottom ones. The columns at a quarter and three
    // quarters stay away from the edge in the middle, so only areas that must be wholly red or
    // wholly blue are checked. For the 2 × 1 target the four columns come to 0, 0, 1 and 1.
    for (int y : {0, c.target.height() / 2, c.target.height() - 1}) {
        EXPECT_EQ(at(out, 0, y), QColor(Qt::red)) << y;
        EXPECT_EQ(at(out, c.target.width() / 4, y), QColor(Qt::red)) << y;
        EXPECT_EQ(at(out, c.target.width() * 3 / 4, y), QColor(Qt::blue)) << y;
        EXPECT_EQ(at(out, c.target.width() - 1, y), QColor(Qt::blue)) << y;
    }
}

// The cases are plain shrinking, a very wide source, a tall source, growing tenfold, equal size
// and a tiny shrink.
INSTANTIATE_TEST_SUITE_P(Sizes, StretchHalves,
                         ::testing::Values(HalvesCase{{640, 480}, {100, 75}},
                                           HalvesCase{{4000, 30}, {100, 75}},
                                           HalvesCase{{300, 600}, {100, 75}},
                                           HalvesCase{{64, 48}, {640, 480}},
                                           HalvesCase{{100, 75}, {100, 75}},
                                           HalvesCase{{8, 2}, {2, 1}}));

TEST(Stretch, ShrinkingKeepsAnEdgeThatFallsOnATargetPixelBoundarySharp)
{
    // 640 onto 100 is 6.4 source pixels per target pixel. Target 49 covers 313.6 to 320 and target
    // 50 starts at 320, exactly where red gives way to blue, so neither target pixel mixes both
    // colours.
    const BgrImage out = stretched(fromQImage(samples::halves(640, 480)), 100, 75);
    EXPECT_EQ(at(out, 49, 30), QColor(Qt::red));
    EXPECT_EQ(at(out, 50, 30), QColor(Qt::blue));
}

TEST(Stretch, OnePixelTargetIsTheAverageOfTheWholePicture)
{
    const BgrImage out = stretched(fromQImage(samples::halves(10, 7)), 1, 1);
    // Half of the 70 pixels carry 255 in red and the other half 255 in blue, so each channel
    // averages 127.5, which comes out as 128.
    EXPECT_EQ(at(out, 0, 0), QColor(128, 0, 128));
}

TEST(Stretch, OddRatiosWeighPartlyCoveredPixelsByTheirShare)
{
    // Three source pixels onto two: the middle one is split evenly between both targets.
    QImage source(3, 1, QImage::Format_RGB888);
    source.setPixelColor(0, 0, QColor(0, 0, 0));
    source.setPixelColor(1, 0, QColor(90, 90, 90));
    source.setPixelColor(2, 0, QColor(240, 240, 240));
    const BgrImage out = stretched(fromQImage(source), 2, 1);
    EXPECT_EQ(at(out, 0, 0), QColor(30, 30, 30));  // (0 * 1 + 90 * 0.5) / 1.5
    EXPECT_EQ(at(out, 1, 0), QColor(190, 190, 190)); // (90 * 0.5 + 240 * 1) / 1.5
}

TEST(Stretch, ShrinkingAveragesFineDetailInsteadOfPickingPixels)
{
    QImage checker(100, 100, QImage::Format_RGB888);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            checker.setPixelColor(x, y, (x + y) % 2 ? Qt::white : Qt::black);
    // Each target pixel covers a 10 × 10 block with 50 white and 50 black pixels. The mean is
    // 127.5, and a tolerance of 1 admits it while rejecting a picked 0 or 255.
    const BgrImage out = stretched(fromQImage(checker), 10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_TRUE(samples::near(at(out, x, y), QColor(128, 128, 128), 1)) << x << "," << y;
}

TEST(Stretch, GrowingInterpolatesLinearlyBetweenPixelCentres)
{
    QImage source(2, 1, QImage::Format_RGB888);
    source.setPixelColor(0, 0, Qt::black);
    source.setPixelColor(1, 0, Qt::white);
    const BgrImage out = stretched(fromQImage(source), 4, 3);
    // Target x samples source position (x + 0.5) / 2 − 0.5, which gives −0.25, 0.25, 0.75 and
    // 1.25. The outer two lie beyond the pixel centres and take the edge pixel. The inner two give
    // 0.25 × 255 ≈ 64 and 0.75 × 255 ≈ 191. All three rows match because the source has one row.
    const int expected[] = {0, 64, 191, 255};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(at(out, x, y).red(), expected[x]) << x << "," << y;
}

TEST(Stretch, EqualSizeCopiesEveryPixelExactly)
{
    QImage noise(37, 23, QImage::Format_RGB888);
    // A fixed seed makes the noise the same on every run.
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, random.generate() | 0xFF000000u);
    const BgrImage source = fromQImage(noise);
    const BgrImage out = stretched(source, 37, 23);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x)
            ASSERT_EQ(at(out, x, y), at(source, x, y)) << x << "," << y;
}

// The bitmaps of earlier builds must come out again byte for byte however the arithmetic is
// arranged (vector lanes, processor-specific variants): these sums of noise stretched at
// shrinking, growing and mixed ratios were taken from the plain per-channel loops.
struct PinnedCase
{
    QSize source;
    QSize target;
    quint32 fnv1a;
};

class StretchPinned : public ::testing::TestWithParam<PinnedCase>
{};

TEST_P(StretchPinned, GivesTheSameBytesAsEver)
{
    const PinnedCase c = GetParam();
    BgrImage source(c.source.width(), c.source.height());
    // The seed comes from the source size, so each case gets its own noise and the same noise on
    // every run, which the pinned hashes depend on.
    QRandomGenerator random(quint32(c.source.width() * 7919 + c.source.height()));
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width() * 3; ++x)
            source.row(y)[x] = uchar(random.generate());
    const BgrImage out = stretched(source, c.target.width(), c.target.height());
    // FNV-1a runs over the first width × 3 bytes of each row, top to bottom, so a change to any
    // output byte changes the hash.
    quint32 hash = 2166136261u;
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width() * 3; ++x) {
            hash ^= out.row(y)[x];
            hash *= 16777619u;
        }
    }
    EXPECT_EQ(hash, c.fnv1a);
}

INSTANTIATE_TEST_SUITE_P(Noise, StretchPinned,
                         ::testing::Values(PinnedCase{{1280, 800}, {640, 480}, 0xc067f269u},
                                           PinnedCase{{1280, 800}, {100, 75}, 0x5f554e15u},
                                           PinnedCase{{772, 514}, {640, 480}, 0x278a723bu},
                                           PinnedCase{{1507, 848}, {640, 480}, 0x0605de98u},
                                           PinnedCase{{37, 23}, {640, 480}, 0xe11df29au},
                                           PinnedCase{{33, 17}, {1, 1}, 0x2a858819u},
                                           PinnedCase{{5, 3}, {12, 9}, 0x3cd4f82eu},
                                           PinnedCase{{1000, 1}, {3, 7}, 0x2e8e0da0u},
                                           PinnedCase{{17, 1000}, {300, 2}, 0xde277819u},
                                           PinnedCase{{1, 1}, {640, 480}, 0x212ccdc5u},
                                           PinnedCase{{2, 3}, {100, 75}, 0x7cf347c6u}));

TEST(Stretch, StopsWhenTheDeadlineHasPassed)
{
    const BgrImage source = fromQImage(samples::halves(64, 64));
    BgrImage target(8, 8);
    // A zero-length deadline has already passed when stretch starts, so stretch must throw
    // platform::Failure rather than finish.
    const pictures::PictureDeadline passed(std::chrono::milliseconds(0));
    EXPECT_THROW(pictures::stretch(source, target, passed), platform::Failure);
}

} // namespace
