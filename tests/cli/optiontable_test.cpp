// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/buildarguments.h"
#include "core/colorvalue.h"
#include "core/settingsstore.h"
#include "gallery/optiontable.h"
#include "gallery/pictureshape.h"
#include "gallery/storedoptions.h"
#include "pictures/outputformat.h"
#include "tests/fakes/fakesettingsbackend.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using gallery::GalleryOptions;
using gallery::Option;
using gallery::OptionKind;
using gallery::OptionValue;
namespace option = gallery::option;

// Stored galleries are found by these names and the command line is scripted with these
// flags, so each is pinned as a literal.
TEST(OptionTable, KeysFlagsAndFallbacksAreExact)
{
    // Each Row is the stored key, the command-line flag and the fallback as stored text, listed in
    // table order because the loop compares position by position.
    struct Row
    {
        std::string_view key, flag, fallback;
    };
    // The fallbacks are the texts the store would hold. For example, "16777215" is 0xFFFFFF in
    // decimal, and the on/off options show their false fallback as "0".
    const Row pinned[] = {
        {"Title", "title", ""},
        {"Description", "description", ""},
        {"Thumbnail Width", "thumbnail-width", "100"},
        {"Thumbnail Height", "thumbnail-height", "75"},
        {"Preview Width", "preview-width", "640"},
        {"Preview Height", "preview-height", "480"},
        {"Disable Full Image", "disable-image-dimension", "0"},
        {"Background Color", "background-color", "16777215"},
        {"Page Style", "page-style", "0"},
        {"Keep Proportions", "keep-proportions", "0"},
        {"Picture Format", "picture-format", "0"},
        {"Picture Quality", "quality", "85"},
        {"Include Originals", "include-originals", "0"},
        {"Offer Zip", "offer-zip", "0"},
        {"High Density Pictures", "high-density", "0"},
        {"Large Picture Side", "large-picture-side", "2048"},
        {"Output Folder", "output-folder", ""},
        {"Read Metadata", "read-metadata", "0"},
        {"Photo Details", "photo-details", "0"},
        {"Video Long Side", "video-long-side", "1280"},
    };
    const gallery::OptionTable &table = gallery::galleryOptionTable();
    // A size mismatch stops the test here, so the indexed loop never reads past either array, and
    // an added or removed row fails before any row is compared.
    ASSERT_EQ(table.size(), std::size(pinned));
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(std::string_view(table[i]->key), pinned[i].key);
        EXPECT_EQ(std::string_view(table[i]->flag), pinned[i].flag);
        // The fallback goes through storedText, the same conversion used when the window writes a
        // value, so this checks the exact text a stored gallery would contain.
        EXPECT_EQ(gallery::storedText(table[i]->fallback).toStdString(), pinned[i].fallback);
    }
    // A choice is stored as its position, not its word. Pages stored as "1" read back as modern
    // (see style_modern below), so reordering these lists would change what existing stored
    // galleries mean.
    EXPECT_EQ(option::pageStyle.choices, (QStringList{"classic", "modern"}));
    EXPECT_EQ(option::pictureFormat.choices, (QStringList{"bmp", "jpeg", "webp", "avif"}));
    EXPECT_EQ(option::highDensity.choices, (QStringList{"on", "off"}));
}

// Each case names an option, the raw text placed under its key, and the typed value that reading
// must produce.
struct StoredCase
{
    std::string_view name;
    const Option &option;
    const char *stored; // nullptr: the key is absent
    OptionValue expected;
};

// Lets gtest print a case by its name in failure messages instead of dumping the struct's bytes.
void PrintTo(const StoredCase &c, std::ostream *os)
{
    *os << c.name;
}

class StoredOption : public ::testing::TestWithParam<StoredCase>
{};

