// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/galleryrecord.h"
#include "gallery/sourcefingerprint.h"
#include "pictures/bitmapcheck.h"
#include "tests/support/qtprinters.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using gallery::GalleryRecord;
using gallery::RecordedFile;

// Builds a picture entry with every field filled: the fingerprint (size 1234, a time stamp and a
// hash text), the size description and the source. It encodes as a full line, while entries built
// with empty braces encode as word and path only.
RecordedFile bitmap(const QString &path, const QString &source)
{
    return {RecordedFile::Kind::Picture, path, source, {1234, 1700000000123, "9e107d9d"},
            "thumbnail 100x75, preview own size"};
}

TEST(GalleryRecord, EveryFieldSurvivesTheRoundTripEvenWithTabsAndBreaks)
{
    GalleryRecord record;
    record.put({RecordedFile::Kind::Page, "index.html", {}, {}, {}});
    record.put({RecordedFile::Kind::Page, "tab\there.html", {}, {}, {}});
    record.put(bitmap("images/x.bmp", "/pics/line\nbreak\\and\r\tall.jpg"));
    record.put(bitmap("images/\u00e9t\u00e9.bmp", "/pics/\u00e9t\u00e9.jpg"));
    record.put({RecordedFile::Kind::Picture, "images/y.bmp", {}, {}, {}});
    const QByteArray bytes = record.encode();
    // A tab inside a path is written as a backslash and t, so a raw tab only ever separates
    // fields; the second page line shows this.
    EXPECT_TRUE(bytes.startsWith("Albrivo gallery record 1\npage\tindex.html\npage\ttab\\there.html\n"));
    // The header plus five entries makes exactly 6 line breaks, so the LF, CR and tab in the third
    // entry's source must all have been escaped rather than written raw.
    EXPECT_EQ(bytes.count('\n'), 6);
    const GalleryRecord back = GalleryRecord::decode(bytes);
    EXPECT_EQ(back.files(), record.files());
    // The last entry has no fingerprint and reads back as not vouched, while entry 2, built by
    // bitmap with all fields, reads back vouched.
    EXPECT_FALSE(back.files().back().vouched());
    EXPECT_TRUE(back.files()[2].vouched());
}

// A picture line says "bitmap" for a BMP file and "picture" for any other; either word reads
// as a picture, so no line of a record is lost to its word.
TEST(GalleryRecord, PictureLinesSayBitmapOnlyForBmpFilesAndReadEitherWord)
{
    GalleryRecord record;
    record.put({RecordedFile::Kind::Page, "index.html", {}, {}, {}});
    record.put({RecordedFile::Kind::Picture, "images/a.BMP", {}, {}, {}});
    record.put({RecordedFile::Kind::Picture, "images/b.jpg", {}, {}, {}});
    record.put(bitmap("images/c.webp", "/c.png"));
    const QByteArray bytes = record.encode();
    // The word follows the path's own extension, case ignored ("a.BMP" gives bitmap), not the
    // source's ("c.webp" made from "/c.png" gives picture). Fingerprinted lines then carry size,
    // time, hash and description, with the source last.
    EXPECT_EQ(bytes, QByteArray("Albrivo gallery record 1\npage\tindex.html\nbitmap\timages/a.BMP\n"
                                "picture\timages/b.jpg\npicture\timages/c.webp\t1234\t1700000000123\t"
                                "9e107d9d\tthumbnail 100x75, preview own size\t/c.png\n"));
    for (const char *word : {"bitmap\t", "picture\t"}) {
        QByteArray sameWord = bytes;
        // For "bitmap\t" the first replace changes nothing and the second turns every picture line
        // into a bitmap line; for "picture\t" it is the reverse, so both all-one-word records are
        // decoded.
        sameWord.replace("bitmap\t", word).replace("picture\t", word);
        EXPECT_EQ(GalleryRecord::decode(sameWord).files(), record.files()) << word;
    }
}

TEST(GalleryRecord, LookupsAndReplacementsIgnoreCase)
{
    GalleryRecord record;
    // The two paths differ only in case, so they name one entry: the second put replaces the
    // first, leaving one file whose source is "/b.jpg".
    record.put(bitmap("images/Same.bmp", "/a.jpg"));
    record.put(bitmap("images/same.BMP", "/b.jpg"));
    ASSERT_EQ(record.files().size(), 1u);
    ASSERT_NE(record.find("IMAGES/SAME.bmp"), nullptr);
    EXPECT_EQ(record.find("images/same.bmp")->source, "/b.jpg");
    EXPECT_EQ(record.find("images/other.bmp"), nullptr);
}

