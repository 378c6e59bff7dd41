// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/makersite.h"
#include "tests/fakes/fakeshell.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(MakerSite, DrawOfSevenOpensTheHomePageAndNoOtherDrawDoes)
{
    for (int draw = 1; draw <= 100; ++draw) {
        fakes::FakeShell shell;
        // The injected draw always returns the same number, so exactly one of the hundred passes
        // should open the site.
        app::openMakerSiteAtRandom(shell, [draw] { return draw; });
        if (draw == 7) {
            ASSERT_EQ(shell.opened.size(), 1u);
            EXPECT_EQ(shell.opened.front(), QUrl(QStringLiteral("https://albrivo.example/")));
        } else {
            EXPECT_TRUE(shell.opened.empty()) << "draw " << draw;
        }
    }
}

TEST(MakerSite, AboutOneStartInAHundredOpensIt)
{
    constexpr int kStarts = 20'000;
    fakes::FakeShell shell;
    for (int i = 0; i < kStarts; ++i)
        app::openMakerSiteAtRandom(shell);
    // Expected 200; the bounds are over ten standard deviations wide.
    EXPECT_GT(shell.opened.size(), 60u);
    EXPECT_LT(shell.opened.size(), 340u);
}

TEST(MakerSite, DrawCoversOneToHundredAndNothingElse)
{
    // With 102 slots, every index from 0 to 101 is valid, and the value drawn indexes its own slot
    // directly.
    std::array<int, 102> seen{};
    for (int i = 0; i < 20'000; ++i) {
        const int n = app::drawOneToHundred();
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 100);
        ++seen[static_cast<size_t>(n)];
    }
    // Each value is expected about 200 times in 20,000 draws, so any value never seen points to a
    // gap in the range.
    for (int n = 1; n <= 100; ++n)
        EXPECT_GT(seen[static_cast<size_t>(n)], 0) << n;
}

} // namespace
