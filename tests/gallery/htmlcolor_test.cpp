// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/htmlcolor.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

namespace {

TEST(HtmlColor, Examples)
{
    const std::pair<std::uint32_t, const char *> cases[] = {
        {0x00FFFFFF, "#FFFFFF"}, {255, "#FF0000"},        {0x00FF0000, "#0000FF"},
        {0x0000FF00, "#00FF00"}, {0x00102030, "#302010"}, {0, "#000000"},
        {0x80000005, "#050080"}, {0x00ABCDEF, "#EFCDAB"}, {16777215, "#FFFFFF"},
        {0x00000A0B, "#0B0A00"},
    };
    // For ordinary values the low byte is red, the next green and the next blue, so 0x00102030
    // gives #302010; hex digits come out upper case.
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(gallery::htmlColor(static_cast<std::int32_t>(value)),
                  QString::fromLatin1(expected))
            << std::hex << value;
}

TEST(ColorFromHtml, IsTheInverseForOrdinaryColours)
{
    EXPECT_EQ(gallery::colorFromHtml("#FF0000"), 255);
    EXPECT_EQ(gallery::colorFromHtml("#0000ff"), 0x00FF0000);
    EXPECT_EQ(gallery::colorFromHtml("#302010"), 0x00102030);
    // For values up to 0x00FFFFFF, reading back what htmlColor writes gives the same value, and
    // lower-case digits are accepted on input.
    for (const std::int32_t value : {0, 255, 0x00ABCDEF, 0x00FFFFFF})
        EXPECT_EQ(gallery::colorFromHtml(gallery::htmlColor(value)), value);
}

TEST(ColorFromHtml, RejectsOtherTexts)
{
    // Any text that is not exactly "#" and six hex digits gives -1, including a sign or a space
    // where a digit should be.
    for (const char *text : {"", "#FFF", "FFFFFF0", "#FFFFFFF", "#GG0000", "#+12345", "# 12345"})
        EXPECT_EQ(gallery::colorFromHtml(QString::fromLatin1(text)), -1) << text;
}

} // namespace
