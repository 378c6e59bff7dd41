// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settingskeys.h"
#include "app/settingsstore.h"
#include "tests/fakes/fakesettingsbackend.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// Turns each byte into the character with the same code, so keys and stored values in these tests
// can be written as plain C strings.
QString text(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

// Pins each constant to its exact text, so a changed spelling of any key shows up here and not as
// stored settings that quietly stop being found.
TEST(SettingsKeys, NamesAreExact)
{
    const std::pair<const char *, std::string_view> pinned[] = {
        {app::kSettingsApplication, "Tarnwick"},
        {app::kSettingsSection, "Albrivo"},
        {app::kKeyTitle, "Title"},
        {app::kKeyDescription, "Description"},
        {app::kKeyThumbnailHeight, "Thumbnail Height"},
        {app::kKeyThumbnailWidth, "Thumbnail Width"},
        {app::kKeyPreviewWidth, "Preview Width"},
        {app::kKeyPreviewHeight, "Preview Height"},
        {app::kKeyOutputFolder, "Output Folder"},
        {app::kKeyDisableFullImage, "Disable Full Image"},
        {app::kKeyBackgroundColor, "Background Color"},
        {app::kKeyImages, "Images"},
        {app::kKeyShowAgain, "ShowAgain"},
    };
    for (const auto &[constant, expected] : pinned)
        EXPECT_EQ(std::string_view(constant), expected);
}

// Each test gets a fresh in-memory fake and a store built on it. backend is declared first so that
// it already exists when store is constructed from it.
class SettingsStoreTest : public ::testing::Test
{
protected:
    fakes::FakeSettingsBackend backend;
    app::SettingsStore store{backend};
};

// An absent key yields the given default, or an empty string when none is given. A key stored with
// empty text yields that empty text, even when a default is offered.
TEST_F(SettingsStoreTest, AbsentKeyGivesDefaultButStoredEmptyTextIsKept)
{
    EXPECT_EQ(store.read(text("Title")), QString());
    EXPECT_EQ(store.read(text("Title"), text("fallback")), text("fallback"));
    store.write(text("Title"), QString());
    EXPECT_EQ(store.read(text("Title"), text("fallback")), QString());
}

// With nothing stored, the sizes come back as the texts 75, 100, 640 and 480. The output folder
// comes from the second argument, the checkbox is 0 and the colour is 16777215. The last check
// shows that reading never writes these defaults back.
TEST_F(SettingsStoreTest, FirstStartGivesTheDocumentedDefaults)
{
    const gallery::GalleryOptions options = app::readGalleryOptions(store, text("/home/u/Desktop/"));
    EXPECT_EQ(options.title, QString());
    EXPECT_EQ(options.description, QString());
    EXPECT_EQ(options.thumbnailHeight, text("75"));
    EXPECT_EQ(options.thumbnailWidth, text("100"));
    EXPECT_EQ(options.previewWidth, text("640"));
    EXPECT_EQ(options.previewHeight, text("480"));
    EXPECT_EQ(options.outputFolder, text("/home/u/Desktop/"));
    EXPECT_EQ(options.disableImageDimension, 0);
    EXPECT_EQ(options.backgroundColor, 16777215);
    EXPECT_TRUE(app::readImageList(store).empty());
    EXPECT_TRUE(app::splashWanted(store));
    EXPECT_TRUE(backend.writes.empty()) << "reading must not store anything";
}

// Stored text comes back exactly as written: outer and double spaces, CRLF, digits mixed with
// letters, an empty width, a negative number and exponent notation. Only the checkbox and colour
// keys are converted to numbers when read.
TEST_F(SettingsStoreTest, StoredOptionsComeBackAsTypedLettersIncluded)
{
    const std::pair<const char *, const char *> stored[] = {
        {app::kKeyTitle, " My  Trip "},         {app::kKeyDescription, "Line 1\r\nLine 2"},
        {app::kKeyThumbnailHeight, "12a"},      {app::kKeyThumbnailWidth, ""},
        {app::kKeyPreviewWidth, "-5"},          {app::kKeyPreviewHeight, "4.5e2"},
        {app::kKeyOutputFolder, "C:\\Out\\"},   {app::kKeyDisableFullImage, "1"},
        {app::kKeyBackgroundColor, "255"},
    };
    for (const auto &[key, value] : stored)
        ASSERT_TRUE(store.write(text(key), text(value)));
    const gallery::GalleryOptions options = app::readGalleryOptions(store, text("/desk/"));
    EXPECT_EQ(options.title, text(" My  Trip "));
    EXPECT_EQ(options.description, text("Line 1\r\nLine 2"));
    EXPECT_EQ(options.thumbnailHeight, text("12a"));
    EXPECT_EQ(options.thumbnailWidth, QString());
    EXPECT_EQ(options.previewWidth, text("-5"));
    EXPECT_EQ(options.previewHeight, text("4.5e2"));
    EXPECT_EQ(options.outputFolder, text("C:\\Out\\"));
    EXPECT_EQ(options.disableImageDimension, 1);
    EXPECT_EQ(options.backgroundColor, 255);
}

// One stored text goes into both numeric keys, so a single case tests both conversions against the
// same input, and the two expected fields show where their rules differ.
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

// The values go straight into the fake's map, not through write, and the store is built
// afterwards. readGalleryOptions only needs the two numeric keys here, so the output folder
// default is left empty.
TEST_P(WholeNumberOptions, FallBackToDefaultUnlessAWholeNumber)
{
    const NumberCase &c = GetParam();
    fakes::FakeSettingsBackend backend;
    if (c.stored) {
        backend.values[text(app::kKeyDisableFullImage)] = text(c.stored);
        backend.values[text(app::kKeyBackgroundColor)] = text(c.stored);
    }
    const app::SettingsStore store(backend);
    const gallery::GalleryOptions options = app::readGalleryOptions(store, QString());
    EXPECT_EQ(options.disableImageDimension, c.disableImageDimension);
    EXPECT_EQ(options.backgroundColor, c.backgroundColor);
}

// Traced: " 1 " parses despite the blanks. "abc", "", "1.5", "12px" and a value past 32 bits fall
// back to 0 and 16777215. "2" and "-1" are whole numbers, so the colour takes them, but the
// checkbox becomes 1 only for the value 1 and stays 0 for any other number.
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

// Writing an empty list over a one-row list keeps the key and stores empty text instead of
// removing it. Reading that back gives an empty list.
TEST_F(SettingsStoreTest, EmptyListIsStoredAsEmptyText)
{
    ASSERT_TRUE(app::writeImageList(store, {{"/a.jpg", "", ""}}));
    ASSERT_TRUE(app::writeImageList(store, {}));
    ASSERT_TRUE(backend.values.count(text("Images")));
    EXPECT_EQ(backend.values.at(text("Images")), QString());
    EXPECT_TRUE(app::readImageList(store).empty());
}

// The splash key alone is not a stored gallery. A colour, image list or title key counts even with
// empty text, because only the key's presence is checked. Each key gets its own fresh backend, so
// keys from earlier rounds cannot make a later round pass.
TEST_F(SettingsStoreTest, GalleryCountsAsStoredOnceAnyOptionOrTheListIsStored)
{
    store.write(text(app::kKeyShowAgain), text("1"));
    EXPECT_FALSE(app::hasStoredGallery(store)) << "the splash choice is no gallery";
    for (const char *key : {app::kKeyBackgroundColor, app::kKeyImages, app::kKeyTitle}) {
        fakes::FakeSettingsBackend one;
        one.values[text(key)] = QString();
        EXPECT_TRUE(app::hasStoredGallery(app::SettingsStore(one))) << key;
    }
}

// With failWrites set on the fake, both a single write and a list write return false, so callers
// can tell that nothing was stored.
TEST_F(SettingsStoreTest, FailedWriteIsReportedToTheCaller)
{
    backend.failWrites = true;
    EXPECT_FALSE(store.write(text("Title"), text("x")));
    EXPECT_FALSE(app::writeImageList(store, {}));
}

// A null stored means the key is absent.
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

// The splash shows when the key is absent or is exactly "0". Any other text hides it, whether it
// is a number or not.
TEST_P(SplashSetting, ShowsOnlyForZero)
{
    fakes::FakeSettingsBackend backend;
    if (GetParam().stored)
        backend.values[text(app::kKeyShowAgain)] = text(GetParam().stored);
    EXPECT_EQ(app::splashWanted(app::SettingsStore(backend)), GetParam().wanted);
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

// The message names the file, the reason and the path where the unreadable file was kept. With
// keptAs empty, it says instead that the settings will not be saved.
TEST(SettingsProblem, TextTellsWhereTheUnreadableFileWentOrThatNothingIsSaved)
{
    platform::SettingsFileProblem problem{QStringLiteral("/c/Albrivo.conf"),
                                          QStringLiteral("it is not UTF-8 text"),
                                          QStringLiteral("/c/Albrivo.conf.unreadable-1")};
    const QString kept = app::settingsProblemText(problem);
    EXPECT_TRUE(kept.contains(problem.fileName));
    EXPECT_TRUE(kept.contains(problem.reason));
    EXPECT_TRUE(kept.contains(problem.keptAs));
    problem.keptAs.clear();
    EXPECT_TRUE(app::settingsProblemText(problem).contains(QLatin1String("will not be saved")));
}

} // namespace
