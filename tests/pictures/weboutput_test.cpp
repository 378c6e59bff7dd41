// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/scaledpicturewriter.h"
#include "pictures/fitbox.h"
#include "pictures/outputcheck.h"
#include "picturesamples.h"

#include <QBuffer>
#include <QColorSpace>
#include <QColorTransform>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <lcms2.h>
#include <libheif/heif.h>

#include <cmath>

using pictures::OutputFormat;
using samples::JpegKind;

namespace {

using samples::readFile;

// libheif's decode of an AVIF's primary image, with the number of metadata blocks it carries
// and whether its colour is stated as sRGB; a null image when it cannot be read.
struct Avif
{
    QImage image;
    // −1 remains when the file cannot be read, so a test expecting 0 fails rather than passing by
    // default.
    int metadataBlocks = -1;
    bool srgb = false;
};

Avif readAvif(const QString &path)
{
    Avif avif;
    heif_context *context = heif_context_alloc();
    heif_image_handle *handle = nullptr;
    heif_image *image = nullptr;
    heif_color_profile_nclx *nclx = nullptr;
    // Each libheif step runs only when the one before it succeeded. On any failure the image stays
    // null, metadataBlocks stays −1 and srgb stays false.
    if (heif_context_read_from_file(context, QFile::encodeName(path).constData(), nullptr).code
            == heif_error_Ok
        && heif_context_get_primary_image_handle(context, &handle).code == heif_error_Ok
        && heif_decode_image(handle, &image, heif_colorspace_RGB, heif_chroma_interleaved_RGB,
                             nullptr)
                   .code
               == heif_error_Ok) {
        int stride = 0;
        const uint8_t *plane = heif_image_get_plane_readonly(image, heif_channel_interleaved,
                                                             &stride);
        // A QImage built on the plane does not own those bytes; convertToFormat makes a copy that
        // outlives heif_image_release below.
        avif.image = QImage(plane, heif_image_get_width(image, heif_channel_interleaved),
                            heif_image_get_height(image, heif_channel_interleaved), stride,
                            QImage::Format_RGB888)
                         .convertToFormat(QImage::Format_RGB32);
        // An embedded raw colour profile counts as one more block, so 0 means neither metadata nor
        // an ICC profile.
        avif.metadataBlocks = heif_image_handle_get_number_of_metadata_blocks(handle, nullptr)
                              + (heif_image_handle_get_raw_color_profile_size(handle) > 0);
        // The colour counts as sRGB only when an nclx profile exists and states BT.709 primaries
        // together with the IEC 61966-2-1 transfer curve.
        avif.srgb = heif_image_handle_get_nclx_color_profile(handle, &nclx).code == heif_error_Ok
                    && nclx->color_primaries == heif_color_primaries_ITU_R_BT_709_5
                    && nclx->transfer_characteristics
                           == heif_transfer_characteristic_IEC_61966_2_1;
    }
    // The cleanup runs after success and failure alike, once the pixels have been copied out.
    heif_nclx_color_profile_free(nclx);
    heif_image_release(image);
    heif_image_handle_release(handle);
    heif_context_free(context);
    return avif;
}

QImage decoded(const QString &path)
{
    // AVIF files go through libheif; every other format goes through QImageReader.
    if (path.endsWith(QLatin1String(".avif")))
        return readAvif(path).image;
    QImageReader reader(path);
    // With auto-transform off the pixels are read as stored, so orientation checks see the
    // writer's own rotation and not one applied on reading.
    reader.setAutoTransform(false);
    return reader.read();
}

std::string formatName(OutputFormat format)
{
    return pictures::outputFormatName(format).toStdString();
}

class WebOutputTest : public ::testing::Test
{
protected:
    QString source(const QString &name, const QByteArray &bytes)
    {
        // Sources go into a temporary directory of their own, which is deleted together with the
        // fixture.
        return samples::writeFile(m_in.filePath(name), bytes);
    }
    // Outputs are named p_small and p, with the format's extension, in the output directory.
    // Quality is 85 unless a test changes it, and keep = false stretches each picture to fill its
    // box.
    pictures::PictureJob job(const QString &path, OutputFormat format, QSize thumbnail,
                             QSize preview, bool keep = false) const
    {
        pictures::PictureJob j;
        j.sourcePath = path;
        j.thumbnailSize = thumbnail;
        j.previewSize = preview;
        const QString extension = pictures::outputExtension(format);
        j.thumbnailPath = m_out.filePath("p_small" + extension);
        j.previewPath = m_out.filePath("p" + extension);
        j.format = format;
        j.quality = 85;
        j.keepProportions = keep;
        return j;
    }