// Texts come back as typed; a value this program never writes gives the fallback rather
// than a gallery the user never asked for.
TEST_P(StoredOption, ReadsBackOrFallsBack)
{
    const StoredCase &c = GetParam();
    // The fake backend starts empty, so every key except the one set here reads as absent.
    fakes::FakeSettingsBackend backend;
    if (c.stored)
        backend.values[c.option.keyText()] = QString::fromUtf8(c.stored);
    const core::SettingsStore store(backend);
    // "/desk/" is given as the desktop folder; the folder_absent_is_desktop case expects it back
    // when no output folder is stored.
    const GalleryOptions options = gallery::readGalleryOptions(store, QStringLiteral("/desk/"));
    EXPECT_EQ(options.value(c.option), c.expected);
    // The fake records every write, so any store during reading shows up here.
    EXPECT_TRUE(backend.writes.empty()) << "reading must not store anything";
}

// It must match the literal passed to readGalleryOptions above, or the folder_absent_is_desktop
// case fails. EveryOption uses it too.
const QString kDesk = QStringLiteral("/desk/");
// 0xFFFFFF is 16777215, the pinned background fallback. It is expected whenever the stored colour
// text is not a whole 32-bit number.
constexpr int kWhite = 0xFFFFFF;

// Rules the cases fix: on/off is true only for the integer 1, with blanks trimmed, so "2", "1.5"
// and "-1" are off. A colour keeps any integer that fits 32 bits, even -1, but "99999999999"
// exceeds 2147483647 and gives white. A choice index past the list ("2" of two styles, "4" of four
// formats) gives the first choice. Quality 0 or 101 gives 85. Pixel sizes stay as raw text, even
// "12a", and an empty size stays empty rather than taking the fallback.
INSTANTIATE_TEST_SUITE_P(
    SettingsStore, StoredOption,
    ::testing::Values(
        StoredCase{"title_absent", option::title, nullptr, QString()},
        StoredCase{"title_blanks_kept", option::title, " My  Trip ", QStringLiteral(" My  Trip ")},
        StoredCase{"description_line_breaks", option::description, "Line 1\r\nLine 2",
                   QStringLiteral("Line 1\r\nLine 2")},
        StoredCase{"size_absent", option::thumbnailHeight, nullptr, QStringLiteral("75")},
        StoredCase{"size_with_letters", option::thumbnailHeight, "12a", QStringLiteral("12a")},
        StoredCase{"size_empty", option::thumbnailWidth, "", QString()},
        StoredCase{"size_exponent", option::previewHeight, "4.5e2", QStringLiteral("4.5e2")},
        StoredCase{"folder_absent_is_desktop", option::outputFolder, nullptr, kDesk},
        StoredCase{"folder", option::outputFolder, "C:\\Out\\", QStringLiteral("C:\\Out\\")},
        StoredCase{"on_one", option::disableImageDimension, "1", true},
        StoredCase{"on_blanks_around", option::disableImageDimension, " 1 ", true},
        StoredCase{"on_two_is_off", option::disableImageDimension, "2", false},
        StoredCase{"on_fraction_is_off", option::keepProportions, "1.5", false},
        StoredCase{"on_negative_is_off", option::keepProportions, "-1", false},
        StoredCase{"colour", option::backgroundColor, "255", 255},
        StoredCase{"colour_negative_kept", option::backgroundColor, "-1", -1},
        StoredCase{"colour_letters", option::backgroundColor, "abc", kWhite},
        StoredCase{"colour_digits_then_letters", option::backgroundColor, "12px", kWhite},
        StoredCase{"colour_too_big_for_32_bits", option::backgroundColor, "99999999999", kWhite},
        StoredCase{"style_modern", option::pageStyle, "1", int(gallery::PageStyle::Modern)},
        StoredCase{"style_unknown", option::pageStyle, "2", int(gallery::PageStyle::Classic)},
        StoredCase{"format_webp", option::pictureFormat, "2", int(pictures::OutputFormat::Webp)},
        StoredCase{"format_avif", option::pictureFormat, "3", int(pictures::OutputFormat::Avif)},
        StoredCase{"format_later", option::pictureFormat, "4", int(pictures::OutputFormat::Bmp)},
        StoredCase{"format_word", option::pictureFormat, "jpeg", int(pictures::OutputFormat::Bmp)},
        StoredCase{"quality_lowest", option::pictureQuality, "1", 1},
        StoredCase{"quality_highest", option::pictureQuality, "100", 100},
        StoredCase{"quality_zero", option::pictureQuality, "0", 85},
        StoredCase{"quality_above", option::pictureQuality, "101", 85},
        StoredCase{"quality_word", option::pictureQuality, "high", 85}),
    [](const auto &row) { return std::string(row.param.name); });

