// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/gallerydocument.h"
#include "gallery/gallerydocumentfile.h"
#include "gallery/optiontable.h"
#include "gallery/storedoptions.h"
#include "pictures/outputformat.h"
#include "tests/support/qtprinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using gallery::DocumentDamage;
using gallery::GalleryDocument;
using imagelist::ImageEntry;

// Texts no separator may swallow: every character the escaping touches, alone, together and
// next to the escapes' own letters.
const std::vector<QString> kAwkwardTexts{
    QString(),
    QStringLiteral("Seen from the bridge\r\nat dusk"),
    QStringLiteral("lone\rcarriage return"),
    QStringLiteral("lone\nline feed"),
    QStringLiteral("\ttab first, tab last\t"),
    QStringLiteral("back\\slash \\t \\n \\\\ and one at the end\\"),
    QStringLiteral("\\"),
    QStringLiteral("||MySeparator12||old separators||MySeparator23||"),
    QStringLiteral("\u00e9t\u00e9 \u65e5\u672c \U0001F30A"),
    QStringLiteral("  blanks kept  "),
    QStringLiteral("option\timage\tAlbrivo gallery document 1"),
};

TEST(GalleryDocument, AwkwardTextsInEveryFieldRoundTrip)
{
    // Each awkward text fills every field of one row, the middle field of a second row whose other
    // fields are ordinary, and both the key and the value of an option, so each field kind meets
    // each text once.
    GalleryDocument document;
    for (const QString &text : kAwkwardTexts) {
        document.rows.push_back({text, text, text});
        document.rows.push_back({QStringLiteral("/p/a.jpg"), text, QStringLiteral("c")});
        // The "Key " prefix keeps the empty text from making an empty key, and since the texts all
        // differ, no entry replaces another.
        document.options.insert_or_assign(QStringLiteral("Key ") + text, text);
    }
    // A plain key without the prefix also carries the backslash-heavy text, so a named key is
    // covered as well as the prefixed ones.
    document.options.insert_or_assign(QStringLiteral("Description"), kAwkwardTexts[5]);
    const QByteArray bytes = gallery::encodeGalleryDocument(document);
    // One line per row and option besides the first: no text adds or ends a line.
    EXPECT_EQ(bytes.count('\n'),
              qsizetype(1 + document.rows.size() + document.options.size()));
    // A clean round trip must also leave every damage flag unset, not just give back an equal
    // document.
    DocumentDamage damage;
    EXPECT_EQ(gallery::decodeGalleryDocument(bytes, damage), document);
    EXPECT_FALSE(damage.any());
}

// Fixed bytes: the format is what other tools and later versions read.
TEST(GalleryDocument, IsReadableTextInTableOrder)
{
    GalleryDocument document;
    document.rows.push_back({"/p/a.jpg", "River", "Line one\r\nline two"});
    // The options go in with Zeta first, but the expected bytes list Title and Background Color
    // before Zeta, so the table order wins over the order given here.
    document.options = {{"Zeta", "kept"}, {"Title", "Porto"}, {"Background Color", "255"}};
    // The caption's CR LF is written as the two-letter escapes \r and \n, which keeps the row on
    // one line.
    EXPECT_EQ(gallery::encodeGalleryDocument(document),
              QByteArray("Albrivo gallery document 1\n"
                         "option\tTitle\tPorto\n"
                         "option\tBackground Color\t255\n"
                         "option\tZeta\tkept\n"
                         "image\t/p/a.jpg\tRiver\tLine one\\r\\nline two\n"));
}

