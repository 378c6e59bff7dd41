// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/metadatatext.h"
#include "pictures/photometadata.h"
#include "picturesamples.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>

using pictures::PhotoMetadata;
using pictures::readPhotoMetadata;

namespace {

// What a sample photo carries, set through exiv2 as photo tools set it.
struct Fields
{
    // Written through exiv2's text parser, so each value takes the form its tag's type expects,
    // such as "35/1" for a rational or "charset=Unicode …" for UserComment.
    std::vector<std::pair<std::string, std::string>> exif; // key, value as exiv2 reads text
    // Stored as unsigned bytes exactly as given, which is how the XP tags below receive their
    // UCS-2 text.
    std::vector<std::pair<std::string, QByteArray>> exifBytes; // key, raw BYTE/UNDEFINED data
    std::vector<std::pair<std::string, std::string>> iptc;
    std::vector<std::pair<std::string, std::string>> xmp;
};

// Encodes text as UTF-16 little-endian, low byte then high byte of each unit, plus a two-byte zero
// terminator: "Hi" becomes 48 00 69 00 00 00.
QByteArray ucs2le(const QString &text)
{
    QByteArray bytes;
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    // The explicit length is needed; a bare "\0\0" would be read as a C string ending at its first
    // byte and append nothing.
    return bytes.append("\0\0", 2);
}

// Its ASSERTs leave only this helper on failure, not the calling test, which then goes on with a
// missing or short file.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A small JPEG at `path` with `fields` written into it by exiv2.
void writePhoto(const QString &path, const Fields &fields)
{
    // A real 16×16 baseline JPEG, so that exiv2 can open it by its content and insert metadata
    // segments.
    writeFile(path, samples::jpeg(samples::halves(16, 16), samples::JpegKind::Baseline));
    // Image::AutoPtr and Value::AutoPtr are why the file silences deprecation warnings around the
    // exiv2 include. readMetadata is never called, so the containers start empty and the photo
    // carries only the fields given.
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
    // operator[] creates the key, and assigning text makes exiv2 parse it by the tag's type.
    for (const auto &[key, value] : fields.exif)
        image->exifData()[key] = value;
    for (const auto &[key, bytes] : fields.exifBytes) {
        // Single bytes have no byte order, so the littleEndian passed to read changes nothing.
        Exiv2::Value::AutoPtr value = Exiv2::Value::create(Exiv2::unsignedByte);
        value->read(reinterpret_cast<const Exiv2::byte *>(bytes.constData()), long(bytes.size()),
                    Exiv2::littleEndian);
        image->exifData().add(Exiv2::ExifKey(key), value.get());
    }
    for (const auto &[key, value] : fields.iptc)
        image->iptcData()[key] = value;
    for (const auto &[key, value] : fields.xmp)
        image->xmpData()[key] = value;
    // Nothing reaches the file before this call, which writes Exif, IPTC and XMP together.
    image->writeMetadata();
}

// Gives exiv2 text it parses into a language alternative: lang("Harbour") yields "lang=x-default
// Harbour".
std::string lang(const char *text)
{
    return std::string("lang=x-default ") + text;
}

// Each test gets a new temporary directory, removed with the fixture.
class PhotoMetadataTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

// Each source of a title or a caption gives its words, and the earlier source of each chain
// wins over every later one: the sample carries its source and all the later ones.
struct SourceCase
{
    const char *name;
    Fields fields;
    QString title;
    QString caption;
};

TEST_F(PhotoMetadataTest, EachSourceGivesItsWordsAndWinsOverTheLaterOnes)
{
    const Fields exifOnly{
        {{"Exif.Image.ImageDescription", "Exif description"},
         {"Exif.Photo.UserComment", "charset=Unicode User comment \xc3\xa9t\xc3\xa9"}},
        {{"Exif.Image.XPTitle", ucs2le(QStringLiteral("XP title"))},
         {"Exif.Image.XPComment", ucs2le(QStringLiteral("XP comment"))}},
        {},
        {}};
    // Each Fields builds on the one before, so every case carries its own source and all the later
    // ones. A case passes only if its source outranks each of them.
    Fields iptc = exifOnly;
    iptc.iptc = {{"Iptc.Application2.ObjectName", "IPTC name"},
                 {"Iptc.Application2.Caption", "IPTC caption"}};
    Fields xmp = iptc;
    xmp.xmp = {{"Xmp.dc.title", lang("XMP title")}, {"Xmp.dc.description", lang("XMP description")}};
    // Starts from exifOnly but drops ImageDescription and XPTitle, leaving UserComment and
    // XPComment. The caption "XP comment" shows XPComment ranks above UserComment, and the empty
    // title shows no title source remains.
    Fields noDescription = exifOnly;
    noDescription.exif = {{"Exif.Photo.UserComment", "charset=Unicode User comment \xc3\xa9t\xc3\xa9"}};
    noDescription.exifBytes = {{"Exif.Image.XPComment", ucs2le(QStringLiteral("XP comment"))}};
    // The Unicode charset makes exiv2 store the comment as UCS-2, which the reader must turn back
    // into "été".
    Fields userCommentOnly;
    userCommentOnly.exif = {{"Exif.Photo.UserComment", "charset=Unicode User comment \xc3\xa9t\xc3\xa9"}};
    Fields asciiComment;
    asciiComment.exif = {{"Exif.Photo.UserComment", "charset=Ascii Plain comment"}};

    // The expected chain is XMP, then IPTC, then Exif ImageDescription with XPTitle, then
    // XPComment, then UserComment. An empty string means nothing was found.
    const SourceCase cases[] = {
        {"xmp", xmp, "XMP title", "XMP description"},
        {"iptc", iptc, "IPTC name", "IPTC caption"},
        {"exif", exifOnly, "XP title", "Exif description"},
        {"xp comment", noDescription, "", "XP comment"},
        {"unicode user comment", userCommentOnly, "", QStringLiteral("User comment été")},
        {"ascii user comment", asciiComment, "", "Plain comment"},
        {"nothing", Fields{}, "", ""},
    };
    for (const SourceCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The name comes from the case, so every case writes a separate photo in the fixture
        // directory.
        const QString photo = path(QStringLiteral("%1.jpg").arg(QLatin1String(c.name)));
        writePhoto(photo, c.fields);
        const PhotoMetadata read = readPhotoMetadata(photo);
        EXPECT_EQ(read.title, c.title);
        EXPECT_EQ(read.caption, c.caption);
    }
}

TEST_F(PhotoMetadataTest, LanguageAlternativesPreferXDefaultThenTheFirst)
{
    const QString both = path(QStringLiteral("both.jpg"));
    // Both alternatives go under the same key. The German one comes first, yet x-default wins.
    writePhoto(both, {{}, {}, {}, {{"Xmp.dc.title", "lang=de-DE Hafen"}, {"Xmp.dc.title", lang("Harbour")}}});
    EXPECT_EQ(readPhotoMetadata(both).title, QStringLiteral("Harbour"));

    const QString german = path(QStringLiteral("german.jpg"));
    writePhoto(german, {{}, {}, {}, {{"Xmp.dc.title", "lang=de-DE Hafen"}}});
    // Without x-default, the first alternative is taken.
    EXPECT_EQ(readPhotoMetadata(german).title, QStringLiteral("Hafen"));
}

TEST_F(PhotoMetadataTest, IptcTextFollowsItsDeclaredCharacterSet)
{
    // Latin-1 é without a declaration; UTF-8 é with ESC % G in 1:90.
    const QString legacy = path(QStringLiteral("legacy.jpg"));
    // Byte E9 with no 1:90 declaration must be read as Latin-1.
    writePhoto(legacy, {{}, {}, {{"Iptc.Application2.Caption", "Caf\xe9"}}, {}});
    EXPECT_EQ(readPhotoMetadata(legacy).caption, QStringLiteral("Café"));

    const QString utf8 = path(QStringLiteral("utf8.jpg"));
    writePhoto(utf8, {{},
                      {},
                      {{"Iptc.Envelope.CharacterSet", "\x1b%G"},
                       {"Iptc.Application2.Caption", "Caf\xc3\xa9 \xff"}},
                      {}});
    // The declared UTF-8 turns C3 A9 into é. The invalid FF is dropped, and so is the space before
    // it, which cleaning trims.
    EXPECT_EQ(readPhotoMetadata(utf8).caption, QStringLiteral("Café"));
}

TEST_F(PhotoMetadataTest, CameraPlaceholdersAreNotCaptions)
{
    // Camera default descriptions and blanks are refused regardless of case or trailing space.
    // Each time, the caption falls through to XPComment.
    for (const char *placeholder : {"OLYMPUS DIGITAL CAMERA", "SONY DSC", "   ", "sony dsc "}) {
        SCOPED_TRACE(placeholder);
        // The same name each round: writeFile opens for writing only, which truncates, so each
        // round replaces the previous photo.
        const QString photo = path(QStringLiteral("placeholder.jpg"));
        writePhoto(photo, {{{"Exif.Image.ImageDescription", placeholder}},
                           {{"Exif.Image.XPComment", ucs2le(QStringLiteral("Sunrise"))}},
                           {},
                           {}});
        EXPECT_EQ(readPhotoMetadata(photo).caption, QStringLiteral("Sunrise"));
    }
}

TEST_F(PhotoMetadataTest, SidecarWinsOverTheEmbeddedWords)
{
    const QString xmpPacket = QStringLiteral(
        "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
        "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
        "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/' "
        "xmlns:exif='http://ns.adobe.com/exif/1.0/'>"
        "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>"
        "<exif:DateTimeOriginal>2021-05-04T10:11:12</exif:DateTimeOriginal>"
        "</rdf:Description></rdf:RDF></x:xmpmeta>");
    // Every embedded value differs from the sidecar's, so each check shows which source won.
    const Fields embedded{{{"Exif.Image.ImageDescription", "Embedded caption"},
                           {"Exif.Photo.DateTimeOriginal", "2020:01:02 03:04:05"}},
                          {},
                          {},
                          {{"Xmp.dc.title", lang("Embedded title")}}};
    struct Case
    {
        const char *sidecar;
        QString expectedTitle;
    };
    // Both sidecar names, "photo.jpg.xmp" and "photo.xmp", must be found.
    for (const Case &c : {Case{"a.jpg.xmp", "Long sidecar"}, Case{"a.xmp", "Long sidecar"}}) {
        SCOPED_TRACE(c.sidecar);
        // A new directory per case, so the two sidecar names never sit beside the same photo.
        QTemporaryDir dir;
        const QString photo = dir.filePath(QStringLiteral("a.jpg"));
        writePhoto(photo, embedded);
        writeFile(dir.filePath(QLatin1String(c.sidecar)), xmpPacket.arg(u"Long sidecar").toUtf8());
        const PhotoMetadata read = readPhotoMetadata(photo);
        EXPECT_EQ(read.title, c.expectedTitle);
        EXPECT_EQ(read.caption, QStringLiteral("Embedded caption")); // the sidecar has none
        // The sidecar's date beats the embedded Exif date of 2020. With no offset in the XMP
        // value, the result is in local time.
        EXPECT_EQ(read.taken, QDateTime(QDate(2021, 5, 4), QTime(10, 11, 12)));
    }
}

TEST_F(PhotoMetadataTest, TimeTakenComesFromExifThenXmpThenTheFile)
{
    struct Case
    {
        const char *name;
        Fields fields;
        QDateTime expected;
        // True when the time was taken from the file's modification time.
        bool fromFile;
    };
    // The first case also carries an older XMP CreateDate to show that Exif wins. "+02:00" becomes
    // QTimeZone(7200), counted in seconds. "xmp create" has no seconds and must still be read.
    const Case cases[] = {
        {"exif with offset",
         {{{"Exif.Photo.DateTimeOriginal", "2024:06:01 08:40:12"},
           {"Exif.Photo.OffsetTimeOriginal", "+02:00"}},
          {},
          {},
          {{"Xmp.xmp.CreateDate", "2000-01-01T00:00:00"}}},
         QDateTime(QDate(2024, 6, 1), QTime(8, 40, 12), QTimeZone(7200)),
         false},
        {"exif local",
         {{{"Exif.Photo.DateTimeOriginal", "2024:06:01 16:05:00"}}, {}, {}, {}},
         QDateTime(QDate(2024, 6, 1), QTime(16, 5)),
         false},
        {"xmp original",
         {{}, {}, {}, {{"Xmp.exif.DateTimeOriginal", "2019-03-02T01:02:03"}}},
         QDateTime(QDate(2019, 3, 2), QTime(1, 2, 3)),
         false},
        {"xmp create", {{}, {}, {}, {{"Xmp.xmp.CreateDate", "2018-07-08T09:10"}}},
         QDateTime(QDate(2018, 7, 8), QTime(9, 10)), false},
        {"file", {}, QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString photo = path(QStringLiteral("%1.jpg").arg(QLatin1String(c.name)));
        writePhoto(photo, c.fields);
        // Every photo gets the same modification time, so any case that wrongly fell back to the
        // file would show 2001.
        QFile file(photo);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)),
                                     QFileDevice::FileModificationTime));
        file.close();
        const PhotoMetadata read = readPhotoMetadata(photo);
        EXPECT_EQ(read.taken, c.expected);
        // QDateTime equality compares instants only, so the offset is checked on its own as well.
        EXPECT_EQ(read.taken.offsetFromUtc(), c.expected.offsetFromUtc());
        EXPECT_EQ(read.takenFromFile, c.fromFile);
    }
    // A file that does not exist gives no time at all, not even one from the file.
    EXPECT_FALSE(readPhotoMetadata(path(QStringLiteral("missing.jpg"))).taken.isValid());
}

