// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/gallerybuilder.h"
#include "gallery/galleryrecord.h"
#include "gallery/optiontable.h"
#include "pictures/scaledpicturewriter.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// Rebuilds of one generated gallery of 300 photos on two workers: everything made again,
// nothing changed, and one photo changed; then the folder's record for 100,000 images
// (300,001 files) written and read. The aim: a rebuild with nothing changed, which still
// reads and hashes every byte of every photo, costs at most 5% of the whole build, one
// change that plus one picture, and the record under 0.5 s.
//
// The photos come in two kinds (the benchmarks' argument): 0, drawn 1024 x 768 pictures of
// about 80 KB; 1, 2048 x 1536 pictures of fine noise of about 1 MB, the weight of a camera's
// photo, where the hash of the no-change rebuild weighs most.
namespace {

// Sets the size of every generated gallery; oneChangeRebuild touches photo kPhotos / 2, which is
// photo 150.
constexpr int kPhotos = 300;

// The values match the benchmarks' argument: state.range(0) is cast straight to PhotoKind, so only
// 0 and 1 are valid.
enum class PhotoKind { Drawn = 0, Weighty = 1 };

// Returns the same picture for the same kind and k, so a rebuild sees unchanged photos. For k =
// 400, a drawn photo gets hue 40 and a line offset of 1.
QImage photo(PhotoKind kind, int k)
{
    if (kind == PhotoKind::Drawn) {
        QImage image(1024, 768, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(k % 360, 160, 200));
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 3));
        for (int line = 0; line < 40; ++line)
            painter.drawLine(0, line * 19 + k % 19, 1024, 768 - line * 17);
        return image;
    }
    QImage image(2048, 1536, QImage::Format_RGB32);
    // Each photo gets its own seed: the multiplier is odd, so k + 1 from 1 to 300 gives 300
    // distinct seeds and no two noise photos are alike.
    quint32 seed = 2654435761u * quint32(k + 1);
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // A linear congruential step. Its top four bits, taken below, give a grain of 0 to 15
            // added to the smooth gradients of each channel.
            seed = seed * 1664525u + 1013904223u;
            const int grain = int(seed >> 28);
            row[x] = qRgb(x / 8 + grain, y / 6 + grain, (k * 5) % 200 + grain);
        }
    }
    return image;
}

// Any error report ends the process through qFatal, so a failing build stops the run instead of
// being timed.
class NoReports : public platform::ErrorSink
{
public:
    void report(const platform::ErrorContext &, const QString &description) override
    {
        qFatal("unexpected report: %s", qPrintable(description));
    }
};

// Ignores every progress callback, so the builds pay nothing for progress.
class NoProgress : public gallery::BuildObserver
{
public:
    void started(int) override {}
    void imageDone(int, int) override {}
    void finished() override {}
};

// Made once for all benchmarks: generating the photos takes longer than building them.
struct Gallery
{
    explicit Gallery(PhotoKind kind)
    {
        for (int k = 0; k < kPhotos; ++k) {
            const QString path = dir.filePath(QStringLiteral("photo%1.jpg").arg(k));
            // The byte total of the saved JPEGs feeds the photo_MB counter.
            photo(kind, k).save(path, "jpg", 85);
            rows.push_back({path, QString(), QString()});
            bytes += QFileInfo(path).size();
        }
        options.set(gallery::option::title, QStringLiteral("Bench"));
        options.set(gallery::option::description, QStringLiteral("Bench"));
        // The output folder lies inside the temporary folder, so everything built is removed with
        // it.
        options.set(gallery::option::outputFolder, dir.filePath(QStringLiteral("out")));
    }

    // Makes a new builder on each call, with two workers and overwrite on. With remakeAll set,
    // every picture is made again; without it, the builder decides which pictures to make.
    gallery::BuildResult build(bool remakeAll)
    {
        gallery::GalleryBuilder builder(pictures, errors, {}, 2);
        builder.setRemakeAll(remakeAll);
        builder.setOverwrite(true);
        return builder.run(options, rows, progress);
    }

    QTemporaryDir dir;
    std::vector<imagelist::ImageEntry> rows;
    qint64 bytes = 0;
    gallery::GalleryOptions options;
    pictures::ScaledPictureWriter pictures;
    NoReports errors;
    NoProgress progress;
};

