// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/colorvalue.h"
#include "gallery/contrast.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

namespace {

struct ColourCase
{
    const char *name;
    const char *background;
    const char *text;
    const char *link;
};

void PrintTo(const ColourCase &c, std::ostream *os)
{
    *os << c.name;
}

class TextColours : public testing::TestWithParam<ColourCase>
{
};

TEST_P(TextColours, ChosenColoursReachTheMinimumContrast)
{
    const ColourCase &c = GetParam();
    const std::int32_t background = core::colorFromHtml(QString::fromLatin1(c.background));
    const gallery::TextColours chosen = gallery::textColours(background);
    EXPECT_EQ(chosen.text, QString::fromLatin1(c.text));
    EXPECT_EQ(chosen.link, QString::fromLatin1(c.link));
    const QColor shown(QString::fromLatin1(c.background));
    EXPECT_GE(gallery::contrastRatio(QColor(chosen.text), shown), gallery::kMinimumContrast);
    EXPECT_GE(gallery::contrastRatio(QColor(chosen.link), shown), gallery::kMinimumContrast);
}

// Mid-greys, pure red and pure blue sit where the softer colours fall short and only pure
// black or white is left; #777777 is the grey where both are close (4.69 and 4.48).
INSTANTIATE_TEST_SUITE_P(Backgrounds, TextColours,
                         testing::Values(ColourCase{"white", "#FFFFFF", "#222222", "#0B57A4"},
                                         ColourCase{"black", "#000000", "#EEEEEE", "#9CCBFF"},
                                         ColourCase{"charcoal", "#2B2B2B", "#EEEEEE", "#9CCBFF"},
                                         ColourCase{"grey77", "#777777", "#000000", "#000000"},
                                         ColourCase{"grey80", "#808080", "#000000", "#000000"},
                                         ColourCase{"red", "#FF0000", "#000000", "#000000"},
                                         ColourCase{"blue", "#0000FF", "#EEEEEE", "#9CCBFF"},
                                         ColourCase{"steel_blue", "#336699", "#EEEEEE", "#FFFFFF"}),
                         [](const testing::TestParamInfo<ColourCase> &param) {
                             return std::string(param.param.name);
                         });

TEST(Contrast, RatiosOfKnownPairs)
{
    EXPECT_NEAR(gallery::contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(gallery::contrastRatio(Qt::white, Qt::white), 1.0, 1e-9);
    EXPECT_NEAR(gallery::contrastRatio(QColor("#777777"), Qt::white), 4.48, 0.01);
    EXPECT_NEAR(gallery::contrastRatio(Qt::black, QColor("#777777")), 4.69, 0.01);
    EXPECT_NEAR(gallery::relativeLuminance(QColor("#FF0000")), 0.2126, 1e-4);
}

// Every grey and every corner and edge midpoint of the colour cube: the promise holds
// for any background, not just the ones above.
TEST(Contrast, EveryBackgroundGetsReadableTextAndLinks)
{
    std::vector<QColor> backgrounds;
    for (int v = 0; v <= 255; ++v)
        backgrounds.emplace_back(v, v, v);
    for (int r : {0, 128, 255})
        for (int g : {0, 128, 255})
            for (int b : {0, 128, 255})
                backgrounds.emplace_back(r, g, b);
    for (const QColor &background : backgrounds) {
        const gallery::TextColours chosen = gallery::textColours(core::colorValue(background));
        EXPECT_GE(gallery::contrastRatio(QColor(chosen.text), background),
                  gallery::kMinimumContrast)
            << background.name().toStdString();
        EXPECT_GE(gallery::contrastRatio(QColor(chosen.link), background),
                  gallery::kMinimumContrast)
            << background.name().toStdString();
    }
}

// A value with a top byte is written into the style sheet with its digits moved
// (core::htmlColor); the colours must suit that colour, not the low three bytes.
TEST(Contrast, ColoursFollowTheColourTheStyleSheetNames)
{
    // Bright green in its low bytes, navy (#000080) as the page shows it.
    const std::int32_t value = static_cast<std::int32_t>(0x8000FF00u);
    ASSERT_EQ(core::htmlColor(value), QStringLiteral("#000080"));
    const gallery::TextColours chosen = gallery::textColours(value);
    EXPECT_EQ(chosen.text, QStringLiteral("#EEEEEE"));
    EXPECT_GE(gallery::contrastRatio(QColor(chosen.link), QColor("#000080")),
              gallery::kMinimumContrast);
}

} // namespace
