// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <cstddef>
#include <functional>
#include <mutex>

namespace pictures {

// Equal blocks of memory that one picture's decoder fills and the next one reuses. Memory
// fresh from the system costs a page fault per page, and a progressive photo's coefficients
// run to tens of megabytes: for a build of photos that was a tenth of its time. Blocks of one
// size never leave holes, so pictures decoded side by side share the cache as well as one
// after another do, and what the cache keeps is exactly what it counts.
//
// A freed block is kept while what the cache keeps stays within the room its owner has for it
// at that moment (`roomToKeep`); otherwise it goes back to the system at once.
//
// Thread-safe. `roomToKeep` is called without the cache's lock held.
class ChunkCache
{
public:
    ChunkCache(std::size_t chunkBytes, std::function<qint64()> roomToKeep);
    ~ChunkCache();
    ChunkCache(const ChunkCache &) = delete;
    ChunkCache &operator=(const ChunkCache &) = delete;

    std::size_t chunkBytes() const { return m_chunkBytes; }

    // A chunk whose contents are undefined; nullptr when the system has no memory left.
    void *take();
    void give(void *chunk);
    // Gives kept chunks back to the system until at most `bytes` are kept.
    void trimTo(qint64 bytes);
    void trimToRoom() { trimTo(m_roomToKeep()); }
    void releaseKept() { trimTo(0); }

    // What the cache holds for reuse, and what it has handed out and not had back.
    qint64 keptBytes() const;
    qint64 lentBytes() const;

private:
    const std::size_t m_chunkBytes;
    const std::function<qint64()> m_roomToKeep;
    struct KeptChunk;

    mutable std::mutex m_mutex;
    KeptChunk *m_kept = nullptr;
    qint64 m_keptCount = 0;
    qint64 m_lent = 0;
};

} // namespace pictures
