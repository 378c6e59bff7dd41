// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/colourprofile.h"
#include "pictures/mediatool.h"
#include "pictures/metafiledecoder.h"
#include "pictures/picturedeadline.h"
#include "pictures/picturedecoders.h"
#include "pictures/pictureformat.h"
#include "pictures/picturelimits.h"
#include "picturesamples.h"
#include "platform/picturefile.h"

#include <QBuffer>
#include <QColorSpace>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <lcms2.h>
#include <libheif/heif.h>
#include <zlib.h>

#include <functional>

namespace {

// Only the first kSniffBytes are shown to decoderFor, as callers show it. Some cases are bare
// headers: a PNG signature with the start of IHDR, or an 8-byte big-endian TIFF header. "plain
// wmf" is the placeable one without its 22-byte header. A RIFF container of another form, text
// starting "BM", a short "BM" and an EMF with a broken signature must all be refused.
TEST(PictureDecoders, AreChosenByTheContent)
{
    const QImage picture = samples::halves(16, 8);
    const struct
    {
        const char *what;
        QByteArray bytes;
        const char *decoder; // nullptr: none
    } cases[] = {
        {"jpeg", samples::jpeg(picture, samples::JpegKind::Baseline), "JPEG"},
        {"bmp", samples::bmp(samples::BmpKind::Bits8, 16, 8), "BMP"},
        {"gif", samples::gif(samples::GifKind::Plain, 16, 8), "GIF"},
        {"png", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "PNG"},
        {"placeable wmf", samples::wmf(16, 8), "WMF"},
        {"plain wmf", samples::wmf(16, 8).mid(22), "WMF"},
        {"emf", samples::emf(16, 8), "EMF"},
        {"webp", samples::webp(picture, samples::WebpKind::Lossless), "WebP"},
        {"riff but wave", QByteArray("RIFF\0\0\0\0WAVEfmt ", 16), nullptr},
        {"heic", samples::heif(picture, samples::HeifOptions{}), "HEIF"},
        {"avif, which names mif1 too", samples::heif(picture, [] { samples::HeifOptions o; o.avif = true; return o; }()), "AVIF"},
        {"mp4 video", QByteArray("\0\0\0\x18" "ftypisom\0\0\0\0isommp42", 24), "video clip"},
        {"little-endian tiff", samples::tiff(picture, samples::TiffKind::Rgb8), "TIFF"},
        {"big-endian tiff", QByteArray("MM\0*\0\0\0\x08", 8), "TIFF"},
        {"text", QByteArray("BMW is a car maker, not a bitmap"), nullptr},
        {"short BM", QByteArray("BM\0\0", 4), nullptr},
        {"empty", QByteArray(), nullptr},
        {"emf without signature", samples::emf(16, 8).replace(" EMF", "XEMF"), nullptr},
    };
    for (const auto &c : cases) {
        // left() copes with inputs shorter than the sniff size, including the empty one.
        const pictures::PictureDecoder *found
            = pictures::decoderFor(c.bytes.left(pictures::kSniffBytes));
        EXPECT_STREQ(found ? found->name : nullptr, c.decoder) << c.what;
    }
}

#ifdef ALBRIVO_HAVE_JXL
// The format list in the refusal depends on whether JPEG XL support is built in. The test joins it
// to the sentence by adjacent string literals.
#define EVERY_FORMAT "(JPEG, BMP, GIF, PNG, WMF, EMF, WebP, AVIF, HEIF, TIFF, JPEG XL or video clip)"
#else
#define EVERY_FORMAT "(JPEG, BMP, GIF, PNG, WMF, EMF, WebP, AVIF, HEIF, TIFF or video clip)"
#endif

TEST(PictureDecoders, RefuseOtherFilesNamingEveryFormatTheyRead)
{
    EXPECT_EQ(pictures::notAPictureReason(),
              "the file is not a picture in a format that can be read "
              EVERY_FORMAT);
}

// ---- What the file says beside the pixels -------------------------------------------------

QByteArray be32(quint32 value)
{
    // Four bytes, most significant first: 5 becomes 00 00 00 05.
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

using samples::iccSegments;
using samples::jpegSegment;

// A Photoshop image resource: signature, id, Pascal name and data, each padded to even.
QByteArray photoshopResource(char id, const QByteArray &name, const QByteArray &data)
{
    // Each part is padded to an even length, but the size field keeps the unpadded length.
    const auto even = [](QByteArray b) {
        if (b.size() % 2)
            b += '\0';
        return b;
    };
    // The parentheses matter: "8BIM\x04" + id alone would be pointer arithmetic on the literal.
    // With the \x04 before it, id supplies the low byte of the resource number, e.g. 0x04 gives
    // 0x0404, the resource used below for IPTC. The name "XY" with its length byte is 3 bytes,
    // padded to 4; data "abc" is also padded to 4 while the size field says 3.
    return "8BIM\x04" + (id + even(char(name.size()) + name) + be32(quint32(data.size())))
           + even(data);
}

QByteArray pngChunk(const char *type, const QByteArray &data)
{
    // The PNG CRC covers the type and the data but not the length.
    const QByteArray typed = QByteArray(type, 4) + data;
    return be32(quint32(data.size())) + typed
           + be32(quint32(crc32(0, reinterpret_cast<const Bytef *>(typed.constData()),
                                uInt(typed.size()))));
}

QByteArray encodedByQt(QImage image, const char *format, const QColorSpace &space)
{
    // Setting the colour space makes the saved file embed that profile, which the cases expect
    // back. A null space leaves none.
    image.setColorSpace(space);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

pictures::DecodedPicture decodedFromFile(
    const QByteArray &bytes, pictures::WantedColours colours = pictures::WantedColours::FileNumbers,
    quint32 matte = 0xFFFFFF)
{
    // The file name "p" has no extension, so only the content can choose the decoder.
    QTemporaryDir dir;
    const platform::PictureFile file(samples::writeFile(dir.filePath(QStringLiteral("p")), bytes));
    const pictures::MetafileConverter metafile;
    const pictures::MediaTool media;
    // An empty size, default limits, a one-minute deadline and a progress callback that does
    // nothing. The checks later expect the full picture size back.
    return pictures::decoderFor(file.head(pictures::kSniffBytes))
        ->decode({file, QSize(), pictures::PictureLimits{},
                  pictures::PictureDeadline(std::chrono::minutes(1)), [](qint64) {}, nullptr,
                  metafile, media, colours, matte});
}

struct MetadataCase
{
    const char *name;
    QByteArray file;
    QByteArray iccProfile;
    QByteArray exif;
    QByteArray xmp;
    QByteArray iptc;
    // 1 is the upright default, and damagedProfile is false unless a case says otherwise.
    int orientation = 1;
    bool damagedProfile = false;
};

void PrintTo(const MetadataCase &c, std::ostream *out)
{
    *out << c.name;
}

std::vector<MetadataCase> metadataCases()
{
    const QImage halves = samples::halves(32, 16);
    const QByteArray jpeg = samples::jpeg(halves, samples::JpegKind::Baseline);
    const QColorSpace p3(QColorSpace::DisplayP3);
    const auto afterSoi = [&](const QByteArray &segments) -> QByteArray {
        // Segments go right after the 2-byte SOI marker, ahead of everything Qt wrote.
        return jpeg.first(2) + segments + jpeg.sliced(2);
    };
    // Chunks right after IHDR (the signature is 8 bytes, IHDR 25).
    const auto afterIhdr = [](const QByteArray &png, const QByteArray &chunks) -> QByteArray {
        // IHDR's 25 bytes are a length of 4, a type of 4, 13 bytes of data and a CRC of 4.
        return png.first(33) + chunks + png.sliced(33);
    };

    // Larger than one segment can hold, so it takes three, stored last first with another
    // segment between them: the order of the sequence numbers counts, not the file's.
    QByteArray large(150'000, '\0');
    for (qsizetype i = 0; i < large.size(); ++i)
        large[i] = char(i * 7 % 251);
    // 150,000 bytes at 65,000 per segment gives three parts: 65,000, 65,000 and 20,000.
    const QList<QByteArray> parts = iccSegments(large, 65'000);
    const QByteArray scattered = parts[2] + parts[1] + jpegSegment(0xE3, "other") + parts[0];

    // Exif with orientation 6, an XMP packet and a Photoshop block whose IPTC records follow
    // a resource with an odd name and odd data, both padded to even lengths.
    const QByteArray tiff("MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0", 26);
    const QByteArray xmp = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF/></x:xmpmeta>";
    const QByteArray iptc("\x1C\x02\x00\x00\x02\x00\x04\x1C\x02\x78\x00\x05Hello", 17);
    // Photoshop's 14-byte header with its NUL, then the resources.
    const QByteArray photoshop = QByteArray("Photoshop 3.0\0", 14)
                                 + photoshopResource(0x25, "XY", "abc")
                                 + photoshopResource(0x04, {}, iptc);
    const QByteArray described
        = afterSoi(jpegSegment(0xE1, QByteArray("Exif\0\0", 6) + tiff)
                   + jpegSegment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0", 29) + xmp)
                   + jpegSegment(0xED, photoshop));

    QImage withText = halves;
    // The saved PNG carries this text key, which the decoder must hand on as XMP.
    withText.setText(QStringLiteral("XML:com.adobe.xmp"), QString::fromUtf8(xmp));
    // B18F is 45455, i.e. 1/2.2 in hundred-thousandths.
    const QByteArray gamma("\0\0\xB1\x8F", 4); // 1/2.2, which Qt's reader turns into a colour space

    // Losing a segment, or an iCCP whose data after "icc", NUL and method 0 is not zlib, must give
    // no profile but mark it damaged. The gamma case must give no profile although Qt makes a
    // colour space from it.
    return {
        {"jpeg_profile", encodedByQt(halves, "jpg", p3), p3.iccProfile(), {}, {}, {}},
        {"png_profile", encodedByQt(halves, "png", p3), p3.iccProfile(), {}, {}, {}},
        {"jpeg_profile_in_three_scattered_segments", afterSoi(scattered), large, {}, {}, {}},
        {"jpeg_profile_missing_a_segment", afterSoi(parts[0] + parts[2]), {}, {}, {}, {}, 1, true},
        {"png_profile_that_does_not_inflate",
         afterIhdr(samples::png(32, 16), pngChunk("iCCP", QByteArray("icc\0\0junk", 9))), {}, {},
         {}, {}, 1, true},
        {"jpeg_exif_xmp_and_iptc", described, {}, tiff, xmp, iptc, 6},
        {"png_gamma_is_no_profile", afterIhdr(samples::png(32, 16), pngChunk("gAMA", gamma)), {},
         {}, {}, {}},
        {"png_exif_and_xmp", afterIhdr(encodedByQt(withText, "png", QColorSpace()),
                                       pngChunk("eXIf", tiff)),
         {}, tiff, xmp, {}},
        {"bmp_says_nothing", samples::bmp(samples::BmpKind::Bits24, 8, 8), {}, {}, {}, {}},
    };
}

class DecodedMetadata : public ::testing::TestWithParam<MetadataCase>
{
};

TEST_P(DecodedMetadata, ComesFromTheSameReadAsThePixels)
{
    const MetadataCase &c = GetParam();
    ASSERT_FALSE(c.file.isEmpty());
    const pictures::DecodedPicture picture = decodedFromFile(c.file);
    EXPECT_FALSE(picture.pixels.isNull());
    // The profile is compared with EXPECT_TRUE so that a failure prints only the size, not up to
    // 150,000 bytes.
    EXPECT_TRUE(picture.iccProfile == c.iccProfile) << picture.iccProfile.size() << " bytes";
    // Hex keeps a mismatch in binary data readable.
    EXPECT_EQ(picture.exif.toHex().toStdString(), c.exif.toHex().toStdString());
    EXPECT_EQ(picture.xmp.toStdString(), c.xmp.toStdString());
    EXPECT_EQ(picture.iptc.toHex().toStdString(), c.iptc.toHex().toStdString());
    EXPECT_EQ(picture.orientation, c.orientation);
    EXPECT_EQ(picture.iccProfileDamaged, c.damagedProfile);
}

INSTANTIATE_TEST_SUITE_P(Files, DecodedMetadata, testing::ValuesIn(metadataCases()),
                         [](const testing::TestParamInfo<MetadataCase> &param) {
                             return std::string(param.param.name);
                         });

// ---- The formats read through libwebp, libheif, libtiff and libjxl -------------------------

// From samples their own encoders write: size, orientation, colours against lcms2, alpha over
// a dark matte, first frames and pages.
using pictures::WantedColours;
using samples::HeifOptions;
using samples::TiffKind;
using samples::WebpKind;

// The same grey as kMatte, written as the 0xRRGGBB number the decoder takes.
constexpr quint32 kDarkMatte = 0x202020;

QColor pixel(const pictures::BgrImage &image, int x, int y)
{
    // BgrImage rows hold 3 bytes per pixel in blue, green, red order, hence p[2] for red.
    const uchar *p = image.row(y) + 3 * x;
    return QColor(p[2], p[1], p[0]);
}

// One colour through lcms2 from `profile` (RGB or CMYK numbers, as bytes) to sRGB.
QColor lcmsReference(const QByteArray &profile, const QByteArray &numbers, bool cmyk)
{
    cmsHPROFILE from = cmsOpenProfileFromMem(profile.constData(), cmsUInt32Number(profile.size()));
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    // Black point compensation is used only for CMYK, matching what the decoder is expected to do
    // with CMYK profiles.
    cmsHTRANSFORM t = cmsCreateTransform(from, cmyk ? TYPE_CMYK_8 : TYPE_RGB_8, srgb, TYPE_RGB_8,
                                         INTENT_RELATIVE_COLORIMETRIC,
                                         cmyk ? cmsFLAGS_BLACKPOINTCOMPENSATION : 0);
    uchar out[3] = {};
    cmsDoTransform(t, numbers.constData(), out, 1);
    cmsDeleteTransform(t);
    cmsCloseProfile(srgb);
    cmsCloseProfile(from);
    return QColor(out[0], out[1], out[2]);
}

struct Spot
{
    double x; // as fractions of the upright picture's width and height
    double y;
    QColor colour;
};

struct FormatCase
{
    const char *name;
    const char *format;
    std::function<QByteArray()> make;
    QSize size;
    std::vector<Spot> spots;
    // 40 allows for lossy coding; lossless cases pass 0.
    int tolerance = 40;
    WantedColours colours = WantedColours::FileNumbers;
    // The profile the decoder must hand on ("built": one it made); none when null.
    std::function<QByteArray()> profile = nullptr;
};

void PrintTo(const FormatCase &c, std::ostream *out)
{
    *out << c.name;
}

QImage leftHalfClear(int width, int height)
{
    // The left half is made fully transparent. Its red must then vanish into the matte, so a
    // decoder that ignores alpha shows red.
    QImage image = samples::halves(width, height).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width / 2; ++x)
            image.setPixelColor(x, y, QColor(255, 0, 0, 0));
    return image;
}

HeifOptions heifOptions(bool avif, int orientation, const QByteArray &icc = {}, int bits = 8,
                        int quality = 90)
{
    HeifOptions o;
    o.avif = avif;
    o.orientation = orientation;
    o.iccProfile = icc;
    o.bits = bits;
    o.quality = quality;
    return o;
}

QImage solid(QColor colour)
{
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

const QColor kRed(Qt::red);
const QColor kBlue(Qt::blue);
const QColor kMatte(0x20, 0x20, 0x20);
// Halves: red at the left, blue at the right.
const std::vector<Spot> kHalves{{0.2, 0.5, kRed}, {0.8, 0.5, kBlue}};
// Halves turned by orientation 6 (a quarter turn clockwise): red on top.
const std::vector<Spot> kTurned{{0.5, 0.2, kRed}, {0.5, 0.8, kBlue}};
// The clear left half must come out as the matte colour.
const std::vector<Spot> kOverMatte{{0.2, 0.5, kMatte}, {0.8, 0.5, kBlue}};

// The same numbers as the bytes 28 C8 3C passed to lcmsReference.
const QColor kP3Green(40, 200, 60);
const QByteArray kP3Profile = QColorSpace(QColorSpace::DisplayP3).iccProfile();

std::vector<FormatCase> formatCases()
{
    const QImage halves = samples::halves(64, 32);
    const QImage clear = leftHalfClear(64, 32);
    // Returns a maker per kind, so each case builds its bytes only when run.
    const auto tiff = [=](TiffKind kind) { return [=] { return samples::tiff(halves, kind); }; };
    const QSize size(64, 32);
    const QByteArray cmykProfile = samples::readFile(ALBRIVO_CMYK_PROFILE);
    // Red takes magenta and yellow, blue takes cyan and magenta, with no black in either.
    const QByteArray redInks("\x00\xFF\xFF\x00", 4);
    const QByteArray blueInks("\xFF\xFF\x00\x00", 4);
    // HEIF turned by irot comes out transposed, 32×64, and reports orientation 1. Grey 8 gives 76
    // and 29, the luma weights 0.299 and 0.114 of 255. The tiled spots sit near the bottom edge,
    // where tiles are partial. The first CMYK case uses no profile and must give plain red and
    // blue.
    return {
        {"webp_lossy", "WebP", [=] { return samples::webp(halves, WebpKind::Lossy); }, size, kHalves},
        {"webp_lossless_alpha_over_dark_matte", "WebP",
         [=] { return samples::webp(clear, WebpKind::Lossless); }, size, kOverMatte, 0},
        {"webp_animated_gives_its_first_frame", "WebP",
         [=] { return samples::webp(halves, WebpKind::Animated); }, size, kHalves, 0},
        {"heic_turned_once_by_irot", "HEIF", [=] { return samples::heif(halves, heifOptions(false, 6)); },
         size.transposed(), kTurned},
        {"heic_alpha_over_dark_matte", "HEIF", [=] { return samples::heif(clear, HeifOptions{}); }, size,
         kOverMatte, 12},
        {"heic_10_bit_rounded_to_8", "HEIF",
         [=] { return samples::heif(halves, heifOptions(false, 1, {}, 10, 95)); }, size, kHalves, 12},
        {"avif_display_p3_keeps_its_profile", "AVIF",
         [=] { return samples::heif(solid(kP3Green), heifOptions(true, 1, kP3Profile, 8, 100)); },
         QSize(32, 32), {{0.5, 0.5, lcmsReference(kP3Profile, "\x28\xC8\x3C", false)}}, 4,
         WantedColours::Srgb, [] { return kP3Profile; }},
        // The same colour as code points: handed on as an equivalent ICC profile.
        {"avif_display_p3_code_points_as_a_profile", "AVIF",
         [=] {
             HeifOptions o = heifOptions(true, 1, {}, 8, 100);
             // These primaries describe Display P3 as code points instead of an ICC profile.
             o.nclxPrimaries = heif_color_primaries_SMPTE_EG_432_1;
             return samples::heif(solid(kP3Green), o);
         },
         QSize(32, 32), {{0.5, 0.5, lcmsReference(kP3Profile, "\x28\xC8\x3C", false)}}, 4,
         WantedColours::Srgb, [] { return QByteArray("built"); }},
        {"tiff_rgb8", "TIFF", tiff(TiffKind::Rgb8), size, kHalves, 0},
        {"tiff_rgb16", "TIFF", tiff(TiffKind::Rgb16), size, kHalves, 0},
        {"tiff_grey8", "TIFF", tiff(TiffKind::Grey8), size,
         {{0.2, 0.5, QColor(76, 76, 76)}, {0.8, 0.5, QColor(29, 29, 29)}}, 0},
        {"tiff_palette", "TIFF", tiff(TiffKind::Palette), size, kHalves, 0},
        {"tiff_tiled_with_partial_tiles", "TIFF",
         [] { return samples::tiff(samples::halves(40, 24), TiffKind::Tiled); }, QSize(40, 24),
         {{0.1, 0.9, kRed}, {0.9, 0.9, kBlue}}, 0},
        {"tiff_gives_its_first_page", "TIFF", tiff(TiffKind::TwoPages), size, kHalves, 0},
        {"tiff_alpha_over_dark_matte", "TIFF", [=] { return samples::tiff(clear, TiffKind::RgbAlpha); },
         size, kOverMatte, 0},
        {"tiff_turned_by_its_orientation", "TIFF", tiff(TiffKind::Rotated), size.transposed(),
         kTurned, 0},
        {"tiff_cmyk_plain_inks_for_bitmaps", "TIFF", tiff(TiffKind::Cmyk), size, kHalves, 0},
        {"tiff_cmyk_through_its_profile", "TIFF",
         [=] { return samples::tiff(halves, TiffKind::Cmyk, cmykProfile); }, size,
         {{0.2, 0.5, lcmsReference(cmykProfile, redInks, true)},
          {0.8, 0.5, lcmsReference(cmykProfile, blueInks, true)}},
         2, WantedColours::Srgb},
#ifdef ALBRIVO_HAVE_JXL
        {"jxl_lossless_alpha_over_dark_matte", "JPEG XL", [=] { return samples::jxl(clear); }, size,
         kOverMatte, 0},
#endif
    };
}

class NewFormats : public ::testing::TestWithParam<FormatCase>
{};

TEST_P(NewFormats, DecodeToTheExpectedPixels)
{
    const FormatCase &c = GetParam();
    const QByteArray bytes = c.make();
    ASSERT_FALSE(bytes.isEmpty());
    // Checks the sniffing on the raw bytes before decodedFromFile relies on it without a null
    // check.
    const pictures::PictureDecoder *decoder = pictures::decoderFor(bytes.left(pictures::kSniffBytes));
    ASSERT_NE(decoder, nullptr);
    EXPECT_STREQ(decoder->name, c.format);
    pictures::DecodedPicture picture = decodedFromFile(bytes, c.colours, kDarkMatte);
    ASSERT_EQ(QSize(picture.pixels.width(), picture.pixels.height()), c.size);
    // libheif turns the picture itself; nobody may turn it again.
    EXPECT_EQ(picture.orientation, QByteArray(c.name).contains("tiff_turned") ? 6 : 1);
    const QByteArray profile = c.profile ? c.profile() : QByteArray();
    // Any non-empty profile is accepted for "built"; otherwise the bytes must match exactly, and
    // null means none.
    if (profile == "built")
        EXPECT_FALSE(picture.iccProfile.isEmpty());
    else
        EXPECT_TRUE(picture.iccProfile == profile);
    pictures::BgrImage pixels = std::move(picture.pixels);
    // When sRGB is wanted, the decoder hands on file numbers plus the profile, and the test
    // converts them itself to compare with lcms2.
    if (c.colours == WantedColours::Srgb && !picture.iccProfile.isEmpty())
        pictures::SrgbConversion({picture.iccProfile, false}).apply(pixels);
    for (const Spot &spot : c.spots) {
        // Spots are fractions of the upright size: 0.2 × 64 = 12.8, giving column 12.
        const QColor actual = pixel(pixels, int(spot.x * c.size.width()),
                                    int(spot.y * c.size.height()));
        EXPECT_TRUE(samples::near(actual, spot.colour, c.tolerance))
            << "at " << spot.x << "," << spot.y << ": " << qPrintable(actual.name()) << " for "
            << qPrintable(spot.colour.name());
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, NewFormats, testing::ValuesIn(formatCases()),
                         [](const testing::TestParamInfo<FormatCase> &param) {
                             return std::string(param.param.name);
                         });

// HEVC is decoded on several threads, a band of rows each: a picture of many rows must come
// out exactly as libheif's own decoder (in heif-convert) draws it.
TEST(HeifDecoder, DrawsManyRowsAsLibheifsOwnDecoderDoes)
{
    // Without heif-convert there is nothing to compare against, so the test is skipped rather than
    // failed.
    const QString convert = QStandardPaths::findExecutable(QStringLiteral("heif-convert"));
    if (convert.isEmpty())
        GTEST_SKIP() << "needs heif-convert (libheif-examples)";
    // 448 rows, enough for several bands. Red runs 0–255 across, green 0–255 down, and blue mixes
    // x and y so that a shifted or swapped band shows.
    QImage picture(512, 448, QImage::Format_RGB888);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, QColor(x / 2, y * 255 / 447, (x ^ y) & 255));
    }
    const QByteArray bytes = samples::heif(picture, samples::HeifOptions{});
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString heic = dir.filePath(QStringLiteral("rows.heic"));
    const QString png = dir.filePath(QStringLiteral("rows.png"));
    QFile file(heic);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    // heif-convert must exit with 0, or there is no reference PNG.
    ASSERT_EQ(QProcess::execute(convert, {heic, png}), 0);
    const QImage expected = QImage(png).convertToFormat(QImage::Format_RGB888);
    const pictures::BgrImage decoded = decodedFromFile(bytes).pixels;
    ASSERT_EQ(QSize(decoded.width(), decoded.height()), expected.size());
    // Every pixel must match exactly; any difference is counted.
    int differing = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x)
            differing += pixel(decoded, x, y) != expected.pixelColor(x, y);
    }
    EXPECT_EQ(differing, 0);
}

} // namespace
