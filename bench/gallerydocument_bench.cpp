// SPDX-License-Identifier: GPL-3.0-or-later
// A gallery document of 100,000 rows: saving it whole (what the window does off the UI
// thread after each change; the target is under 0.3 s) and reading it back with its options
// (part of opening it, which must show the window in under 1 s).
#include "gallery/gallerydocument.h"
#include "gallery/optiontable.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

gallery::GalleryDocument makeDocument(int count)
{
    gallery::GalleryDocument document;
    document.rows.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        document.rows.push_back(
            {QStringLiteral("/home/user/Pictures/Holiday 2026/IMG_%1.JPG").arg(i, 6, 10, QLatin1Char('0')),
             i % 2 ? QStringLiteral("Beach, day %1").arg(i % 30) : QString(),
             i % 3 ? QString() : QStringLiteral("Sunset\r\nwith \"friends\"\tand a \\ or two")});
    gallery::GalleryOptions options;
    options.set(gallery::option::title, QStringLiteral("Holiday 2026"));
    options.set(gallery::option::description, QString(2000, QLatin1Char('d')));
    document.setOptions(options);
    return document;
}

void saveDocument(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Holiday.albrivo"));
    gallery::GalleryDocument document = makeDocument(static_cast<int>(state.range(0)));
    int generation = 0;
    for (auto _ : state) {
        document.rows.front().title = QString::number(++generation); // a real change each time
        if (gallery::saveGalleryDocument(path, document))
            state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(saveDocument)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();

void readDocument(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Holiday.albrivo"));
    if (gallery::saveGalleryDocument(path, makeDocument(static_cast<int>(state.range(0)))))
        state.SkipWithError("save failed");
    for (auto _ : state) {
        const gallery::DocumentReading reading = gallery::readGalleryDocument(path);
        if (reading.damage.any() || reading.document.rows.size() != size_t(state.range(0)))
            state.SkipWithError("read back otherwise than saved");
        benchmark::DoNotOptimize(reading.document.galleryOptions(QStringLiteral("/desk/")));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(readDocument)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
