// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/pathlines.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

namespace {

using imagelist::pathLines;

// Every UTF-16 unit is one unit wide, the ellipsis included: the expected lines can be
// counted by eye.
int units(const QString &text)
{
    // Width function handed to pathLines: one unit per UTF-16 code unit, so the case widths are
    // counts of units.
    return int(text.size());
}

// expected is the exact list of lines. nameLines is how many of the leading lines hold the file
// name, 0 when the path has no name part.
struct LinesCase
{
    std::string_view name;
    const char *path; // UTF-8
    int width;
    int lines;
    std::vector<const char *> expected;
    qsizetype nameLines;
};

void PrintTo(const LinesCase &c, std::ostream *os)
{
    *os << c.name;
}

class PathLinesTest : public ::testing::TestWithParam<LinesCase>
{};

// Besides the exact lines, every line must fit the width and must not begin with a low surrogate
// or end with a high surrogate, so no character is split across lines.
TEST_P(PathLinesTest, KeepsTheFileNameWhole)
{
    const LinesCase &c = GetParam();
    const imagelist::PathLines shown = pathLines(QString::fromUtf8(c.path), c.width, c.lines, units);
    QStringList expected;
    for (const char *line : c.expected)
        expected << QString::fromUtf8(line);
    EXPECT_EQ(shown.lines, expected);
    EXPECT_EQ(shown.nameLines, c.nameLines);
    for (const QString &line : shown.lines) {
        EXPECT_LE(units(line), c.width) << line.toStdString();
        EXPECT_FALSE(line.front().isLowSurrogate() || line.back().isHighSurrogate())
            << "a character was split";
    }
}

// Name lines come first and the folder after, elided on the left. For example,
// /f/abcdefghijklmnopq.jpg at width 8 in two lines gives abcdefgh, then an ellipsis plus opq.jpg,
// 1 + 7 = 8 units. A folder without even one unit of room is left out, and a path ending in a
// separator has no name lines.
INSTANTIATE_TEST_SUITE_P(
    Paths, PathLinesTest,
    ::testing::Values(
        LinesCase{"fitting_path_name_then_folder", "/a/b.jpg", 20, 2, {"b.jpg", "/a/"}, 1},
        LinesCase{"long_folder_elided_on_the_left", "/home/anna/Pictures/x.jpg", 10, 2,
                  {"x.jpg", "\u2026Pictures/"}, 1},
        LinesCase{"wide_name_wraps_whole_before_folder", "/f/abcdefghijkl.jpg", 8, 3,
                  {"abcdefgh", "ijkl.jpg", "/f/"}, 2},
        LinesCase{"wide_name_breaks_after_a_separator_near_the_end", "/f/PXL_0714_1822.NIGHT.jpg",
                  12, 3, {"PXL_0714_", "1822.NIGHT.", "jpg"}, 3},
        LinesCase{"name_taking_every_line_leaves_folder_out", "/f/abcdefghijkl.jpg", 8, 2,
                  {"abcdefgh", "ijkl.jpg"}, 2},
        LinesCase{"name_longer_than_the_cell_keeps_start_and_extension",
                  "/f/abcdefghijklmnopq.jpg", 8, 2, {"abcdefgh", "\u2026opq.jpg"}, 2},
        LinesCase{"one_line_folder_elided_before_name", "/home/anna/x.jpg", 10, 1,
                  {"\u2026nna/x.jpg"}, 1},
        LinesCase{"one_line_whole_path_when_it_fits", "/a/x.jpg", 10, 1, {"/a/x.jpg"}, 1},
        LinesCase{"one_line_name_alone_too_wide_keeps_its_end", "/a/abcdefghijk.jpg", 8, 1,
                  {"\u2026ijk.jpg"}, 1},
        LinesCase{"backslash_separators", "C:\\Photos\\a.jpg", 20, 2, {"a.jpg", "C:\\Photos\\"}, 1},
        LinesCase{"mixed_separators_split_at_the_last", "C:\\Photos/2026\\a.jpg", 20, 2,
                  {"a.jpg", "C:\\Photos/2026\\"}, 1},
        LinesCase{"bare_name", "a.jpg", 20, 2, {"a.jpg"}, 1},
        LinesCase{"folder_only", "/a/bcd/", 4, 2, {"\u2026cd/"}, 0},
        LinesCase{"folder_line_with_no_room_left_out", "/abc/x", 1, 2, {"x"}, 1},
        LinesCase{"surrogate_pairs_stay_together", "/\xf0\x9f\x98\x80\xf0\x9f\x98\x80.jpg", 3, 4,
                  {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80.", "jpg", "/"}, 3},
        LinesCase{"no_lines_no_text", "/a/b.jpg", 20, 0, {}, 0}));

} // namespace
