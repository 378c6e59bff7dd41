// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged pictures of every format, made from valid samples at test time: cut short, bits
// flipped, headers that lie, runs and codes out of range. Each is built twice; it must either
// be refused with one report and no bitmaps, or give bitmaps, and the same answer both times.
#include "pictures/scaledpicturewriter.h"
#include "picturesamples.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

using samples::BmpKind;
using samples::GifKind;
using samples::HeifOptions;
using samples::JpegKind;
using samples::TiffKind;
using samples::WebpKind;

namespace {

// Limit on one build's wall-clock time; it is passed to the writer and checked again after each
// build, so a damaged file that makes a decoder spin fails the test rather than hanging it.
constexpr auto kBudget = std::chrono::seconds(5);

// What a damaged file may do: Either accepts a refusal or a picture, but both builds must still
// agree.
enum class Expect { Refused, Loads, Either };

// One damaged file and what must come of it; make is called afresh for each build, so every case
// costs nothing until its test runs.
struct Damaged
{
    std::string name;
    std::function<QByteArray()> make;
    Expect expect;
    // For Loads: a valid picture whose bitmaps the damaged one must give byte for byte.
    std::function<QByteArray()> sameAs = nullptr;
    // For Loads: a look at the full-size picture.
    std::function<void(const QImage &)> check = nullptr;
    // For Refused: what the report must say besides the file's name.
    const char *says = nullptr;
};

// A valid sample from which the generic damaged files are made, with the outcome its truncations
// must have.
struct Base
{
    const char *name;
    const char *suffix;
    std::function<QByteArray()> make;
    Expect whenCut;           // cut anywhere but the last byte
    Expect whenLastByteIsCut;
};

// Keeps the first fraction of the bytes, rounded down: 0.3 of a 1000-byte file keeps 300.
QByteArray cut(const QByteArray &bytes, double fraction)
{
    return bytes.left(qsizetype(double(bytes.size()) * fraction));
}

// Flips bit 4 of one byte; positions past the end fall on the last byte, so offset 150 in a
// 100-byte file changes byte 99.
QByteArray flipped(QByteArray bytes, qsizetype at)
{
    at = qMin(at, bytes.size() - 1);
    bytes[at] = char(bytes[at] ^ 0x10);
    return bytes;
}

// Overwrites in place, as many bytes as with holds, so the file keeps its length.
QByteArray patched(QByteArray bytes, qsizetype at, const QByteArray &with)
{
    bytes.replace(at, with.size(), with);
    return bytes;
}

QByteArray photo() { return samples::jpeg(samples::halves(64, 48), JpegKind::Baseline, 1); }

QByteArray heic()
{
    return samples::heif(samples::halves(64, 48), HeifOptions{});
}

QByteArray avif()
{
    HeifOptions options;
    options.avif = true;
    return samples::heif(samples::halves(64, 48), options);
}

// Little-endian bytes of v: 0x01020304 gives 04 03 02 01.
QByteArray le32(quint32 v)
{
    return QByteArray(1, char(v)) + char(v >> 8) + char(v >> 16) + char(v >> 24);
}

// Big-endian bytes of v: 0x01020304 gives 01 02 03 04.
QByteArray be32(quint32 v)
{
    return QByteArray(1, char(v >> 24)) + char(v >> 16) + char(v >> 8) + char(v);
}

// The width and height of every "ispe" property of a HEIF file (the encoders write one
// for each item).
QByteArray withIspe(QByteArray heif, quint32 width, quint32 height)
{
    // indexOf finds the box type; the 8 bytes after it start with the type and the box's version
    // and flags, and are followed by the 32-bit width and height. Each search resumes past the
    // last match, so every item's property is changed.
    for (qsizetype at = heif.indexOf("ispe"); at >= 0; at = heif.indexOf("ispe", at + 4))
        heif = patched(heif, at + 8, be32(width) + be32(height));
    return heif;
}

QByteArray tiff()
{
    return samples::tiff(samples::halves(64, 48), TiffKind::Rgb8);
}

// The value of `tag` in the first directory of a little-endian TIFF, set to `value` as a
// LONG.
QByteArray withTiffTag(const QByteArray &tiff, quint16 tag, quint32 value)
{
    // Reads n bytes at an offset as a little-endian number.
    const auto le = [&](qsizetype at, int n) {
        quint32 v = 0;
        for (int i = n - 1; i >= 0; --i)
            v = v << 8 | uchar(tiff[at + i]);
        return v;
    };
    // The header's bytes 4 to 7 give the offset of the first directory; its first two bytes count
    // its 12-byte entries.
    const qsizetype ifd = le(4, 4);
    for (quint32 i = 0; i < le(ifd, 2); ++i) {
        const qsizetype entry = ifd + 2 + 12 * qsizetype(i);
        // An entry holds tag, type, count and value; the patch rewrites type, count and value so
        // the tag holds one LONG. A tag that is absent leaves the file unchanged.
        if (le(entry, 2) == tag)
            return patched(tiff, entry + 2, QByteArray("\x04\x00\x01\x00\x00\x00", 6) + le32(value));
    }
    return tiff;
}

QByteArray rle8(int width, int height, const QByteArray &runs)
{
    return samples::bmpWithPixels(BmpKind::Rle8, width, height, runs);
}

// Byte 35 of the samples' GIFs: 13 of screen, 12 of colour table, 10 of frame descriptor.
constexpr qsizetype kGifCodeSize = 35;

// whenCut applies to the cuts at 5, 30, 55 and 80 percent, whenLastByteIsCut to the file less one
// byte.
std::vector<Base> bases()
{
    return {
        {"jpeg", "jpg", photo, Expect::Refused, Expect::Refused},
        {"progressive_jpeg", "jpg", [] { return samples::jpeg(samples::halves(64, 48), JpegKind::Progressive); },
         Expect::Refused, Expect::Refused},
        {"bmp24", "bmp", [] { return samples::bmp(BmpKind::Bits24, 32, 24); }, Expect::Refused, Expect::Refused},
        {"rle8", "bmp", [] { return samples::bmp(BmpKind::Rle8, 32, 24); }, Expect::Refused, Expect::Refused},
        {"rle4", "bmp", [] { return samples::bmp(BmpKind::Rle4, 32, 24); }, Expect::Refused, Expect::Refused},
        // The last byte is the trailer, after the frame that is shown.
        {"gif", "gif", [] { return samples::gif(GifKind::Plain, 32, 24); }, Expect::Refused, Expect::Loads},
        {"interlaced_gif", "gif", [] { return samples::gif(GifKind::Interlaced, 32, 24); },
         Expect::Refused, Expect::Loads},
        {"png", "png", [] { return samples::png(32, 24); }, Expect::Refused, Expect::Either},
        // A metafile cut short may still draw what it has.
        {"wmf", "wmf", [] { return samples::wmf(64, 48); }, Expect::Either, Expect::Either},
        {"emf", "emf", [] { return samples::emf(64, 48); }, Expect::Either, Expect::Either},
        {"webp", "webp", [] { return samples::webp(samples::halves(64, 48), WebpKind::Lossy); },
         Expect::Refused, Expect::Refused},
        {"lossless_webp", "webp",
         [] { return samples::webp(samples::halves(64, 48), WebpKind::Lossless); }, Expect::Refused,
         Expect::Refused},
        {"animated_webp", "webp",
         [] { return samples::webp(samples::halves(64, 48), WebpKind::Animated); },
         Expect::Refused, Expect::Refused},
        {"heic", "heic", heic, Expect::Refused, Expect::Refused},
        {"avif", "avif", avif, Expect::Refused, Expect::Refused},
        {"tiff", "tif", tiff, Expect::Refused, Expect::Refused},
        {"tiled_tiff", "tif", [] { return samples::tiff(samples::halves(64, 48), TiffKind::Tiled); },
         Expect::Refused, Expect::Refused},
#ifdef ALBRIVO_HAVE_JXL
        {"jxl", "jxl", [] { return samples::jxl(samples::halves(64, 48)); }, Expect::Refused,
         Expect::Refused},
#endif
    };
}

std::vector<Damaged> makeCorpus()
{
    std::vector<Damaged> corpus;
    // Each base gives eight damaged files: four cuts, one without its last byte and three bit
    // flips.
    for (const Base &base : bases()) {
        const std::string name = base.name;
        const auto make = base.make;
        for (int percent : {5, 30, 55, 80}) {
            corpus.push_back({name + "_cut_at_" + std::to_string(percent) + "_percent",
                              [=] { return cut(make(), percent / 100.0); }, base.whenCut});
        }
        // Only when the shortened file must load is the whole file its reference, so the lost byte
        // may change nothing in the bitmaps.
        corpus.push_back({name + "_without_its_last_byte", [=] { return make().chopped(1); },
                          base.whenLastByteIsCut, base.whenLastByteIsCut == Expect::Loads ? make : nullptr});
        // Bit flips can land anywhere, harmless or not, so only agreement between the two builds
        // is asked of them.
        for (qsizetype at : {20, 60, 150}) {
            corpus.push_back({name + "_bit_flipped_at_" + std::to_string(at),
                              [=] { return flipped(make(), at); }, Expect::Either});
        }
    }

    // An RLE8 encoded run: a count, then palette index 1, which the checks below read as blue.
    const auto blueRun = [](int n) { return QByteArray(1, char(n)).append(char(1)); };
    // Escape codes from the BMP RLE encoding: zero then 0 ends a row, zero then 1 ends the bitmap.
    const QByteArray endOfLine("\x00\x00", 2);
    const QByteArray endOfBitmap("\x00\x01", 2);
    // Rows that each hold one run as wide as the picture, closed by end-of-line.
    const auto blueRows = [=](int rows, int width) -> QByteArray {
        QByteArray runs;
        for (int y = 0; y < rows; ++y)
            runs += blueRun(width) + endOfLine;
        return runs;
    };
    const std::vector<Damaged> specific = {
        // JPEG
        {"jpeg_claiming_65000_square", [] {
             // Past the SOF0 marker come a two-byte length and a one-byte precision, so offset 5
             // is the big-endian height and offset 7 the width; four bytes set both.
             QByteArray b = photo();
             return patched(b, b.indexOf("\xFF\xC0") + 5, QByteArray("\xFD\xE8\xFD\xE8", 4));
         }, Expect::Refused},
        {"jpeg_of_width_0", [] {
             QByteArray b = photo();
             return patched(b, b.indexOf("\xFF\xC0") + 7, QByteArray("\x00\x00", 2));
         }, Expect::Refused},
        {"jpeg_with_3_stray_bytes_before_its_exif", [] {
             QByteArray b = photo();
             // The stray bytes sit just before the APP1 marker; the picture must still match the
             // undamaged photo.
             return b.insert(b.indexOf("\xFF\xE1"), "\x12\x34\x56");
         }, Expect::Loads, photo},
        {"jpeg_with_a_marker_in_its_scan", [] {
             QByteArray b = photo();
             // An end-of-image marker placed 40 bytes into the scan data stops the scan early.
             return b.insert(b.indexOf("\xFF\xDA") + 40, "\xFF\xD9");
         }, Expect::Refused},
        {"jpeg_whose_scan_is_garbled", [] {
             QByteArray b = photo();
             // 64 bytes near the end of the file, within the scan, are overwritten so the
             // entropy-coded data no longer decodes.
             return patched(b, b.size() - 300, QByteArray(64, char(0x5A)));
         }, Expect::Refused},
        // BMP
        {"bmp_claiming_65000_square", [] { return samples::bmpClaiming(65000, 65000); }, Expect::Refused},
        {"bmp_with_pixels_past_its_end", [] {
             // Offset 10 of a BMP holds the offset of its pixel data; here it points further than
             // the pixels reach.
             return patched(samples::bmp(BmpKind::Bits24, 32, 24), 10, QByteArray("\x00\x10\x00\x00", 4));
         }, Expect::Refused},
        {"rle8_overrun", [=] { return rle8(32, 24, blueRows(23, 32) + blueRun(40) + endOfLine + endOfBitmap); },
         Expect::Refused, nullptr, nullptr, "runs past the edge of the picture"},
        {"rle8_rows_past_the_last", [=] { return rle8(32, 24, blueRows(30, 32) + endOfBitmap); }, Expect::Refused},
        {"rle8_delta_past_the_edge", [=] {
             // Escape 2 is a delta: a horizontal step of 0x28, 40 pixels, in a 32-pixel row, then
             // a run.
             return rle8(32, 24, QByteArray("\x00\x02\x28\x00", 4) + blueRun(2) + endOfBitmap);
         }, Expect::Refused},
        {"rle8_literal_past_the_edge", [=] {
             // A run of 31 pixels, then a literal of four, reaches pixel 35 in a 32-pixel row.
             return rle8(32, 24, QByteArray("\x1F\x01\x00\x04\x01\x01\x01\x01", 8) + endOfBitmap);
         }, Expect::Refused},
        {"rle8_without_end_of_bitmap", [=] { return rle8(32, 24, blueRows(24, 32)); }, Expect::Refused,
         nullptr, nullptr, "cut short"},
        {"rle4_overrun", [] {
             QByteArray b = samples::bmp(BmpKind::Rle4, 32, 24);
             return patched(b, b.size() - 8, QByteArray(1, char(40)));
         }, Expect::Refused},
        {"rle4_without_end_of_bitmap", [] { return samples::bmp(BmpKind::Rle4, 32, 24).chopped(2); },
         Expect::Refused},
        // Rows skipped by an end-of-line code are the first colour of the palette, every time.
        {"rle8_skipping_a_row", [=] { return rle8(8, 4, blueRows(1, 8) + endOfLine + blueRows(2, 8) + endOfBitmap); },
         Expect::Loads, nullptr, [](const QImage &p) {
             EXPECT_EQ(p.pixelColor(4, 1), QColor(Qt::blue));
             EXPECT_EQ(p.pixelColor(4, 2), QColor(Qt::red)); // the second row from the bottom
         }},
        // GIF
        {"lzw_min_code_size_12", [] { return patched(samples::gif(GifKind::Plain, 32, 24), kGifCodeSize, "\x0C"); },
         Expect::Refused, nullptr, nullptr, "LZW code size is larger than 8"},
        {"lzw_min_code_size_0", [] {
             // A code size of 0 may be refused or read, so only agreement between the builds is
             // asked.
             return patched(samples::gif(GifKind::Plain, 32, 24), kGifCodeSize, QByteArray(1, '\0'));
         }, Expect::Either},
        {"gif_claiming_65000_square", [] { return samples::gifClaiming(65000, 65000); }, Expect::Refused},
        {"gif_broken_off_with_its_trailer", []() -> QByteArray {
             const QByteArray g = samples::gif(GifKind::Plain, 32, 24);
             // The first half of the file, then the 0x3B trailer, so the file ends cleanly in the
             // middle of its data.
             return g.left(g.size() / 2) + "\x3B";
         }, Expect::Refused},
        {"gif_whose_lzw_data_ends_early", [] {
             // The end-of-information code moved to the first code: no pixel at all.
             return patched(samples::gif(GifKind::Plain, 32, 24), kGifCodeSize + 2, "\x2C");
         }, Expect::Refused, nullptr, nullptr, "Image EOF detected before image complete"},
        {"gif_frame_partly_off_screen", [] { return samples::gifFrameAt(32, 24, QRect(8, 6, 32, 24)); },
         Expect::Loads, nullptr, [](const QImage &p) {
             EXPECT_EQ(p.size(), QSize(32, 24));
             // Outside the frame, at x 4, is background.
             EXPECT_EQ(p.pixelColor(4, 2), QColor(Qt::red));   // background
             EXPECT_EQ(p.pixelColor(12, 20), QColor(Qt::red)); // the frame's left half
             EXPECT_EQ(p.pixelColor(28, 20), QColor(Qt::blue)); // its right half
         }},
        {"gif_frame_wholly_off_screen", [] { return samples::gifFrameAt(32, 24, QRect(40, 30, 8, 8)); },
         Expect::Either},
        // PNG
        {"png_claiming_65000_square", [] {
             // After the 8-byte signature and the IHDR chunk's length and type, offset 16 holds
             // the 32-bit width, then the height.
             return patched(samples::png(32, 24), 16, QByteArray("\x00\x00\xFD\xE8\x00\x00\xFD\xE8", 8));
         }, Expect::Refused},
        // WebP: a lossless header holds the size, less one, in 14 bits each.
        {"webp_claiming_16384_square", [] {
             // Offset 21 follows the RIFF header, the VP8L chunk header and its signature byte;
             // all 28 bits set give 16383 + 1 = 16384 on each side.
             return patched(samples::webp(samples::halves(64, 48), WebpKind::Lossless), 21,
                            QByteArray("\xFF\xFF\xFF\x0F", 4));
         }, Expect::Refused},
        // HEIF and AVIF
        {"heic_claiming_65000_square", [] { return withIspe(heic(), 65000, 65000); }, Expect::Refused},
        {"heic_of_width_0", [] { return withIspe(heic(), 0, 48); }, Expect::Refused},
        {"avif_claiming_65000_square", [] { return withIspe(avif(), 65000, 65000); }, Expect::Refused},
        {"heic_whose_meta_box_overruns_the_file", [] {
             QByteArray b = heic();
             // A box's 32-bit size precedes its type, so this makes the meta box claim far more
             // bytes than the file has.
             return patched(b, b.indexOf("meta") - 4, be32(0x7FFFFFF0));
         }, Expect::Refused},
        {"heic_without_its_media_data", [] {
             QByteArray b = heic();
             // The file ends just before the mdat box's size field.
             return b.left(b.indexOf("mdat") - 4);
         }, Expect::Refused},
        // TIFF
        {"tiff_claiming_65000_square", [] { return withTiffTag(withTiffTag(tiff(), 256, 65000), 257, 65000); },
         Expect::Refused, nullptr, nullptr, "more than can be loaded"},
        {"tiff_of_width_0", [] { return withTiffTag(tiff(), 256, 0); }, Expect::Refused},
        {"tiff_whose_directory_is_past_its_end", [] { return patched(tiff(), 4, le32(0x7FFFFFF0)); },
         Expect::Refused},
        {"tiff_claiming_more_rows_than_its_strips_hold", [] { return withTiffTag(tiff(), 257, 4800); },
         Expect::Refused},
        // Metafiles
        {"wmf_with_a_huge_frame", [] {
             // Huge frame sizes may be drawn or refused; both builds must agree and stay within
             // the time limit.
             return patched(samples::wmf(64, 48), 10, QByteArray("\xFF\x7F\xFF\x7F", 4));
         }, Expect::Either},
        {"emf_with_a_huge_frame", [] {
             return patched(samples::emf(64, 48), 32, QByteArray("\xFF\xFF\xFF\x7F", 4));
         }, Expect::Either},
    };
    corpus.insert(corpus.end(), specific.begin(), specific.end());
    return corpus;
}

// Built once and shared by the suite's instantiation and every test, so an index names the same
// file throughout.
const std::vector<Damaged> &corpus()
{
    static const std::vector<Damaged> all = makeCorpus();
    return all;
}

struct Outcome
{
    bool refused = false;
    QString report;
    QByteArray thumbnail;
    QByteArray picture;
    QStringList leftBehind;
};

// Builds a 40 x 30 thumbnail and a full-size bitmap from one file in a fresh output folder; a
// refusal is caught and the folder listed, so any files it leaves behind can be seen.
Outcome build(const QString &source)
{
    pictures::ScaledPictureWriterOptions options;
    options.timeBudget = kBudget;
    options.metafile.program = QStringLiteral(ALBRIVO_METAFILE_CONVERTER);
    options.metafile.memoryLimitBytes = samples::kConverterMemoryLimit;
    pictures::ScaledPictureWriter writer(options);
    QTemporaryDir out;
    const QString small = out.filePath(QStringLiteral("p_small.bmp"));
    const QString large = out.filePath(QStringLiteral("p.bmp"));
    Outcome o;
    const auto started = std::chrono::steady_clock::now();
    try {
        writer.write({source, QSize(40, 30), QSize(), small, large}); // the picture at its own size
    } catch (const platform::Failure &f) {
        o.refused = true;
        o.report = f.description();
        o.leftBehind = QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // Checked whether the build succeeded or was refused.
    EXPECT_LT(std::chrono::steady_clock::now() - started, kBudget);
    o.thumbnail = samples::readFile(small);
    o.picture = samples::readFile(large);
    return o;
}

// The parameter is an index into corpus().
class DamagedCorpus : public ::testing::TestWithParam<size_t>
{};

TEST_P(DamagedCorpus, IsRefusedOrDrawnTheSameEveryTime)
{
    const Damaged &d = corpus()[GetParam()];
    QTemporaryDir in;
    // One damaged file serves both builds, so the bytes they read are the same.
    const QString source = samples::writeFile(in.filePath(QStringLiteral("damaged")), d.make());
    const Outcome first = build(source);
    const Outcome second = build(source);

    EXPECT_EQ(first.refused, second.refused);
    // A refusal must name the file by its native path, repeat itself word for word, and leave no
    // bitmap behind.
    if (first.refused) {
        EXPECT_NE(d.expect, Expect::Loads) << qPrintable(first.report);
        EXPECT_TRUE(first.report.contains(QDir::toNativeSeparators(source))) << qPrintable(first.report);
        if (d.says) {
            EXPECT_TRUE(first.report.contains(QLatin1String(d.says))) << qPrintable(first.report);
        }
        EXPECT_EQ(first.report, second.report);
        EXPECT_TRUE(first.leftBehind.isEmpty()) << qPrintable(first.leftBehind.join(u' '));
        return;
    }
    // Accepted: both builds must give the same bytes, and any reference and check must hold.
    EXPECT_NE(d.expect, Expect::Refused) << "built without a word";
    ASSERT_FALSE(first.picture.isEmpty());
    EXPECT_TRUE(first.picture == second.picture) << "the picture differs between two builds";
    EXPECT_TRUE(first.thumbnail == second.thumbnail) << "the thumbnail differs between two builds";
    if (d.sameAs) {
        // The reference is built with the same settings, so the damaged file must lose nothing.
        const QString valid = samples::writeFile(in.filePath(QStringLiteral("valid")), d.sameAs());
        const Outcome reference = build(valid);
        EXPECT_TRUE(first.picture == reference.picture) << "differs from the undamaged picture";
        EXPECT_TRUE(first.thumbnail == reference.thumbnail);
    }
    if (d.check)
        d.check(QImage::fromData(first.picture, "BMP"));
}

// Each test is named after its case; the names use only letters, digits and underscores, which the
// test names need.
INSTANTIATE_TEST_SUITE_P(Files, DamagedCorpus, ::testing::Range(size_t(0), corpus().size()),
                         [](const ::testing::TestParamInfo<size_t> &file) { return corpus()[file.param].name; });

} // namespace
