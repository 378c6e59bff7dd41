// SPDX-License-Identifier: GPL-3.0-or-later
// The image list with its small pictures, offscreen: how long a frame takes while 100,000
// rows of photos scroll by (target: none over 50 ms) and what memory it holds, and how soon
// the first picture shows after 2,000 photos are added.
//
// The photos are the shared benchmark corpus when it is there (ALBRIVO_PHOTO_CORPUS, or where
// bench/picture_bench.sh builds it: ~/.cache/albrivo-bench/corpus), otherwise 40 generated
// JPEGs of 12 megapixels. Every row names a file of its own (a link to one of the photos), so
// nothing is served from the cache that a real folder would not.
#include "imagelist/imagelist.h"
#include "imagelist/imagelistview.h"
#include "imagelist/imagerowdelegate.h"
#include "pictures/fitteddecode.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

namespace {

using imagelist::ImageList;
using imagelist::ImageListView;
using imagelist::ImageRowDelegate;

constexpr int kFrameMs = 16; // the pace of a scroll at 60 frames a second

QStringList corpusPhotos(QTemporaryDir &scratch)
{
    QString folder = qEnvironmentVariable("ALBRIVO_PHOTO_CORPUS");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                 + QStringLiteral("/albrivo-bench/corpus");
    QStringList photos;
    for (const QFileInfo &file : QDir(folder).entryInfoList({QStringLiteral("*.jpg")}, QDir::Files,
                                                            QDir::Name))
        photos << file.absoluteFilePath();
    if (!photos.isEmpty())
        return photos;
    // Gradients with a little noise, so the encoder cannot make them trivially small.
    QRandomGenerator random(7);
    for (int i = 0; i < 40; ++i) {
        QImage photo(4000, 3000, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
            for (int x = 0; x < photo.width(); ++x)
                line[x] = qRgb((x / 16 + i * 20) & 255, (y / 12) & 255,
                               int(random.bounded(64)) + 96);
        }
        const QString path = scratch.filePath(QStringLiteral("photo%1.jpg").arg(i));
        photo.save(path, "JPEG", 90);
        photos << path;
    }
    return photos;
}

// `count` rows, each a link of its own to one of the photos, in turn.
std::vector<imagelist::ImageEntry> linkedRows(const QStringList &photos, int count,
                                              const QString &folder)
{
    QDir().mkpath(folder);
    std::vector<imagelist::ImageEntry> rows;
    rows.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const QString path = QStringLiteral("%1/IMG_%2.JPG").arg(folder).arg(i, 6, 10, QLatin1Char('0'));
        QFile::link(photos.at(i % photos.size()), path);
        rows.push_back({path, i % 2 ? QStringLiteral("Beach, day %1").arg(i % 30) : QString(), {}});
    }
    return rows;
}

qint64 statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

ImageRowDelegate &delegateOf(ImageListView &view)
{
    return *qobject_cast<ImageRowDelegate *>(view.itemDelegateForColumn(ImageList::PathColumn));
}

struct Frame
{
    double wallMs;
    double cpuMs; // of the UI thread: what the frame costs on a machine nobody else is using
};

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// One frame: the scroll, the events due (pictures that came back) and the paint.
Frame frame(ImageListView &view, int value)
{
    QElapsedTimer timer;
    const double cpu = threadCpuMs();
    timer.start();
    view.verticalScrollBar()->setValue(value);
    QCoreApplication::processEvents();
    view.viewport()->repaint();
    const Frame made{double(timer.nsecsElapsed()) / 1e6, threadCpuMs() - cpu};
    if (made.wallMs < kFrameMs)
        QThread::usleep(static_cast<unsigned long>((kFrameMs - made.wallMs) * 1000));
    return made;
}

double loadAverage()
{
    QFile load(QStringLiteral("/proc/loadavg"));
    return load.open(QIODevice::ReadOnly) ? load.readAll().split(' ').value(0).toDouble() : 0;
}

