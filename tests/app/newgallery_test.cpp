// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/newgallery.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// Each case pairs a title typed for a new gallery with the folder expected back. The suite's name
// generator turns name into the gtest case name, so it may hold only letters, digits and
// underscores.
struct FolderCase
{
    std::string_view name;
    QString title;
    QString folder; // under /home/u/Pictures
};

// Lets gtest print only the case name in failure messages, instead of the raw bytes of the struct.
void PrintTo(const FolderCase &c, std::ostream *os)
{
    *os << c.name;
}

class NewGalleryFolder : public ::testing::TestWithParam<FolderCase>
{};

// Always a folder of its own inside the pictures folder, whatever the title holds.
TEST_P(NewGalleryFolder, IsAFolderOfItsOwnInsideThePictures)
{
    const FolderCase &c = GetParam();
    // The pictures folder and the untitled name "Gallery" stay fixed, so the cases vary only the
    // title. Every expected folder ends in a slash, so the result is checked as a folder path with
    // a trailing separator.
    EXPECT_EQ(app::newGalleryFolder(QStringLiteral("/home/u/Pictures"), c.title,
                                    QStringLiteral("Gallery")),
              c.folder);
}

// Traced: "../../.." loses its separators and then its outer dots, which leaves nothing, so the
// untitled name is used. "a/b\\c" keeps only "abc". In the reserved-character case, single spaces
// between words survive while ? " < > * : | are dropped. Letters outside ASCII are kept as typed.
INSTANTIATE_TEST_SUITE_P(
    Titles, NewGalleryFolder,
    ::testing::Values(
        FolderCase{"plain_title_kept_with_its_spaces", "Trip to Porto",
                   "/home/u/Pictures/Trip to Porto/"},
        FolderCase{"separators_cannot_climb_out", "../../..", "/home/u/Pictures/Gallery/"},
        FolderCase{"slash_and_backslash_left_out", "a/b\\c", "/home/u/Pictures/abc/"},
        FolderCase{"reserved_characters_left_out", "What? \"Best\" <of> *2025*: |x|",
                   "/home/u/Pictures/What Best of 2025 x/"},
        FolderCase{"outer_spaces_and_dots_dropped", "  .hidden trip. ",
                   "/home/u/Pictures/hidden trip/"},
        FolderCase{"control_characters_left_out", "Line\tone\nend",
                   "/home/u/Pictures/Lineoneend/"},
        FolderCase{"blank_title_gets_the_untitled_name", "   ", "/home/u/Pictures/Gallery/"},
        FolderCase{"letters_beyond_ascii_kept", "Café Øresund", "/home/u/Pictures/Café Øresund/"}),
    [](const auto &param) { return std::string(param.param.name); });

// Twelve paths are added oldest first and the list ends as /g/12 down to /g/3, which is
// kMostRecentGalleries entries. Adding /g/7 again moves it to the front without a second copy and
// without growing the list.
TEST(RecentGalleries, NewestFirstEachOnceAtMostTen)
{
    QStringList recent;
    for (int i = 1; i <= 12; ++i)
        recent = app::withRecentGallery(recent, QStringLiteral("/g/%1.albrivo").arg(i));
    ASSERT_EQ(recent.size(), app::kMostRecentGalleries);
    EXPECT_EQ(recent.first(), QStringLiteral("/g/12.albrivo"));
    EXPECT_EQ(recent.last(), QStringLiteral("/g/3.albrivo"));
    recent = app::withRecentGallery(recent, QStringLiteral("/g/7.albrivo"));
    EXPECT_EQ(recent.first(), QStringLiteral("/g/7.albrivo"));
    EXPECT_EQ(recent.count(QStringLiteral("/g/7.albrivo")), 1);
    EXPECT_EQ(recent.size(), app::kMostRecentGalleries);
}

} // namespace
