// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/buildmessages.h"
#include "gallery/inputcheck.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

namespace {

using gallery::InputCheck;
using gallery::InputField;
using gallery::InputProblem;

gallery::GalleryOptions valid()
{
    gallery::GalleryOptions options;
    options.title = "Trip";
    options.description = "Pictures";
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
              (InputCheck{InputProblem::TooFewImages, InputField::ImageList}));
    options.description = " \t ";
    EXPECT_EQ(gallery::checkInput(options, 4),
              (InputCheck{InputProblem::BlankDescription, InputField::Description}));
    options.title = "   ";
    EXPECT_EQ(gallery::checkInput(options, 4),
              (InputCheck{InputProblem::BlankTitle, InputField::Title}));
    options.title = "  Leading blanks";
    options.description = "x";
    EXPECT_TRUE(gallery::checkInput(options, 5).ok());
}

TEST(InputCheck, MessagesMatchTheProblems)
{
    EXPECT_EQ(InputCheck{}.message(), QString());
    EXPECT_EQ((InputCheck{InputProblem::BlankTitle, InputField::Title}).message(),
              "You forgot to input Gallery Title.");
    EXPECT_EQ((InputCheck{InputProblem::BlankDescription, InputField::Description}).message(),
              "You forgot to input Gallery Description.");
    EXPECT_EQ((InputCheck{InputProblem::TooFewImages, InputField::ImageList}).message(),
              "You must have at least 5 images.");
    EXPECT_EQ((InputCheck{InputProblem::NotNumeric, InputField::PreviewWidth}).message(),
              "Must be numeric value.");
}

TEST(InputCheck, EachSizeFieldIsNamed)
{
    struct Case
    {
        QString gallery::GalleryOptions::*field;
        InputField expected;
    };
    const Case cases[] = {
        {&gallery::GalleryOptions::thumbnailWidth, InputField::ThumbnailWidth},
        {&gallery::GalleryOptions::thumbnailHeight, InputField::ThumbnailHeight},
        {&gallery::GalleryOptions::previewWidth, InputField::PreviewWidth},
        {&gallery::GalleryOptions::previewHeight, InputField::PreviewHeight},
    };
    for (const Case &c : cases) {
        // Numbers too, when the pixel rule refuses them; " 12.4 " is 12 pixels.
        for (const char *bad : {"wide", "0", "-12.5", "16385"}) {
            gallery::GalleryOptions options = valid();
            options.*(c.field) = QString::fromLatin1(bad);
            EXPECT_EQ(gallery::checkInput(options, 5),
                      (InputCheck{InputProblem::NotNumeric, c.expected}))
                << bad;
            // The count is checked before the sizes.
            EXPECT_EQ(gallery::checkInput(options, 4).problem, InputProblem::TooFewImages);
        }
        gallery::GalleryOptions options = valid();
        options.*(c.field) = " 12.4 ";
        EXPECT_TRUE(gallery::checkInput(options, 5).ok());
    }
}

TEST(InputCheck, PreviewSizesAreCheckedEvenWhenPreviewsKeepTheirSize)
{
    gallery::GalleryOptions options = valid();
    options.disableImageDimension = 1;
    options.previewHeight = "";
    EXPECT_EQ(gallery::checkInput(options, 5).field, InputField::PreviewHeight);
}

} // namespace