// A value of the option's kind other than its fallback, and how it is typed after its flag.
std::pair<OptionValue, QStringList> otherValue(const Option &o)
{
    // Builds the typed flag, e.g. "--film-grain" for the made-up option below.
    const QString flag = QLatin1String("--") + o.flagText();
    switch (o.kind) {
    // The comma, quotes and accented letter check that text survives the store, argv splitting and
    // parsing unchanged.
    case OptionKind::Text: return {QStringLiteral("Caf\u00e9, \"quoted\""), {flag, "Caf\u00e9, \"quoted\""}};
    case OptionKind::Folder: return {QStringLiteral("/tmp/out/"), {flag, "/tmp/out/"}};
    case OptionKind::PixelSize: return {QStringLiteral("123"), {flag, "123"}};
    // On/off flags take no argument: being present means true, which differs from every pinned "0"
    // fallback.
    case OptionKind::OnOff: return {true, {flag}};
    // The parser must turn "#FF0000" into 255, which differs from the white fallback.
    case OptionKind::Colour: return {255, {flag, "#FF0000"}};
    case OptionKind::Number: {
        // Chooses whichever bound is not the fallback. Quality's fallback 85 is neither bound, so
        // it takes lowest 1; film grain's fallback 0 equals lowest, so it takes 9.
        const int value = std::get<int>(o.fallback) == o.lowest ? o.highest : o.lowest;
        return {value, {flag, QString::number(value)}};
    }
    case OptionKind::Choice: {
        // The last choice differs from the pinned fallback "0" whenever there are at least two
        // choices; for picture format it is index 3, typed "avif".
        const int last = int(o.choices.size()) - 1;
        return {last, {flag, o.choices.at(last)}};
    }
    }
    return {};
}

// A made-up option, declared only here: being one table row must be enough for it to be
// stored, restored, offered on the command line and part of the picture shape.
const Option kFilmGrain{.key = "Film Grain", .kind = OptionKind::Number, .fallback = 0,
                        .flag = "film-grain", .lowest = 0, .highest = 9,
                        .shapesPictures = true};

// The real table with film grain appended is used both as the test parameters and inside each
// test, so reading, parsing, usage and shape all see the extra row.
gallery::OptionTable tableWithMadeUpOption()
{
    gallery::OptionTable table = gallery::galleryOptionTable();
    // The table holds pointers; kFilmGrain is a namespace-scope constant, so the pointer stays
    // valid for the whole run.
    table.push_back(&kFilmGrain);
    return table;
}

class EveryOption : public ::testing::TestWithParam<const Option *>
{};

TEST_P(EveryOption, TravelsFromStoreThroughCommandLineToPictureShape)
{
    const gallery::OptionTable table = tableWithMadeUpOption();
    const Option &o = *GetParam();
    const auto [value, typed] = otherValue(o);
    // This guarantees the value really changes something; otherwise each later check would pass
    // without testing anything.
    ASSERT_NE(value, o.fallback);

    // Stored as the window stores it, restored as the window restores it.
    fakes::FakeSettingsBackend backend;
    core::SettingsStore store(backend);
    ASSERT_TRUE(store.write(o.keyText(), gallery::storedText(value)));
    // The extended table is passed so that the made-up key is read back at all.
    const GalleryOptions restored = gallery::readGalleryOptions(store, kDesk, table);
    EXPECT_EQ(restored.value(o), value);

    // Offered on the command line and laid over the defaults as the build's options.
    EXPECT_TRUE(cli::buildUsage(table).contains(("[--" + o.flagText()).toUtf8()));
    const cli::ParsedBuildArguments parsed = cli::parseBuildArguments(typed, table);
    // An empty error means the parse succeeded; the assert stops the test before a failed parse is
    // applied.
    ASSERT_EQ(parsed.error, QString());
    GalleryOptions given;
    // The parsed arguments are laid over a default GalleryOptions, so only the typed option can
    // differ from its fallback.
    cli::applyBuildArguments(parsed.arguments, given);
    EXPECT_EQ(given.value(o), value);

    // Part of the picture shape exactly when it shapes the pictures. A lossy format, so
    // that the quality counts, and the modern style, where the extra pictures are made.
    GalleryOptions base;
    // JPEG and the modern style are chosen because, as the next test shows, quality is dropped for
    // bitmaps and the high-density pictures for classic pages; otherwise those options would seem
    // not to shape anything.
    base.set(option::pictureFormat, pictures::OutputFormat::Jpeg);
    base.set(option::pageStyle, gallery::PageStyle::Modern);
    GalleryOptions changed = base;
    changed.set(o, value);
    // The shape text must change exactly when shapesPictures is set; the changed text is printed
    // on failure.
    EXPECT_EQ(gallery::pictureShape(changed, table) != gallery::pictureShape(base, table),
              o.shapesPictures)
        << gallery::pictureShape(changed, table).toStdString();
}