TEST_F(PhotoMetadataTest, CameraDetailsAreWrittenForPeopleAndNeverCarryPositionOrSerial)
{
    const QString photo = path(QStringLiteral("camera.jpg"));
    // The serial number and position are written beside the details. The rationals are worked out
    // for display: 35/1 gives "35 mm", 28/10 gives "f/2.8", and 1/250 gives "1/250 s".
    writePhoto(photo, {{{"Exif.Image.Make", "Canon"},
                        {"Exif.Image.Model", "Canon EOS 5D"},
                        {"Exif.Photo.LensModel", "EF 35mm f/2"},
                        {"Exif.Photo.FocalLength", "35/1"},
                        {"Exif.Photo.ExposureTime", "1/250"},
                        {"Exif.Photo.FNumber", "28/10"},
                        {"Exif.Photo.ISOSpeedRatings", "200"},
                        {"Exif.Photo.BodySerialNumber", "SERIAL123"},
                        {"Exif.GPSInfo.GPSLatitude", "51/1 30/1 0/1"}},
                       {},
                       {},
                       {}});
    const PhotoMetadata read = readPhotoMetadata(photo);
    // The model already begins with the make, so the make is not repeated.
    EXPECT_EQ(read.camera, QStringLiteral("Canon EOS 5D"));
    EXPECT_EQ(read.lens, QStringLiteral("EF 35mm f/2"));
    EXPECT_EQ(read.focalLength, QStringLiteral("35 mm"));
    EXPECT_EQ(read.exposureTime, QStringLiteral("1/250 s"));
    EXPECT_EQ(read.aperture, QStringLiteral("f/2.8"));
    EXPECT_EQ(read.iso, QStringLiteral("ISO 200"));

    const QString other = path(QStringLiteral("other.jpg"));
    // "NIKON CORPORATION" is not a prefix of the model, and the camera is still the model alone.
    writePhoto(other, {{{"Exif.Image.Make", "NIKON CORPORATION"}, {"Exif.Image.Model", "NIKON D750"},
                        {"Exif.Photo.ExposureTime", "2/1"}},
                       {}, {}, {}});
    EXPECT_EQ(readPhotoMetadata(other).camera, QStringLiteral("NIKON D750"));
    // 2/1 is whole seconds, so it is shown as "2 s" rather than as a fraction.
    EXPECT_EQ(readPhotoMetadata(other).exposureTime, QStringLiteral("2 s"));
}