// Every option comes back as the settings would give it back, whatever its kind; one that
// is absent takes the settings' fallback, the folder the desktop.
TEST(GalleryDocument, EveryOptionOfTheTableRoundTrips)
{
    // Every option gets a value other than its fallback, including "12a" as thumbnail width, which
    // is kept as text and not checked as a number.
    gallery::GalleryOptions options;
    using namespace gallery::option;
    options.set(title, QStringLiteral("Trip\t2025\r\n"));
    options.set(description, QStringLiteral("Six days\\walking"));
    options.set(thumbnailWidth, QStringLiteral("12a"));
    options.set(thumbnailHeight, QStringLiteral("9"));
    options.set(previewWidth, QStringLiteral("800"));
    options.set(previewHeight, QStringLiteral("600"));
    options.set(disableImageDimension, true);
    options.set(backgroundColor, 0x102030);
    options.set(pageStyle, gallery::PageStyle::Modern);
    options.set(keepProportions, true);
    options.set(pictureFormat, pictures::OutputFormat::Avif);
    options.set(pictureQuality, 42);
    options.set(includeOriginals, true);
    options.set(offerArchive, true);
    options.set(readMetadata, true);
    options.set(photoDetails, true);
    options.set(highDensity, gallery::HighDensity::Off);
    options.set(largePictureSide, 1024);
    options.set(videoLongSide, 720);
    options.set(outputFolder, QStringLiteral("/home/u/Web/porto/"));
    GalleryDocument document;
    document.setOptions(options);
    // setOptions writes one entry per table option, so a missing or doubled entry shows up here as
    // a size mismatch.
    ASSERT_EQ(document.options.size(), gallery::galleryOptionTable().size());
    DocumentDamage damage;
    // "/desk/" is the folder galleryOptions falls back to when the document has no output folder.
    const gallery::GalleryOptions back
        = gallery::decodeGalleryDocument(gallery::encodeGalleryDocument(document), damage)
              .galleryOptions(QStringLiteral("/desk/"));
    for (const gallery::Option *option : gallery::galleryOptionTable()) {
        EXPECT_EQ(back.value(*option), options.value(*option)) << option->key;
        // If a value equalled its fallback, losing the option in the round trip would still pass
        // the first check, so this check guards that check.
        EXPECT_NE(back.value(*option), option->fallback) << option->key << " proves nothing";
    }
    // A document with no options yields the fallbacks: the given folder, thumbnail width "100" and
    // quality 85.
    const gallery::GalleryOptions empty = GalleryDocument().galleryOptions(QStringLiteral("/desk/"));
    EXPECT_EQ(empty.text(outputFolder), "/desk/");
    EXPECT_EQ(empty.text(thumbnailWidth), "100");
    EXPECT_EQ(empty.number(pictureQuality), 85);
}

// One damaged input together with what decoding it must keep and report.
struct DamageCase
{
    const char *name;
    QByteArray bytes;
    int rows;         // rows kept: every complete one
    // Expected when the first line is not the version line that is wanted.
    bool otherFormat;
    // Expected when the bytes end partway through a line, with no final newline.
    bool cut;
    // Expected count of lines dropped as unreadable.
    int lostLines;
    // This lets gtest print the case's name in place of its raw bytes.
    friend void PrintTo(const DamageCase &c, std::ostream *os) { *os << c.name; }
};

// The header and the two rows end in '\n', so they can be joined in any order to build the damaged
// inputs.
const QByteArray kHead = "Albrivo gallery document 1\noption\tTitle\tPorto\n";
const QByteArray kRow1 = "image\t/p/1.jpg\tOne\tfirst\n";
const QByteArray kRow2 = "image\t/p/2.jpg\tTwo\tsecond\n";

class DamagedDocument : public testing::TestWithParam<DamageCase>
{
};

TEST_P(DamagedDocument, KeepsEveryCompleteRowAndSaysWhatWasLost)
{
    const DamageCase &c = GetParam();
    DocumentDamage damage;
    const GalleryDocument document = gallery::decodeGalleryDocument(c.bytes, damage);
    EXPECT_EQ(int(document.rows.size()), c.rows);
    // A kept row must be one of the two good ones, so no broken line may slip through as a row.
    for (const ImageEntry &row : document.rows)
        EXPECT_TRUE(row.path == "/p/1.jpg" || row.path == "/p/2.jpg") << row.path.toStdString();
    EXPECT_EQ(damage.otherFormat, c.otherFormat);
    EXPECT_EQ(damage.cut, c.cut);
    EXPECT_EQ(damage.lostLines, c.lostLines);
    // any() must be exactly the OR of the three flags.
    EXPECT_EQ(damage.any(), c.otherFormat || c.cut || c.lostLines > 0);
}