// Function-local statics: each kind is generated on its first use and then shared by every
// benchmark. oneChangeRebuild always uses the drawn kind.
Gallery &gallery(PhotoKind kind = PhotoKind::Drawn)
{
    if (kind == PhotoKind::Drawn) {
        static Gallery drawn(PhotoKind::Drawn);
        return drawn;
    }
    static Gallery weighty(PhotoKind::Weighty);
    return weighty;
}

void countPhotoBytes(benchmark::State &state, const Gallery &photos)
{
    // The byte total divided by 2^20 gives megabytes.
    state.counters["photo_MB"] = double(photos.bytes) / (1 << 20);
}

void fullBuild(benchmark::State &state)
{
    Gallery &photos = gallery(PhotoKind(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(photos.build(true));
    countPhotoBytes(state, photos);
}

void noChangeRebuild(benchmark::State &state)
{
    Gallery &photos = gallery(PhotoKind(state.range(0)));
    // An untimed first build leaves every output in place, so each timed rebuild must make no
    // pictures at all.
    photos.build(false);
    for (auto _ : state) {
        const gallery::BuildResult result = photos.build(false);
        if (result.picturesMade != 0)
            state.SkipWithError("a picture was made again");
    }
    countPhotoBytes(state, photos);
}

void oneChangeRebuild(benchmark::State &state)
{
    // The same untimed build makes sure the timed loop starts from a gallery that is up to date.
    gallery().build(false);
    qint64 stamp = QDateTime::currentMSecsSinceEpoch();
    for (auto _ : state) {
        state.PauseTiming();
        QFile photo(gallery().rows[kPhotos / 2].path);
        photo.open(QIODevice::ReadWrite);
        // The stamp moves back one second on each iteration, so the middle photo's modification
        // time is new every time and never matches an earlier one. The timing is paused for this
        // step.
        photo.setFileTime(QDateTime::fromMSecsSinceEpoch(stamp -= 1000),
                          QFileDevice::FileModificationTime);
        photo.close();
        state.ResumeTiming();
        const gallery::BuildResult result = gallery().build(false);
        if (result.picturesMade != 1)
            state.SkipWithError("not exactly one picture was made");
    }
}

// Holds 1 index page plus 100,000 × (one page + two pictures), which makes 300,001 entries.
// recordLoad checks for exactly this count.
gallery::GalleryRecord largeRecord()
{
    gallery::GalleryRecord record;
    record.put({gallery::RecordedFile::Kind::Page, QStringLiteral("index.html"), {}, {}, {}});
    for (int k = 0; k < 100'000; ++k) {
        const QString name = QStringLiteral("IMG_%1").arg(k, 6, 10, QLatin1Char('0'));
        const QString source = QStringLiteral("/home/someone/Pictures/2024/trip/") + name
                               + QStringLiteral(".JPG");
        record.put({gallery::RecordedFile::Kind::Page, name + QStringLiteral(".html"), {}, {}, {}});
        const QString bitmaps[] = {QStringLiteral("images/") + name + QStringLiteral(".bmp"),
                                   QStringLiteral("images/") + name + QStringLiteral("_small.bmp")};
        for (const QString &bitmap : bitmaps)
            record.put({gallery::RecordedFile::Kind::Picture, bitmap, source,
                        {4'000'000 + k, 1'700'000'000'000 + k, "9e107d9d372bb6826bd81d3542a419d6"},
                        QStringLiteral("thumbnail 100x75, preview 640x480")});
    }
    return record;
}

void recordSave(benchmark::State &state)
{
    QTemporaryDir dir;
    const gallery::GalleryRecord record = largeRecord();
    // The record is built once, outside the loop, and each iteration saves it over the same
    // folder.
    for (auto _ : state)
        record.save(dir.path() + QLatin1Char('/'));
    state.counters["files"] = static_cast<double>(record.files().size());
}

void recordLoad(benchmark::State &state)
{
    QTemporaryDir dir;
    largeRecord().save(dir.path() + QLatin1Char('/'));
    for (auto _ : state) {
        // Each iteration loads the record from disk again and checks that no entries were lost.
        const gallery::GalleryRecord record = gallery::GalleryRecord::load(dir.path() + QLatin1Char('/'));
        if (record.files().size() != 300'001)
            state.SkipWithError("the record lost files");
    }
}

// Only two iterations, because each one remakes all 300 photos. Real time is used because the work
// runs on the builder's two workers.
BENCHMARK(fullBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(noChangeRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(oneChangeRebuild)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(recordSave)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(recordLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