    // Writes the pictures of the stripes' sizes, at quality 100.
    pictures::PictureJob written(const QString &path, OutputFormat format)
    {
        // The 256 × 64 preview box equals the stripes' own size, so the stripe centres stay where
        // tagged() drew them; the thumbnail box is half that size.
        pictures::PictureJob j = job(path, format, QSize(128, 32), QSize(256, 64));
        j.quality = 100;
        m_writer.write(j);
        return j;
    }

    QTemporaryDir m_in;
    QTemporaryDir m_out;
    pictures::ScaledPictureWriter m_writer;
};

// ---- Proportions ------------------------------------------------------------------------

struct FitCase
{
    const char *name;
    QSize stored;    // as the file holds the pixels
    int orientation; // Exif; 0 for none
    QSize preview;   // QSize() keeps the picture's own size
    QSize thumbnailWanted;
    QSize previewWanted;
};

const FitCase kFitCases[] = {
    // Smaller than the preview's box only: the preview keeps its own size.
    {"Landscape", {600, 300}, 0, {640, 480}, {100, 50}, {600, 300}},
    {"Portrait", {300, 600}, 0, {640, 480}, {38, 75}, {240, 480}},
    {"Square", {800, 800}, 0, {640, 480}, {75, 75}, {480, 480}},
    // Stored on its side, shown upright: the portrait's sizes.
    {"ExifRotated", {600, 300}, 6, {640, 480}, {38, 75}, {240, 480}},
    {"ExifRotatedOwnSize", {600, 300}, 8, QSize(), {38, 75}, {300, 600}},
    // Smaller than a box: never enlarged, so it keeps its own size there.
    {"SmallKeepsItsSize", {60, 40}, 0, {640, 480}, {60, 40}, {60, 40}},
    {"SmallOwnSize", {60, 40}, 0, QSize(), {60, 40}, {60, 40}},
};

class KeepProportions : public WebOutputTest,
                        public ::testing::WithParamInterface<std::tuple<FitCase, OutputFormat>>
{
};

TEST_P(KeepProportions, FitsEachPictureInsideItsBoxes)
{
    const auto &[c, format] = GetParam();
    const QString path
        = source("in.jpg", samples::jpeg(samples::halves(c.stored.width(), c.stored.height()),
                                         JpegKind::Baseline, c.orientation));
    // Proportions are kept; a QSize() preview box asks for the picture's own upright size.
    const pictures::PictureJob j = job(path, format, QSize(100, 75), c.preview, true);
    m_writer.write(j);
    const QImage thumbnail = decoded(j.thumbnailPath);
    const QImage preview = decoded(j.previewPath);
    EXPECT_EQ(thumbnail.size(), c.thumbnailWanted);
    EXPECT_EQ(preview.size(), c.previewWanted);
    // Each output must also pass its format's wholeness check, not merely decode.
    EXPECT_TRUE(pictures::isWholeOutput(j.thumbnailPath, format));
    EXPECT_TRUE(pictures::isWholeOutput(j.previewPath, format));
    // Upright and not mirrored: an Exif 6 or 8 source's red half ends on top or at the
    // bottom; without rotation it stays left.
    if (c.orientation == 0) {
        // Pixel x = 1 at half height lies in the left half at any size, away from the edge in the
        // middle.
        EXPECT_TRUE(samples::near(preview.pixelColor(1, preview.height() / 2), Qt::red));
    }
}

// Each of the seven fit cases runs with each of four formats. The test name joins the case name
// and the format name.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeepProportions,
    testing::Combine(testing::ValuesIn(kFitCases),
                     testing::Values(OutputFormat::Bmp, OutputFormat::Jpeg, OutputFormat::Webp,
                                     OutputFormat::Avif)),
    [](const testing::TestParamInfo<std::tuple<FitCase, OutputFormat>> &param) {
        return std::string(std::get<0>(param.param).name) + formatName(std::get<1>(param.param));
    });

