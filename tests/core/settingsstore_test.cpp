// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "tests/fakes/fakesettingsbackend.h"
#include "tests/support/qtprinters.h"
#include "gallery/storedoptions.h"
#include "imagelist/storedimagelist.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

QString text(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

TEST(SettingsKeys, NamesAreExact)
{
    const std::pair<const char *, std::string_view> pinned[] = {
        {core::kSettingsApplication, "Tarnwick"},
        {core::kSettingsSection, "Albrivo"},
        {core::kKeyTitle, "Title"},
        {core::kKeyDescription, "Description"},
        {core::kKeyThumbnailHeight, "Thumbnail Height"},
        {core::kKeyThumbnailWidth, "Thumbnail Width"},
        {core::kKeyPreviewWidth, "Preview Width"},
        {core::kKeyPreviewHeight, "Preview Height"},
        {core::kKeyOutputFolder, "Output Folder"},
        {core::kKeyDisableFullImage, "Disable Full Image"},
        {core::kKeyBackgroundColor, "Background Color"},
        {core::kKeyPageStyle, "Page Style"},
        {core::kKeyPictureFormat, "Picture Format"},
        {core::kKeyPictureQuality, "Picture Quality"},
        {core::kKeyKeepProportions, "Keep Proportions"},
        {core::kKeyImages, "Images"},
        {core::kKeyShowAgain, "ShowAgain"},
    };
    for (const auto &[constant, expected] : pinned)
        EXPECT_EQ(std::string_view(constant), expected);
}

class SettingsStoreTest : public ::testing::Test
{
protected:
    fakes::FakeSettingsBackend backend;
    core::SettingsStore store{backend};
};

TEST_F(SettingsStoreTest, AbsentKeyGivesDefaultButStoredEmptyTextIsKept)
{
    EXPECT_EQ(store.read(text("Title")), QString());
    EXPECT_EQ(store.read(text("Title"), text("fallback")), text("fallback"));
    store.write(text("Title"), QString());
    EXPECT_EQ(store.read(text("Title"), text("fallback")), QString());
}

TEST_F(SettingsStoreTest, FirstStartGivesTheDocumentedDefaults)
{
    const gallery::GalleryOptions options = gallery::readGalleryOptions(store, text("/home/u/Desktop/"));
    EXPECT_EQ(options.title, QString());
    EXPECT_EQ(options.description, QString());
    EXPECT_EQ(options.thumbnailHeight, text("75"));
    EXPECT_EQ(options.thumbnailWidth, text("100"));
    EXPECT_EQ(options.previewWidth, text("640"));
    EXPECT_EQ(options.previewHeight, text("480"));
    EXPECT_EQ(options.outputFolder, text("/home/u/Desktop/"));
    EXPECT_EQ(options.disableImageDimension, 0);
    EXPECT_EQ(options.backgroundColor, 16777215);
    EXPECT_EQ(options.pageStyle, gallery::PageStyle::Classic);
    EXPECT_TRUE(imagelist::readImageList(store).empty());
    EXPECT_TRUE(core::splashWanted(store));
    EXPECT_TRUE(backend.writes.empty()) << "reading must not store anything";
}

TEST_F(SettingsStoreTest, StoredOptionsComeBackAsTypedLettersIncluded)
{
    const std::pair<const char *, const char *> stored[] = {
        {core::kKeyTitle, " My  Trip "},         {core::kKeyDescription, "Line 1\r\nLine 2"},
        {core::kKeyThumbnailHeight, "12a"},      {core::kKeyThumbnailWidth, ""},
        {core::kKeyPreviewWidth, "-5"},          {core::kKeyPreviewHeight, "4.5e2"},
        {core::kKeyOutputFolder, "C:\\Out\\"},   {core::kKeyDisableFullImage, "1"},
        {core::kKeyBackgroundColor, "255"},     {core::kKeyPageStyle, "1"},
    };
    for (const auto &[key, value] : stored)
        ASSERT_TRUE(store.write(text(key), text(value)));
    const gallery::GalleryOptions options = gallery::readGalleryOptions(store, text("/desk/"));
    EXPECT_EQ(options.title, text(" My  Trip "));
    EXPECT_EQ(options.description, text("Line 1\r\nLine 2"));
    EXPECT_EQ(options.thumbnailHeight, text("12a"));
    EXPECT_EQ(options.thumbnailWidth, QString());
    EXPECT_EQ(options.previewWidth, text("-5"));
    EXPECT_EQ(options.previewHeight, text("4.5e2"));
    EXPECT_EQ(options.outputFolder, text("C:\\Out\\"));
    EXPECT_EQ(options.disableImageDimension, 1);
    EXPECT_EQ(options.backgroundColor, 255);
    EXPECT_EQ(options.pageStyle, gallery::PageStyle::Modern);
}

struct NumberCase
{
    std::string_view name;
    const char *stored; // nullptr: key absent
    int disableImageDimension;
    int backgroundColor;
};

void PrintTo(const NumberCase &c, std::ostream *os)
{
    *os << c.name;
}

class WholeNumberOptions : public ::testing::TestWithParam<NumberCase>
{};

TEST_P(WholeNumberOptions, FallBackToDefaultUnlessAWholeNumber)
{
    const NumberCase &c = GetParam();
    fakes::FakeSettingsBackend backend;
    if (c.stored) {
        backend.values[text(core::kKeyDisableFullImage)] = text(c.stored);
        backend.values[text(core::kKeyBackgroundColor)] = text(c.stored);
        backend.values[text(core::kKeyPageStyle)] = text(c.stored);
    }
    const core::SettingsStore store(backend);
    const gallery::GalleryOptions options = gallery::readGalleryOptions(store, QString());
    EXPECT_EQ(options.disableImageDimension, c.disableImageDimension);
    EXPECT_EQ(options.backgroundColor, c.backgroundColor);
    // The page style follows the box's rule: only a stored 1 selects Modern.
    EXPECT_EQ(options.pageStyle, c.disableImageDimension == 1 ? gallery::PageStyle::Modern
                                                              : gallery::PageStyle::Classic);
}

INSTANTIATE_TEST_SUITE_P(
    SettingsStore, WholeNumberOptions,
    ::testing::Values(NumberCase{"absent", nullptr, 0, 16777215},
                      NumberCase{"one", "1", 1, 1},
                      NumberCase{"zero", "0", 0, 0},
                      NumberCase{"blanks_around", " 1 ", 1, 1},
                      NumberCase{"letters", "abc", 0, 16777215},
                      NumberCase{"empty_text", "", 0, 16777215},
                      NumberCase{"fraction", "1.5", 0, 16777215},
                      NumberCase{"digits_then_letters", "12px", 0, 16777215},
                      NumberCase{"other_whole_number_leaves_box_clear", "2", 0, 2},
                      NumberCase{"negative", "-1", 0, -1},
                      NumberCase{"too_big_for_32_bits", "99999999999", 0, 16777215}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

TEST_F(SettingsStoreTest, EmptyListIsStoredAsEmptyText)
{
    ASSERT_TRUE(imagelist::writeImageList(store, {{"/a.jpg", "", ""}}));
    ASSERT_TRUE(imagelist::writeImageList(store, {}));
    ASSERT_TRUE(backend.values.count(text("Images")));
    EXPECT_EQ(backend.values.at(text("Images")), QString());
    EXPECT_TRUE(imagelist::readImageList(store).empty());
}

TEST_F(SettingsStoreTest, FailedWriteIsReportedToTheCaller)
{
    backend.failWrites = true;
    EXPECT_FALSE(store.write(text("Title"), text("x")));
    EXPECT_FALSE(imagelist::writeImageList(store, {}));
}

struct SplashCase
{
    std::string_view name;
    const char *stored;
    bool wanted;
};

void PrintTo(const SplashCase &c, std::ostream *os)
{
    *os << c.name;
}

class SplashSetting : public ::testing::TestWithParam<SplashCase>
{};

TEST_P(SplashSetting, ShowsOnlyForZero)
{
    fakes::FakeSettingsBackend backend;
    if (GetParam().stored)
        backend.values[text(core::kKeyShowAgain)] = text(GetParam().stored);
    EXPECT_EQ(core::splashWanted(core::SettingsStore(backend)), GetParam().wanted);
}

INSTANTIATE_TEST_SUITE_P(SettingsStore, SplashSetting,
                         ::testing::Values(SplashCase{"absent", nullptr, true},
                                           SplashCase{"zero", "0", true},
                                           SplashCase{"one_hides", "1", false},
                                           SplashCase{"other_number_hides", "5", false},
                                           SplashCase{"not_a_number_hides", "yes", false}),
                         [](const auto &testInfo) { return std::string(testInfo.param.name); });

} // namespace

namespace {

TEST(SettingsProblem, TextTellsWhereTheUnreadableFileWentOrThatNothingIsSaved)
{
    platform::SettingsFileProblem problem{QStringLiteral("/c/Albrivo.conf"),
                                          QStringLiteral("it is not UTF-8 text"),
                                          QStringLiteral("/c/Albrivo.conf.unreadable-1")};
    const QString kept = core::settingsProblemText(problem);
    EXPECT_TRUE(kept.contains(problem.fileName));
    EXPECT_TRUE(kept.contains(problem.reason));
    EXPECT_TRUE(kept.contains(problem.keptAs));
    problem.keptAs.clear();
    EXPECT_TRUE(core::settingsProblemText(problem).contains(QLatin1String("will not be saved")));
}

} // namespace

namespace {

struct PictureOptionsCase
{
    const char *name;
    const char *format; // nullptr: key absent
    const char *quality;
    const char *keep;
    pictures::OutputFormat wantFormat;
    int wantQuality;
    int wantKeep;
};

class StoredPictureOptions : public ::testing::TestWithParam<PictureOptionsCase>
{};

// A value this version never writes gives the default: BMP, 85, stretched.
TEST_P(StoredPictureOptions, ReadBackOrFallBackToTheDefaults)
{
    const PictureOptionsCase &c = GetParam();
    fakes::FakeSettingsBackend backend;
    const std::pair<const char *, const char *> stored[] = {{core::kKeyPictureFormat, c.format},
                                                            {core::kKeyPictureQuality, c.quality},
                                                            {core::kKeyKeepProportions, c.keep}};
    for (const auto &[key, value] : stored)
        if (value)
            backend.values[text(key)] = text(value);
    const core::SettingsStore store(backend);
    const gallery::GalleryOptions options = gallery::readGalleryOptions(store, QString());
    EXPECT_EQ(options.pictureFormat, c.wantFormat);
    EXPECT_EQ(options.pictureQuality, c.wantQuality);
    EXPECT_EQ(options.keepProportions, c.wantKeep);
}

INSTANTIATE_TEST_SUITE_P(
    SettingsStore, StoredPictureOptions,
    ::testing::Values(
        PictureOptionsCase{"absent", nullptr, nullptr, nullptr, pictures::OutputFormat::Bmp, 85, 0},
        PictureOptionsCase{"jpeg", "1", "60", "1", pictures::OutputFormat::Jpeg, 60, 1},
        PictureOptionsCase{"webp", "2", "100", "0", pictures::OutputFormat::Webp, 100, 0},
        PictureOptionsCase{"lowest_quality", "0", "1", "1", pictures::OutputFormat::Bmp, 1, 1},
        PictureOptionsCase{"unknown_format", "3", "101", "2", pictures::OutputFormat::Bmp, 85, 0},
        PictureOptionsCase{"negative", "-1", "0", "-1", pictures::OutputFormat::Bmp, 85, 0},
        PictureOptionsCase{"letters", "jpeg", "high", "yes", pictures::OutputFormat::Bmp, 85, 0}),
    [](const ::testing::TestParamInfo<PictureOptionsCase> &row) {
        return std::string(row.param.name);
    });

} // namespace