TEST(GalleryRecord, ForeignOrDamagedTextReadsAsLittleOrNothing)
{
    // Without the header line the text is not read at all, even when later lines look valid.
    EXPECT_TRUE(GalleryRecord::decode("my own notes\npage\tindex.html\n").empty());
    EXPECT_TRUE(GalleryRecord::decode("").empty());
    // Three lines are dropped here: a size that is not a number ("x"), an unknown word, and a page
    // with an empty path. The lines around them still read, so two files remain.
    const GalleryRecord record = GalleryRecord::decode(
        "Albrivo gallery record 1\npage\tindex.html\nbitmap\timages/a.bmp\tx\t1\th\ts\t/a.jpg\n"
        "whatever\tq.html\nbitmap\timages/b.bmp\t5\t6\th\ts\t/b.jpg\npage\t\n");
    ASSERT_EQ(record.files().size(), 2u);
    EXPECT_EQ(record.files()[0].path, "index.html");
    EXPECT_EQ(record.files()[1].path, "images/b.bmp");
    EXPECT_EQ(record.files()[1].made.size, 5);
}

TEST(GalleryRecord, SavesIntoTheFolderAndLoadsBack)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    // A folder with no record file loads as an empty record rather than failing.
    EXPECT_TRUE(GalleryRecord::load(folder).empty());
    GalleryRecord record;
    record.put(bitmap("images/x.bmp", "/x.jpg"));
    record.save(folder);
    EXPECT_TRUE(QFile::exists(folder + ".albrivo-gallery"));
    EXPECT_EQ(GalleryRecord::load(folder).files(), record.files());
}

// Read line by line in bounded memory: a record larger than any gallery's, or listing more
// files than any gallery has, is given up.
TEST(GalleryRecord, RecordLargerThanAnyGallerysReadsAsDamaged)
{
    QByteArray record = "Albrivo gallery record 1\n";
    // The header plus kLargestRecord line breaks is longer than kLargestRecord, so the size limit
    // trips even though every line is blank.
    const QByteArray blankLines(GalleryRecord::kLargestRecord, '\n');
    EXPECT_TRUE(GalleryRecord::decode(record + blankLines).damaged());
    // k runs from 0 to kMostFiles inclusive, giving one page line more than kMostFiles.
    for (size_t k = 0; k <= GalleryRecord::kMostFiles; ++k)
        record += "page\t" + QByteArray::number(qulonglong(k)) + ".html\n";
    EXPECT_TRUE(GalleryRecord::decode(record).damaged());
}

// The document path holds a tab, the second row has an empty title and a caption of a single
// backslash, and caption goes into the first row, so each escape reaches the list.
gallery::RecordedGallery tripGallery(const QString &caption)
{
    gallery::RecordedGallery gallery;
    gallery.document = "/home/u/Trip\tto Porto.albrivo";
    gallery.contents.rows = {{"/p/a.jpg", "River", caption}, {"/p/b.jpg", "", "\\"}};
    gallery.contents.options = {{"Title", "Trip 2025"}, {"Picture Quality", "70"}};
    return gallery;
}

// The gallery comes back whole from the record alone, a caption longer than a record line
// may be included, and the files read as they would without it.
TEST(GalleryRecord, DocumentAndItsListRoundTripBesideTheFiles)
{
    // The second length, over three list pieces, forces the list to be split across several record
    // lines; 12 fits in one.
    for (const qsizetype captionLength : {qsizetype(12), 3 * GalleryRecord::kListPiece + 7}) {
        GalleryRecord record;
        record.put({RecordedFile::Kind::Page, "index.html", {}, {}, {}});
        record.put(bitmap("images/a.bmp", "/p/a.jpg"));
        QString caption(captionLength, QChar(0x00e9));
        // The first four characters become CR, LF, tab and backslash, so each escape is exercised
        // at the start of the caption.
        caption.replace(0, 4, "\r\n\t\\");
        record.setGallery(tripGallery(caption));
        const QByteArray bytes = record.encode();
        // The document line follows the header directly with its tab escaped. The list line then
        // holds the gallery's own text, whose first line break shows escaped as a backslash and n.
        EXPECT_TRUE(bytes.startsWith("Albrivo gallery record 1\ndocument\t/home/u/Trip\\tto "
                                     "Porto.albrivo\nlist\tAlbrivo gallery document 1\\n\n"));
        for (const QByteArray &line : bytes.split('\n'))
            EXPECT_LE(line.size(), GalleryRecord::kLongestLine);
        const GalleryRecord back = GalleryRecord::decode(bytes);
        EXPECT_EQ(back.files(), record.files());
        ASSERT_TRUE(back.gallery().has_value());
        EXPECT_EQ(back.gallery()->document, record.gallery()->document);
        EXPECT_EQ(back.gallery()->contents, record.gallery()->contents) << captionLength;
        // A list rebuilt from its pieces must report no damage.
        EXPECT_FALSE(back.gallery()->damage.any());
    }
}