TEST(FitInside, RoundsAndNeverGoesBelowOnePixel)
{
    // 3000 × 2000 scales by min(100/3000, 75/2000) = 1/30 to 100 × 66.7, which rounds to 67. 10000
    // × 10 would give 100 × 0.1, which becomes 1 and not 0.
    EXPECT_EQ(pictures::fitInside({3000, 2000}, {100, 75}), QSize(100, 67));
    EXPECT_EQ(pictures::fitInside({10000, 10}, {100, 75}), QSize(100, 1));
    EXPECT_EQ(pictures::fitInside({10, 10000}, {100, 75}), QSize(1, 75));
    // A size already inside the box is kept as it is, not enlarged.
    EXPECT_EQ(pictures::fitInside({50, 50}, {100, 75}), QSize(50, 50));
    EXPECT_EQ(pictures::fitInside({100, 50}, {100, 75}), QSize(100, 50));
    // 200 × 50 halves to 100 × 25, because the width is the limit and the height never reaches 75.
    EXPECT_EQ(pictures::fitInside({200, 50}, {100, 75}), QSize(100, 25));
}

TEST_F(WebOutputTest, WithoutKeepingProportionsEveryFormatIsStretchedToTheBoxes)
{
    // A 300 × 600 portrait goes into landscape boxes; without keep, the outputs take the boxes'
    // sizes exactly.
    const QString path = source("in.jpg", samples::jpeg(samples::halves(300, 600), JpegKind::Baseline));
    for (OutputFormat format : {OutputFormat::Jpeg, OutputFormat::Webp}) {
        const pictures::PictureJob j = job(path, format, QSize(100, 75), QSize(640, 480));
        m_writer.write(j);
        EXPECT_EQ(decoded(j.thumbnailPath).size(), QSize(100, 75)) << formatName(format);
        EXPECT_EQ(decoded(j.previewPath).size(), QSize(640, 480)) << formatName(format);
    }
}

// ---- Colour ---------------------------------------------------------------------------------

// Four stripes wide enough that a pixel in the middle of each is untouched by scaling and
// by the JPEG blocks around it.
const QColor kStripes[] = {QColor(0, 255, 0), QColor(200, 50, 50), QColor(30, 120, 220),
                           QColor(128, 128, 128)};

QImage tagged(const QColorSpace &space)
{
    // Each stripe is 64 pixels wide, so the middle of stripe k is at x = k × 64 + 32, which the
    // colour tests read at y = 32.
    QImage image(256, 64, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int k = 0; k < 4; ++k)
        painter.fillRect(k * 64, 0, 64, 64, kStripes[k]);
    painter.end();
    // The colour space is attached, not applied: the pixel numbers stay those of kStripes, and the
    // encoded file can carry the profile.
    image.setColorSpace(space);
    return image;
}

QByteArray encodedByQt(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality 100 keeps JPEG loss small for the colour comparisons. The format name is also the
    // file suffix, such as "jpg" or "png".
    image.save(&buffer, format, 100);
    return bytes;
}

class AdobeRgbSource : public WebOutputTest,
                       public ::testing::WithParamInterface<std::tuple<const char *, OutputFormat>>
{
};