// Worked cases: a byte order mark and CR LF endings cost nothing. A wrong version line sets
// otherFormat and counts as one lost line, while a missing one sets otherFormat but loses nothing,
// because the first line is a readable row. A cut last row counts as cut and as one lost line.
// Rows with three or five fields lose two lines, and \q, a lone backslash before a tab, non-UTF-8
// bytes or a line longer than kLongestDocumentLine each lose their one line.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedDocument,
    testing::Values(
        DamageCase{"whole", kHead + kRow1 + kRow2, 2, false, false, 0},
        DamageCase{"editor_line_ends_and_byte_order_mark",
                   "\xEF\xBB\xBF" + QByteArray(kHead + kRow1 + kRow2).replace("\n", "\r\n"), 2,
                   false, false, 0},
        DamageCase{"cut_mid_row", kHead + kRow1 + "image\t/p/2.jpg\tTw", 1, false, true, 1},
        DamageCase{"cut_after_a_tab", kHead + kRow1 + "image\t/p/2.jpg\tTwo\t", 1, false, true,
                   1},
        DamageCase{"bad_version_line", "Albrivo gallery document 9\n" + kRow1 + kRow2, 2, true,
                   false, 1},
        DamageCase{"no_version_line", kRow1 + kRow2, 2, true, false, 0},
        DamageCase{"binary_junk_between_rows",
                   kHead + kRow1 + QByteArray("\x00\xff\xfe\x9c\tjunk\n", 10) + kRow2, 2, false,
                   false, 1},
        DamageCase{"row_not_utf8", kHead + kRow1 + "image\t/p/\xff.jpg\tx\ty\n" + kRow2, 2,
                   false, false, 1},
        DamageCase{"unknown_escape", kHead + "image\t/p/\\q.jpg\tx\ty\n" + kRow1, 1, false,
                   false, 1},
        DamageCase{"lone_backslash_at_field_end", kHead + "image\t/p/x.jpg\tx\\\ty\n" + kRow2, 1,
                   false, false, 1},
        DamageCase{"too_few_and_too_many_fields",
                   kHead + "image\t/p/x.jpg\tx\n" + kRow1 + "image\ta\tb\tc\td\n" + kRow2, 2,
                   false, false, 2},
        DamageCase{"overlong_line",
                   kHead + kRow1 + "image\t/p/long.jpg\tx\t"
                       + QByteArray(gallery::kLongestDocumentLine, 'a') + "\n" + kRow2,
                   2, false, false, 1}));

// The file is cut mid-row, so opening it keeps one row and marks it damaged.
TEST(GalleryDocumentFile, DamagedFileIsNeverOverwrittenUnasked)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("trip.albrivo"));
    const QByteArray damagedBytes = kHead + kRow1 + "image\t/p/2.jpg\tTw";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damagedBytes);
    }
    gallery::DocumentReading reading;
    gallery::GalleryDocumentFile file = gallery::GalleryDocumentFile::open(path, reading);
    ASSERT_EQ(reading.document.rows.size(), 1u);
    EXPECT_FALSE(file.mayOverwrite());
    EXPECT_TRUE(gallery::documentDamageText(path, reading).contains("Kept from it: 1 image(s)"));

    const auto bytesAt = [](const QString &at) {
        QFile f(at);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
    };
    // save, and saveAs to the same path, both return a value and not nullopt, and the bytes on
    // disk stay as they were.
    EXPECT_TRUE(file.save(reading.document).has_value());
    EXPECT_TRUE(file.saveAs(path, reading.document).has_value());
    EXPECT_EQ(bytesAt(path), damagedBytes);

    // Saved under another name, the program goes on there and leaves the damaged file alone.
    const QString copy = dir.filePath(QStringLiteral("copy.albrivo"));
    // Saving under a new name succeeds, moves the file object to that path and allows overwriting
    // there from then on.
    EXPECT_EQ(file.saveAs(copy, reading.document), std::nullopt);
    EXPECT_EQ(file.path(), copy);
    EXPECT_TRUE(file.mayOverwrite());
    EXPECT_EQ(bytesAt(copy), gallery::encodeGalleryDocument(reading.document));
    EXPECT_EQ(bytesAt(path), damagedBytes);

    gallery::GalleryDocumentFile again = gallery::GalleryDocumentFile::open(path, reading);
    // Only after acceptDamage may the damaged file itself be replaced by the encoded document.
    again.acceptDamage();
    EXPECT_EQ(again.save(reading.document), std::nullopt);
    EXPECT_EQ(bytesAt(path), gallery::encodeGalleryDocument(reading.document));
}

TEST(GalleryDocumentFile, MissingOrUnreadableDocumentIsNotOverwritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    gallery::DocumentReading reading;
    gallery::GalleryDocumentFile missing
        = gallery::GalleryDocumentFile::open(dir.filePath(QStringLiteral("gone.albrivo")), reading);
    EXPECT_FALSE(reading.failure.isEmpty());
    EXPECT_FALSE(missing.mayOverwrite());
    // "./gone.albrivo" names the same file as the missing one, so saveAs refuses it too and
    // creates no file.
    EXPECT_TRUE(missing.saveAs(dir.filePath(QStringLiteral("./gone.albrivo")), {}).has_value());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("gone.albrivo"))));
    // A different name succeeds and lifts the block on overwriting.
    EXPECT_EQ(missing.saveAs(dir.filePath(QStringLiteral("new.albrivo")), {}), std::nullopt);
    EXPECT_TRUE(missing.mayOverwrite());
    // Opening a folder as a document also reports a failure and blocks overwriting.
    const gallery::GalleryDocumentFile folder = gallery::GalleryDocumentFile::open(dir.path(), reading);
    EXPECT_FALSE(reading.failure.isEmpty());
    EXPECT_FALSE(folder.mayOverwrite());
}

} // namespace
