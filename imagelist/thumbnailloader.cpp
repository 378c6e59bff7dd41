// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/thumbnailloader.h"


#include <QMetaObject>

#include <algorithm>

namespace imagelist {

// A missing decode becomes one that returns a null image, so every picture ends Failed; the pool
// keeps at least one thread.
ThumbnailLoader::ThumbnailLoader(ThumbnailDecode decode, ThumbnailLoaderSettings settings,
                                 QObject *parent)
    : QObject(parent)
    , m_decode(decode ? std::move(decode)
                      : [](const QString &, QSize) { return QImage(); })
    , m_settings(settings)
    , m_cache(settings.cacheBytes)
{
    m_pool.setMaxThreadCount(std::max(1, settings.threads));
}

ThumbnailLoader::~ThumbnailLoader()
{
    {
        // Each worker returns at its next check; waitForDone then waits only for decodes under
        // way.
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
    }
    m_pool.waitForDone();
}

Thumbnail ThumbnailLoader::thumbnail(const QString &path, QSize pixels)
{
    const ThumbnailKey key{path, pixels};
    // A null image is a failed decode, cached so the file is not decoded again.
    if (const QImage *image = m_cache.find(key)) {
        if (image->isNull())
            return {Thumbnail::State::Failed, {}};
        return {Thumbnail::State::Ready, *image};
    }
    // No second request while one is queued or decoding.
    if (!m_outstanding.contains(key))
        request(key);
    return {};
}

void ThumbnailLoader::request(const ThumbnailKey &key)
{
    m_outstanding.insert(key);
    bool startWorker = false;
    {
        const std::lock_guard lock(m_mutex);
        m_queue.push_back(key);
        // Drops from the front, the oldest: with queueLength 96, the 97th request forgets the
        // first, which leaves m_outstanding so a later paint asks again.
        while (m_queue.size() > size_t(std::max(1, m_settings.queueLength))) {
            m_outstanding.remove(m_queue.front());
            m_queue.pop_front();
        }
        // Running workers drain the queue, so a new one starts only below the pool's thread count.
        if (m_workers < m_pool.maxThreadCount()) {
            ++m_workers;
            startWorker = true;
        }
    }
    if (startWorker)
        m_pool.start([this] { work(); });
}

// Runs on a pool thread until the queue is empty.
void ThumbnailLoader::work()
{
    for (;;) {
        ThumbnailKey key;
        {
            const std::lock_guard lock(m_mutex);
            if (m_queue.empty() || m_stopping) {
                --m_workers;
                return;
            }
            key = std::move(m_queue.back());
            m_queue.pop_back();
        }
        QImage image;
        try {
            image = m_decode(key.path, key.pixels);
        } catch (...) {
            // Whatever went wrong, the row shows that its picture cannot be shown.
            image = QImage();
        }
        {
            const std::lock_guard lock(m_mutex);
            m_results.push_back({std::move(key), std::move(image)});
        }
        // Each result posts a queued call; one deliver may take several results, leaving later
        // calls an empty list.
        QMetaObject::invokeMethod(this, &ThumbnailLoader::deliver, Qt::QueuedConnection);
    }
}

void ThumbnailLoader::deliver()
{
    QList<Result> results;
    {
        const std::lock_guard lock(m_mutex);
        results.swap(m_results);
    }
    for (Result &result : results) {
        m_outstanding.remove(result.key);
        // Copied before the key moves into the cache.
        const QString path = result.key.path;
        m_cache.insert(result.key, std::move(result.image));
        emit loaded(path);
    }
}

} // namespace imagelist
