// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/fitteddecode.h"
#include "picturesamples.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using samples::JpegKind;

namespace {

// One picture, the box it must fit, and the exact size it must come out at.
struct FitCase
{
    std::string_view name;
    std::function<QByteArray()> bytes;
    QSize box;
    QSize expected;
    bool leftRed = true; // the left half red and the right half blue, as stored or upright
};

// Lets failures name the case instead of dumping its bytes.
void PrintTo(const FitCase &c, std::ostream *os)
{
    *os << c.name;
}

class FittedDecodeTest : public ::testing::TestWithParam<FitCase>
{};

TEST_P(FittedDecodeTest, ShrinksToFitWithItsOwnProportions)
{
    const FitCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = samples::writeFile(dir.filePath(QStringLiteral("picture")), c.bytes());
    pictures::FittedDecodeSettings settings;
    settings.metafile.program = QStringLiteral(ALBRIVO_METAFILE_CONVERTER);
    settings.metafile.memoryLimitBytes = samples::kConverterMemoryLimit;
    // The settings name the same metafile converter and memory limit as the writer tests.
    const QImage image = pictures::decodeToFit(path, c.box, settings);
    ASSERT_EQ(image.size(), c.expected);
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    // Colours are sampled at one and seven eighths of the width, mid-height, well inside each half
    // and away from the seam.
    const int y = image.height() / 2;
    const QColor left = image.pixelColor(image.width() / 8, y);
    const QColor right = image.pixelColor(image.width() * 7 / 8, y);
    EXPECT_TRUE(samples::near(left, c.leftRed ? Qt::red : Qt::blue)) << left.name().toStdString();
    EXPECT_TRUE(samples::near(right, c.leftRed ? Qt::blue : Qt::red)) << right.name().toStdString();
}

// Each fit keeps the proportions: 1600 x 1200 into 64 x 64 is scaled by 64 / 1600 to 64 x 48, and
// 100 x 400 into 32 x 32 by 32 / 400 to 8 x 32.
INSTANTIATE_TEST_SUITE_P(
    Pictures, FittedDecodeTest,
    ::testing::Values(
        FitCase{"large_jpeg_fits_the_width",
                [] { return samples::jpeg(samples::halves(1600, 1200), JpegKind::Baseline); },
                QSize(64, 64), QSize(64, 48)},
        FitCase{"progressive_jpeg_at_2x",
                [] { return samples::jpeg(samples::halves(1600, 1200), JpegKind::Progressive); },
                QSize(128, 128), QSize(128, 96)},
        // Stored on its side (1600 x 1200) with orientation 6: upright it is portrait, and the
        // halves, turned twice, have red on the right.
        FitCase{"exif_rotated_jpeg_is_upright",
                [] {
                    // Turned by 90 degrees, the 1200 x 1600 halves are stored 1600 x 1200;
                    // orientation 6 makes them 1200 x 1600 again, which fits 64 x 64 as 48 x 64.
                    QImage stored = samples::halves(1200, 1600);
                    return samples::jpeg(stored.transformed(QTransform().rotate(90)),
                                         JpegKind::Baseline, 6);
                },
                QSize(64, 64), QSize(48, 64), false},
        FitCase{"small_png_is_never_enlarged", [] { return samples::png(20, 10); },
                QSize(64, 64), QSize(20, 10)},
        FitCase{"tall_bitmap_fits_the_height",
                [] { return samples::bmp(samples::BmpKind::Bits24, 100, 400); }, QSize(32, 32),
                QSize(8, 32)}));

} // namespace
