// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/colorvalue.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

namespace {

// Red sits in the lowest byte, green in the next and blue in the third, so QColor(0x30, 0x20,
// 0x10) packs to 0x00102030.
TEST(ColorValue, RedIsTheLowestByte)
{
    struct Case
    {
        QColor color;
        std::int32_t value;
    };
    const Case cases[] = {
        {QColor(255, 255, 255), 16777215}, {QColor(255, 0, 0), 255},
        {QColor(0, 255, 0), 65280},        {QColor(0, 0, 255), 16711680},
        {QColor(0x30, 0x20, 0x10), 0x00102030}, {QColor(0, 0, 0), 0},
    };
    // Each case is checked in both directions, so colorValue and colorFromValue must stay exact
    // inverses for any value whose top byte is zero.
    for (const Case &c : cases) {
        EXPECT_EQ(core::colorValue(c.color), c.value) << c.value;
        EXPECT_EQ(core::colorFromValue(c.value), c.color) << c.value;
    }
    // A top byte, which only a hand edit of the settings can store, does not change the colour.
    EXPECT_EQ(core::colorFromValue(static_cast<std::int32_t>(0x80102030)),
              QColor(0x30, 0x20, 0x10));
}

// For ordinary values the red byte is written first, so 0x00102030 becomes "#302010" and 255
// becomes "#FF0000".
TEST(HtmlColor, Examples)
{
    const std::pair<std::uint32_t, const char *> cases[] = {
        {0x00FFFFFF, "#FFFFFF"}, {255, "#FF0000"},        {0x00FF0000, "#0000FF"},
        {0x0000FF00, "#00FF00"}, {0x00102030, "#302010"}, {0, "#000000"},
        {0x80000005, "#050080"}, {0x00ABCDEF, "#EFCDAB"}, {16777215, "#FFFFFF"},
        {0x00000A0B, "#0B0A00"}, {0x12345678, "#783412"}, {0x01020304, "#042010"},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(core::htmlColor(static_cast<std::int32_t>(value)),
                  QString::fromLatin1(expected))
            << std::hex << value;
}

// Lower-case hex digits are accepted. The loop feeds htmlColor's output back in, so each packed
// value must survive the trip through text unchanged.
TEST(ColorFromHtml, IsTheInverseForOrdinaryColours)
{
    EXPECT_EQ(core::colorFromHtml("#FF0000"), 255);
    EXPECT_EQ(core::colorFromHtml("#0000ff"), 0x00FF0000);
    EXPECT_EQ(core::colorFromHtml("#302010"), 0x00102030);
    for (const std::int32_t value : {0, 255, 0x00ABCDEF, 0x00FFFFFF})
        EXPECT_EQ(core::colorFromHtml(core::htmlColor(value)), value);
}

// Anything other than '#' followed by exactly six hex digits gives -1, including a sign or a blank
// where a digit belongs and a missing '#'.
TEST(ColorFromHtml, RejectsOtherTexts)
{
    for (const char *text : {"", "#FFF", "FFFFFF0", "#FFFFFFF", "#GG0000", "#+12345", "# 12345"})
        EXPECT_EQ(core::colorFromHtml(QString::fromLatin1(text)), -1) << text;
}

} // namespace
