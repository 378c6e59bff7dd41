// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/memorygate.h"
#include "pictures/workslots.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>

using pictures::MemoryGate;

namespace {

TEST(MemoryGate, LetsAPictureLargerThanTheBudgetInAndOthersBesideItWithinAFifthMore)
{
    MemoryGate gate(100);
    auto big = std::async(std::launch::async, [&] { return gate.enter(500); });
    ASSERT_EQ(big.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // Beside it, pictures may hold a fifth of what it asked for (100), together.
    auto fits = std::async(std::launch::async, [&] { return gate.enter(100); });
    ASSERT_EQ(fits.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    auto over = std::async(std::launch::async, [&] { return gate.enter(26); });
    EXPECT_EQ(over.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    big.get();
    EXPECT_EQ(over.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // The grown budget stays: two pictures of 300 fit where the first budget took one.
    fits.get();
    over.get();
    const MemoryGate::Pass first = gate.enter(300);
    auto second = std::async(std::launch::async, [&] { return gate.enter(300); });
    EXPECT_EQ(second.wait_for(std::chrono::seconds(10)), std::future_status::ready);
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
    auto whole = std::async(std::launch::async, [&] { return gate.enter(100); });
    EXPECT_EQ(whole.wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

TEST(MemoryGate, APassThatShrinksLetsAWaitingPictureIn)
{
    MemoryGate gate(100);
    MemoryGate::Pass first = gate.enter(80);
    EXPECT_EQ(gate.room(), 20);
    auto second = std::async(std::launch::async, [&] { return gate.enter(50); });
    EXPECT_EQ(second.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    first.shrinkTo(90); // never grows
    EXPECT_EQ(gate.room(), 20);
    first.shrinkTo(30); // the decoder freed its coefficients, the picture itself stays
    ASSERT_EQ(second.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const MemoryGate::Pass secondPass = second.get();
    EXPECT_EQ(gate.room(), 20);
    EXPECT_TRUE(first.crowded());
    first = MemoryGate::Pass(); // leaves with what it holds now, not what it entered with
    EXPECT_EQ(gate.room(), 50);
    EXPECT_FALSE(secondPass.crowded());
}

TEST(MemoryGate, APassIsCrowdedOnlyWhileAnotherPictureIsInside)
{
    MemoryGate gate(100);
    MemoryGate::Pass first = gate.enter(10);
    EXPECT_FALSE(first.crowded());
    auto second = std::make_unique<MemoryGate::Pass>(gate.enter(10));
    EXPECT_TRUE(first.crowded());
    EXPECT_TRUE(second->crowded());
    second.reset();
    EXPECT_FALSE(first.crowded());
    // A pass that has ended, or was moved away, holds nothing and is crowded by nobody.
    MemoryGate::Pass moved = std::move(first);
    const MemoryGate::Pass third = gate.enter(10);
    EXPECT_FALSE(first.crowded());
    EXPECT_TRUE(moved.crowded());
    EXPECT_FALSE(MemoryGate::Pass().crowded());
}

// A worker waiting for memory lends its processor slot, so a picture that fits runs
// meanwhile; the waiting one takes a slot back before its decoder goes on.
TEST(MemoryGate, APictureWaitingForMemoryLendsItsWorkSlot)
{
    MemoryGate gate(100);
    pictures::WorkSlots slots(1);
    auto large = std::make_unique<MemoryGate::Pass>(gate.enter(80));
    std::promise<void> inside;
    std::future<void> insideFuture = inside.get_future();
    auto waiting = std::async(std::launch::async, [&] {
        const pictures::WorkSlots::Held slot(slots);
        MemoryGate::Pass pass = gate.enter(50);
        inside.set_value();
        return pass;
    });
    EXPECT_EQ(insideFuture.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    // The only slot is the waiting worker's: another worker gets it only if it is lent.
    std::promise<void> started;
    std::promise<void> done;
    auto fits = std::async(std::launch::async, [&] {
        const pictures::WorkSlots::Held slot(slots);
        started.set_value();
        done.get_future().wait();
    });
    const bool lent = started.get_future().wait_for(std::chrono::seconds(5))
                      == std::future_status::ready;
    EXPECT_TRUE(lent);
    // Let in by the gate, the waiting worker still waits for its slot to come back.
    large.reset();
    if (lent) {
        EXPECT_EQ(insideFuture.wait_for(std::chrono::milliseconds(100)),
                  std::future_status::timeout);
    }
    done.set_value();
    fits.get();
    EXPECT_EQ(insideFuture.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    waiting.get();
}

} // namespace
