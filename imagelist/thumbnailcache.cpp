// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/thumbnailcache.h"

namespace imagelist {

namespace {

// A list node, a hash node and the path's characters are about this much beside the pixels.
constexpr qint64 kEntryOverhead = 96;

} // namespace

// Keeps thumbnails in a std::list, most recent first, plus a hash from key to list iterator. find
// splices a hit to the front, insert replaces any entry of that key and pushes to the front, and
// trim evicts from the back while over capacity.
ThumbnailCache::ThumbnailCache(qint64 capacityBytes)
    : m_capacity(capacityBytes)
{}

qint64 ThumbnailCache::cost(const ThumbnailKey &key, const QImage &image)
{
    // Example: a 64x64 ARGB32 image (16384 bytes) with a 20-character path costs 96 + 40 + 16384 =
    // 16520.
    return kEntryOverhead + key.path.size() * qint64(sizeof(QChar)) + image.sizeInBytes();
}

const QImage *ThumbnailCache::find(const ThumbnailKey &key)
{
    const auto found = m_index.constFind(key);
    if (found == m_index.cend())
        return nullptr;
    // splice moves the node without invalidating the iterators held in m_index.
    m_entries.splice(m_entries.begin(), m_entries, *found);
    return &m_entries.front().image;
}

void ThumbnailCache::insert(const ThumbnailKey &key, QImage image)
{
    const auto found = m_index.constFind(key);
    if (found != m_index.cend()) {
        m_bytes -= (*found)->cost;
        m_entries.erase(*found);
        m_index.erase(found);
    }
    const qint64 entryCost = cost(key, image);
    m_entries.push_front({key, std::move(image), entryCost});
    m_index.insert(key, m_entries.begin());
    m_bytes += entryCost;
    trim();
}

void ThumbnailCache::trim()
{
    while (m_bytes > m_capacity && m_entries.size() > 1) {
        const Entry &oldest = m_entries.back();
        m_bytes -= oldest.cost;
        m_index.remove(oldest.key);
        m_entries.pop_back();
    }
}

} // namespace imagelist
