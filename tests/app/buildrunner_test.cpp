// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/buildrunner.h"
#include "tests/fakes/recordingerrorsink.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <new>

namespace {

using app::BuildChannel;
using app::BuildRunner;
using namespace std::chrono_literals;

// The owner's errors: records each report with the thread it was shown on, and runs
// onReport while the "box" is open.
class OwnerSink : public RecordingErrorSink
{
public:
    void report(const platform::ErrorContext &where, const QString &description) override
    {
        threads.push_back(QThread::currentThread());
        RecordingErrorSink::report(where, description);
        if (onReport)
            onReport();
    }

    std::vector<QThread *> threads;
    std::function<void()> onReport;
};

class BuildRunnerTest : public testing::Test
{
protected:
    // Runs the owner's events until `done` or the deadline; a hang is a failure.
    static bool runEventsUntil(const std::function<bool()> &done)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > 20000)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }

    static void report(BuildChannel &channel, int statement)
    {
        channel.errors().report({"Form1", "PushButton4_Click", statement}, QString());
    }

    OwnerSink sink;
};

TEST_F(BuildRunnerTest, ReportsReachTheOwnerThreadInOrderAndTheWorkerWaitsForEach)
{
    BuildRunner runner(sink);
    std::vector<size_t> shownWhenReturned;
    QThread *worker = nullptr;
    bool finished = false;
    QObject::connect(&runner, &BuildRunner::finished, [&finished] { finished = true; });
    ASSERT_TRUE(runner.start([&](BuildChannel &channel) {
        worker = QThread::currentThread();
        for (int statement = 1; statement <= 3; ++statement) {
            report(channel, statement);
            shownWhenReturned.push_back(sink.reports.size());
        }
    }));
    ASSERT_TRUE(runEventsUntil([&] { return finished; }));
    EXPECT_EQ(sink.statements(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(shownWhenReturned, (std::vector<size_t>{1, 2, 3}));
    EXPECT_NE(worker, QThread::currentThread());
    for (QThread *shownOn : sink.threads)
        EXPECT_EQ(shownOn, QThread::currentThread());
    EXPECT_FALSE(runner.isRunning());
}

TEST_F(BuildRunnerTest, ProgressIsDeliveredBeforeFinished)
{
    BuildRunner runner(sink);
    std::vector<int> seen;
    bool finished = false;
    QObject::connect(&runner, &BuildRunner::progressChanged,
                     [&seen](int done, int total) { seen.push_back(done * 100 / total); });
    QObject::connect(&runner, &BuildRunner::finished, [&] {
        finished = true;
        seen.push_back(-1);
    });
    ASSERT_TRUE(runner.start([](BuildChannel &channel) {
        for (const int done : {1, 3, 5})
            channel.progress(done, 5);
    }));
    ASSERT_TRUE(runEventsUntil([&] { return finished; }));
    EXPECT_EQ(seen, (std::vector<int>{20, 60, 100, -1}));
}

TEST_F(BuildRunnerTest, SecondStartWhileRunningIsRefused)
{
    BuildRunner runner(sink);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> runs = 0;
    bool finished = false;
    QObject::connect(&runner, &BuildRunner::finished, [&finished] { finished = true; });
    const BuildRunner::Job job = [&](BuildChannel &) {
        ++runs;
        released.wait();
    };
    ASSERT_TRUE(runner.start(job));
    EXPECT_TRUE(runner.isRunning());
    EXPECT_FALSE(runner.start(job));
    release.set_value();
    ASSERT_TRUE(runEventsUntil([&] { return finished; }));
    EXPECT_EQ(runs, 1);
    finished = false;
    EXPECT_TRUE(runner.start(job));
    ASSERT_TRUE(runEventsUntil([&] { return finished; }));
    EXPECT_EQ(runs, 2);
}

// The close of the window: the worker waits on a report that the owner's thread has not
// delivered, and the owner waits for the worker without running any event. The cancel
// must release the worker, and the report must never be shown.
TEST_F(BuildRunnerTest, CancelReleasesAWorkerWaitingOnAReportAndDropsIt)
{
    auto runner = std::make_unique<BuildRunner>(sink);
    std::promise<void> reporting;
    std::atomic<bool> stopSeen = false;
    std::atomic<bool> laterReportReturned = false;
    bool finished = false; // neither finished() nor cancelled() follows cancelAndWait()
    QObject::connect(runner.get(), &BuildRunner::finished, [&finished] { finished = true; });
    QObject::connect(runner.get(), &BuildRunner::cancelled, [&finished] { finished = true; });
    ASSERT_TRUE(runner->start([&](BuildChannel &channel) {
        reporting.set_value();
        report(channel, 1);
        stopSeen = channel.stopToken().stop_requested();
        report(channel, 2);
        laterReportReturned = true;
    }));
    reporting.get_future().wait();
    QThread::msleep(50); // most often the worker is now waiting for the answer
    QElapsedTimer clock;
    clock.start();
    runner->cancelAndWait();
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_TRUE(stopSeen);
    EXPECT_TRUE(laterReportReturned);
    EXPECT_FALSE(runner->isRunning());
    QCoreApplication::processEvents(); // the queued report arrives now, and is dropped
    EXPECT_TRUE(sink.reports.empty());
    runner.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(sink.reports.empty());
    EXPECT_FALSE(finished);
}

// A cancel that comes while the owner shows a report (the window closing from inside the
// box's own event loop) lets the worker go on at once; it reports nothing more.
TEST_F(BuildRunnerTest, CancelDuringAShownReportEndsTheBuildSilently)
{
    BuildRunner runner(sink);
    std::atomic<bool> done = false;
    bool finished = false;
    QObject::connect(&runner, &BuildRunner::finished, [&finished] { finished = true; });
    sink.onReport = [&runner] { runner.cancel(); };
    ASSERT_TRUE(runner.start([&](BuildChannel &channel) {
        report(channel, 1);
        while (!channel.stopToken().stop_requested())
            QThread::msleep(1);
        report(channel, 2);
        channel.progress(1, 2);
        done = true;
    }));
    bool cancelled = false;
    QObject::connect(&runner, &BuildRunner::cancelled, [&cancelled] { cancelled = true; });
    ASSERT_TRUE(runEventsUntil([&] { return done.load() && !runner.isRunning(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(sink.statements(), std::vector<int>{1});
    EXPECT_FALSE(finished);
    EXPECT_TRUE(cancelled);
}

// Whatever a build lets out must not stay in the future: the owner's wait for it, in the
// destructor at the latest, would end the program. It is one report outside the build's
// statements.
TEST_F(BuildRunnerTest, AnExceptionLeavingTheBuildIsReportedAndNeverEndsTheProgram)
{
    const std::function<void()> escapes[] = {[] { throw std::bad_alloc(); }, [] { throw 42; }};
    for (const std::function<void()> &escape : escapes) {
        sink.reports.clear();
        BuildRunner runner(sink);
        bool finished = false;
        QObject::connect(&runner, &BuildRunner::finished, [&finished] { finished = true; });
        ASSERT_TRUE(runner.start([&escape](BuildChannel &) { escape(); }));
        ASSERT_TRUE(runEventsUntil([&] { return finished; }));
        ASSERT_EQ(sink.statements(), std::vector<int>{0});
        EXPECT_EQ(sink.reports[0].where.form, QStringLiteral("Form1"));
        EXPECT_EQ(sink.reports[0].where.handler, QStringLiteral("PushButton4_Click"));
    }
}

TEST_F(BuildRunnerTest, DestructorCancelsARunningJobAndWaitsForIt)
{
    std::atomic<bool> returned = false;
    std::promise<void> running;
    {
        BuildRunner runner(sink);
        ASSERT_TRUE(runner.start([&](BuildChannel &channel) {
            running.set_value();
            while (!channel.stopToken().stop_requested())
                QThread::msleep(1);
            returned = true;
        }));
        running.get_future().wait();
    }
    EXPECT_TRUE(returned);
}

} // namespace