// Three scrolls of the list: three rows a frame down the first 2,000 rows, a page a frame for
// 300 frames, and 200 jumps to anywhere. With range(1) 0 no picture is decoded (each fails at
// once): the same frames without the decoding threads beside the UI thread.
// slowest_frame_ms and p99_frame_ms are wall-clock times, which a busy machine stretches;
// slowest_frame_cpu_ms is the UI thread's own work in its costliest frame. cache_MiB is what
// the pictures hold; rss_growth_MiB the resident memory the list, its view and the pictures
// added to the process; peak_rss_MiB the most it ever held; load_average the machine's
// one-minute load at the end.
void scrollingWithPictures(benchmark::State &state)
{
    const int count = int(state.range(0));
    const bool decode = state.range(1) != 0;
    QTemporaryDir scratch;
    const QStringList photos = corpusPhotos(scratch);
    const auto rows = linkedRows(photos, count, scratch.filePath(QStringLiteral("rows")));
    const qint64 rssBefore = statusKiB("VmRSS:");
    for (auto _ : state) {
        ImageList list;
        ImageListView view(list, QString(), [](const QString &path, QSize pixels) {
            return pictures::decodeToFit(path, pixels);
        });
        if (!decode)
            view.setItemDelegateForColumn(
                ImageList::PathColumn,
                new ImageRowDelegate(view, std::make_unique<imagelist::ThumbnailLoader>(
                                               [](const QString &, QSize) { return QImage(); })));
        view.resize(460, 400);
        view.show();
        list.appendAll(rows);
        QCoreApplication::processEvents();
        std::vector<Frame> frames;
        QScrollBar *bar = view.verticalScrollBar();
        for (int value = 0; value < std::min(bar->maximum(), 2000); value += 3)
            frames.push_back(frame(view, value));
        for (int page = 0; page < 300; ++page)
            frames.push_back(frame(view, std::min(bar->maximum(), page * bar->pageStep())));
        QRandomGenerator random(11);
        for (int jump = 0; jump < 200; ++jump)
            frames.push_back(frame(view, int(random.bounded(bar->maximum() + 1))));
        const imagelist::ThumbnailCache &cache = delegateOf(view).loader().cache();
        std::vector<double> wall, cpu;
        for (const Frame &f : frames) {
            wall.push_back(f.wallMs);
            cpu.push_back(f.cpuMs);
        }
        std::sort(wall.begin(), wall.end());
        std::sort(cpu.begin(), cpu.end());
        state.SetIterationTime(0.001 * wall.back());
        state.counters["frames"] = double(frames.size());
        state.counters["slowest_frame_ms"] = wall.back();
        state.counters["p99_frame_ms"] = wall[wall.size() * 99 / 100];
        state.counters["median_frame_ms"] = wall[wall.size() / 2];
        state.counters["slowest_frame_cpu_ms"] = cpu.back();
        state.counters["pictures_kept"] = cache.count();
        state.counters["cache_MiB"] = double(cache.bytes()) / (1 << 20);
        state.counters["rss_growth_MiB"] = double(statusKiB("VmRSS:") - rssBefore) / 1024;
        state.counters["peak_rss_MiB"] = double(statusKiB("VmHWM:")) / 1024;
        state.counters["load_average"] = loadAverage();
    }
    state.SetLabel(QStringLiteral("%1 photo files").arg(photos.size()).toStdString());
}
BENCHMARK(scrollingWithPictures)
    ->Args({100'000, 0})
    ->Args({100'000, 1})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// From adding the rows to the first picture painted (the iteration time) and to every row in
// view showing its picture (screen_full_ms), with nothing cached: a new list each time.
void firstPictureAfterAdding(benchmark::State &state)
{
    const int count = int(state.range(0));
    QTemporaryDir scratch;
    const QStringList photos = corpusPhotos(scratch);
    const auto rows = linkedRows(photos, count, scratch.filePath(QStringLiteral("rows")));
    double screenFull = 0;
    for (auto _ : state) {
        ImageList list;
        ImageListView view(list, QString(), [](const QString &path, QSize pixels) {
            return pictures::decodeToFit(path, pixels);
        });
        view.resize(460, 400);
        view.show();
        QCoreApplication::processEvents();
        ImageRowDelegate &delegate = delegateOf(view);
        QElapsedTimer timer;
        timer.start();
        list.appendAll(rows);
        qint64 first = -1;
        while (timer.elapsed() < 60'000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            view.viewport()->repaint();
            if (first < 0 && delegate.loader().cache().count() > 0)
                first = timer.nsecsElapsed();
            if (first >= 0 && delegate.loader().outstanding() == 0)
                break;
        }
        screenFull += double(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(double(first) / 1e9);
    }
    state.counters["screen_full_ms"] = screenFull / double(state.iterations());
    state.SetLabel(QStringLiteral("%1 photo files").arg(photos.size()).toStdString());
}
BENCHMARK(firstPictureAfterAdding)
    ->Arg(2'000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
