// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/buildprogress.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace std::chrono_literals;
using Steps = std::vector<std::pair<std::chrono::seconds, int>>; // since the start, done

QString lineAfter(int total, const Steps &steps)
{
    app::BuildProgress progress;
    const auto start = app::BuildProgress::Clock::time_point() + 1000s;
    progress.start(start);
    QString line;
    for (const auto &[after, done] : steps)
        line = progress.line(done, total, start + after);
    return line;
}

TEST(BuildProgress, CountAndTimeLeft)
{
    EXPECT_EQ(lineAfter(2030, {{1s, 1}}), "Making 1 of 2,030"); // too early to tell
    EXPECT_EQ(lineAfter(50, {{10s, 12}}), QString::fromUtf8("Making 12 of 50 — about 35 s left"));
    EXPECT_EQ(lineAfter(10000, {{60s, 10}}),
              QString::fromUtf8("Making 10 of 10,000 — about 16 h 39 min left"));
    // A thousand pictures kept from the last build went by in the first second; the time left
    // follows the last half minute's pace, not the whole build's.
    EXPECT_EQ(lineAfter(2030, {{1s, 1000}, {40s, 1010}, {70s, 1020}}),
              QString::fromUtf8("Making 1,020 of 2,030 — about 51 min left"));
    EXPECT_EQ(lineAfter(50, {{5s, 50}}), "Making 50 of 50");
}

} // namespace
