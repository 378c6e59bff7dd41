// SPDX-License-Identifier: GPL-3.0-or-later
// The formats read through libwebp, libheif and libtiff, from samples their own encoders
// write: size, orientation, colours against lcms2, alpha over a dark matte, first frames
// and pages.
#include "pictures/colourprofile.h"
#include "pictures/metafiledecoder.h"
#include "pictures/picturedeadline.h"
#include "pictures/picturedecoders.h"
#include "pictures/pictureformat.h"
#include "pictures/picturelimits.h"
#include "picturesamples.h"
#include "platform/picturefile.h"

#include <QColorSpace>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <lcms2.h>
#include <libheif/heif.h>

#include <functional>

namespace {

using pictures::WantedColours;
using samples::HeifOptions;
using samples::TiffKind;
using samples::WebpKind;

// Decodes each sample through the decoder that decoderFor picks from the file's first bytes and
// compares the result with what the sample was made from. formatCases lists one FormatCase per
// sample: the decoder name it must be routed to, a maker lambda, the expected upright size,
// coloured spots to probe, a tolerance, the colours to ask for and the ICC profile expected back.
// The parameterized test decodes over kDarkMatte, checks format, size, orientation and profile,
// converts to sRGB when asked and a profile came back, then checks every spot. kMatte is the same
// grey as kDarkMatte, so transparent pixels must come out as it.
constexpr quint32 kDarkMatte = 0x202020;

QByteArray fileBytes(const char *path)
{
    QFile f(QString::fromLatin1(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

pictures::DecodedPicture decode(const QByteArray &bytes, WantedColours colours, quint32 matte,
                                const char **format)
{
    // The file is written into a directory removed when decode returns; everything the test checks
    // comes from the returned DecodedPicture.
    QTemporaryDir dir;
    const platform::PictureFile file(samples::writeFile(dir.filePath(QStringLiteral("p")), bytes));
    const pictures::MetafileConverter metafile;
    // decoderFor sees only the first kSniffBytes of the file; no match is reported as format
    // "none" with an empty picture, which then fails the size check.
    const pictures::PictureDecoder *decoder = pictures::decoderFor(file.head(pictures::kSniffBytes));
    *format = decoder ? decoder->name : "none";
    if (!decoder)
        return {};
    return decoder->decode({file, QSize(), pictures::PictureLimits{},
                            pictures::PictureDeadline(std::chrono::minutes(1)), [](qint64) {},
                            nullptr, metafile, colours, matte});
}

QColor pixel(const pictures::BgrImage &image, int x, int y)
{
    const uchar *p = image.row(y) + 3 * x;
    // BgrImage rows hold three bytes per pixel in blue, green, red order, so the bytes are read
    // back to front.
    return QColor(p[2], p[1], p[0]);
}

// One colour through lcms2 from `profile` (RGB or CMYK numbers, as bytes) to sRGB.
QColor lcmsReference(const QByteArray &profile, const QByteArray &numbers, bool cmyk)
{
    cmsHPROFILE from = cmsOpenProfileFromMem(profile.constData(), cmsUInt32Number(profile.size()));
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    // Relative colorimetric intent, with black point compensation only for CMYK, gives the
    // reference that the decoder's own conversion is measured against.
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
    // Handed to samples::near as the allowed difference; lossless cases use 0.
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
    // The left half becomes fully transparent but keeps red in its colour channels, so a decoder
    // that ignored alpha would show red where the matte is expected.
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
const std::vector<Spot> kOverMatte{{0.2, 0.5, kMatte}, {0.8, 0.5, kBlue}};

// Its 40, 200, 60 are the bytes 0x28, 0xC8, 0x3C handed to lcmsReference below.
const QColor kP3Green(40, 200, 60);
const QByteArray kP3Profile = QColorSpace(QColorSpace::DisplayP3).iccProfile();

std::vector<FormatCase> formatCases()
{
    const QImage halves = samples::halves(64, 32);
    const QImage clear = leftHalfClear(64, 32);
    const auto tiff = [=](TiffKind kind) { return [=] { return samples::tiff(halves, kind); }; };
    const QSize size(64, 32);
    // ALBRIVO_CMYK_PROFILE is a path set by the build; the same profile bytes go into the CMYK
    // sample and into its lcms2 reference.
    const QByteArray cmykProfile = fileBytes(ALBRIVO_CMYK_PROFILE);
    // The inks the TIFF writer gives pure red: 255 − 255, 255 − 0, 255 − 0 and no black; blueInks
    // is the same for pure blue.
    const QByteArray redInks("\x00\xFF\xFF\x00", 4);
    const QByteArray blueInks("\xFF\xFF\x00\x00", 4);
    // In tiff_grey8, red becomes 255·299/1000 = 76 and blue 255·114/1000 = 29 by the writer's luma
    // weights; in the tiled case 40×24 with 16×16 tiles leaves partial tiles on the right and
    // bottom, where both spots, at x 4 and 36 and y 21, fall.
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
             // No embedded profile here: the colour space exists only as NCLX code points, so the
             // decoder must make a profile from them, hence the "built" marker.
             HeifOptions o = heifOptions(true, 1, {}, 8, 100);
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
    const char *format = nullptr;
    pictures::DecodedPicture picture = decode(bytes, c.colours, kDarkMatte, &format);
    EXPECT_STREQ(format, c.format);
    ASSERT_EQ(QSize(picture.pixels.width(), picture.pixels.height()), c.size);
    // libheif turns the picture itself; nobody may turn it again.
    EXPECT_EQ(picture.orientation, QByteArray(c.name).contains("tiff_turned") ? 6 : 1);
    const QByteArray profile = c.profile ? c.profile() : QByteArray();
    // The "built" marker accepts any non-empty profile; otherwise the profile must match exactly,
    // and a case without one expects none.
    if (profile == "built")
        EXPECT_FALSE(picture.iccProfile.isEmpty());
    else
        EXPECT_TRUE(picture.iccProfile == profile);
    pictures::BgrImage pixels = std::move(picture.pixels);
    // Conversion happens only when sRGB was asked for and a profile came back; FileNumbers cases
    // are compared as decoded.
    if (c.colours == WantedColours::Srgb && !picture.iccProfile.isEmpty())
        pictures::SrgbConversion({picture.iccProfile, false}).apply(pixels);
    for (const Spot &spot : c.spots) {
        // Spot fractions scale by the expected size and truncate: 0.2 of 64 is pixel 12 and 0.8 is
        // pixel 51.
        const QColor actual = pixel(pixels, int(spot.x * c.size.width()),
                                    int(spot.y * c.size.height()));
        EXPECT_TRUE(samples::near(actual, spot.colour, c.tolerance))
            << "at " << spot.x << "," << spot.y << ": " << qPrintable(actual.name()) << " for "
            << qPrintable(spot.colour.name());
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, NewFormats, testing::ValuesIn(formatCases()),
                         [](const testing::TestParamInfo<FormatCase> &param) {
                             // Each case's name becomes its test name, so names must stay unique
                             // and made of letters, digits and underscores.
                             return std::string(param.param.name);
                         });

} // namespace
