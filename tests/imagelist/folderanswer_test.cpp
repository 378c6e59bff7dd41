// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/folderanswer.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// The extension answer as typed in the folder dialog, and the patterns expected from it.
struct AnswerCase
{
    std::string_view name;
    QString answer;
    QStringList patterns;
};

void PrintTo(const AnswerCase &c, std::ostream *os)
{
    *os << c.name;
}

class ExtensionAnswer : public ::testing::TestWithParam<AnswerCase>
{};

// The answer is split at blanks, tabs, semicolons and commas, and empty pieces are dropped, so "
// jpg ;, png\tgif " gives three patterns. Each piece gets a "*." prefix, and "*" becomes "*.*".
// Extensions that differ only in case are kept once, in their first spelling: "jpg JPG Png png"
// gives "*.jpg" and "*.Png". An answer made only of separators is kept whole.
TEST_P(ExtensionAnswer, GivesOnePatternPerExtension)
{
    EXPECT_EQ(imagelist::extensionPatterns(GetParam().answer), GetParam().patterns);
}

INSTANTIATE_TEST_SUITE_P(
    FolderAnswer, ExtensionAnswer,
    ::testing::Values(
        AnswerCase{"one_extension", "jpg", {"*.jpg"}},
        AnswerCase{"star_is_every_file", "*", {"*.*"}},
        AnswerCase{"wildcards_kept", "jp?", {"*.jp?"}},
        AnswerCase{"blanks", "jpg png", {"*.jpg", "*.png"}},
        AnswerCase{"semicolons", "jpg;png", {"*.jpg", "*.png"}},
        AnswerCase{"commas", "jpg,png", {"*.jpg", "*.png"}},
        AnswerCase{"mixed_and_doubled", " jpg ;, png\tgif ", {"*.jpg", "*.png", "*.gif"}},
        AnswerCase{"same_extension_in_another_case_once", "jpg JPG Png png",
                   {"*.jpg", "*.Png"}},
        AnswerCase{"separators_only_taken_as_typed", " ; ", {"*. ; "}},
        AnswerCase{"dotted_name_kept", "tar.gz", {"*.tar.gz"}}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// The patterns searched for, the folder searched, and the message expected when nothing was found.
struct NothingFoundCase
{
    std::string_view name;
    QStringList patterns;
    QString folder;
    QString text;
};

void PrintTo(const NothingFoundCase &c, std::ostream *os)
{
    *os << c.name;
}

class NothingFound : public ::testing::TestWithParam<NothingFoundCase>
{};

// Two patterns are joined by " or ", and with three or more all but the last are joined by ", ".
// The percent case expects "%2" and "%1" to reach the message unchanged.
TEST_P(NothingFound, NamesThePatternsAndTheFolder)
{
    EXPECT_EQ(imagelist::nothingFoundText(GetParam().patterns, GetParam().folder),
              GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    FolderAnswer, NothingFound,
    ::testing::Values(
        NothingFoundCase{"one", {"*.png"}, "/home/u/Photos",
                         "No files matching *.png were found in /home/u/Photos."},
        NothingFoundCase{"two", {"*.jpg", "*.png"}, "/p",
                         "No files matching *.jpg or *.png were found in /p."},
        NothingFoundCase{"three", {"*.jpg", "*.png", "*.gif"}, "/p",
                         "No files matching *.jpg, *.png or *.gif were found in /p."},
        NothingFoundCase{"percent_signs_stay", {"*.%2"}, "/100%1",
                         "No files matching *.%2 were found in /100%1."}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

} // namespace
