// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imagelist/listsort.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QString>

namespace imagelist {

// When each photo was taken, read once per source: a path is read again only when its
// size or modification time changed, so sorting a list again costs a look at each file,
// not a read. dateTaken() may be called from any number of threads at once; the reader
// runs outside the lock.
class TakenDateCache
{
public:
    explicit TakenDateCache(TakenDate read);

    QDateTime dateTaken(const QString &path);
    // Whether dateTaken(path) would answer without reading the file.
    bool isKnown(const QString &path) const;

private:
    struct Source
    {
        qint64 size = -1;
        qint64 modified = 0; // ms since the epoch

        friend bool operator==(const Source &, const Source &) = default;
    };
    struct Entry
    {
        Source source;
        QDateTime taken;
    };

    static Source sourceOf(const QString &path);

    TakenDate m_read;
    mutable QMutex m_mutex;
    QHash<QString, Entry> m_entries;
};

} // namespace imagelist