TEST_P(AdobeRgbSource, ComesOutAsSrgbWithinASmallTolerance)
{
    const auto &[container, format] = GetParam();
    const QColorSpace adobe(QColorSpace::AdobeRgb);
    const QString path = source(QStringLiteral("in.") + container,
                                encodedByQt(tagged(adobe), container));
    // The preview box is the picture's own size, so no scaling touches the stripe centres.
    pictures::PictureJob j = job(path, format, QSize(128, 32), QSize(256, 64));
    j.quality = 100;
    m_writer.write(j);
    const QImage out = decoded(j.previewPath);
    ASSERT_EQ(out.size(), QSize(256, 64));
    // The reference: Qt's own conversion of the same colours.
    const QColorTransform toSrgb = adobe.transformationToColorSpace(QColorSpace::SRgb);
    for (int k = 0; k < 4; ++k) {
        // The wanted colour is the Adobe RGB stripe as Qt turns it into sRGB. A difference of up
        // to 4 per channel allows for encoding loss and rounding.
        const QColor want = toSrgb.map(kStripes[k]);
        const QColor got = out.pixelColor(k * 64 + 32, 32);
        EXPECT_TRUE(samples::near(got, want, 4))
            << "stripe " << k << ": got " << got.name().toStdString() << ", want "
            << want.name().toStdString();
    }
    // Far from the unconverted numbers, so the test sees the conversion happen.
    EXPECT_FALSE(samples::near(out.pixelColor(64 + 32, 32), kStripes[1], 10))
        << out.pixelColor(64 + 32, 32).name().toStdString();
}

// Two source containers times two output formats give four cases.
INSTANTIATE_TEST_SUITE_P(Cases, AdobeRgbSource,
                         testing::Combine(testing::Values("jpg", "png"),
                                          testing::Values(OutputFormat::Jpeg, OutputFormat::Webp)),
                         [](const auto &param) {
                             return std::string(std::get<0>(param.param))
                                    + formatName(std::get<1>(param.param));
                         });

TEST_F(WebOutputTest, BitmapsKeepTheNumbersOfTheSourceWhateverItsProfile)
{
    // A bitmap must hold exactly the stored numbers, with no conversion and no loss, so equality
    // is required rather than nearness.
    const QString path = source("in.png", encodedByQt(tagged(QColorSpace::AdobeRgb), "png"));
    const pictures::PictureJob j = job(path, OutputFormat::Bmp, QSize(128, 32), QSize(256, 64));
    m_writer.write(j);
    const QImage out = decoded(j.previewPath);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(out.pixelColor(k * 64 + 32, 32), kStripes[k]) << "stripe " << k;
}

// ---- Profiles: large, unusable, CMYK -------------------------------------------------------

QByteArray withProfile(const QByteArray &jpeg, const QByteArray &profile,
                       const QByteArray &before = {})
{
    // The first two bytes are the JPEG start-of-image marker. The extra segments and then the ICC
    // segments go right after it, ahead of everything the encoder wrote.
    return jpeg.first(2) + before + samples::iccSegments(profile).join() + jpeg.sliced(2);
}

// Adobe RGB padded to `size` bytes, as profiles with large tables are.
QByteArray adobeRgbOf(qsizetype size)
{
    // Padding only grows the profile, so adobeRgbOf(0) returns it at its own size.
    QByteArray profile = QColorSpace(QColorSpace::AdobeRgb).iccProfile();
    profile.resize(std::max(size, profile.size()), '\0');
    // An ICC profile begins with its own length as a big-endian 32-bit number, so the length is
    // rewritten to count the padding.
    qToBigEndian(quint32(profile.size()), profile.data());
    return profile;
}

