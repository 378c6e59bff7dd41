// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>

#include <list>

namespace imagelist {

// Which picture at which size in device pixels: a window moved to a screen of another scale
// asks for other pixels, and both may be kept.
struct ThumbnailKey
{
    QString path;
    QSize pixels;

    friend bool operator==(const ThumbnailKey &, const ThumbnailKey &) = default;
};

inline size_t qHash(const ThumbnailKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.path, key.pixels.width(), key.pixels.height());
}

// The list's small pictures in memory, the least recently used given up first once they
// hold more than their bound in bytes. A null image stands for a picture that could not be
// read, so a damaged file is tried once, not at every paint; it costs its key only.
// Not thread-safe: the UI thread owns it.
class ThumbnailCache
{
public:
    explicit ThumbnailCache(qint64 capacityBytes);

    // nullptr when the key is absent; a null image when its picture could not be read. A hit
    // becomes the most recently used; the pointer holds until the next insert().
    const QImage *find(const ThumbnailKey &key);
    // Replaces what the key held; may give up others (never the one just put in, even when
    // it alone is larger than the bound).
    void insert(const ThumbnailKey &key, QImage image);

    qint64 bytes() const { return m_bytes; }
    int count() const { return int(m_index.size()); }
    qint64 capacity() const { return m_capacity; }

    // What one entry counts against the bound: its pixels and what keeping it takes.
    static qint64 cost(const ThumbnailKey &key, const QImage &image);

private:
    struct Entry
    {
        ThumbnailKey key;
        QImage image;
        qint64 cost;
    };
    using Entries = std::list<Entry>;

    void trim();

    qint64 m_capacity;
    qint64 m_bytes = 0;
    Entries m_entries; // most recently used first
    QHash<ThumbnailKey, Entries::iterator> m_index;
};

} // namespace imagelist