// Records of galleries of the settings, and those written before documents, name none: they
// read as they always did and are written back byte for byte.
TEST(GalleryRecord, RecordWithoutDocumentNamesNoneAndKeepsItsBytes)
{
    const QByteArray old = "Albrivo gallery record 1\npage\tindex.html\nbitmap\timages/a.bmp\t1234\t"
                           "1700000000123\t9e107d9d\tthumbnail 100x75, preview own size\t/p/a.jpg\n";
    const GalleryRecord record = GalleryRecord::decode(old);
    EXPECT_FALSE(record.gallery().has_value());
    EXPECT_EQ(record.files().size(), 2u);
    // With no document read, encoding adds nothing, so the bytes come back unchanged.
    EXPECT_EQ(record.encode(), old);
    // A document line without its list (a list too large to record) names the document only.
    const GalleryRecord named = GalleryRecord::decode(old + "document\t/home/u/T.albrivo\n");
    ASSERT_TRUE(named.gallery().has_value());
    EXPECT_FALSE(named.gallery()->listKept);
    EXPECT_EQ(named.gallery()->document, "/home/u/T.albrivo");
    EXPECT_EQ(named.files(), record.files());
}

// The parameter is the file size in bytes.
class Fingerprint : public testing::TestWithParam<int>
{
};

// Same size, same time stamp, other content: the hash tells them apart wherever the change
// sits, in the middle of a large file too.
TEST_P(Fingerprint, ContentChangeWithSizeAndTimeKeptIsSeen)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.bin");
    const qint64 size = GetParam();
    QByteArray bytes(size, 'a');
    // Rewrites the whole file, then reopens it and sets its modification time to a fixed value,
    // since setFileTime needs an open file. Size and time therefore match before and after each
    // change, and only the hash can differ.
    const auto write = [&] {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::fromMSecsSinceEpoch(1600000000000),
                                     QFileDevice::FileModificationTime));
    };
    write();
    const gallery::SourceFingerprint before = gallery::fingerprintOf(path);
    EXPECT_EQ(before.size, size);
    EXPECT_EQ(before.modified, 1600000000000);
    EXPECT_EQ(gallery::fingerprintOf(path), before);
    // The first, middle and last bytes are changed one at a time and restored after each check, so
    // each is compared against the same before; with size 1 all three are byte 0.
    for (const qint64 at : {qint64(0), size / 2, size - 1}) {
        bytes[at] = 'b';
        write();
        const gallery::SourceFingerprint after = gallery::fingerprintOf(path);
        EXPECT_EQ(after.size, before.size);
        EXPECT_EQ(after.modified, before.modified);
        EXPECT_NE(after.hash, before.hash) << at;
        bytes[at] = 'a';
    }
    // A missing file gives a fingerprint that is not readable instead of an error.
    EXPECT_FALSE(gallery::fingerprintOf(dir.filePath("missing.jpg")).readable());
}

// Sizes at and just past 65536, plus a 5000000-byte file, put changed bytes deep inside large
// files.
INSTANTIATE_TEST_SUITE_P(Sizes, Fingerprint, testing::Values(1, 4096, 65536, 65537, 5000000));

TEST(WholeBitmap, OnlyAFileAsLongAsItsHeaderSaysIsWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("b.bmp");
    // A small 7x3 picture saved as BMP gives a file whose length matches its header.
    QImage image(7, 3, QImage::Format_RGB888);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(path, "BMP"));
    EXPECT_TRUE(pictures::isWholeBitmap(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray bytes = file.readAll();
    // Cutting one byte makes the file shorter than its header says.
    ASSERT_TRUE(file.resize(bytes.size() - 1));
    EXPECT_FALSE(pictures::isWholeBitmap(path)) << "cut short";
    // Writing two bytes leaves the file longer than its header says, which must fail too.
    file.write("xx");
    file.close();
    EXPECT_FALSE(pictures::isWholeBitmap(path)) << "grown";
    EXPECT_FALSE(pictures::isWholeBitmap(dir.filePath("missing.bmp")));
    QFile png(dir.filePath("p.bmp"));
    // PNG content under a .bmp name is refused, so the check reads the file's bytes, not its
    // extension.
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(png.fileName(), "PNG"));
    EXPECT_FALSE(pictures::isWholeBitmap(png.fileName()));
}

} // namespace
