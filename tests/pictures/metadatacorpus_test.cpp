// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/metadatatext.h"
#include "pictures/photometadata.h"
#include "picturesamples.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <zlib.h>

namespace {

// Builds damaged or hostile photos byte by byte and checks that readPhotoMetadata returns only the
// caption each one is expected to yield. Small builders put the inputs together: a baseline JPEG
// gets extra segments spliced in after its first two bytes, XMP packets are wrapped in an APP1
// segment or written as a sidecar named after the photo plus ".xmp", Exif and IPTC payloads are
// built from little-endian helpers, and a PNG gets an iTXt chunk with a recomputed CRC. Each
// HostileCase pairs a name with a lambda that writes the photo and anything beside it, and with
// the expected caption. The single test runs every case in its own temporary directory and also
// requires that no entity text reached the caption and that the title stays empty.
QByteArray plainJpeg()
{
    return samples::jpeg(samples::halves(16, 16), samples::JpegKind::Baseline);
}

// The JPEG with `segments` right after its SOI marker.
QByteArray jpegWith(const QList<QByteArray> &segments)
{
    QByteArray bytes = plainJpeg();
    QByteArray inserted;
    for (const QByteArray &segment : segments)
        inserted += segment;
    // Offset 2 is just past the two-byte SOI marker, so the new segments come before every segment
    // the plain JPEG already has.
    return bytes.insert(2, inserted);
}

QByteArray xmpSegment(const QByteArray &packet)
{
    return samples::jpegSegment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0", 29) + packet);
}

QByteArray xmpPacket(const QByteArray &descriptionBody, const QByteArray &prologue = {})
{
    return prologue
           + "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
             "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
             "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'>"
           + descriptionBody + "</rdf:Description></rdf:RDF></x:xmpmeta>";
}

QByteArray dcDescription(const QByteArray &text)
{
    return "<dc:description><rdf:Alt><rdf:li xml:lang='x-default'>" + text
           + "</rdf:li></rdf:Alt></dc:description>";
}

// A little-endian TIFF header and one IFD of `entries` 12-byte entries, whose next-IFD
// pointer is `next`.
QByteArray exifSegment(const QByteArray &tiff)
{
    return samples::jpegSegment(0xE1, QByteArray("Exif\0\0", 6) + tiff);
}

QByteArray le16(int v)
{
    return QByteArray(1, char(v & 0xFF)) + char((v >> 8) & 0xFF);
}

QByteArray le32(quint32 v)
{
    return le16(int(v & 0xFFFF)) + le16(int(v >> 16));
}

// IFD0 at offset 8 with one ImageDescription entry, and its next pointer back at itself.
QByteArray loopingTiff()
{
    QByteArray tiff = "II" + le16(42) + le32(8);
    tiff += le16(1);
    // Tag 0x010E, type 2 (ASCII), count 4: four bytes fit in the value field, so "Hi!" and its NUL
    // sit inline and no data offset is needed.
    tiff += le16(0x010E) + le16(2) + le32(4) + QByteArray("Hi!\0", 4);
    // Points back at offset 8; a reader that followed next pointers without remembering visited
    // IFDs would never stop, while the case expects "Hi!" read once.
    tiff += le32(8);
    return tiff;
}

// An IPTC record in a Photoshop 8BIM block whose dataset claims more bytes than follow.
QByteArray brokenIptcSegment()
{
    const QByteArray dataset = QByteArray("\x1c\x02\x78\x7f\xff", 5) + "short";
    // After the 8BIM signature come a two-byte resource id, an empty name padded to two bytes and
    // a four-byte big-endian size whose low byte holds the dataset's 10 bytes: 5 header bytes plus
    // "short".
    QByteArray block = "8BIM" + QByteArray("\x04\x04", 2) + QByteArray(2, '\0')
                       + QByteArray("\0\0\0", 3) + char(dataset.size()) + dataset;
    return samples::jpegSegment(0xED, QByteArray("Photoshop 3.0\0", 14) + block);
}

QByteArray pngWithItxt(const QByteArray &keyword, const QByteArray &text)
{
    QByteArray png = samples::png(8, 8);
    // The five NULs end the keyword and give an uncompressed flag, compression method 0, an empty
    // language tag and an empty translated keyword, so the text follows as plain bytes.
    const QByteArray data = keyword + QByteArray(5, '\0') + text;
    QByteArray chunk = "iTXt" + data;
    const quint32 crc = crc32(0, reinterpret_cast<const Bytef *>(chunk.constData()), uInt(chunk.size()));
    QByteArray whole;
    const quint32 length = quint32(data.size());
    for (int shift : {24, 16, 8, 0})
        whole.append(char((length >> shift) & 0xFF));
    whole += chunk;
    for (int shift : {24, 16, 8, 0})
        whole.append(char((crc >> shift) & 0xFF));
    // 33 is the 8-byte signature plus the 25-byte IHDR chunk: 4 bytes of length, 4 of type, 13 of
    // data and 4 of CRC.
    return png.insert(8 + 25, whole); // after the signature and IHDR
}

struct HostileCase
{
    const char *name;
    std::function<void(const QString &photo)> make; // writes the photo and what lies beside it
    QString caption;                                // what the photo's words come to
};

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // ASSERT_* here returns only from this helper; the failure is still recorded and the calling
    // case carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Declares an external entity and nested general entities; lol2 would expand to 24 copies of LOL,
// which the test looks for in every caption.
const QByteArray kEntityPrologue
    = "<?xml version='1.0'?><!DOCTYPE x:xmpmeta [<!ENTITY secret SYSTEM 'file:///etc/hostname'>"
      "<!ENTITY lol 'LOLLOLLOL'><!ENTITY lol2 '&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;'>]>";

// Photos made to hurt a metadata reader. Each must come back in bounded time with what can be
// trusted, and with no entity expanded; the ctest timeout catches a hang.
TEST(HostileMetadata, EveryPhotoComesBackWithTrustworthyWordsOnly)
{
    // In the first case the IFD announces five entries but the data ends right after the count, so
    // no entry can be read and the caption is empty.
    const HostileCase cases[] = {
        {"truncated exif",
         [](const QString &p) { writeFile(p, jpegWith({exifSegment("II" + le16(42) + le32(8) + le16(5))})); },
         ""},
        {"ifd loop", [](const QString &p) { writeFile(p, jpegWith({exifSegment(loopingTiff())})); }, "Hi!"},
        {"malformed iptc", [](const QString &p) { writeFile(p, jpegWith({brokenIptcSegment()})); }, ""},
        {"entities in embedded xmp",
         [](const QString &p) {
             writeFile(p, jpegWith({xmpSegment(xmpPacket(dcDescription("&secret;&lol2;"), kEntityPrologue))}));
         },
         ""},
        {"entities in sidecar",
         [](const QString &p) {
             writeFile(p, plainJpeg());
             writeFile(p + ".xmp", xmpPacket(dcDescription("&secret;&lol2;"), kEntityPrologue));
         },
         ""},
        {"huge xmp in png",
         [](const QString &p) {
             // An 8 MiB description comes back cut to kMaxMetadataTextBytes characters rather than
             // dropped.
             writeFile(p, pngWithItxt("XML:com.adobe.xmp",
                                      xmpPacket(dcDescription(QByteArray(8 << 20, 'x')))));
         },
         QString(pictures::kMaxMetadataTextBytes, u'x')},
        {"1 MB caption in sidecar",
         [](const QString &p) {
             writeFile(p, plainJpeg());
             writeFile(p + ".xmp", xmpPacket(dcDescription(QByteArray(1 << 20, 'c'))));
         },
         QString(pictures::kMaxMetadataTextBytes, u'c')},
        {"sidecar over its size",
         [](const QString &p) {
             writeFile(p, jpegWith({xmpSegment(xmpPacket(dcDescription("Embedded")))}));
             // The 1 MB sidecar above is still read, but this 5 MiB one must be skipped as a
             // whole, so the embedded caption stays.
             writeFile(p + ".xmp", xmpPacket(dcDescription("Big " + QByteArray(5 << 20, ' '))));
         },
         "Embedded"},
        {"invalid utf-8 in xmp",
         [](const QString &p) {
             // Bytes 0xFF and 0xFE are never valid in UTF-8; the expected empty caption means the
             // whole text is dropped, not repaired.
             writeFile(p, jpegWith({xmpSegment(xmpPacket(dcDescription("ok \xff\xfe done")))}));
         },
         ""},
        {"sidecar not xml",
         [](const QString &p) {
             writeFile(p, jpegWith({xmpSegment(xmpPacket(dcDescription("Embedded")))}));
             writeFile(p + ".xmp", QByteArray("\x89PNG\r\n\x1a\n garbage <<<", 20));
         },
         "Embedded"},
        {"sidecar a symlink",
         [](const QString &p) {
             writeFile(p, plainJpeg());
             writeFile(p + ".target", xmpPacket(dcDescription("Through a link")));
             // The sidecar path is a symbolic link to a file with a caption; the empty expectation
             // means the reader does not follow it.
             ASSERT_EQ(symlink(QFile::encodeName(p + ".target").constData(),
                               QFile::encodeName(p + ".xmp").constData()), 0);
         },
         ""},
        {"sidecar a fifo",
         [](const QString &p) {
             writeFile(p, jpegWith({xmpSegment(xmpPacket(dcDescription("Embedded")))}));
             // Opening a FIFO for reading blocks while no writer exists; the expected embedded
             // caption requires the reader to pass it by.
             ASSERT_EQ(mkfifo(QFile::encodeName(p + ".xmp").constData(), 0600), 0);
         },
         "Embedded"},
        {"photo a fifo",
         [](const QString &p) { ASSERT_EQ(mkfifo(QFile::encodeName(p).constData(), 0600), 0); }, ""},
        {"not a picture", [](const QString &p) { writeFile(p, QByteArray(1000, 'z')); }, ""},
        {"cut in the middle",
         [](const QString &p) {
             writeFile(p, jpegWith({xmpSegment(xmpPacket(dcDescription("Embedded")))}).left(60));
         },
         ""},
    };
    for (const HostileCase &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString photo = dir.filePath(QStringLiteral("photo.jpg"));
        c.make(photo);
        const pictures::PhotoMetadata read = pictures::readPhotoMetadata(photo);
        EXPECT_EQ(read.caption, c.caption);
        EXPECT_FALSE(read.caption.contains(u"LOL"));
        EXPECT_TRUE(read.title.isEmpty());
    }
}

} // namespace
