// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/originalcopy.h"

#include "pictures/fitteddecode.h"
#include "platform/errorsink.h"
#include "tests/pictures/picturesamples.h"
#include "tests/support/qtprinters.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string_view>

namespace {

using pictures::OriginalCopy;
using namespace samples;

// Where a camera or phone leaves the position: Exif's GPS directory and XMP's exif:GPS...
// properties. The maker stays, to show that only the position goes.
void addPosition(const QString &path)
{
    const auto image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
    image->readMetadata();
    Exiv2::ExifData &exif = image->exifData();
    exif["Exif.Image.Make"] = "Testcam";
    exif["Exif.GPSInfo.GPSLatitudeRef"] = "N";
    Exiv2::URationalValue degrees;
    degrees.read("52/1 31/1 1234/100");
    exif.add(Exiv2::ExifKey("Exif.GPSInfo.GPSLatitude"), &degrees);
    exif.add(Exiv2::ExifKey("Exif.GPSInfo.GPSLongitude"), &degrees);
    image->xmpData()["Xmp.exif.GPSLatitude"] = "52,31.2N";
    image->xmpData()["Xmp.dc.creator"] = "Someone";
    image->writeMetadata();
}

struct Metadata
{
    QStringList keys; // every Exif and XMP key
    bool hasPosition() const
    {
        return keys.filter("GPS").size() > 0;
    }
};

Metadata metadataOf(const QString &path)
{
    const auto image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
    image->readMetadata();
    Metadata metadata;
    for (const Exiv2::Exifdatum &datum : image->exifData())
        metadata.keys << QString::fromStdString(datum.key());
    for (const Exiv2::Xmpdatum &datum : image->xmpData())
        metadata.keys << QString::fromStdString(datum.key());
    return metadata;
}

// The picture data of a file without its metadata: a JPEG from its first scan on, the
// IDAT chunks of a PNG, the image chunk of a WebP. Empty where the format moves its data
// about when the metadata changes (TIFF); its pixels are compared instead.
QByteArray pictureData(const QByteArray &file, std::string_view format)
{
    if (format == "jpeg")
        return file.mid(file.indexOf("\xFF\xDA"));
    if (format == "png") {
        QByteArray data;
        for (qsizetype at = 8; at + 8 <= file.size();) {
            const qsizetype length = qFromBigEndian<quint32>(file.constData() + at);
            if (file.mid(at + 4, 4) == "IDAT")
                data += file.mid(at + 8, length);
            at += 12 + length;
        }
        return data;
    }
    if (format == "webp") {
        for (const char *chunk : {"VP8L", "VP8 "}) {
            const qsizetype at = file.indexOf(chunk);
            if (at >= 0)
                return file.mid(at, 8 + qFromLittleEndian<quint32>(file.constData() + at + 4));
        }
    }
    return {};
}

struct CopyCase
{
    std::string_view name;
    std::string_view format; // as pictureData() knows it
    QString fileName;
    std::function<QByteArray()> sample;
    bool carriesPosition; // exiv2 can write one into the sample
    OriginalCopy copy;
};

void PrintTo(const CopyCase &c, std::ostream *os)
{
    *os << c.name;
}

class OriginalCopies : public testing::TestWithParam<CopyCase>
{
};

TEST_P(OriginalCopies, LoseTheirPositionAndKeepEveryPixel)
{
    const CopyCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = writeFile(dir.filePath(c.fileName), c.sample());
    if (c.carriesPosition) {
        addPosition(source);
        ASSERT_TRUE(metadataOf(source).hasPosition());
    }
    ASSERT_EQ(pictures::originalCopyFor(source), c.copy);
    const QString target = dir.filePath("copy" + pictures::originalExtension(source));
    pictures::copyOriginal(source, target);

    const Metadata after = metadataOf(target);
    EXPECT_FALSE(after.hasPosition()) << after.keys.join(' ').toStdString();
    // Decoded as the gallery decodes it where Qt cannot read the source (AVIF).
    const QImage original = c.copy == OriginalCopy::WithoutLocation
                                ? QImage(source)
                                : pictures::decodeToFit(source, QSize(4096, 4096));
    const QImage copy(target);
    ASSERT_FALSE(copy.isNull());
    EXPECT_EQ(copy.convertToFormat(QImage::Format_RGB32),
              original.convertToFormat(QImage::Format_RGB32));
    if (c.copy == OriginalCopy::WithoutLocation) {
        EXPECT_TRUE(after.keys.contains("Exif.Image.Make"));
        EXPECT_TRUE(after.keys.contains("Xmp.dc.creator"));
        EXPECT_EQ(pictureData(readFile(target), c.format),
                  pictureData(readFile(source), c.format));
    } else {
        EXPECT_TRUE(after.keys.isEmpty()) << after.keys.join(' ').toStdString();
        EXPECT_TRUE(readFile(target).startsWith("\x89PNG"));
    }
    // Only the copy is left: no temporary file beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, OriginalCopies,
    testing::Values(
        CopyCase{"jpeg", "jpeg", "a.JPG", [] { return jpeg(halves(64, 48), JpegKind::Baseline); },
                 true, OriginalCopy::WithoutLocation},
        CopyCase{"png", "png", "a.png", [] { return png(64, 48); }, true,
                 OriginalCopy::WithoutLocation},
        CopyCase{"webp", "webp", "a.webp",
                 [] { return webp(halves(64, 48), WebpKind::Lossless); }, true,
                 OriginalCopy::WithoutLocation},
        CopyCase{"tiff", "tiff", "a.tif", [] { return tiff(halves(64, 48), TiffKind::Rgb8); },
                 true, OriginalCopy::WithoutLocation},
        // exiv2 reads HEIF's boxes but cannot write them, so the pixels go alone.
        CopyCase{"avif_as_png", "", "a.avif",
                 [] {
                     HeifOptions options;
                     options.avif = true;
                     return heif(halves(64, 48), options);
                 },
                 false, OriginalCopy::PixelsOnly},
        CopyCase{"bitmap_as_png", "", "a.bmp", [] { return bmp(BmpKind::Bits24, 64, 48); },
                 false, OriginalCopy::PixelsOnly}),
    [](const testing::TestParamInfo<CopyCase> &row) { return std::string(row.param.name); });

TEST(OriginalCopy, ExtensionIsTheSourcesInLowerCaseOrPng)
{
    const std::pair<QString, QString> cases[] = {
        {"/p/IMG_1.JPG", ".jpg"}, {"/p/a.jpeg", ".jpeg"}, {"/p/a.TIFF", ".tiff"},
        {"/p/a.webp", ".webp"},   {"/p/a.heic", ".png"},  {"/p/a.gif", ".png"},
        {"/p.jpg/noextension", ".png"}, {"/p/a.png", ".png"},
    };
    for (const auto &[path, extension] : cases)
        EXPECT_EQ(pictures::originalExtension(path), extension) << path.toStdString();
}

TEST(OriginalCopy, AFileExivCannotReadIsNotCopied)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A JPEG by name only: copying it as it is could carry a position along.
    const QString source = writeFile(dir.filePath("a.jpg"), QByteArray("not a picture at all"));
    const QString target = dir.filePath("copy.jpg");
    EXPECT_THROW(pictures::copyOriginal(source, target), platform::Failure);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

} // namespace
