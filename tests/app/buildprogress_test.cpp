// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/buildprogress.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace std::chrono_literals;

struct ProgressCase
{
    const char *name;
    int total;
    std::vector<std::pair<std::chrono::seconds, int>> steps; // since the start, pictures done
    const char *line;                                        // after the last step
};

void PrintTo(const ProgressCase &c, std::ostream *os)
{
    *os << c.name;
}

class ProgressLine : public testing::TestWithParam<ProgressCase>
{
};

TEST_P(ProgressLine, CountAndTimeLeft)
{
    app::BuildProgress progress;
    const auto start = app::BuildProgress::Clock::time_point() + 1000s;
    progress.start(start);
    QString line;
    for (const auto &[after, done] : GetParam().steps)
        line = progress.line(done, GetParam().total, start + after);
    EXPECT_EQ(line, QString::fromUtf8(GetParam().line));
}

INSTANTIATE_TEST_SUITE_P(
    BuildProgress, ProgressLine,
    testing::Values(
        ProgressCase{"first_seconds_show_the_count_alone", 2030, {{1s, 1}}, "Making 1 of 2,030"},
        ProgressCase{"seconds_rounded_up_to_five", 50, {{10s, 12}},
                     "Making 12 of 50 \u2014 about 35 s left"},
        ProgressCase{"minutes_past_55_s", 2030, {{20s, 100}},
                     "Making 100 of 2,030 \u2014 about 7 min left"},
        ProgressCase{"hours_and_minutes", 10000, {{60s, 10}},
                     "Making 10 of 10,000 \u2014 about 16 h 39 min left"},
        // A thousand pictures kept from the last build went by in the first second; the
        // time left follows the last half minute's pace, not the whole build's.
        ProgressCase{"pace_of_the_last_half_minute", 2030, {{1s, 1000}, {40s, 1010}, {70s, 1020}},
                     "Making 1,020 of 2,030 \u2014 about 51 min left"},
        ProgressCase{"all_made_says_no_time", 50, {{5s, 50}}, "Making 50 of 50"}));

} // namespace