// A profile of megabytes behind 1 MB of other segments converts the colours as the same
// profile small and first; one that cannot be used leaves them as they are, with a note
// saying so once. Bitmaps keep their numbers whatever the profile and say nothing.
TEST_F(WebOutputTest, ProfilesAreUsedWholeOrNotedOnce)
{
    const QByteArray plain = encodedByQt(tagged(QColorSpace()), "jpg");
    const auto preview = [&](const QByteArray &file) {
        return readFile(written(source("in.jpg", file), OutputFormat::Webp).previewPath);
    };
    // The same stripes with and without a usable profile give two different previews. Each case
    // below must match one of them byte for byte.
    const QByteArray unconverted = preview(plain);
    const QByteArray converted = preview(withProfile(plain, adobeRgbOf(0)));
    ASSERT_FALSE(converted == unconverted);
    // Sixteen APP15 segments of 65533 filler bytes each put about 1 MB in front of the profile.
    const QByteArray others
        = QList<QByteArray>(16, samples::jpegSegment(0xEF, QByteArray(65533, 'x'))).join();
    // In the second case below, the second of this profile's segments is left out, so the profile
    // is incomplete.
    const QList<QByteArray> parts = samples::iccSegments(adobeRgbOf(150'000));
    const QString unreadable = "its colour profile cannot be read";
    // A 5 MB profile behind the filler must convert like the small one and give no note. A profile
    // with a segment missing, or one made of 3000 meaningless bytes, cannot be read. A CMYK
    // profile on these RGB pixels cannot be turned into sRGB.
    const std::pair<QByteArray, QString> cases[] = {
        {withProfile(plain, adobeRgbOf(5 << 20), others), {}}, // a printer's may be as large
        {plain.first(2) + parts[0] + parts[2] + plain.sliced(2), unreadable},
        {withProfile(plain, QByteArray(3000, 'U')), unreadable},
        {withProfile(plain, readFile(ALBRIVO_CMYK_PROFILE)),
         "its colour profile describes colours that cannot be turned into sRGB"},
    };
    for (const auto &[file, problem] : cases) {
        const QString path = source("in.jpg", file);
        pictures::PictureJob j = written(path, OutputFormat::Webp);
        // The first takeNote returns the note with the source path in native separators. The
        // second must come back empty, so each note is given once.
        EXPECT_EQ(m_writer.takeNote(j),
                  problem.isEmpty() ? QString()
                                    : QStringLiteral("The colours of the picture \"%1\" are left "
                                                     "as they are: %2.")
                                          .arg(QDir::toNativeSeparators(path), problem));
        EXPECT_EQ(m_writer.takeNote(j), QString());
        // A used profile must give exactly the converted preview, and an unusable one exactly the
        // unconverted preview.
        EXPECT_TRUE(readFile(j.previewPath) == (problem.isEmpty() ? converted : unconverted))
            << problem.toStdString();
        // Writing the same source as a bitmap gives no note, even when the profile is unusable.
        j = written(path, OutputFormat::Bmp);
        EXPECT_EQ(m_writer.takeNote(j), QString());
    }
}

struct InksCase
{
    const char *name;
    JpegKind kind;
    bool profile;
};

class InkJpeg : public WebOutputTest, public ::testing::WithParamInterface<InksCase>
{
};

// A CMYK or YCCK JPEG means nothing on a screen without its profile: the web formats get its
// colours as lcms2 turns them into sRGB through it. Without one the inks are mixed as Adobe's
// programs store them, inverted; so is a bitmap's, whatever the profile.
TEST_P(InkJpeg, ComesOutThroughItsProfileOrMixedAsAdobeStoresIt)
{
    const InksCase &c = GetParam();
    const QByteArray profile = readFile(ALBRIVO_CMYK_PROFILE);
    // An empty profile would make every reference colour meaningless, so the test stops here.
    ASSERT_FALSE(profile.isEmpty());
    const QByteArray inks = samples::jpeg(tagged(QColorSpace()), c.kind);
    const QString path = source("inks.jpg", c.profile ? withProfile(inks, profile) : inks);
    cmsHPROFILE press = cmsOpenProfileFromMem(profile.constData(), cmsUInt32Number(profile.size()));
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    // The reference turns CMYK through the same profile into lcms2's built-in sRGB, using relative
    // colorimetric intent with black point compensation.
    cmsHTRANSFORM reference = cmsCreateTransform(press, TYPE_CMYK_8, srgb, TYPE_RGB_8,
                                                 INTENT_RELATIVE_COLORIMETRIC,
                                                 cmsFLAGS_BLACKPOINTCOMPENSATION);
    cmsCloseProfile(press);
    cmsCloseProfile(srgb);
    for (OutputFormat format : {OutputFormat::Jpeg, OutputFormat::Webp, OutputFormat::Avif}) {
        const pictures::PictureJob j = written(path, format);
        EXPECT_EQ(m_writer.takeNote(j), QString());
        const QImage out = decoded(j.previewPath);
        for (int k = 0; k < 4; ++k) {
            // The sample stores its inks inverted, 255 - cyan being the red, and no black.
            const QColor stripe = kStripes[k];
            const uchar ink[4] = {uchar(255 - stripe.red()), uchar(255 - stripe.green()),
                                  uchar(255 - stripe.blue()), 0};
            uchar rgb[3];
            cmsDoTransform(reference, ink, rgb, 1);
            // Without a profile the wanted colour is the stripe itself, the inks inverted back.
            const QColor want = c.profile ? QColor(rgb[0], rgb[1], rgb[2]) : stripe;
            const QColor got = out.pixelColor(k * 64 + 32, 32);
            EXPECT_TRUE(samples::near(got, want, 5))
                << formatName(format) << " stripe " << k << ": " << got.name().toStdString()
                << ", want " << want.name().toStdString();
        }
        // The profile moves the red stripe far from the plain mix, so the test sees it used.
        EXPECT_EQ(samples::near(out.pixelColor(64 + 32, 32), kStripes[1], 10), !c.profile)
            << formatName(format);
    }
    cmsDeleteTransform(reference);
    // The bitmap is compared with the plain stripes even in the cases that carry a profile.
    const QImage bitmap = decoded(written(path, OutputFormat::Bmp).previewPath);
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(samples::near(bitmap.pixelColor(k * 64 + 32, 32), kStripes[k], 5)) << k;
}

INSTANTIATE_TEST_SUITE_P(Cases, InkJpeg,
                         testing::Values(InksCase{"CmykWithProfile", JpegKind::Cmyk, true},
                                         InksCase{"YcckWithProfile", JpegKind::Ycck, true},
                                         InksCase{"CmykWithoutProfile", JpegKind::Cmyk, false},
                                         InksCase{"YcckWithoutProfile", JpegKind::Ycck, false}),
                         [](const auto &param) { return std::string(param.param.name); });

// ---- Transparency ---------------------------------------------------------------------------

// A PNG whose left half is transparent and right half opaque blue.
QByteArray halfTransparentPng()
{
    // The picture is 30 × 20: columns 0 to 14 become transparent and columns 15 to 29 stay blue.
    QImage image(30, 20, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    QPainter painter(&image);
    // Source mode writes the transparent pixels as they are; the default blending would leave the
    // blue under them unchanged.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(0, 0, 15, 20, Qt::transparent);
    painter.end();
    return encodedByQt(image, "png");
}

class TransparencyOverTheBackground
    : public WebOutputTest,
      public ::testing::WithParamInterface<std::tuple<const char *, OutputFormat>>
{
};

// A logo on a dark gallery: the web formats lay transparent parts over the page's background,
// bitmaps over the white canvas they always had.
TEST_P(TransparencyOverTheBackground, ShowsThePageInWebFormatsAndWhiteInBitmaps)
{
    const auto &[name, format] = GetParam();
    const QByteArray bytes = QByteArray(name) == "png"
                                 ? halfTransparentPng()
                                 : samples::gif(samples::GifKind::Transparent, 30, 20);
    pictures::PictureJob j = job(source(QStringLiteral("in.") + name, bytes), format,
                                 QSize(30, 20), QSize(60, 40));
    // The background is 0xRRGGBB, so 0x202020 is (32, 32, 32), the colour the web formats must
    // show in transparent parts.
    j.background = 0x202020;
    m_writer.write(j);
    // Bitmaps ignore the background and lay transparent parts over white.
    const QColor matte = format == OutputFormat::Bmp ? QColor(Qt::white) : QColor(0x20, 0x20, 0x20);
    for (const QString &path : {j.thumbnailPath, j.previewPath}) {
        const QImage out = decoded(path);
        // At half height, x = 2 and x = width − 3 lie well inside the transparent and blue halves
        // of both the 30 × 20 and the 60 × 40 output.
        EXPECT_TRUE(samples::near(out.pixelColor(2, out.height() / 2), matte, 6))
            << out.pixelColor(2, out.height() / 2).name().toStdString();
        EXPECT_TRUE(samples::near(out.pixelColor(out.width() - 3, out.height() / 2), Qt::blue));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TransparencyOverTheBackground,
                         testing::Combine(testing::Values("png", "gif"),
                                          testing::Values(OutputFormat::Bmp, OutputFormat::Jpeg,
                                                          OutputFormat::Webp, OutputFormat::Avif)),
                         [](const auto &param) {
                             return std::string(std::get<0>(param.param))
                                    + formatName(std::get<1>(param.param));
                         });

// ---- Metadata -------------------------------------------------------------------------------

// An APP1 Exif segment whose only entry points to a GPS block with a latitude reference.
QByteArray withGpsExif(const QByteArray &jpeg)
{
    const QByteArray tiff = QByteArray("MM\0*\0\0\0\x08", 8)
                            + QByteArray("\0\x01" "\x88\x25\0\x04\0\0\0\x01\0\0\0\x1A" "\0\0\0\0", 18)
                            + QByteArray("\0\x01" "\0\x01\0\x02\0\0\0\x02N\0\0\0" "\0\0\0\0", 18);
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    // The JPEG length field counts its own two bytes plus the payload, and is written high byte
    // first.
    const int length = int(payload.size()) + 2;
    const QByteArray segment = QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF)
                               + payload;
    // The segment goes right after the two-byte start-of-image marker.
    return jpeg.first(2) + segment + jpeg.sliced(2);
}

// The segment markers of a JPEG up to its first scan.
QList<int> jpegMarkers(const QByteArray &bytes)
{
    QList<int> markers;
    // Parsing begins after the two-byte start-of-image marker.
    qsizetype at = 2;
    // Parsing stops when fewer than four bytes remain or when the next byte is not the 0xFF that
    // opens a marker.
    while (at + 4 <= bytes.size() && uchar(bytes[at]) == 0xFF) {
        const int marker = uchar(bytes[at + 1]);
        markers << marker;
        // Entropy-coded data, not segments, follows start of scan (0xDA).
        if (marker == 0xDA)
            break;
        // The next marker lies 2 marker bytes plus the big-endian length past this one: an APP0 of
        // length 16 at byte 2 leads to byte 20.
        at += 2 + ((uchar(bytes[at + 2]) << 8) | uchar(bytes[at + 3]));
    }
    return markers;
}

class NoMetadata : public WebOutputTest, public ::testing::WithParamInterface<OutputFormat>
{
};

TEST_P(NoMetadata, OutputsCarryNoExifGpsOrProfile)
{
    // The input is built to carry both Exif and an ICC profile, and the two ASSERTs confirm this
    // before the outputs are checked.
    QByteArray in = withGpsExif(encodedByQt(tagged(QColorSpace::AdobeRgb), "jpg"));
    ASSERT_TRUE(in.contains("Exif"));
    ASSERT_TRUE(in.contains("ICC_PROFILE"));
    const QString path = source("in.jpg", in);
    // The preview keeps its own size, with proportions kept.
    const pictures::PictureJob j = job(path, GetParam(), QSize(100, 75), QSize(), true);
    m_writer.write(j);
    for (const QString &out : {j.thumbnailPath, j.previewPath}) {
        const QByteArray bytes = readFile(out);
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_FALSE(bytes.contains("Exif")) << out.toStdString();
        EXPECT_FALSE(bytes.contains("ICC_PROFILE")) << out.toStdString();
        if (GetParam() == OutputFormat::Jpeg) {
            // Start of frame and tables may vary; JFIF (APP0) is the only application segment.
            for (int marker : jpegMarkers(bytes))
                EXPECT_FALSE(marker >= 0xE1 && marker <= 0xEF) << "APP" << marker - 0xE0;
        } else {
            // The simple container: RIFF, WEBP, one VP8 chunk.
            EXPECT_EQ(bytes.mid(12, 4), QByteArray("VP8 "));
            const quint32 chunk = qFromLittleEndian<quint32>(bytes.constData() + 16);
            // The file is 12 bytes of header, 8 of chunk header, the chunk itself, and one pad
            // byte when the chunk size is odd: a chunk of 1001 bytes gives 1022.
            EXPECT_EQ(20 + chunk + (chunk & 1), quint32(bytes.size()));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, NoMetadata,
                         testing::Values(OutputFormat::Jpeg, OutputFormat::Webp),
                         [](const auto &param) { return formatName(param.param); });

// ---- Shape and wholeness --------------------------------------------------------------------

TEST_F(WebOutputTest, AnOutputCutShortIsNotWhole)
{
    const QString path = source("in.jpg", samples::jpeg(samples::halves(64, 48), JpegKind::Baseline));
    for (OutputFormat format : {OutputFormat::Jpeg, OutputFormat::Webp, OutputFormat::Avif}) {
        const pictures::PictureJob j = job(path, format, QSize(32, 24), QSize(64, 48));
        m_writer.write(j);
        ASSERT_TRUE(pictures::isWholeOutput(j.previewPath, format)) << formatName(format);
        // The check depends on the format: a whole JPEG, WebP or AVIF file is not a whole bitmap.
        EXPECT_FALSE(pictures::isWholeOutput(j.previewPath, OutputFormat::Bmp));
        const QByteArray bytes = readFile(j.previewPath);
        // Dropping the last three bytes must be enough to fail the check.
        samples::writeFile(j.previewPath, bytes.first(bytes.size() - 3));
        EXPECT_FALSE(pictures::isWholeOutput(j.previewPath, format)) << formatName(format);
    }
}

// ---- AVIF -----------------------------------------------------------------------------------

double psnr(const QImage &a, const QImage &b)
{
    double error = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d[] = {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)};
            error += d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
        }
    }
    // This is the peak signal-to-noise ratio over red, green and blue, and it needs two images of
    // equal size. With 100 × 75 pixels each off by 1 in every channel, the error is 22500 and the
    // result is 10·log10(65025) ≈ 48.1 dB. The error is held at 1 or more, so identical images
    // give a finite number.
    return 10 * std::log10(255.0 * 255.0 * 3 * a.width() * a.height() / std::max(error, 1.0));
}

// What libheif reads back from the written files: the sizes asked for, sRGB stated and no
// metadata, and pixels close to the bitmaps of the same photo, closer at a higher quality.
TEST_F(WebOutputTest, AvifReadsBackAtItsSizeCloseToTheBitmap)
{
    QImage photo(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x * 255 / 300, y * 255 / 200, (x + y) * 255 / 500));
    }
    const QString path = source("in.jpg", withGpsExif(samples::jpeg(photo, JpegKind::Baseline)));
    // The bitmap written from the same source and boxes serves as the reference for every AVIF.
    pictures::PictureJob bitmap = job(path, OutputFormat::Bmp, QSize(100, 75), QSize(240, 160));
    m_writer.write(bitmap);
    // previous starts at 0, so the first quality always passes the rising check.
    double previous = 0;
    // The quality and the PSNR floor its pictures of this smooth photo must reach.
    for (const auto &[quality, floor] : {std::pair{30, 32.0}, {85, 40.0}, {100, 45.0}}) {
        pictures::PictureJob j = job(path, OutputFormat::Avif, QSize(100, 75), QSize(240, 160));
        j.quality = quality;
        m_writer.write(j);
        for (const auto &[written, reference] : {std::pair{j.thumbnailPath, bitmap.thumbnailPath},
                                                 {j.previewPath, bitmap.previewPath}}) {
            EXPECT_TRUE(pictures::isWholeOutput(written, OutputFormat::Avif));
            const Avif avif = readAvif(written);
            const QImage expected = decoded(reference);
            ASSERT_EQ(avif.image.size(), expected.size()) << written.toStdString();
            // The source's GPS Exif must not reach the AVIF, and neither may any raw ICC profile.
            EXPECT_EQ(avif.metadataBlocks, 0);
            EXPECT_TRUE(avif.srgb);
            EXPECT_GT(psnr(avif.image, expected), floor)
                << written.toStdString() << " " << psnr(avif.image, expected);
        }
        const double now = psnr(readAvif(j.previewPath).image, decoded(bitmap.previewPath));
        // Each higher quality must give a strictly higher PSNR for the preview than the quality
        // before it.
        EXPECT_GT(now, previous) << quality;
        previous = now;
    }
}

} // namespace
