// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/picturequeue.h"

#include "platform/errorsink.h"

#include <algorithm>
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
    while (overlapsPending(job))
        completeOldest();
    while (m_pending.size() >= m_limit)
        completeOldest();
    auto promise = std::make_shared<std::promise<std::optional<QString>>>();
    std::future<std::optional<QString>> failure = promise->get_future();
    m_pool.start([this, job, promise] { promise->set_value(runJob(job)); });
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
    } catch (const std::exception &error) {
        return QString::fromLocal8Bit(error.what());
    }
}

bool PictureQueue::overlapsPending(const PictureJob &job) const
{
    return std::any_of(m_pending.begin(), m_pending.end(),
                       [&job](const Pending &pending) { return overlaps(pending.job, job); });
}

void PictureQueue::completeOldest()
{
    Pending oldest = std::move(m_pending.front());
    m_pending.pop_front();
    m_outcome(oldest.position, oldest.failure.get());
}

} // namespace pictures
