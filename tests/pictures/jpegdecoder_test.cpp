// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/bgrimage.h"
#include "pictures/jpegdecoder.h"
#include "pictures/picturedeadline.h"
#include "pictures/picturelimits.h"
#include "picturesamples.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// Wraps the bytes in a read-only buffer, uses the default limits and a reservation callback that
// accepts anything, and keeps only the decoded pixels. The budget defaults to one minute.
pictures::BgrImage decode(const QByteArray &bytes, QSize cover,
                         std::chrono::milliseconds budget = std::chrono::minutes(1))
{
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    return pictures::decodeJpeg(device, cover, pictures::PictureLimits{},
                               pictures::PictureDeadline(budget), [](qint64) {})
        .pixels;
}

QSize sizeOf(const pictures::BgrImage &image)
{
    return QSize(image.width(), image.height());
}

// The decoder may scale by 1/1, 1/2, 1/4 or 1/8, and the result must be at least the requested
// size in both directions. For example, 200 x 151 is not covered by 1/8 (200 x 150, one row
// short), so 1/4 (400 x 300) is chosen.
TEST(JpegDecoder, PicksTheSmallestPowerOfTwoScaleThatStillCoversTheRequest)
{
    const QByteArray photo = samples::jpeg(samples::halves(1600, 1200), samples::JpegKind::Baseline);
    const struct
    {
        QSize cover;
        QSize decoded;
    } cases[] = {
        {QSize(), QSize(1600, 1200)},          // own size wanted
        {QSize(100, 75), QSize(200, 150)},     // 1/8 is the floor of DCT scaling
        {QSize(200, 151), QSize(400, 300)},
        {QSize(640, 480), QSize(800, 600)},
        {QSize(801, 10), QSize(1600, 1200)},   // 1/2 would be one pixel short
        {QSize(3000, 3000), QSize(1600, 1200)}, // larger than the picture: full size, no more
    };
    for (const auto &c : cases)
        EXPECT_EQ(sizeOf(decode(photo, c.cover)), c.decoded) << c.cover.width() << "x" << c.cover.height();
}

TEST(JpegDecoder, ChoosesTheScaleForTheUprightPictureOfATurnedPhoto)
{
    // Stored 1600 x 1200 with orientation 6: upright it is 1200 x 1600. A 100 x 200 request
    // needs 200 x 100 of the stored picture, which 1/8 (200 x 150) covers.
    const QByteArray photo = samples::jpeg(samples::halves(1600, 1200), samples::JpegKind::Baseline, 6);
    // The 150 x 200 result shows that the decoded picture comes back upright.
    EXPECT_EQ(sizeOf(decode(photo, QSize(100, 200))), QSize(150, 200));
    // An upright 300 x 200 request needs 200 x 300 of the stored picture. At 1/8 the stored
    // picture is only 150 high, so 1/4 (400 x 300) is used, returned upright as 300 x 400.
    EXPECT_EQ(sizeOf(decode(photo, QSize(300, 200))), QSize(300, 400));
}

TEST(JpegDecoder, ReservesTheCoefficientsOfAProgressivePictureBeforeDecoding)
{
    const QImage halves = samples::halves(1600, 1200);
    const struct
    {
        samples::JpegKind kind;
        qint64 expected;
    } cases[] = {
        // 1/8 scale: the output, 200 x 150 x 3 bytes.
        {samples::JpegKind::Baseline, 200 * 150 * 3},
        // Plus 2 bytes per full-size luma sample and two chroma planes at half size each way.
        {samples::JpegKind::Progressive, 200 * 150 * 3 + 1600 * 1200 * 2 + 2 * (800 * 600 * 2)},
    };
    for (const auto &c : cases) {
        const QByteArray bytes = samples::jpeg(halves, c.kind);
        QBuffer device;
        device.setData(bytes);
        device.open(QIODevice::ReadOnly);
        // Starting at -1 makes a reservation callback that is never called show as a mismatch.
        qint64 reserved = -1;
        pictures::decodeJpeg(device, QSize(100, 75), pictures::PictureLimits{},
                            pictures::PictureDeadline(std::chrono::minutes(1)),
                            [&](qint64 need) { reserved = need; });
        EXPECT_EQ(reserved, c.expected);
    }
}

TEST(JpegDecoder, GivesUpOnAProgressiveFileWithMoreScansThanTheLimit)
{
    // The sample's 253 scans are above the default limit, and the description names that limit.
    const QByteArray crafted = samples::jpeg(samples::halves(64, 64), samples::JpegKind::ManyScans);
    try {
        decode(crafted, QSize());
        FAIL() << "decoded a file with 253 scans";
    } catch (const platform::Failure &f) {
        EXPECT_TRUE(f.description().contains(QLatin1String("100 progressive scans"))) << f.what();
    }
}

