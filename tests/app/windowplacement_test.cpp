// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windowplacement.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// closed defaults to a null rect, which the test reads as a first start and sends to placeFrame. A
// non-null closed rect goes to restoreFrame, which takes neither screen nor frame, so those cases
// leave both empty.
struct PlacementCase
{
    std::string_view name;
    QRect screen;
    QRect available;
    QSize frame;
    QSize minimum;
    QRect expected;
    QRect closed = {}; // where it last closed; none on the first start
};

void PrintTo(const PlacementCase &c, std::ostream *os)
{
    *os << c.name;
}

class WindowPlacement : public ::testing::TestWithParam<PlacementCase>
{};

// Centred on the first start, where it closed on the next ones; inside the available area.
TEST_P(WindowPlacement, OpensInsideTheAvailableArea)
{
    const PlacementCase &c = GetParam();
    // Traced from the cases: on 1920x1080, (1920-1120)/2=400 and (1080-580)/2=250. The odd sizes
    // give (1921-301)/2=810 and (1081-199)/2=441, rounded down. A top panel case centres at y=20,
    // above the area top of 40, so the window is pushed down to 40. A restored 900x600 window at
    // 900,500 on a 1280x760 area is pulled in to 380,160.
    const QRect placed = c.closed.isNull()
                             ? app::placeFrame(c.screen, c.available, c.frame, c.minimum)
                             : app::restoreFrame(c.available, c.closed, c.minimum);
    EXPECT_EQ(placed, c.expected);
    // The whole frame must fit only when the minimum size fits the area. Otherwise the minimum
    // wins and the frame runs past the right and bottom edges, but its top-left corner stays at
    // the area's corner, as the next check requires.
    if (c.minimum.width() <= c.available.width() && c.minimum.height() <= c.available.height()) {
        EXPECT_TRUE(c.available.contains(placed)) << "off the available area";
    }
    EXPECT_TRUE(c.available.contains(placed.topLeft())) << "the title bar must be reachable";
}

// The main window opens at 1120x580 with a minimum near 700x520 (depends on fonts).
INSTANTIATE_TEST_SUITE_P(
    Screens, WindowPlacement,
    ::testing::Values(
        PlacementCase{"fits_centred_on_the_whole_screen", {0, 0, 1920, 1080}, {0, 0, 1920, 1040},
                      {1120, 580}, {700, 520}, {400, 250, 1120, 580}},
        PlacementCase{"odd_sizes_round_down", {0, 0, 1921, 1081}, {0, 0, 1921, 1081},
                      {301, 199}, {100, 100}, {810, 441, 301, 199}},
        PlacementCase{"panel_at_the_top_pushes_it_down", {0, 0, 1280, 620}, {0, 40, 1280, 580},
                      {1120, 580}, {700, 520}, {80, 40, 1120, 580}},
        PlacementCase{"task_bar_at_the_bottom_pulls_it_up", {0, 0, 1280, 640}, {0, 0, 1280, 600},
                      {1120, 590}, {700, 520}, {80, 10, 1120, 590}},
        PlacementCase{"larger_than_the_screen_is_cut_to_it", {0, 0, 1024, 600},
                      {0, 0, 1024, 560}, {1120, 580}, {700, 520}, {0, 0, 1024, 560}},
        PlacementCase{"second_screen_to_the_right", {1920, 0, 1280, 1024},
                      {1920, 0, 1280, 984}, {1120, 580}, {700, 520}, {2000, 222, 1120, 580}},
        PlacementCase{"screen_left_of_the_primary", {-1280, 100, 1280, 800},
                      {-1280, 100, 1280, 760}, {1120, 580}, {700, 520},
                      {-1200, 210, 1120, 580}},
        // 1280x800 at 200% scaling: 640x400 device-independent pixels, 24 of them a panel.
        PlacementCase{"scaled_200_percent_1280x800", {0, 0, 640, 400}, {0, 0, 640, 376},
                      {1120, 580}, {500, 300}, {0, 0, 640, 376}},
        PlacementCase{"minimum_larger_than_the_area_keeps_the_top_left_corner", {0, 0, 640, 400},
                      {0, 24, 640, 376}, {1120, 580}, {700, 520}, {0, 24, 700, 520}},
        PlacementCase{"restored_where_it_was", {}, {0, 0, 1920, 1040}, {}, {700, 520},
                      {30, 60, 900, 600}, {30, 60, 900, 600}},
        PlacementCase{"restored_on_a_second_screen", {}, {1920, 0, 1280, 984}, {}, {700, 520},
                      {2000, 100, 900, 600}, {2000, 100, 900, 600}},
        PlacementCase{"restored_on_a_smaller_screen_is_pulled_in", {}, {0, 0, 1280, 760}, {},
                      {700, 520}, {380, 160, 900, 600}, {900, 500, 900, 600}},
        PlacementCase{"restored_larger_than_the_area_is_cut_to_it", {}, {0, 24, 1024, 560}, {},
                      {700, 520}, {0, 24, 1024, 560}, {-50, 0, 1600, 900}},
        PlacementCase{"restored_minimum_larger_than_the_area_keeps_the_top_left_corner", {},
                      {0, 24, 640, 376}, {}, {700, 520}, {0, 24, 700, 520},
                      {300, 300, 700, 520}}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// placementText writes four space-separated integers, a negative x included, and placementFromText
// reads that form back exactly. It refuses empty text, three or five numbers, letters, commas, and
// a zero width.
TEST(WindowPlacementText, ReadsOnlyWhatItWrites)
{
    const QRect placement(-1200, 210, 1120, 580);
    EXPECT_EQ(app::placementText(placement), QStringLiteral("-1200 210 1120 580"));
    EXPECT_EQ(app::placementFromText(app::placementText(placement)), placement);
    for (const char *refused : {"", "1 2 3", "1 2 3 4 5", "a 2 3 4", "1,2,3,4", "1 2 0 4"})
        EXPECT_EQ(app::placementFromText(QString::fromLatin1(refused)), std::nullopt) << refused;
}

} // namespace
