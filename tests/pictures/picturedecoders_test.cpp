// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/metafiledecoder.h"
#include "pictures/picturedeadline.h"
#include "pictures/picturedecoders.h"
#include "pictures/pictureformat.h"
#include "pictures/picturelimits.h"
#include "picturesamples.h"
#include "platform/picturefile.h"

#include <QBuffer>
#include <QColorSpace>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <zlib.h>

namespace {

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
        {"mp4 video", QByteArray("\0\0\0\x18" "ftypisom\0\0\0\0isommp42", 24), nullptr},
        {"little-endian tiff", samples::tiff(picture, samples::TiffKind::Rgb8), "TIFF"},
        {"big-endian tiff", QByteArray("MM\0*\0\0\0\x08", 8), "TIFF"},
        {"text", QByteArray("BMW is a car maker, not a bitmap"), nullptr},
        {"short BM", QByteArray("BM\0\0", 4), nullptr},
        {"empty", QByteArray(), nullptr},
        {"emf without signature", samples::emf(16, 8).replace(" EMF", "XEMF"), nullptr},
    };
    for (const auto &c : cases) {
        const pictures::PictureDecoder *found
            = pictures::decoderFor(c.bytes.left(pictures::kSniffBytes));
        EXPECT_STREQ(found ? found->name : nullptr, c.decoder) << c.what;
    }
}

#ifdef ALBRIVO_HAVE_JXL
#define EVERY_FORMAT "(JPEG, BMP, GIF, PNG, WMF, EMF, WebP, AVIF, HEIF, TIFF or JPEG XL)"
#else
#define EVERY_FORMAT "(JPEG, BMP, GIF, PNG, WMF, EMF, WebP, AVIF, HEIF or TIFF)"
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
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

using samples::iccSegments;
using samples::jpegSegment;

// A Photoshop image resource: signature, id, Pascal name and data, each padded to even.
QByteArray photoshopResource(char id, const QByteArray &name, const QByteArray &data)
{
    const auto even = [](QByteArray b) {
        if (b.size() % 2)
            b += '\0';
        return b;
    };
    return "8BIM\x04" + (id + even(char(name.size()) + name) + be32(quint32(data.size())))
           + even(data);
}

QByteArray pngChunk(const char *type, const QByteArray &data)
{
    const QByteArray typed = QByteArray(type, 4) + data;
    return be32(quint32(data.size())) + typed
           + be32(quint32(crc32(0, reinterpret_cast<const Bytef *>(typed.constData()),
                                uInt(typed.size()))));
}

QByteArray encodedByQt(QImage image, const char *format, const QColorSpace &space)
{
    image.setColorSpace(space);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

pictures::DecodedPicture decodedFromFile(const QByteArray &bytes)
{
    QTemporaryDir dir;
    const platform::PictureFile file(samples::writeFile(dir.filePath(QStringLiteral("p")), bytes));
    const pictures::MetafileConverter metafile;
    return pictures::decoderFor(file.head(pictures::kSniffBytes))
        ->decode({file, QSize(), pictures::PictureLimits{},
                  pictures::PictureDeadline(std::chrono::minutes(1)), [](qint64) {}, nullptr,
                  metafile});
}

struct MetadataCase
{
    const char *name;
    QByteArray file;
    QByteArray iccProfile;
    QByteArray exif;
    QByteArray xmp;
    QByteArray iptc;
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
        return jpeg.first(2) + segments + jpeg.sliced(2);
    };
    // Chunks right after IHDR (the signature is 8 bytes, IHDR 25).
    const auto afterIhdr = [](const QByteArray &png, const QByteArray &chunks) -> QByteArray {
        return png.first(33) + chunks + png.sliced(33);
    };

    // Larger than one segment can hold, so it takes three, stored last first with another
    // segment between them: the order of the sequence numbers counts, not the file's.
    QByteArray large(150'000, '\0');
    for (qsizetype i = 0; i < large.size(); ++i)
        large[i] = char(i * 7 % 251);
    const QList<QByteArray> parts = iccSegments(large, 65'000);
    const QByteArray scattered = parts[2] + parts[1] + jpegSegment(0xE3, "other") + parts[0];

    // Exif with orientation 6, an XMP packet and a Photoshop block whose IPTC records follow
    // a resource with an odd name and odd data, both padded to even lengths.
    const QByteArray tiff("MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0", 26);
    const QByteArray xmp = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF/></x:xmpmeta>";
    const QByteArray iptc("\x1C\x02\x00\x00\x02\x00\x04\x1C\x02\x78\x00\x05Hello", 17);
    const QByteArray photoshop = QByteArray("Photoshop 3.0\0", 14)
                                 + photoshopResource(0x25, "XY", "abc")
                                 + photoshopResource(0x04, {}, iptc);
    const QByteArray described
        = afterSoi(jpegSegment(0xE1, QByteArray("Exif\0\0", 6) + tiff)
                   + jpegSegment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0", 29) + xmp)
                   + jpegSegment(0xED, photoshop));

    QImage withText = halves;
    withText.setText(QStringLiteral("XML:com.adobe.xmp"), QString::fromUtf8(xmp));
    const QByteArray gamma("\0\0\xB1\x8F", 4); // 1/2.2, which Qt's reader turns into a colour space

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
    EXPECT_TRUE(picture.iccProfile == c.iccProfile) << picture.iccProfile.size() << " bytes";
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

} // namespace