// Text from any field goes through one decoder per declared charset and one cleaner.
TEST(MetadataText, DecodesByDeclaredCharsetAndCleans)
{
    using namespace pictures;
    struct Case
    {
        const char *name;
        std::function<QString()> decode;
        QString expected;
    };
    // 1 << 20 is 1,048,576 single-byte characters. The expected text is kMaxMetadataTextBytes of
    // them, one byte each.
    const QByteArray longCaption(1 << 20, 'a');
    // UCS-2 text stops at the first zero unit, an odd trailing byte is dropped, a lone high
    // surrogate (00 D8) is dropped, and a surrogate pair stays one character. User comments begin
    // with an 8-byte charset header; the boolean selects big-endian for Unicode, JIS is refused,
    // and input shorter than the header gives nothing. Cleaning cuts at a NUL, drops controls
    // other than tab, turns CR LF and a lone CR into LF, and trims the ends.
    const Case cases[] = {
        {"utf-8", [] { return utf8MetadataText("Stra\xc3\x9f" "e"); }, QStringLiteral("Straße")},
        {"utf-8 invalid bytes dropped", [] { return utf8MetadataText("ab\xff\xfe" "c"); }, "abc"},
        {"undeclared utf-8", [] { return undeclaredMetadataText("\xc3\xa9t\xc3\xa9"); }, QStringLiteral("été")},
        {"undeclared latin-1", [] { return undeclaredMetadataText("\xe9t\xe9"); }, QStringLiteral("été")},
        {"ucs-2 with terminator", [] { return ucs2MetadataText(QByteArray("H\0i\0\0\0x\0", 8)); }, "Hi"},
        {"ucs-2 odd length", [] { return ucs2MetadataText(QByteArray("H\0i\0!", 5)); }, "Hi"},
        {"ucs-2 lone surrogate", [] { return ucs2MetadataText(QByteArray("a\0\x00\xd8" "b\0", 6)); }, "ab"},
        {"ucs-2 pair kept", [] { return ucs2MetadataText(QByteArray("\x3d\xd8\x00\xde", 4)); },
         QString::fromUtf8("\xf0\x9f\x98\x80")},
        {"user comment unicode big-endian",
         [] { return userCommentText(QByteArray("UNICODE\0\0H\0i", 12), true); }, "Hi"},
        {"user comment ascii", [] { return userCommentText(QByteArray("ASCII\0\0\0Hi  ", 12), false); }, "Hi"},
        {"user comment undefined", [] { return userCommentText(QByteArray(QByteArray(8, '\0') + "Hi"), false); }, "Hi"},
        {"user comment jis refused", [] { return userCommentText(QByteArray("JIS\0\0\0\0\0Hi", 10), false); }, ""},
        {"user comment short", [] { return userCommentText("ASCII", false); }, ""},
        {"embedded nul ends", [] { return cleanMetadataText(QString::fromLatin1("ab\0cd", 5)); }, "ab"},
        {"controls dropped, CR LF joined",
         [] { return cleanMetadataText(QStringLiteral(" a\x01\x1b" "b\r\nc\rd\te ")); }, "ab\nc\nd\te"},
        {"1 MB cut to 64 KB", [&] { return utf8MetadataText(longCaption); },
         QString(kMaxMetadataTextBytes, u'a')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.decode(), c.expected);
    }
    // A cut never splits a character: 3-byte characters stop below the limit.
    const QString cut = cleanMetadataText(QString(kMaxMetadataTextBytes, QChar(0x20AC)));
    // A euro sign is 3 bytes in UTF-8, so only whole characters fit: a 10-byte limit would keep 3
    // of them, 9 bytes.
    EXPECT_EQ(cut.toUtf8().size(), kMaxMetadataTextBytes / 3 * 3);
}

} // namespace

#pragma GCC diagnostic pop
