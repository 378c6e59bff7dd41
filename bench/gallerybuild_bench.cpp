// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/gallerybuilder.h"
#include "gallery/optiontable.h"
#include "pictures/scaledpicturewriter.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// A whole build of twelve camera-sized JPEGs, one picture job at a time and with as many
// workers as the argument says; the pages are the same either way.
namespace {

class NoReports : public platform::ErrorSink
{
public:
    void report(const platform::ErrorContext &, const QString &description) override
    {
        qFatal("unexpected report: %s", qPrintable(description));
    }
};

class NoProgress : public gallery::BuildObserver
{
public:
    void started(int) override {}
    void imageDone(int, int) override {}
    void finished() override {}
};

void buildGallery(benchmark::State &state)
{
    QTemporaryDir dir;
    std::vector<imagelist::ImageEntry> rows;
    for (int k = 0; k < 12; ++k) {
        QImage image(1600, 1200, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(k * 30, 180, 200));
        const QString path = dir.filePath(QStringLiteral("p%1.jpg").arg(k));
        image.save(path, "jpg", 85);
        rows.push_back({path, QString(), QString()});
    }
    gallery::GalleryOptions options;
    options.set(gallery::option::title, QStringLiteral("Bench"));
    options.set(gallery::option::description, QStringLiteral("Bench"));
    options.set(gallery::option::outputFolder, dir.filePath(QStringLiteral("out")));
    pictures::ScaledPictureWriter pictures;
    NoReports errors;
    NoProgress progress;
    gallery::GalleryBuilder builder(pictures, errors, {}, static_cast<int>(state.range(0)));
    // Every round makes every picture; otherwise all but the first would find them made.
    builder.setRemakeAll(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(builder.run(options, rows, progress));
}

BENCHMARK(buildGallery)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
