// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/picturequeue.h"
#include "platform/errorsink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <vector>

using pictures::PictureJob;
using pictures::PictureQueue;

namespace {

using namespace std::chrono_literals;

// Writes nothing: records what ran when, holds "slow" jobs until let go and fails "bad" ones.
class ScheduleRecorder : public pictures::PictureWriter
{
public:
    // The queue calls this for several jobs at once. The wait below releases the mutex, so other
    // jobs can start and end while a slow one is held.
    void write(const PictureJob &job) override
    {
        std::unique_lock lock(m_mutex);
        events.push_back(QLatin1String("start ") + job.previewPath);
        if (job.sourcePath == QLatin1String("slow"))
            m_changed.wait(lock, [&] { return m_letGo; });
        events.push_back(QLatin1String("end ") + job.previewPath);
        m_changed.notify_all();
        // The end is recorded before a bad job throws, so a failed job still counts for
        // waitForEnds.
        if (job.sourcePath == QLatin1String("bad"))
            throw platform::Failure(QStringLiteral("cannot read ") + job.previewPath);
    }

    void letGo()
    {
        const std::lock_guard lock(m_mutex);
        m_letGo = true;
        m_changed.notify_all();
    }

    // Waits until `count` jobs have ended; false after a while.
    bool waitForEnds(int count)
    {
        std::unique_lock lock(m_mutex);
        // The predicate is checked again, under the lock, after each notify from write. wait_for
        // gives false when 10 s pass first.
        return m_changed.wait_for(lock, 10s, [&] { return ends() >= count; });
    }

    QStringList recorded()
    {
        const std::lock_guard lock(m_mutex);
        return events;
    }

private:
    // Counts the entries that contain "end ". It is only called from the predicate in waitForEnds,
    // with m_mutex held.
    int ends() const { return int(events.filter(QLatin1String("end ")).size()); }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_letGo = false;
    QStringList events;
};

// Events and failure messages name the preview path, so they read as name.bmp.
PictureJob job(const char *source, const QString &name)
{
    PictureJob j;
    j.sourcePath = QLatin1String(source);
    j.thumbnailPath = name + QLatin1String("_small.bmp");
    j.previewPath = name + QLatin1String(".bmp");
    return j;
}

TEST(PictureQueue, ASlowPictureHoldsBackTheReportsAfterItButNotTheWork)
{
    ScheduleRecorder writer;
    std::vector<std::pair<int, QString>> outcomes;
    {
        // Each report is kept as its position and its failure text, which is empty when the job
        // succeeded.
        PictureQueue queue(writer, 2, [&](int position, const std::optional<QString> &failure) {
            outcomes.emplace_back(position, failure.value_or(QString()));
        });
        queue.submit(1, job("slow", QStringLiteral("p1")));
        // Submits from another thread, so that if submit blocked behind the slow job, the test
        // thread could still time out and say so.
        auto rest = std::async(std::launch::async, [&] {
            for (int i = 2; i <= 10; ++i)
                queue.submit(i, job(i == 5 ? "bad" : "good", QStringLiteral("p%1").arg(i)));
        });
        // All nine pictures behind the slow one are made while it is still being made.
        const bool submitted = rest.wait_for(10s) == std::future_status::ready;
        // If submit did block, the checks that would wait on it are skipped, and letGo below still
        // frees the queue.
        EXPECT_TRUE(submitted) << "the queue waited for the slow picture";
        if (submitted) {
            // Reports go out in position order. While job 1 is unfinished, none of the nine
            // finished jobs may have been reported yet.
            EXPECT_TRUE(writer.waitForEnds(9));
            EXPECT_TRUE(outcomes.empty()); // nothing reported ahead of the first picture
        }
        writer.letGo();
        rest.wait();
        // The queue's scope ends after drain, so every report has been made before outcomes is
        // checked below.
        queue.drain();
    }
    ASSERT_EQ(outcomes.size(), 10u);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(outcomes[size_t(i - 1)].first, i);
        // Only job 5 fails, and its report carries the Failure text that the recorder threw.
        EXPECT_EQ(outcomes[size_t(i - 1)].second, i == 5 ? QStringLiteral("cannot read p5.bmp") : QString());
    }
}

TEST(PictureQueue, JobsWritingTheSameFileRunOneAfterTheOther)
{
    ScheduleRecorder writer;
    PictureQueue queue(writer, 2, [](int, const std::optional<QString> &) {});
    queue.submit(1, job("slow", QStringLiteral("same")));
    // "same_small.bmp" is this job's preview and the first one's thumbnail.
    auto second = std::async(std::launch::async, [&] { queue.submit(2, job("good", QStringLiteral("same_small"))); });
    // The second submit is still blocked after 200 ms: a job whose outputs overlap a running job's
    // is held back at submission until that job ends.
    EXPECT_EQ(second.wait_for(200ms), std::future_status::timeout);
    writer.letGo();
    ASSERT_EQ(second.wait_for(10s), std::future_status::ready);
    queue.drain();
    // The start and end pairs never interleave, so the two jobs never ran at once.
    EXPECT_EQ(writer.recorded(), QStringList({QStringLiteral("start same.bmp"), QStringLiteral("end same.bmp"),
                                              QStringLiteral("start same_small.bmp"), QStringLiteral("end same_small.bmp")}));
}

} // namespace