INSTANTIATE_TEST_SUITE_P(OptionTable, EveryOption,
                         ::testing::ValuesIn(tableWithMadeUpOption()),
                         [](const auto &row) {
                             std::string name = row.param->key;
                             // gtest parameter names allow only letters, digits and underscores,
                             // so "Thumbnail Width" becomes "ThumbnailWidth".
                             std::erase(name, ' ');
                             return name;
                         });

// Records of galleries made earlier keep these texts; a rebuild that finds the same text
// remakes no picture.
TEST(PictureShape, TextsAreThoseRecordsHold)
{
    GalleryOptions options;
    // Default options give the base text; the default format is bitmap, so quality is not
    // mentioned.
    EXPECT_EQ(gallery::pictureShape(options), "thumbnail 100x75, preview 640x480");
    options.set(option::pictureQuality, 40); // shapes nothing in a bitmap
    // " 100 " gives the same text as 100, so blanks around a pixel size do not change the shape.
    options.set(option::thumbnailWidth, QStringLiteral(" 100 "));
    EXPECT_EQ(gallery::pictureShape(options), "thumbnail 100x75, preview 640x480");
    options.set(option::pictureFormat, pictures::OutputFormat::Webp);
    // Switching to a lossy format brings the quality, 40, into the shape.
    EXPECT_EQ(gallery::pictureShape(options), "thumbnail 100x75, preview 640x480, WebP quality 40");
    options.set(option::pictureFormat, pictures::OutputFormat::Jpeg);
    options.set(option::keepProportions, true);
    options.set(option::disableImageDimension, true);
    options.set(option::pageStyle, gallery::PageStyle::Modern); // adds the extra pictures
    // With full-image dimensions disabled the preview reads "own size"; the modern style adds
    // "high density" and "large 2048", 2048 being the pinned large-side fallback.
    EXPECT_EQ(gallery::pictureShape(options), "thumbnail 100x75, preview own size, proportions "
                                              "kept, JPEG quality 40, high density, large 2048");
    // Turning high density off removes both the high-density and the large-side parts.
    options.set(option::highDensity, gallery::HighDensity::Off);
    EXPECT_EQ(gallery::pictureShape(options),
              "thumbnail 100x75, preview own size, proportions kept, JPEG quality 40");
    options.set(option::pageStyle, gallery::PageStyle::Classic);
    options.set(option::highDensity, gallery::HighDensity::On); // no effect on classic pages
    options.set(option::largePictureSide, 1024);
    // On classic pages neither high density nor the 1024 large side appears.
    EXPECT_EQ(gallery::pictureShape(options),
              "thumbnail 100x75, preview own size, proportions kept, JPEG quality 40");
    // The background shapes web pictures only, and a white one names nothing.
    options.set(option::backgroundColor, core::colorValue(0x20, 0x30, 0x40));
    // A non-white background appears as hex, placed right after the preview part.
    EXPECT_EQ(gallery::pictureShape(options),
              "thumbnail 100x75, preview own size, background #203040, proportions kept, "
              "JPEG quality 40");
    options.set(option::pictureFormat, pictures::OutputFormat::Bmp);
    // Bitmap drops the background and the quality, but the proportions part stays.
    EXPECT_EQ(gallery::pictureShape(options),
              "thumbnail 100x75, preview own size, proportions kept");
}

} // namespace