TEST(JpegDecoder, TreatsDamagedDataAsFailureNotAsAGreyPicture)
{
    const QByteArray good = samples::jpeg(samples::halves(320, 240), samples::JpegKind::Baseline);
    QByteArray garbled = good;
    // Overwrites 64 bytes in the middle of the file, which lie inside the scan data, with a
    // constant byte.
    for (qsizetype i = good.size() / 2; i < good.size() / 2 + 64; ++i)
        garbled[i] = char(0x5A);
    EXPECT_THROW(decode(good.left(good.size() * 6 / 10), QSize()), platform::Failure);
    EXPECT_THROW(decode(garbled, QSize()), platform::Failure);
    // The undamaged file must decode, so the two throws above come from the damage alone.
    EXPECT_NO_THROW(decode(good, QSize()));
}

QByteArray pixelsOf(pictures::BgrImage image)
{
    return image.fileBytes().toByteArray();
}

TEST(JpegDecoder, AcceptsOnlyTheWarningsThatLeaveEveryPixelDecoded)
{
    // Orientation 1 makes the sample carry an Exif APP1 segment, which the first case below
    // inserts bytes in front of.
    const QByteArray good = samples::jpeg(samples::halves(64, 48), samples::JpegKind::Baseline, 1);
    const qsizetype sos = good.indexOf("\xFF\xDA");
    // The big-endian segment length counts its own two bytes but not the marker, so sos + 2 +
    // length is the first byte of the entropy-coded data.
    const qsizetype afterSosHeader = sos + 2 + ((uchar(good[sos + 2]) << 8) | uchar(good[sos + 3]));
    const auto inserted = [&](qsizetype at, const char *bytes) { return QByteArray(good).insert(at, bytes); };
    QByteArray oddScan = good;
    // The last byte of the scan header holds Ah in its high half and Al in its low half; 0x01
    // gives Ah 0, Al 1.
    oddScan[afterSosHeader - 1] = char(0x01); // Al: meaningless in a sequential scan
    const struct
    {
        const char *what;
        QByteArray bytes;
        const char *refusal; // nullptr: decodes to exactly the undamaged pixels
    } cases[] = {
        {"extraneous bytes before APP1", inserted(good.indexOf("\xFF\xE1"), "\x12\x34\x56"), nullptr},
        {"extraneous bytes before the scan", inserted(sos, "\x01\x02"), nullptr},
        {"sequential scan with Al 1", oddScan, nullptr},
        {"premature end", good.chopped(40), "Premature end of JPEG file"},
        {"hit marker", inserted(afterSosHeader + 20, "\xFF\xD9"), "premature end of data segment"},
    };
    // Every accepted case must decode to exactly these bytes.
    const QByteArray expected = pixelsOf(decode(good, QSize()));
    for (const auto &c : cases) {
        try {
            const QByteArray pixels = pixelsOf(decode(c.bytes, QSize()));
            EXPECT_EQ(c.refusal, nullptr) << c.what << ": accepted";
            EXPECT_TRUE(pixels == expected) << c.what << ": pixels differ";
        } catch (const platform::Failure &f) {
            // A failure is wrong for a case with no refusal text; for the others, the description
            // must contain that text.
            EXPECT_NE(c.refusal, nullptr) << c.what << ": " << f.what();
            if (c.refusal) {
                EXPECT_TRUE(f.description().contains(QLatin1String(c.refusal))) << c.what << ": " << f.what();
            }
        }
    }
}

// The decoder reads through a source of its own that must end input as libjpeg's stdio
// source does, so the failures carry libjpeg's own words.
TEST(JpegDecoder, InputThatEndsEarlyIsReportedInLibjpegsWords)
{
    const QByteArray good = samples::jpeg(samples::halves(320, 240), samples::JpegKind::Baseline);
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *text;
    } cases[] = {
        {"empty", QByteArray(), "(Empty input file)"},
        {"cut in the headers", good.left(20), "(Premature end of JPEG file)"},
        {"cut in the scan", good.left(good.size() * 6 / 10), "(Premature end of JPEG file)"},
    };
    for (const auto &c : cases) {
        try {
            decode(c.bytes, QSize());
            ADD_FAILURE() << c.name << ": decoded";
        } catch (const platform::Failure &f) {
            EXPECT_TRUE(f.description().endsWith(QLatin1String(c.text))) << c.name << ": " << f.what();
        }
    }
}

TEST(JpegDecoder, StopsWhenThePicturesTimeIsUp)
{
    const QByteArray photo = samples::jpeg(samples::halves(320, 240), samples::JpegKind::Progressive);
    // A zero budget means the deadline has already passed when decoding starts.
    EXPECT_THROW(decode(photo, QSize(), std::chrono::milliseconds(0)), platform::Failure);
}

} // namespace
