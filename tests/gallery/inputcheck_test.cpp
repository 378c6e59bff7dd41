// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/buildmessages.h"
#include "gallery/inputcheck.h"
#include "gallery/optiontable.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

namespace {

using gallery::InputCheck;
namespace option = gallery::option;
using gallery::InputProblem;

gallery::GalleryOptions valid()
{
    gallery::GalleryOptions options;
    options.set(gallery::option::title, QString("Trip"));
    options.set(gallery::option::description, QString("Pictures"));
    return options;
}

TEST(BuildMessages, TextsAreExact)
{
    EXPECT_STREQ(gallery::kForgotTitle, "You forgot to input Gallery Title.");
    EXPECT_STREQ(gallery::kForgotDescription, "You forgot to input Gallery Description.");
    EXPECT_STREQ(gallery::kTooFewImages, "You must have at least 5 images.");
    EXPECT_STREQ(gallery::kMustBeNumeric, "Must be numeric value.");
    EXPECT_STREQ(gallery::kDone, "Done.");
}

TEST(InputCheck, TitleDescriptionAndCountInThatOrder)
{
    gallery::GalleryOptions options = valid();
    EXPECT_TRUE(gallery::checkInput(options, 5).ok());
    EXPECT_EQ(gallery::checkInput(options, 4),
              (InputCheck{InputProblem::TooFewImages, nullptr}));
    options.set(gallery::option::description, QString(" \t "));
    EXPECT_EQ(gallery::checkInput(options, 4),
              (InputCheck{InputProblem::BlankDescription, &option::description}));
    options.set(gallery::option::title, QString("   "));
    EXPECT_EQ(gallery::checkInput(options, 4),
              (InputCheck{InputProblem::BlankTitle, &option::title}));
    options.set(gallery::option::title, QString("  Leading blanks"));
    options.set(gallery::option::description, QString("x"));
    EXPECT_TRUE(gallery::checkInput(options, 5).ok());
}

TEST(InputCheck, MessagesMatchTheProblems)
{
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
        // Numbers too, when the pixel rule refuses them; " 12.4 " is 12 pixels.
        for (const char *bad : {"wide", "0", "-12.5", "16385"}) {
            gallery::GalleryOptions options = valid();
            options.set(*size, QString::fromLatin1(bad));
            EXPECT_EQ(gallery::checkInput(options, 5), (InputCheck{InputProblem::NotNumeric, size}))
                << bad;
            // The count is checked before the sizes.
            EXPECT_EQ(gallery::checkInput(options, 4).problem, InputProblem::TooFewImages);
        }
        gallery::GalleryOptions options = valid();
        options.set(*size, QString(" 12.4 "));
        EXPECT_TRUE(gallery::checkInput(options, 5).ok());
    }
}

// The window greys the preview sizes out while previews keep the pictures' own size, so a
// stray letter there must not block a build that never uses them.
TEST(InputCheck, PreviewSizesAreCheckedOnlyWhilePreviewsUseThem)
{
    gallery::GalleryOptions options = valid();
    options.set(option::previewHeight, QString(""));
    options.set(option::previewWidth, QString("wide"));
    EXPECT_EQ(gallery::checkInput(options, 5).option, &option::previewWidth);
    options.set(option::disableImageDimension, true);
    EXPECT_TRUE(gallery::checkInput(options, 5).ok());
    options.set(option::thumbnailHeight, QString("x"));
    EXPECT_EQ(gallery::checkInput(options, 5).option, &option::thumbnailHeight);
}

} // namespace
