// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/memorygate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>

using pictures::MemoryGate;

namespace {

TEST(MemoryGate, LetsAPictureLargerThanTheBudgetInAlone)
{
    MemoryGate gate(100);
    const MemoryGate::Pass big = gate.enter(500);
    SUCCEED(); // did not wait forever
}

TEST(MemoryGate, PicturesThatFitTogetherGoInAtOnce)
{
    MemoryGate gate(100);
    const MemoryGate::Pass first = gate.enter(60);
    auto second = std::async(std::launch::async, [&] { return gate.enter(40); });
    EXPECT_EQ(second.wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

TEST(MemoryGate, APictureThatWouldOverflowWaitsUntilTheOtherLeaves)
{
    MemoryGate gate(100);
    auto first = std::make_unique<MemoryGate::Pass>(gate.enter(80));
    auto second = std::async(std::launch::async, [&] { return gate.enter(50); });
    EXPECT_EQ(second.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    first.reset();
    EXPECT_EQ(second.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    second.get(); // its pass ends here, so the whole budget is free again
    const MemoryGate::Pass whole = gate.enter(100);
    SUCCEED();
}

} // namespace
