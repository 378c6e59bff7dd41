// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/picturequeue.h"

#include "platform/errorsink.h"

#include <QDir>

#include <algorithm>
#include <chrono>
#include <memory>

namespace pictures {

namespace {

bool samePath(const QString &a, const QString &b)
{
    // Case-insensitive on purpose: on such file systems "A.bmp" and "a.bmp" are one file,
    // and waiting once too often costs little.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool overlaps(const PictureJob &a, const PictureJob &b)
{
    // A preview "x_small.bmp" is also the thumbnail of "x", so every pair is compared.
    const QStringList theirs = outputPaths(b);
    for (const QString &left : outputPaths(a)) {
        for (const QString &right : theirs) {
            if (samePath(left, right))
                return true;
        }
    }
    return false;
}

} // namespace

PictureQueue::PictureQueue(PictureWriter &writer, int jobs, Outcome outcome)
    : m_writer(writer), m_outcome(std::move(outcome)), m_jobs(std::max(1, jobs)),
      m_limit(static_cast<size_t>(2 * m_jobs)), m_slots(m_jobs)
{
    m_pool.setMaxThreadCount(int(m_limit));
}

PictureQueue::~PictureQueue()
{
    // After drain() nothing is left to take back; after cancel() or an exception in the
    // build, no outcome would be handed over, so nothing more is begun.
    cancel();
    m_pool.waitForDone();
    // Memory kept for the next picture; there is none now.
    m_writer.releaseKeptMemory();
}

void PictureQueue::submit(int position, PictureJob job)
{
    if (m_jobs == 1) {
        if (cancelled())
            return;
        m_outcome(position, runJob(job));
        return;
    }
    reportFinished();
    // Finished pictures wait behind a slow one for their reports only so long: each new
    // job looks through all of them.
    while (m_pending.size() >= 32 * m_limit) {
        if (!completeOldest())
            return;
    }
    {
        std::unique_lock lock(m_finishMutex);
        m_finished.wait(lock, [&] { return m_cancelled || mayStart(job); });
        if (m_cancelled)
            return;
    }
    auto promise = std::make_shared<std::promise<std::optional<QString>>>();
    std::future<std::optional<QString>> failure = promise->get_future();
    m_pool.start([this, job, promise] {
        // A job taken back by cancel() writes nothing; its outcome is never handed over.
        // It may have been waiting for a processor all the while.
        std::optional<QString> outcome;
        {
            const WorkSlots::Held slot(m_slots);
            if (!cancelled())
                outcome = runJob(job);
        }
        // Under the lock, so that the submitting thread cannot miss the signal between
        // looking at the futures and starting to wait.
        const std::lock_guard lock(m_finishMutex);
        promise->set_value(std::move(outcome));
        m_finished.notify_all();
    });
    m_pending.push_back({position, std::move(job), std::move(failure)});
}

bool PictureQueue::drain()
{
    while (!m_pending.empty()) {
        if (!completeOldest())
            return false;
    }
    return true;
}

bool PictureQueue::cancelled()
{
    const std::lock_guard lock(m_finishMutex);
    return m_cancelled;
}

void PictureQueue::cancel()
{
    const std::lock_guard lock(m_finishMutex);
    m_cancelled = true;
    m_finished.notify_all();
}

std::optional<QString> PictureQueue::runJob(const PictureJob &job)
{
    try {
        m_writer.write(job);
        return std::nullopt;
    } catch (const platform::Failure &failure) {
        return failure.description();
    } catch (...) {
        // Memory running out, a file name the file system library cannot convert, or worse:
        // still one picture's failure, and the build goes on with the others.
        return QStringLiteral("The picture \"%1\" cannot be used: %2.")
            .arg(QDir::toNativeSeparators(job.sourcePath),
                 platform::exceptionDescription(std::current_exception()));
    }
}

bool PictureQueue::finished(const Pending &pending) const
{
    return pending.failure.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool PictureQueue::mayStart(const PictureJob &job) const
{
    size_t unfinished = 0;
    for (const Pending &pending : m_pending) {
        if (finished(pending))
            continue;
        if (++unfinished >= m_limit || overlaps(pending.job, job))
            return false;
    }
    return true;
}

void PictureQueue::reportFinished()
{
    while (!m_pending.empty() && finished(m_pending.front())) {
        if (!completeOldest())
            return;
    }
}

bool PictureQueue::completeOldest()
{
    {
        std::unique_lock lock(m_finishMutex);
        m_finished.wait(lock, [&] { return m_cancelled || finished(m_pending.front()); });
        if (m_cancelled)
            return false;
    }
    Pending oldest = std::move(m_pending.front());
    m_pending.pop_front();
    m_outcome(oldest.position, oldest.failure.get());
    return true;
}

} // namespace pictures
