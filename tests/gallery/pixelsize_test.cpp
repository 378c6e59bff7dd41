// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/pixelsize.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

namespace {

TEST(PixelSize, NumbersThatRoundToOneUpTo16384)
{
    const std::pair<const char *, std::optional<int>> cases[] = {
        {"100", 100},     {" 75 ", 75},       {"\t80\n", 80}, {"0.5", 1},    {"12.4", 12},
        {"99.5", 100},    {"+7", 7},          {"16384", 16384}, {"16384.4", 16384},
        {"1e3", 1000},    {"", {}},           {"   ", {}},    {"abc", {}},   {"100px", {}},
        {"1 2", {}},      {"0", {}},          {"0.4", {}},    {"-0.4", {}},  {"-5", {}},
        {"-12.5", {}},    {"16384.5", {}},    {"16385", {}},  {"1e9", {}},   {"inf", {}},
        {"nan", {}},      {"1,5", {}},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(gallery::pixelSize(QString::fromLatin1(text)), expected) << text;
}

} // namespace
