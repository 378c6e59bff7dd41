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
    for (const QString *left : {&a.thumbnailPath, &a.previewPath}) {
        for (const QString *right : {&b.thumbnailPath, &b.previewPath}) {
            if (samePath(*left, *right))
                return true;
        }
    }
    return false;
}

} // namespace

PictureQueue::PictureQueue(PictureWriter &writer, int jobs, Outcome outcome)
    : m_writer(writer), m_outcome(std::move(outcome)), m_jobs(std::max(1, jobs)),
      m_limit(static_cast<size_t>(2 * m_jobs))
{
    m_pool.setMaxThreadCount(m_jobs);
}

PictureQueue::~PictureQueue()
{
    m_pool.waitForDone();
    // Memory kept for the next picture; there is none now.
    m_writer.releaseKeptMemory();
}

void PictureQueue::submit(int position, PictureJob job)
{
    if (m_jobs == 1) {
        m_outcome(position, runJob(job));
        return;
    }
    reportFinished();
    // Finished pictures wait behind a slow one for their reports only so long: each new
    // job looks through all of them.
    while (m_pending.size() >= 32 * m_limit)
        completeOldest();
    if (!mayStart(job)) {
        std::unique_lock lock(m_finishMutex);
        m_finished.wait(lock, [&] { return mayStart(job); });
    }
    auto promise = std::make_shared<std::promise<std::optional<QString>>>();
    std::future<std::optional<QString>> failure = promise->get_future();
    m_pool.start([this, job, promise] {
        std::optional<QString> outcome = runJob(job);
        // Under the lock, so that the submitting thread cannot miss the signal between
        // looking at the futures and starting to wait.
        const std::lock_guard lock(m_finishMutex);
        promise->set_value(std::move(outcome));
        m_finished.notify_all();
    });
    m_pending.push_back({position, std::move(job), std::move(failure)});
}

void PictureQueue::drain()
{
    while (!m_pending.empty())
        completeOldest();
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

bool PictureQueue::mayStart(const PictureJob &job) const
{
    size_t unfinished = 0;
    for (const Pending &pending : m_pending) {
        if (pending.failure.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            continue;
        if (++unfinished >= m_limit || overlaps(pending.job, job))
            return false;
    }
    return true;
}

void PictureQueue::reportFinished()
{
    while (!m_pending.empty()
           && m_pending.front().failure.wait_for(std::chrono::seconds(0))
                  == std::future_status::ready)
        completeOldest();
}

void PictureQueue::completeOldest()
{
    Pending oldest = std::move(m_pending.front());
    m_pending.pop_front();
    m_outcome(oldest.position, oldest.failure.get());
}

} // namespace pictures
