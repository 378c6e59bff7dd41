// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/filenamerules.h"
#include "core/pictureextensions.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

namespace {

using namespace imagelist;

// One case for matchesFilePattern: a pattern, a file name and whether they should match.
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

// Taken together, the cases define the matching rules. Letters match in either case, including
// non-ASCII letters. "*.*" also matches names without a dot and names that start with one. "?"
// stands for exactly one character. "*" may match nothing. The extension has to end the name.
TEST_P(FilePatternTest, MatchesLikeTheDirectorySearch)
{
    const PatternCase &c = GetParam();
    EXPECT_EQ(matchesFilePattern(QString::fromUtf8(c.pattern), QString::fromUtf8(c.fileName)),
              c.matches);
}

// In star_backtracks, "*a*b.txt" against "xxaxxab.txt" only matches if the second star takes
// "xxa", leaving "b.txt" at the end of the name.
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

// A name without a dot is its own extension, so a file called "jpg" counts. Clips are rows
// like pictures, yet no picture: the dialog's classic choice never offers them.
TEST(FileNameRulesTest, ExtensionIsThePartAfterTheLastDot)
{
    // Each name is listed with whether it is a picture and whether it is a clip. "jpg." has an
    // empty extension and so is neither, and "a.jpg.txt" counts only by its last part, "txt". An
    // empty name matches nothing.
    const struct
    {
        const char *name;
        bool picture;
        bool clip;
    } cases[] = {
        {"a.jpeg", true, false}, {"a.JPG", true, false},   {"b.bmp", true, false},
        {"c.Gif", true, false},  {"d.dib", true, false},   {"e.wmf", true, false},
        {"f.EMF", true, false},  {"g.png", true, false},   {"x.tar.jpg", true, false},
        {".jpg", true, false},   {"jpg", true, false},     {"GIF", true, false},
        {"jpg.", false, false},  {"d.mov", false, true},   {"IMG_1.MOV", false, true},
        {"a.mp4", false, true},  {"a.m4v", false, true},   {"a.3gp", false, true},
        {"a.webm", false, true}, {"a.MKV", false, true},   {"a.avi", false, true},
        {"mp4", false, true},    {"a.mp4.txt", false, false}, {"a.jpg.txt", false, false},
        {"README", false, false}, {"a.jpe", false, false}, {"a.mpg", false, false},
        {"", false, false},
    };
    // The row check is expected to be exactly "picture or clip", so any name that counts as a row
    // passes one of the other two checks.
    for (const auto &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(isPictureFileName(name), c.picture) << c.name;
        EXPECT_EQ(isClipFileName(name), c.clip) << c.name;
        EXPECT_EQ(isRowFileName(name), c.picture || c.clip) << c.name;
    }
}

// The folder command takes what the picture output reads, so a format added there is found
// by folders too.
TEST(FileNameRulesTest, EveryFormatThePicturesReadCountsAsAPicture)
{
    for (std::string_view extension : core::kPictureExtensions) {
        // QLatin1String is given the size explicitly because a string_view's data() need not end
        // in a null character.
        const QString name = QStringLiteral("a.") + QLatin1String(extension.data(),
                                                                  qsizetype(extension.size()));
        // Each extension is tried both as listed and in upper case, so a format added in either
        // case must match regardless of case.
        EXPECT_TRUE(isPictureFileName(name)) << qPrintable(name);
        EXPECT_TRUE(isPictureFileName(name.toUpper())) << qPrintable(name);
    }
}

TEST(FileNameRulesTest, TildeMarksTemporaryFilesOnlyAtTheStart)
{
    // A tilde marks a temporary file only as the first character. An empty name is not temporary.
    EXPECT_TRUE(isTemporaryFileName(u"~temp.jpg"));
    EXPECT_FALSE(isTemporaryFileName(u"temp~.jpg"));
    EXPECT_FALSE(isTemporaryFileName(u""));
}

} // namespace
