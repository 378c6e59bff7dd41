// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pictures/picturewriter.h"
#include "pictures/workslots.h"

#include <QString>
#include <QThreadPool>

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>

namespace pictures {

// Runs the picture jobs of a build on worker threads while the build writes pages, and
// hands back each job's outcome in submission order, on the submitting thread.
//
// At most 2 x jobs pictures are unfinished at a time, so memory does not grow with the
// gallery and a cancelled build stops soon. A slow picture holds back only the reports of
// the ones after it, never the work on them: the workers keep busy meanwhile.
// Jobs that write the same files never overlap, and a later one starts only after the
// earlier one finished: the files on disk are those a one-by-one build would leave.
// With jobs = 1 every job runs at once on the submitting thread.
//
// Every exception of a job becomes its failure, naming the picture; none leaves a worker.
// cancel() may be called from any thread: jobs not yet begun are taken back, a submit()
// or drain() waiting on the workers returns, and the jobs running finish, unreported,
// before the destructor returns.
class PictureQueue
{
public:
    // The job's position and its failure description, or nullopt when it succeeded.
    using Outcome = std::function<void(int position, const std::optional<QString> &failure)>;

    PictureQueue(PictureWriter &writer, int jobs, Outcome outcome);
    ~PictureQueue();

    // Starts nothing once cancelled.
    void submit(int position, PictureJob job);
    // Waits for every job and hands over the outcomes still outstanding; false when
    // cancelled before all of them were handed over.
    bool drain();
    void cancel();

private:
    struct Pending
    {
        int position;
        PictureJob job;
        std::future<std::optional<QString>> failure;
    };

    std::optional<QString> runJob(const PictureJob &job);
    bool mayStart(const PictureJob &job) const;
    bool cancelled();
    bool finished(const Pending &pending) const;
    // Hands over the outcomes of the finished jobs at the front.
    void reportFinished();
    // False when cancelled before the oldest job finished.
    bool completeOldest();

    PictureWriter &m_writer;
    Outcome m_outcome;
    int m_jobs;
    size_t m_limit;
    // `m_jobs` of them; the pool has a thread for every unfinished job, so that a picture
    // waiting for memory leaves its processor to one that fits.
    WorkSlots m_slots;
    std::deque<Pending> m_pending;
    // Signalled by a worker whenever a job finishes, and by cancel().
    std::mutex m_finishMutex;
    std::condition_variable m_finished;
    bool m_cancelled = false; // under m_finishMutex
    QThreadPool m_pool;
};

} // namespace pictures
