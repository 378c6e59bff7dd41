// SPDX-License-Identifier: GPL-3.0-or-later
// Sorting a list of 10,000 photos by date again, with their dates already read: what is
// left is a look at each file's size and time, and the sort itself, which should stay well
// under a second. The first sort, which reads every photo, is timed once beside it.
#include "imagelist/imagelist.h"
#include "imagelist/listhistory.h"
#include "imagelist/sortcommands.h"
#include "pictures/photometadata.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 10'000;

QDateTime readTaken(const QString &path)
{
    return pictures::readPhotoMetadata(path).taken;
}

void waitForSort(imagelist::SortCommands &sorts, imagelist::SortOrder order)
{
    QEventLoop loop;
    QObject::connect(&sorts, &imagelist::SortCommands::sorted, &loop, &QEventLoop::quit);
    sorts.sort(order);
    if (sorts.isReadingDates())
        loop.exec();
}

void SortByDateAgain(benchmark::State &state)
{
    QTemporaryDir dir;
    imagelist::ImageList list;
    imagelist::ListHistory history(list);
    std::vector<imagelist::ImageEntry> rows;
    for (int i = 0; i < kRows; ++i) {
        const QString path = dir.filePath(QStringLiteral("IMG_%1.jpg").arg((i * 7919) % kRows));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("not a picture");
        file.close();
        file.setFileTime(QDateTime::fromSecsSinceEpoch(1'700'000'000 + (i * 104729) % kRows),
                         QFileDevice::FileModificationTime);
        rows.push_back({path, {}, {}});
    }
    list.appendAll(rows);
    imagelist::SortCommands sorts(list, readTaken);
    QElapsedTimer first;
    first.start();
    waitForSort(sorts, imagelist::SortOrder::DateTakenNewestFirst);
    state.counters["first_sort_ms"] = double(first.elapsed());

    bool newestFirst = false;
    for (auto _ : state) {
        waitForSort(sorts, newestFirst ? imagelist::SortOrder::DateTakenNewestFirst
                                       : imagelist::SortOrder::DateTaken);
        newestFirst = !newestFirst;
    }
}
BENCHMARK(SortByDateAgain)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
