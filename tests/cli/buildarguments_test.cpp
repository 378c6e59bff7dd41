// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/buildarguments.h"
#include "pictures/outputformat.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

namespace {

using gallery::OptionValue;
namespace option = gallery::option;

// Both the "--name value" and "--name=value" forms are read. Text options keep their exact text,
// flags become true, and the colour becomes an int: "#FF0000" gives 255. --list, --jobs and --open
// go to their own fields, not to the option map. Bare arguments become images in the order given,
// not sorted.
TEST(BuildArguments, ReadsEveryOptionAndKeepsImagesInOrder)
{
    const cli::ParsedBuildArguments parsed = cli::parseBuildArguments({"--title",
                                                                       " My Trip ",
                                                                       "--description=Two\nlines",
                                                                       "--thumbnail-width",
                                                                       "120",
                                                                       "--thumbnail-height",
                                                                       "90",
                                                                       "--preview-width",
                                                                       "800",
                                                                       "--preview-height",
                                                                       "600",
                                                                       "--disable-image-dimension",
                                                                       "--background-color",
                                                                       "#FF0000",
                                                                       "--output-folder",
                                                                       "/tmp/out",
                                                                       "--list",
                                                                       "list.txt",
                                                                       "--jobs",
                                                                       "3",
                                                                       "--open",
                                                                       "b.jpg",
                                                                       "a.jpg"});
    ASSERT_EQ(parsed.error, QString());
    const cli::BuildArguments &a = parsed.arguments;
    EXPECT_EQ(a.given(option::title), OptionValue(QString(" My Trip ")));
    EXPECT_EQ(a.given(option::description), OptionValue(QString("Two\nlines")));
    EXPECT_EQ(a.given(option::thumbnailWidth), OptionValue(QString("120")));
    EXPECT_EQ(a.given(option::previewHeight), OptionValue(QString("600")));
    EXPECT_EQ(a.given(option::disableImageDimension), OptionValue(true));
    EXPECT_EQ(a.given(option::backgroundColor), OptionValue(255));
    EXPECT_EQ(a.given(option::outputFolder), OptionValue(QString("/tmp/out")));
    EXPECT_EQ(a.listFile, QString("list.txt"));
    EXPECT_EQ(a.jobs, 3);
    EXPECT_TRUE(a.open);
    EXPECT_FALSE(a.fromSettings);
    EXPECT_EQ(a.images, (QStringList{"b.jpg", "a.jpg"}));
}

// Each of these gives a non-empty error: an unknown option, --jobs zero or not a number, a colour
// name, and an option with no value after it.
TEST(BuildArguments, RejectsUnknownOptionsAndBadNumbers)
{
    for (const QStringList &args :
         {QStringList{"--bogus"}, QStringList{"--jobs", "0"}, QStringList{"--jobs", "two"},
          QStringList{"--background-color", "red"}, QStringList{"--title"}})
        EXPECT_FALSE(cli::parseBuildArguments(args).error.isEmpty())
            << args.join(' ').toStdString();
}

// The sizes follow the pixel rule of the window and the build; the text itself is kept, so
// the build sees what was typed.
TEST(BuildArguments, SizesFollowThePixelRule)
{
    // Each size option refuses zero, negatives, fractions (even 0.4 and 100.4), 16385, words,
    // empty text and exponent notation. The message has the same form every time and names the
    // option and the refused text.
    for (const char *option :
         {"--thumbnail-width", "--thumbnail-height", "--preview-width", "--preview-height"}) {
        for (const char *bad : {"0", "-12.5", "0.4", "16385", "wide", "", "100.4", "1e2"}) {
            EXPECT_EQ(cli::parseBuildArguments({option, bad}).error,
                      QString::fromLatin1(option) + ": Must be numeric value. \"" + bad
                          + "\" is not a whole number from 1 to 16384.")
                << option << " " << bad;
        }
        // Blanks around a valid number are accepted. The check after the loop shows the text is
        // stored untrimmed, " 12 " and not "12".
        const cli::ParsedBuildArguments parsed = cli::parseBuildArguments({option, " 12 "});
        EXPECT_EQ(parsed.error, QString()) << option;
    }
    EXPECT_EQ(cli::parseBuildArguments({"--preview-height", " 12 "})
                  .arguments.given(option::previewHeight),
              OptionValue(QString(" 12 ")));
}

TEST(BuildArguments, BackgroundColourAsValueOrHtml)
{
    // The decimal form takes 0 to 16777215. The HTML form takes six hex digits and puts the first
    // pair in the low byte, so "#0000FF" gives 0x00FF0000. Five digits, a negative number and
    // 16777216 give nullopt.
    EXPECT_EQ(cli::parseBackgroundColor("16777215"), 16777215);
    EXPECT_EQ(cli::parseBackgroundColor("255"), 255);
    EXPECT_EQ(cli::parseBackgroundColor("#0000FF"), 0x00FF0000);
    EXPECT_EQ(cli::parseBackgroundColor("16777216"), std::nullopt);
    EXPECT_EQ(cli::parseBackgroundColor("-1"), std::nullopt);
    EXPECT_EQ(cli::parseBackgroundColor("#12345"), std::nullopt);
}

// Only the exact lower-case words are taken, and each is stored as the int of its enum value. When
// the option is not given, given() returns nullopt and not Classic, so applying the arguments
// leaves any earlier style in place.
TEST(BuildArguments, PageStyleIsClassicOrModernAndNothingElse)
{
    const std::pair<const char *, gallery::PageStyle> good[] = {
        {"classic", gallery::PageStyle::Classic}, {"modern", gallery::PageStyle::Modern}};
    for (const auto &[word, style] : good) {
        const cli::ParsedBuildArguments parsed = cli::parseBuildArguments({"--page-style", word});
        EXPECT_EQ(parsed.error, QString()) << word;
        EXPECT_EQ(parsed.arguments.given(option::pageStyle), OptionValue(int(style))) << word;
    }
    for (const char *bad : {"Modern", "1", "", "fancy"})
        EXPECT_EQ(cli::parseBuildArguments({"--page-style", bad}).error,
                  QStringLiteral("--page-style: expected classic or modern, got \"%1\"").arg(bad))
            << bad;
    EXPECT_EQ(cli::parseBuildArguments({}).arguments.given(option::pageStyle), std::nullopt);
}

TEST(BuildArguments, PictureOptionsTakeTheirWordsAndQualitiesFromOneToAHundred)
{
    // Each word maps to its enum, stored as an int. The refused words show that matching is exact
    // and case-sensitive: "jpg" and "JPEG" are rejected, and so are formats not in the list.
    const std::pair<const char *, pictures::OutputFormat> formats[] = {
        {"bmp", pictures::OutputFormat::Bmp},
        {"jpeg", pictures::OutputFormat::Jpeg},
        {"webp", pictures::OutputFormat::Webp},
        {"avif", pictures::OutputFormat::Avif}};
    for (const auto &[word, format] : formats) {
        const cli::ParsedBuildArguments parsed
            = cli::parseBuildArguments({"--picture-format", word});
        EXPECT_EQ(parsed.error, QString()) << word;
        EXPECT_EQ(parsed.arguments.given(option::pictureFormat), OptionValue(int(format)))
            << word;
    }
    for (const char *bad : {"jpg", "JPEG", "png", "", "1"})
        EXPECT_EQ(cli::parseBuildArguments({"--picture-format", bad}).error,
                  QStringLiteral("--picture-format: expected bmp, jpeg, webp or avif, got \"%1\"")
                      .arg(bad))
            << bad;
    // Quality accepts whole numbers from 1 to 100 inclusive, both ends included.
    for (const int good : {1, 85, 100})
        EXPECT_EQ(cli::parseBuildArguments({"--quality", QString::number(good)})
                      .arguments.given(option::pictureQuality),
                  OptionValue(good));
    for (const char *bad : {"0", "101", "-5", "85.5", "high", ""})
        EXPECT_EQ(cli::parseBuildArguments({"--quality", bad}).error,
                  QStringLiteral("--quality: expected a whole number from 1 to 100, got \"%1\"")
                      .arg(bad))
            << bad;
    // A lone image argument leaves the option map empty, so applying it below must change none of
    // the options already set.
    const cli::BuildArguments none = cli::parseBuildArguments({"a.jpg"}).arguments;
    EXPECT_TRUE(none.options.empty());
    EXPECT_EQ(cli::parseBuildArguments({"--keep-proportions", "a.jpg"})
                  .arguments.given(option::keepProportions),
              OptionValue(true));

    gallery::GalleryOptions options;
    options.set(option::pictureFormat, pictures::OutputFormat::Webp);
    options.set(option::pictureQuality, 70);
    // Applying no options keeps Webp and 70 and leaves keepProportions off. Applying jpeg, 40 and
    // --keep-proportions then replaces all three.
    cli::applyBuildArguments(none, options);
    EXPECT_EQ(options.choice<pictures::OutputFormat>(option::pictureFormat),
              pictures::OutputFormat::Webp);
    EXPECT_EQ(options.number(option::pictureQuality), 70);
    EXPECT_FALSE(options.isOn(option::keepProportions));
    cli::applyBuildArguments(
        cli::parseBuildArguments(
            {"--picture-format", "jpeg", "--quality", "40", "--keep-proportions"})
            .arguments,
        options);
    EXPECT_EQ(options.choice<pictures::OutputFormat>(option::pictureFormat),
              pictures::OutputFormat::Jpeg);
    EXPECT_EQ(options.number(option::pictureQuality), 40);
    EXPECT_TRUE(options.isOn(option::keepProportions));
}

// applyBuildArguments overwrites only the options that were given. The stored title is replaced,
// but the description and output folder stay. Options never set read as their defaults: preview
// height "480", colour 0xFFFFFF, Classic style and the dimension checkbox off.
TEST(BuildArguments, OnlyGivenOptionsReplaceTheStartingPoint)
{
    gallery::GalleryOptions options;
    options.set(option::title, QString("Stored"));
    options.set(option::description, QString("Stored description"));
    options.set(option::outputFolder, QString("/stored/"));
    cli::applyBuildArguments(
        cli::parseBuildArguments({"--title", "Given", "--preview-width", "1024"}).arguments,
        options);
    EXPECT_EQ(options.text(option::title), "Given");
    EXPECT_EQ(options.text(option::description), "Stored description");
    EXPECT_EQ(options.text(option::previewWidth), "1024");
    EXPECT_EQ(options.text(option::previewHeight), "480");
    EXPECT_EQ(options.text(option::outputFolder), "/stored/");
    EXPECT_FALSE(options.isOn(option::disableImageDimension));
    EXPECT_EQ(options.number(option::backgroundColor), 0xFFFFFF);
    EXPECT_EQ(options.choice<gallery::PageStyle>(option::pageStyle), gallery::PageStyle::Classic);
}

TEST(BuildArguments, RebuildFlagsAreOffUnlessGiven)
{
    // Both flags are off unless named. The second parse puts --full-rebuild after an image, so
    // flags are recognised anywhere among the arguments and are not taken as images.
    const cli::BuildArguments plain = cli::parseBuildArguments({"a.jpg"}).arguments;
    EXPECT_FALSE(plain.fullRebuild);
    EXPECT_FALSE(plain.overwrite);
    const cli::BuildArguments both
        = cli::parseBuildArguments({"--overwrite", "a.jpg", "--full-rebuild"}).arguments;
    EXPECT_TRUE(both.fullRebuild);
    EXPECT_TRUE(both.overwrite);
    EXPECT_EQ(both.images, QStringList{"a.jpg"});
}

TEST(BuildArguments, SortTakesItsFourWordsAndNothingElse)
{
    using imagelist::SortOrder;
    // Four exact words map to the four orders, and the capitalised, unknown, empty and "name-asc"
    // words are refused. With no --sort the field is nullopt, so the build can tell "no order
    // asked" from any particular order.
    const std::pair<const char *, SortOrder> good[] = {{"date", SortOrder::DateTaken},
                                                       {"name", SortOrder::FileName},
                                                       {"date-desc", SortOrder::DateTakenNewestFirst},
                                                       {"name-desc", SortOrder::FileNameZToA}};
    for (const auto &[word, order] : good) {
        const cli::ParsedBuildArguments parsed = cli::parseBuildArguments({"--sort", word, "a"});
        EXPECT_EQ(parsed.error, QString()) << word;
        EXPECT_EQ(parsed.arguments.sort, order) << word;
    }
    for (const char *bad : {"Date", "time", "", "name-asc"})
        EXPECT_EQ(cli::parseBuildArguments({"--sort", bad}).error,
                  QStringLiteral("--sort: expected date, name, date-desc or name-desc, got \"%1\"")
                      .arg(bad))
            << bad;
    EXPECT_EQ(cli::parseBuildArguments({"a.jpg"}).arguments.sort, std::nullopt);
}

} // namespace
