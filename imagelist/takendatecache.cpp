// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/takendatecache.h"

#include <QFileInfo>

namespace imagelist {

// Caches the taken time per path together with the file's size and modification time. Both lookups
// stat the file before locking, and dateTaken calls the reader with the mutex released, so two
// threads missing on one path may both read it, and the later insert wins.
TakenDateCache::TakenDateCache(TakenDate read)
    : m_read(std::move(read))
{}

TakenDateCache::Source TakenDateCache::sourceOf(const QString &path)
{
    const QFileInfo info(path);
    // A missing file gets size -1 and time 0, so its cached answer holds until the file appears.
    if (!info.exists())
        return {};
    return {info.size(), info.lastModified().toMSecsSinceEpoch()};
}

bool TakenDateCache::isKnown(const QString &path) const
{
    const Source source = sourceOf(path);
    const QMutexLocker lock(&m_mutex);
    const auto found = m_entries.constFind(path);
    return found != m_entries.constEnd() && found->source == source;
}

QDateTime TakenDateCache::dateTaken(const QString &path)
{
    const Source source = sourceOf(path);
    {
        const QMutexLocker lock(&m_mutex);
        const auto found = m_entries.constFind(path);
        if (found != m_entries.constEnd() && found->source == source)
            return found->taken;
    }
    const QDateTime taken = m_read ? m_read(path) : QDateTime();
    const QMutexLocker lock(&m_mutex);
    m_entries.insert(path, {source, taken});
    return taken;
}

} // namespace imagelist
