// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "imagelist/storedimagelist.h"
#include "tests/fakes/fakesettingsbackend.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// Turns the Latin-1 key and value literals used below into QStrings.
QString text(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

TEST(SettingsKeys, NamesAreExact)
{
    // Each pair ties a constant to the exact text it must hold. Comparing as string_view compares
    // the characters rather than the pointers.
    const std::pair<const char *, std::string_view> pinned[] = {
        {core::kSettingsApplication, "Tarnwick"},
        {core::kSettingsSection, "Albrivo"},
        {core::kKeyImages, "Images"},
        {core::kKeyShowAgain, "ShowAgain"},
        {core::kKeyWindowPlacement, "Window Placement"},
    };
    for (const auto &[constant, expected] : pinned)
        EXPECT_EQ(std::string_view(constant), expected);
}

// Members are built in declaration order, so the store is built over a backend that already
// exists. Each test gets fresh, empty ones.
class SettingsStoreTest : public ::testing::Test
{
protected:
    fakes::FakeSettingsBackend backend;
    core::SettingsStore store{backend};
};

// The fake's read returns nullopt for a missing key, which is why the store can tell "absent" (the
// fallback wins) from "stored as empty" (the empty text wins).
TEST_F(SettingsStoreTest, AbsentKeyGivesDefaultButStoredEmptyTextIsKept)
{
    EXPECT_EQ(store.read(text("Title")), QString());
    EXPECT_EQ(store.read(text("Title"), text("fallback")), text("fallback"));
    store.write(text("Title"), QString());
    EXPECT_EQ(store.read(text("Title"), text("fallback")), QString());
}

// A fresh backend stands for a first start. The writes log shows that neither read stored
// anything.
TEST_F(SettingsStoreTest, FirstStartHasAnEmptyListAndShowsTheSplash)
{
    EXPECT_TRUE(imagelist::readImageList(store).empty());
    EXPECT_TRUE(core::splashWanted(store));
    EXPECT_TRUE(backend.writes.empty()) << "reading must not store anything";
}

// Writing one row first means the empty write has to replace real content. The key must then still
// be there, holding empty text, rather than be removed.
TEST_F(SettingsStoreTest, EmptyListIsStoredAsEmptyText)
{
    ASSERT_TRUE(imagelist::writeImageList(store, {{"/a.jpg", "", ""}}));
    ASSERT_TRUE(imagelist::writeImageList(store, {}));
    ASSERT_TRUE(backend.values.count(text("Images")));
    EXPECT_EQ(backend.values.at(text("Images")), QString());
    EXPECT_TRUE(imagelist::readImageList(store).empty());
}

// With failWrites the fake returns false and keeps nothing. Both the plain write and the list
// write must pass that false up.
TEST_F(SettingsStoreTest, FailedWriteIsReportedToTheCaller)
{
    backend.failWrites = true;
    EXPECT_FALSE(store.write(text("Title"), text("x")));
    EXPECT_FALSE(imagelist::writeImageList(store, {}));
}

// stored is the raw ShowAgain text, or nullptr to leave the key absent. wanted is the expected
// splashWanted result.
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

// The key is set only when the case gives a text.
TEST_P(SplashSetting, ShowsOnlyForZero)
{
    fakes::FakeSettingsBackend backend;
    if (GetParam().stored)
        backend.values[text(core::kKeyShowAgain)] = text(GetParam().stored);
    EXPECT_EQ(core::splashWanted(core::SettingsStore(backend)), GetParam().wanted);
}

// The last argument names each case, for example SplashSetting.ShowsOnlyForZero/one_hides.
// "absent" and "0" show the splash; "1", "5" and "yes" hide it.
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
                                          QStringLiteral("/c/Albrivo.conf.unreadable-1"),
                                          {}};
    const QString kept = core::settingsProblemText(problem);
    EXPECT_TRUE(kept.contains(problem.fileName));
    EXPECT_TRUE(kept.contains(problem.reason));
    EXPECT_TRUE(kept.contains(problem.keptAs));
    // Clearing keptAs stands for a file that could not be set aside, so the text must then say
    // nothing will be saved.
    problem.keptAs.clear();
    EXPECT_TRUE(core::settingsProblemText(problem).contains(QLatin1String("will not be saved")));
}

} // namespace
