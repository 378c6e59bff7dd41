// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/pixelsize.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

namespace {

// Accepted: surrounding whitespace, one leading plus and leading zeros, within 1 to 16384;
// everything else, including overflow and non-ASCII digits, gives no value.
TEST(PixelSize, WholeNumbersFromOneTo16384)
{
    const std::pair<const char *, std::optional<int>> cases[] = {
        {"100", 100},     {" 75 ", 75},       {"\t80\n", 80}, {"+7", 7},       {"0100", 100},
        {"16384", 16384}, {"", {}},           {"   ", {}},    {"abc", {}},     {"100px", {}},
        {"1 2", {}},      {"0", {}},          {"-5", {}},     {"+ 7", {}},     {"--7", {}},
        {"16385", {}},    {"99999999999", {}}, {"inf", {}},   {"nan", {}},     {"1,5", {}},
        // Fractions and exponents are not whole numbers, even where they would round to one.
        {"100.4", {}},    {"0.6", {}},        {"1e2", {}},    {"12.0", {}},    {"0x10", {}},
        {"\u0661\u0662", {}}, // Arabic-Indic digits
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(gallery::pixelSize(QString::fromUtf8(text)), expected) << text;
    // Valid text gives an empty problem; invalid text gives a message quoting it as typed.
    EXPECT_EQ(gallery::pixelSizeProblem(" 12 "), QString());
    EXPECT_EQ(gallery::pixelSizeProblem("1e2"), "\"1e2\" is not a whole number from 1 to 16384");
}

} // namespace
