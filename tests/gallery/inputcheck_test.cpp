// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/buildmessages.h"
#include "gallery/inputcheck.h"
#include "gallery/optiontable.h"
#include "pictures/outputformat.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

namespace {

using gallery::InputCheck;
namespace option = gallery::option;
using gallery::InputProblem;

// Options that pass the title, description and folder checks, so each test changes only the fields
// it examines.
gallery::GalleryOptions valid()
{
    gallery::GalleryOptions options;
    options.set(gallery::option::title, QString("Trip"));
    options.set(gallery::option::description, QString("Pictures"));
    options.set(gallery::option::outputFolder, QString("/home/u/Web/trip/"));
    return options;
}

TEST(BuildMessages, TextsAreExact)
{
    EXPECT_STREQ(gallery::kForgotTitle, "You forgot to input Gallery Title.");
    EXPECT_STREQ(gallery::kForgotDescription, "You forgot to input Gallery Description.");
    // The 5 in this text matches the least count checkInput accepts below.
    EXPECT_STREQ(gallery::kTooFewImages, "You must have at least 5 images.");
    EXPECT_STREQ(gallery::kMustBeNumeric, "Must be numeric value.");
    EXPECT_STREQ(gallery::kForgotOutputFolder, "You forgot to input Output Folder.");
    EXPECT_STREQ(gallery::kSizeCannotBeWritten, "No picture of this size can be written.");
    EXPECT_STREQ(gallery::kDone, "Done.");
}

TEST(InputCheck, TitleDescriptionAndCountInThatOrder)
{
    gallery::GalleryOptions options = valid();
    // 5 images is the least accepted; 4 gives TooFewImages with no option to point at.
    EXPECT_TRUE(gallery::checkInput(options, 5).ok());
    EXPECT_EQ(gallery::checkInput(options, 4),
              (InputCheck{InputProblem::TooFewImages, nullptr}));
    // Blanks and tabs alone count as empty. With the description blank and the count short, the
    // description is reported first.
    options.set(gallery::option::description, QString(" \t "));
    EXPECT_EQ(gallery::checkInput(options, 4),
              (InputCheck{InputProblem::BlankDescription, &option::description}));
    options.set(gallery::option::title, QString("   "));
    // Once the title is blank too, it is reported ahead of both.
    EXPECT_EQ(gallery::checkInput(options, 4),
              (InputCheck{InputProblem::BlankTitle, &option::title}));
    options.set(gallery::option::title, QString("  Leading blanks"));
    options.set(gallery::option::description, QString("x"));
    // Leading blanks do not make a title blank.
    EXPECT_TRUE(gallery::checkInput(options, 5).ok());
}

TEST(InputCheck, MessagesMatchTheProblems)
{
    // A default check is ok and has an empty message.
    EXPECT_EQ(InputCheck{}.message(), QString());
    EXPECT_EQ((InputCheck{InputProblem::BlankTitle, &option::title}).message(),
              "You forgot to input Gallery Title.");
    EXPECT_EQ((InputCheck{InputProblem::BlankDescription, &option::description}).message(),
              "You forgot to input Gallery Description.");
    EXPECT_EQ((InputCheck{InputProblem::TooFewImages, nullptr}).message(),
              "You must have at least 5 images.");
    EXPECT_EQ((InputCheck{InputProblem::NotNumeric, &option::previewWidth}).message(),
              "Must be numeric value.");
}

TEST(InputCheck, EachSizeFieldIsNamed)
{
    for (const gallery::Option *size : {&option::thumbnailWidth, &option::thumbnailHeight,
                                        &option::previewWidth, &option::previewHeight}) {
        // Numbers too, when the pixel rule refuses them: only whole ones count.
        for (const char *bad : {"wide", "0", "-12.5", "16385", "100.4", "0.6", "1e2"}) {
            gallery::GalleryOptions options = valid();
            options.set(*size, QString::fromLatin1(bad));
            const InputCheck check = gallery::checkInput(options, 5);
            EXPECT_EQ(check.problem, InputProblem::NotNumeric) << bad;
            EXPECT_EQ(check.option, size) << bad;
            // For thumbnailWidth and "0" the sentence is the field's key text, then: "0" is not a
            // whole number from 1 to 16384.
            EXPECT_EQ(check.detailSentence(),
                      size->keyText() + ": \"" + bad + "\" is not a whole number from 1 to 16384.");
            // The count is checked before the sizes.
            EXPECT_EQ(gallery::checkInput(options, 4).problem, InputProblem::TooFewImages);
        }
        gallery::GalleryOptions options = valid();
        // Blanks around a whole number are accepted.
        options.set(*size, QString(" 12 "));
        EXPECT_TRUE(gallery::checkInput(options, 5).ok());
    }
}

// A size no picture of the chosen format can have is refused before the build, naming the
// field, the value and the limit; after the sizes, a blank output folder.
TEST(InputCheck, SizesTheFormatCannotHoldThenABlankFolder)
{
    using pictures::OutputFormat;
    const QString side = "16384 is more than 16383 pixels, the most a WebP picture can have";
    // WebP caps each side at 16383, so one width or height of 16384 is refused, while 16383
    // passes. JPEG takes 16384 on a side, but 16384 x 16384 is 268435456 pixels, over the
    // 150000000 total, and is reported against previewHeight.
    const struct
    {
        OutputFormat format;
        std::vector<std::pair<const gallery::Option *, QString>> sizes;
        InputCheck expected;
    } cases[] = {
        {OutputFormat::Webp, {{&option::previewWidth, "16384"}},
         {InputProblem::SizeTooLarge, &option::previewWidth, side}},
        {OutputFormat::Webp, {{&option::thumbnailHeight, "16384"}},
         {InputProblem::SizeTooLarge, &option::thumbnailHeight, side}},
        {OutputFormat::Webp, {{&option::previewWidth, "16383"}}, {}},
        {OutputFormat::Jpeg, {{&option::previewWidth, "16384"}, {&option::previewHeight, "16384"}},
         {InputProblem::SizeTooLarge, &option::previewHeight,
          "16384 x 16384 is more than 150000000 pixels, the most a picture can have"}},
    };
    for (const auto &c : cases) {
        gallery::GalleryOptions options = valid();
        options.set(option::pictureFormat, c.format);
        for (const auto &[size, value] : c.sizes)
            options.set(*size, value);
        EXPECT_EQ(gallery::checkInput(options, 5), c.expected) << c.expected.detail.toStdString();
    }
    gallery::GalleryOptions options = valid();
    // A blank output folder is reported only after every size has passed.
    options.set(option::outputFolder, QString(" "));
    EXPECT_EQ(gallery::checkInput(options, 5),
              (InputCheck{InputProblem::NoOutputFolder, &option::outputFolder}));
}

// The window greys the preview sizes out while previews keep the pictures' own size, so a
// stray letter there must not block a build that never uses them.
TEST(InputCheck, PreviewSizesAreCheckedOnlyWhilePreviewsUseThem)
{
    gallery::GalleryOptions options = valid();
    options.set(option::previewHeight, QString(""));
    options.set(option::previewWidth, QString("wide"));
    // While previews are scaled, the letters in previewWidth are reported.
    EXPECT_EQ(gallery::checkInput(options, 5).option, &option::previewWidth);
    options.set(option::disableImageDimension, true);
    // With disableImageDimension set, both preview fields are skipped, so the empty height and the
    // "wide" width no longer block.
    EXPECT_TRUE(gallery::checkInput(options, 5).ok());
    options.set(option::thumbnailHeight, QString("x"));
    // Thumbnail sizes are still checked in that mode.
    EXPECT_EQ(gallery::checkInput(options, 5).option, &option::thumbnailHeight);
}

} // namespace
