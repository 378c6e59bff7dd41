// SPDX-License-Identifier: GPL-3.0-or-later
#include "chunkcache.h"

#include "platform/pagememory.h"

#include <utility>

namespace pictures {

// A kept chunk holds the link to the next one in its own first bytes, so keeping and
// handing out never allocate (decoders take chunks from inside C code that cannot unwind).
struct ChunkCache::KeptChunk
{
    KeptChunk *next;
};

ChunkCache::ChunkCache(std::size_t chunkBytes, std::function<qint64()> roomToKeep)
    : m_chunkBytes(chunkBytes)
    , m_roomToKeep(std::move(roomToKeep))
{}

ChunkCache::~ChunkCache()
{
    releaseKept();
}

void *ChunkCache::take()
{
    {
        const std::lock_guard lock(m_mutex);
        ++m_lent;
        // The chunk freed last is the likeliest to be in the processor's cache still.
        if (KeptChunk *chunk = m_kept) {
            m_kept = chunk->next;
            --m_keptCount;
            return chunk;
        }
    }
    void *chunk = platform::takePages(m_chunkBytes);
    if (!chunk) {
        const std::lock_guard lock(m_mutex);
        --m_lent;
    }
    return chunk;
}

void ChunkCache::give(void *chunk)
{
    if (!chunk)
        return;
    const qint64 room = m_roomToKeep();
    {
        const std::lock_guard lock(m_mutex);
        --m_lent;
        if ((m_keptCount + 1) * qint64(m_chunkBytes) <= room) {
            m_kept = new (chunk) KeptChunk{m_kept};
            ++m_keptCount;
            return;
        }
    }
    platform::givePagesBack(chunk, m_chunkBytes);
}

void ChunkCache::trimTo(qint64 bytes)
{
    for (;;) {
        KeptChunk *surplus = nullptr;
        {
            const std::lock_guard lock(m_mutex);
            if (m_keptCount * qint64(m_chunkBytes) <= bytes)
                return;
            surplus = m_kept;
            m_kept = surplus->next;
            --m_keptCount;
        }
        platform::givePagesBack(surplus, m_chunkBytes);
    }
}

qint64 ChunkCache::keptBytes() const
{
    const std::lock_guard lock(m_mutex);
    return m_keptCount * qint64(m_chunkBytes);
}

qint64 ChunkCache::lentBytes() const
{
    const std::lock_guard lock(m_mutex);
    return m_lent * qint64(m_chunkBytes);
}

} // namespace pictures
