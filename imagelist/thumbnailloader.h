// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imagelist/thumbnailcache.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <deque>
#include <functional>
#include <mutex>

namespace imagelist {

// Makes a picture's small image to fit a box of device pixels; throws (anything) or returns
// a null image when the file cannot be read. Called on worker threads, several at once.
using ThumbnailDecode = std::function<QImage(const QString &path, QSize pixels)>;

// What the list has of one row's small picture at paint time.
struct Thumbnail
{
    enum class State { Loading, Ready, Failed };
    State state = State::Loading;
    QImage image; // set when Ready
};

struct ThumbnailLoaderSettings
{
    qint64 cacheBytes = 48LL << 20; // about 3,000 pictures of 64 x 64 device pixels
    // One core is left to the UI thread, whose frames would otherwise wait for a decode; two
    // decodes at most, as a large progressive JPEG holds a hundred megabytes while it decodes.
    int threads = std::clamp(QThread::idealThreadCount() - 1, 1, 2);
    // Asked-for pictures not yet begun; when more are asked for, the oldest are forgotten
    // (rows scrolled out of sight long ago) and asked for again if they come back.
    int queueLength = 96;
};

// The small pictures of the image list: made off the UI thread, kept in a ThumbnailCache, asked
// for only by what is painted, so only rows in view ever cost a decode.
//
// Threading: the UI thread creates and destroys the loader and calls thumbnail(); the decode
// runs on the loader's own pool of `threads` threads, newest request first, and its results
// come back to the UI thread as a queued call, which puts them in the cache and emits loaded().
// Nothing else crosses threads. The destructor takes back every request not yet begun and waits
// only for the decodes under way (each bounded by the decode's own deadline); no loaded()
// follows it.
class ThumbnailLoader : public QObject
{
    Q_OBJECT

public:
    // The window hands in the build's own decoders (pictures::decodeToFit); this layer cannot
    // reach them. Without a decode every picture fails, and rows show the placeholder.
    explicit ThumbnailLoader(ThumbnailDecode decode = {}, ThumbnailLoaderSettings settings = {},
                             QObject *parent = nullptr);
    ~ThumbnailLoader() override;

    // The picture when it is made or failed; otherwise asks for it (once) and says Loading.
    Thumbnail thumbnail(const QString &path, QSize pixels);

    const ThumbnailCache &cache() const { return m_cache; }
    // Requests asked for and not yet back (queued or being decoded).
    int outstanding() const { return int(m_outstanding.size()); }

signals:
    // A picture asked for is back (made or failed): paint its rows again.
    void loaded(const QString &path);

private:
    struct Result
    {
        ThumbnailKey key;
        QImage image;
    };

    void request(const ThumbnailKey &key);
    void work();
    void deliver();

    ThumbnailDecode m_decode;
    ThumbnailLoaderSettings m_settings;
    ThumbnailCache m_cache;
    QSet<ThumbnailKey> m_outstanding; // UI thread only

    std::mutex m_mutex; // guards the members below
    std::deque<ThumbnailKey> m_queue; // newest at the back
    QList<Result> m_results;
    int m_workers = 0;
    bool m_stopping = false;

    QThreadPool m_pool; // last: destroyed first, after the destructor has waited for it
};

} // namespace imagelist
