// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/pumpingwalkobserver.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using imagelist::PumpingWalkObserver;
using imagelist::WalkProgress;

class PumpingWalkObserverTest : public ::testing::Test
{
protected:
    // Runs once for the suite, before any observer pumps events.
    static void SetUpTestSuite()
    {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "pumpingwalkobserver_test";
            static char *argv[] = {name, nullptr};
            static QCoreApplication app(argc, argv);
        }
    }

    std::vector<std::string> calls;
    // The three callbacks log busy, idle and the files found. An interval of 0 lets every progress
    // call pump events and report.
    PumpingWalkObserver observer{{[this] { calls.push_back("busy"); },
                                  [this] { calls.push_back("idle"); },
                                  [this](const WalkProgress &p) {
                                      calls.push_back("files " + std::to_string(p.filesFound));
                                  }},
                                 0};
};

TEST_F(PumpingWalkObserverTest, RunsPendingEventsAndShowsProgress)
{
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    // The second field of the progress is filesFound, so the log shows 7. The zero-delay timer
    // fires inside the call, before it returns true.
    EXPECT_TRUE(observer.walkProgress({1, 7}));
    EXPECT_TRUE(ran);
    EXPECT_EQ(calls, (std::vector<std::string>{"files 7"}));
}

TEST_F(PumpingWalkObserverTest, NestedWalksKeepTheHourglassUntilTheLastEnds)
{
    observer.walkStarted();
    observer.walkStarted();
    observer.walkFinished();
    EXPECT_TRUE(observer.isWalking());
    observer.walkFinished();
    observer.walkFinished(); // unbalanced: ignored
    EXPECT_FALSE(observer.isWalking());
    // Only the first start and the finish that balances it reach the callbacks, so the nested
    // start and finish stay silent.
    EXPECT_EQ(calls, (std::vector<std::string>{"busy", "idle"}));
}

TEST_F(PumpingWalkObserverTest, AbandonDuringThePumpStopsTheWalk)
{
    // abandon() runs inside the pump. That walkProgress call already returns false, and so does
    // every later one.
    QTimer::singleShot(0, [&] { observer.abandon(); }); // the window closes meanwhile
    EXPECT_FALSE(observer.walkProgress({}));
    EXPECT_FALSE(observer.walkProgress({}));
}

TEST(PumpingWalkObserverThrottle, PumpsAtMostOncePerInterval)
{
    int shown = 0;
    // With a 60 s interval, none of the 1000 quick calls pumps or reports, yet each still returns
    // true so the walk goes on.
    PumpingWalkObserver slow({{}, {}, [&](const WalkProgress &) { ++shown; }}, 60000);
    for (int i = 0; i < 1000; ++i)
        EXPECT_TRUE(slow.walkProgress({}));
    EXPECT_EQ(shown, 0);
}

} // namespace
