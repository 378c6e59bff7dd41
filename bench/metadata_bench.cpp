// SPDX-License-Identifier: GPL-3.0-or-later
// Reading what photos say about themselves.
//
//   albrivo-metadata-bench read LIST    reads the title, caption and time taken of every photo
//                                       named in LIST (one path a line) on every core, as the
//                                       command line does, and prints the time and counts;
//                                       bench/metadata_bench.sh times it against exiftool.
//   albrivo-metadata-bench stall LIST   adds the photos of LIST to the image list shown
//                                       offscreen with "Read titles and captions from photos"
//                                       on, as an add command does, and prints the longest the
//                                       UI thread went without running its events (target:
//                                       under 100 ms) until every photo has been read.
#include "imagelist/imagelist.h"
#include "imagelist/imagelistview.h"
#include "imagelist/photowordsfill.h"
#include "pictures/fitteddecode.h"
#include "pictures/photometadata.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cstdio>

namespace {

QStringList readList(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

int readAll(const QStringList &photos)
{
    QElapsedTimer clock;
    clock.start();
    const QList<pictures::PhotoMetadata> read
        = QtConcurrent::blockingMapped(photos, &pictures::readPhotoMetadata);
    const qint64 ms = clock.elapsed();
    const auto count = [&read](auto has) { return std::count_if(read.begin(), read.end(), has); };
    std::printf("read %lld photos in %lld ms (%.3f ms a photo): %lld titles, %lld captions, "
                "%lld times taken from the photo\n",
                qint64(read.size()), ms, double(ms) / double(std::max<qsizetype>(1, read.size())),
                qint64(count([](const auto &m) { return !m.title.isEmpty(); })),
                qint64(count([](const auto &m) { return !m.caption.isEmpty(); })),
                qint64(count([](const auto &m) { return m.taken.isValid() && !m.takenFromFile; })));
    return 0;
}

int measureStall(const QStringList &photos)
{
    imagelist::ImageList list;
    imagelist::ImageListView view(list, QString(), [](const QString &path, QSize pixels) {
        return pictures::decodeToFit(path, pixels);
    });
    view.resize(800, 600);
    view.show();
    imagelist::PhotoWordsFill fill(
        list,
        [](const QString &path) {
            const pictures::PhotoMetadata read = pictures::readPhotoMetadata(path);
            return imagelist::PhotoWords{read.title, read.caption};
        },
        [] { return true; });

    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, sinceTick.restart());
    });

    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(0, [&] {
        sinceTick.start();
        tick.start();
        // What AddCommands::appendRows does: the rows in at once, then their words.
        QElapsedTimer add;
        add.start();
        std::vector<imagelist::ImageEntry> rows;
        for (const QString &photo : photos)
            rows.push_back({photo, {}, {}});
        list.appendAll(rows);
        fill.rowsAdded(1, list.count());
        std::printf("rows in: %lld ms for %d rows\n", add.elapsed(), list.count());
    });
    QObject::connect(&fill, &imagelist::PhotoWordsFill::runningChanged, [&](bool running) {
        if (!running)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
    QApplication::exec();
    const int titled = int(std::count_if(list.entries().begin(), list.entries().end(),
                                         [](const auto &row) { return !row.title.isEmpty(); }));
    std::printf("words in: %lld ms; %d rows titled; longest UI-thread stall: %lld ms "
                "(target: under 100 ms)\n",
                clock.elapsed(), titled, longest);
    return longest < 100 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || (args[1] != u"read" && args[1] != u"stall")) {
        std::fprintf(stderr, "usage: albrivo-metadata-bench read|stall LIST\n");
        return 2;
    }
    const QStringList photos = readList(args[2]);
    if (photos.isEmpty()) {
        std::fprintf(stderr, "albrivo-metadata-bench: no photos in %s\n", qPrintable(args[2]));
        return 2;
    }
    return args[1] == u"read" ? readAll(photos) : measureStall(photos);
}
