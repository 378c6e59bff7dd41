// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/filenamerules.h"
#include "core/pictureextensions.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

namespace {

using namespace imagelist;

struct PatternCase
{
    std::string_view name;
    const char *pattern;
    const char *fileName;
    bool matches;
};

void PrintTo(const PatternCase &c, std::ostream *os)
{
    *os << c.name;
}

class FilePatternTest : public ::testing::TestWithParam<PatternCase>
{};

TEST_P(FilePatternTest, MatchesLikeTheDirectorySearch)
{
    const PatternCase &c = GetParam();
    EXPECT_EQ(matchesFilePattern(QString::fromUtf8(c.pattern), QString::fromUtf8(c.fileName)),
              c.matches);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, FilePatternTest,
    ::testing::Values(
        PatternCase{"extension_exact", "*.jpg", "a.jpg", true},
        PatternCase{"extension_any_case", "*.jpg", "b.JPG", true},
        PatternCase{"pattern_upper_case", "*.JPG", "b.jpg", true},
        PatternCase{"longer_extension_not_matched", "*.jpg", "c.jpeg", false},
        PatternCase{"extension_must_end_name", "*.jpg", "a.jpg.png", false},
        PatternCase{"star_dot_star_matches_dotted", "*.*", "a.b.c", true},
        PatternCase{"star_dot_star_matches_name_without_dot", "*.*", "README", true},
        PatternCase{"star_dot_star_matches_hidden", "*.*", ".hidden", true},
        PatternCase{"dot_star_suffix_matches_without_dot", "read*.*", "README", true},
        PatternCase{"question_is_one_character", "?.jpg", "a.jpg", true},
        PatternCase{"question_is_not_zero_characters", "?.jpg", ".jpg", false},
        PatternCase{"question_is_not_two_characters", "?.jpg", "ab.jpg", false},
        PatternCase{"star_backtracks", "*a*b.txt", "xxaxxab.txt", true},
        PatternCase{"star_matches_empty", "*.jpg", ".jpg", true},
        PatternCase{"letters_beyond_ascii_fold", "*.jpg", "\xc3\x84rger.jpg", true},
        PatternCase{"non_ascii_case_folds", "\xc3\xa4*", "\xc3\x84rger.jpg", true},
        PatternCase{"txt_does_not_match_picture", "*.txt", "a.jpg", false}));

TEST(FileNameRulesTest, PictureExtensionIsThePartAfterTheLastDot)
{
    for (const char *name : {"a.jpeg", "a.JPG", "b.bmp", "c.Gif", "d.dib", "e.wmf", "f.EMF",
                             "g.png", "h.PNG", "x.tar.jpg", "jpg.", ".jpg", "jpg", "GIF"}) {
        const bool expected = !QByteArray(name).endsWith('.');
        EXPECT_EQ(isPictureFileName(QString::fromLatin1(name)), expected) << name;
    }
    // A name without a dot is its own extension, so a file called "jpg" counts.
    for (const char *name : {"d.mov", "a.jpg.txt", "a.png.txt", "README", "a.jpe", ""})
        EXPECT_FALSE(isPictureFileName(QString::fromLatin1(name))) << name;
}

// The folder command takes what the picture output reads, so a format added there is found
// by folders too.
TEST(FileNameRulesTest, EveryFormatThePicturesReadCountsAsAPicture)
{
    for (std::string_view extension : core::kPictureExtensions) {
        const QString name = QStringLiteral("a.") + QLatin1String(extension.data(),
                                                                  qsizetype(extension.size()));
        EXPECT_TRUE(isPictureFileName(name)) << qPrintable(name);
        EXPECT_TRUE(isPictureFileName(name.toUpper())) << qPrintable(name);
    }
}

TEST(FileNameRulesTest, TildeMarksTemporaryFilesOnlyAtTheStart)
{
    EXPECT_TRUE(isTemporaryFileName(u"~temp.jpg"));
    EXPECT_FALSE(isTemporaryFileName(u"temp~.jpg"));
    EXPECT_FALSE(isTemporaryFileName(u""));
}

} // namespace
