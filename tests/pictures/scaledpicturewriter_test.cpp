// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/scaledpicturewriter.h"
#include "picturesamples.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using samples::BmpKind;
using samples::GifKind;
using samples::JpegKind;

namespace {

// Takes the metafile converter from the build and runs it under the sample memory limit, which is
// 0 under AddressSanitizer.
pictures::ScaledPictureWriterOptions testOptions()
{
    pictures::ScaledPictureWriterOptions options;
    options.metafile.program = QStringLiteral(ALBRIVO_METAFILE_CONVERTER);
    options.metafile.memoryLimitBytes = samples::kConverterMemoryLimit;
    return options;
}

// A loaded output bitmap, with what its header says about its depth.
struct Bitmap
{
    QImage image;
    // Stays 0 when the file is missing, shorter than 30 bytes or not a BMP.
    int bitsPerPixel = 0;
};

// Reads the depth from the header because the loaded QImage's format need not match the stored
// depth. Byte 28 is the low byte of the bit count: 14 bytes of file header, then size, width,
// height and planes. A missing file gives a null image and 0.
Bitmap readBitmap(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // Names the format, so the reader does not judge it from the content.
    QImageReader reader(path, "bmp");
    return {reader.read(), bytes.size() > 29 && bytes.startsWith("BM") ? uchar(bytes[28]) : 0};
}

class ScaledPictureWriterTest : public ::testing::Test
{
protected:
    // Writes the sample into the input folder under the given name and returns its path.
    QString source(const QString &name, const QByteArray &bytes)
    {
        return samples::writeFile(m_in.filePath(name), bytes);
    }
    // Every job writes to p_small.bmp and p.bmp in m_out. Each write replaces the last one's
    // bitmaps, so loops check them straight after each write.
    pictures::PictureJob job(const QString &path, QSize thumbnail = QSize(100, 75),
                            QSize preview = QSize(640, 480)) const
    {
        return {path, thumbnail, preview, m_out.filePath(QStringLiteral("p_small.bmp")),
                m_out.filePath(QStringLiteral("p.bmp"))};
    }
    Bitmap thumbnail() const { return readBitmap(m_out.filePath(QStringLiteral("p_small.bmp"))); }
    Bitmap preview() const { return readBitmap(m_out.filePath(QStringLiteral("p.bmp"))); }
    // Lists hidden files as well, so dot-named leftovers would be counted too.
    QStringList outputFiles() const { return QDir(m_out.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir m_in;
    QTemporaryDir m_out;
    // Declared after both folders, so it is built after them and destroyed before them.
    pictures::ScaledPictureWriter m_writer{testOptions()};
};

struct Sample
{
    const char *name; // the file name, deliberately not always matching the content
    QByteArray bytes;
    QColor left;  // colour expected in the left quarter of both outputs
    QColor right; // and in the right quarter
};

std::vector<Sample> everyFormat()
{
    // The JPEG samples are 160 x 120, the BMP and GIF samples 30 x 20, and the metafiles 64 x 48.
    const QImage halves = samples::halves(160, 120);
    const QColor red(Qt::red);
    const QColor blue(Qt::blue);
    // Transparent parts are expected to come out white, as for alpha.bmp and transparent.gif
    // below.
    const QColor white(Qt::white);
    // A greyscale JPEG keeps only luminance. With qGray's (11r + 16g + 5b) / 32, red becomes 87
    // and blue becomes 39.
    const QColor greyRed(qGray(qRgb(255, 0, 0)), qGray(qRgb(255, 0, 0)), qGray(qRgb(255, 0, 0)));
    const QColor greyBlue(qGray(qRgb(0, 0, 255)), qGray(qRgb(0, 0, 255)), qGray(qRgb(0, 0, 255)));
    return {
        {"baseline.jpg", samples::jpeg(halves, JpegKind::Baseline), red, blue},
        {"progressive.jpeg", samples::jpeg(halves, JpegKind::Progressive), red, blue},
        {"grey.jpg", samples::jpeg(halves, JpegKind::Greyscale), greyRed, greyBlue},
        {"cmyk.jpg", samples::jpeg(halves, JpegKind::Cmyk), red, blue},
        {"jpeg-named.bmp", samples::jpeg(halves, JpegKind::Baseline), red, blue},
        {"1bit.bmp", samples::bmp(BmpKind::Bits1, 30, 20), red, blue},
        {"4bit.bmp", samples::bmp(BmpKind::Bits4, 30, 20), red, blue},
        {"8bit.bmp", samples::bmp(BmpKind::Bits8, 30, 20), red, blue},
        {"16bit.bmp", samples::bmp(BmpKind::Bits16, 30, 20), red, blue},
        {"24bit.bmp", samples::bmp(BmpKind::Bits24, 30, 20), red, blue},
        {"32bit.bmp", samples::bmp(BmpKind::Bits32, 30, 20), red, blue},
        {"topdown.bmp", samples::bmp(BmpKind::TopDown24, 30, 20), red, blue},
        {"rle8.bmp", samples::bmp(BmpKind::Rle8, 30, 20), red, blue},
        {"rle4.bmp", samples::bmp(BmpKind::Rle4, 30, 20), red, blue},
        {"bitmap.dib", samples::bmp(BmpKind::Bits24, 30, 20), red, blue},
        {"alpha.bmp", samples::bmp(BmpKind::Alpha32, 30, 20), white, blue},
        {"plain.gif", samples::gif(GifKind::Plain, 30, 20), red, blue},
        {"animated.gif", samples::gif(GifKind::Animated, 30, 20), red, blue},
        {"transparent.gif", samples::gif(GifKind::Transparent, 30, 20), white, blue},
        {"gif-named.jpg", samples::gif(GifKind::Plain, 30, 20), red, blue},
        {"drawing.wmf", samples::wmf(64, 48), red, blue},
        {"drawing.emf", samples::emf(64, 48), red, blue},
    };
}

void expectHalves(const QImage &image, const Sample &s, const char *which)
{
    // Samples the middle row at a quarter and at three quarters of the width, far from the
    // boundary where scaling blends red into blue.
    const int y = image.height() / 2;
    EXPECT_TRUE(samples::near(image.pixelColor(image.width() / 4, y), s.left))
        << s.name << " " << which << " left " << qPrintable(image.pixelColor(image.width() / 4, y).name());
    EXPECT_TRUE(samples::near(image.pixelColor(image.width() * 3 / 4, y), s.right))
        << s.name << " " << which << " right " << qPrintable(image.pixelColor(image.width() * 3 / 4, y).name());
}

TEST_F(ScaledPictureWriterTest, EveryFormatGivesBothBitmapsStretchedWithTheirColours)
{
    for (const Sample &s : everyFormat()) {
        // 100 x 75 and 200 x 50 differ in proportion from every source, so both outputs are
        // stretched, not fitted.
        ASSERT_NO_THROW(m_writer.write(job(source(QString::fromLatin1(s.name), s.bytes),
                                           QSize(100, 75), QSize(200, 50))))
            << s.name;
        const Bitmap small = thumbnail();
        const Bitmap large = preview();
        EXPECT_EQ(small.image.size(), QSize(100, 75)) << s.name;
        EXPECT_EQ(large.image.size(), QSize(200, 50)) << s.name;
        // Every output is 24-bit, whatever the source depth, including 1-bit, indexed and 32-bit
        // with alpha.
        EXPECT_EQ(small.bitsPerPixel, 24) << s.name;
        EXPECT_EQ(large.bitsPerPixel, 24) << s.name;
        expectHalves(small.image, s, "thumbnail");
        expectHalves(large.image, s, "preview");
    }
}

TEST_F(ScaledPictureWriterTest, InterlacedGifRowsLandInTheirPlaces)
{
    // The thumbnail uses the default 100 x 75, so the boundary between the 16 red and 16 blue
    // source rows lands at 37.5. Rows 10 and 65 are well clear of it, and tolerance 0 demands the
    // exact colours, so a row placed in the wrong interlace pass would show.
    m_writer.write(job(source(QStringLiteral("i.gif"), samples::gif(GifKind::Interlaced, 20, 32))));
    const QImage small = thumbnail().image;
    EXPECT_TRUE(samples::near(small.pixelColor(50, 10), Qt::red, 0));
    EXPECT_TRUE(samples::near(small.pixelColor(50, 65), Qt::blue, 0));
}

TEST_F(ScaledPictureWriterTest, PreviewKeepsTheOwnSizeWhenNoPreviewSizeIsGiven)
{
    const struct
    {
        const char *name;
        QByteArray bytes;
        QSize own;
    } cases[] = {
        {"a.jpg", samples::jpeg(samples::halves(333, 211), JpegKind::Progressive), {333, 211}},
        {"b.bmp", samples::bmp(BmpKind::Rle8, 31, 17), {31, 17}},
        {"c.emf", samples::emf(64, 48), {64, 48}},
    };
    for (const auto &c : cases) {
        // An invalid preview size keeps the picture's own size, while the thumbnail is still
        // stretched to 10 x 5. The odd RLE width and the metafile's 96 dpi frame must come out
        // exact.
        m_writer.write(job(source(QString::fromLatin1(c.name), c.bytes), QSize(10, 5), QSize()));
        EXPECT_EQ(thumbnail().image.size(), QSize(10, 5)) << c.name;
        EXPECT_EQ(preview().image.size(), c.own) << c.name;
        EXPECT_EQ(preview().bitsPerPixel, 24) << c.name;
    }
}

// The pictures for high-density screens are twice the thumbnail and preview, stretched or
// fitted like them; the large one keeps its proportions inside its square and is never
// larger than the picture.
TEST_F(ScaledPictureWriterTest, ExtraPicturesHaveTheirOwnSizes)
{
    const struct
    {
        const char *name;
        QSize source;
        QSize preview; // invalid: the picture's own size
        bool keep;
        int largeSide;
        QSize thumbnail, thumbnail2x, preview1x, preview2x, large; // preview2x invalid: none
    } cases[] = {
        {"stretched", {3000, 2000}, {640, 480}, false, 2048,
         {100, 75}, {200, 150}, {640, 480}, {1280, 960}, {2048, 1365}},
        {"fitted", {3000, 2000}, {640, 480}, true, 2048,
         {100, 67}, {200, 133}, {640, 427}, {1280, 853}, {2048, 1365}},
        {"small_source_never_enlarged_when_fitted", {800, 600}, {640, 480}, true, 2048,
         {100, 75}, {200, 150}, {640, 480}, {800, 600}, {800, 600}},
        {"portrait_large_fits_its_height", {1500, 3000}, {640, 480}, true, 1024,
         {38, 75}, {75, 150}, {240, 480}, {480, 960}, {512, 1024}},
        {"own_size_preview_has_no_twin", {900, 300}, {}, false, 600,
         {100, 75}, {200, 150}, {900, 300}, {}, {600, 200}},
    };
    for (const auto &c : cases) {
        // The twin is removed before each case, so one left by an earlier case cannot pass the
        // existence check of a case that expects none.
        const QString twice = m_out.filePath(QStringLiteral("p@2x.bmp"));
        QFile::remove(twice);
        pictures::PictureJob j = job(source(QStringLiteral("a.jpg"),
                                            samples::jpeg(samples::halves(c.source.width(),
                                                                          c.source.height()),
                                                          JpegKind::Baseline)),
                                     QSize(100, 75), c.preview);
        // A fitted size is the largest box of the picture's proportions inside the requested one.
        // For 3000 x 2000, the 100 x 75 box gives 100 x 66.7, rounded to 67, and the 640 x 480 box
        // gives 640 x 427. Fitted sizes never exceed the source, so the 800 x 600 source stays 800
        // x 600 for its 1280 x 960 twin.
        j.keepProportions = c.keep;
        j.thumbnail2xPath = m_out.filePath(QStringLiteral("p_small@2x.bmp"));
        j.preview2xPath = twice;
        j.largePath = m_out.filePath(QStringLiteral("p@large.bmp"));
        // The large picture keeps its proportions even when the others are stretched, with its
        // longer side set to largeSide. 3000 x 2000 with 2048 gives 2048 x 1365, and 1500 x 3000
        // with 1024 gives 512 x 1024.
        j.largeSide = c.largeSide;
        m_writer.write(j);
        EXPECT_EQ(thumbnail().image.size(), c.thumbnail) << c.name;
        EXPECT_EQ(readBitmap(j.thumbnail2xPath).image.size(), c.thumbnail2x) << c.name;
        EXPECT_EQ(preview().image.size(), c.preview1x) << c.name;
        // With no preview size there is no twin at all, rather than one at twice the own size.
        EXPECT_EQ(QFile::exists(twice), c.preview2x.isValid()) << c.name;
        if (c.preview2x.isValid()) {
            EXPECT_EQ(readBitmap(twice).image.size(), c.preview2x) << c.name;
        }
        const Bitmap large = readBitmap(j.largePath);
        EXPECT_EQ(large.image.size(), c.large) << c.name;
        // The same picture at every size: its left half red, its right half blue.
        EXPECT_TRUE(samples::near(large.image.pixelColor(large.image.width() / 4, 5), Qt::red, 8))
            << c.name;
        EXPECT_TRUE(samples::near(large.image.pixelColor(large.image.width() * 3 / 4, 5), Qt::blue,
                                  8))
            << c.name;
    }
}

TEST_F(ScaledPictureWriterTest, PortraitPhotoIsTurnedUprightBeforeItIsStretched)
{
    // Stored as a landscape 160 x 120 with red on the left; orientation 6 turns it clockwise,
    // so the upright 120 x 160 photo has red on top.
    const QByteArray photo = samples::jpeg(samples::halves(160, 120), JpegKind::Baseline, 6);
    // The preview keeps its own size, which after turning is 120 x 160. The thumbnail is stretched
    // from that upright picture, so red stays on top.
    m_writer.write(job(source(QStringLiteral("portrait.jpg"), photo), QSize(100, 75), QSize()));
    const QImage small = thumbnail().image;
    EXPECT_EQ(small.size(), QSize(100, 75));
    EXPECT_TRUE(samples::near(small.pixelColor(50, 10), Qt::red));
    EXPECT_TRUE(samples::near(small.pixelColor(50, 65), Qt::blue));
    EXPECT_EQ(preview().image.size(), QSize(120, 160));
}

TEST_F(ScaledPictureWriterTest, WorkersWritingAtOnceEachGetTheirOwnPicture)
{
    // Each worker has its own single-colour source and its own outputs, so any mixing between
    // threads would show as a wrong colour.
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    std::vector<std::thread> workers;
    for (int k = 0; k < 4; ++k) {
        QImage plain(400, 300, QImage::Format_RGB888);
        plain.fill(colours[k]);
        const QString path = source(QStringLiteral("w%1.jpg").arg(k), samples::jpeg(plain, JpegKind::Progressive));
        workers.emplace_back([this, path, k] {
            // One shared writer runs five rounds per thread, so writes to different files overlap
            // in time.
            for (int round = 0; round < 5; ++round) {
                m_writer.write({path, QSize(40, 30), QSize(200, 150),
                                m_out.filePath(QStringLiteral("w%1_small.bmp").arg(k)),
                                m_out.filePath(QStringLiteral("w%1.bmp").arg(k))});
            }
        });
    }
    for (std::thread &t : workers)
        t.join();
    for (int k = 0; k < 4; ++k) {
        const QImage out = readBitmap(m_out.filePath(QStringLiteral("w%1.bmp").arg(k))).image;
        // (100, 75) is the centre of the 200 x 150 preview, and a tolerance of 8 allows for JPEG.
        EXPECT_TRUE(samples::near(out.pixelColor(100, 75), colours[k], 8)) << k;
    }
    // Four workers with two outputs each make the eight files.
    EXPECT_EQ(outputFiles().size(), 8); // no temporary files left behind
}

TEST_F(ScaledPictureWriterTest, SizesNoBitmapCanHaveAreRefusedBeforeAnythingIsWritten)
{
    const QString photo = source(QStringLiteral("a.jpg"), samples::jpeg(samples::halves(64, 48), JpegKind::Baseline));
    // Tries a zero side, a negative side and 100000 x 100000, each as the thumbnail and as the
    // preview.
    for (const QSize bad : {QSize(0, 75), QSize(100, -1), QSize(100'000, 100'000)}) {
        EXPECT_THROW(m_writer.write(job(photo, bad)), platform::Failure) << bad.width();
        EXPECT_THROW(m_writer.write(job(photo, QSize(100, 75), bad)), platform::Failure) << bad.width();
    }
    // m_out is still empty, so the sizes are checked before any bitmap is started, even when only
    // the preview size is bad.
    EXPECT_TRUE(outputFiles().isEmpty());
}

TEST_F(ScaledPictureWriterTest, BitmapThatCannotBeWrittenIsReportedWithItsPath)
{
    const QString photo = source(QStringLiteral("a.jpg"), samples::jpeg(samples::halves(64, 48), JpegKind::Baseline));
    // The thumbnail goes into a folder that does not exist.
    const QString missing = m_out.filePath(QStringLiteral("no-such-folder/p_small.bmp"));
    try {
        m_writer.write({photo, QSize(10, 10), QSize(20, 20), missing, m_out.filePath(QStringLiteral("p.bmp"))});
        // Reached only if write returned without throwing.
        FAIL() << "wrote into a missing folder";
    } catch (const platform::Failure &f) {
        // The message must name the path in native form, with the platform's separators.
        EXPECT_TRUE(f.description().contains(QDir::toNativeSeparators(missing))) << f.what();
    }
}

} // namespace
