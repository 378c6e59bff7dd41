// SPDX-License-Identifier: GPL-3.0-or-later
//
// albrivo-picture-bench: the picture output alone, over the JPEGs of a folder, with N workers
// (each holds one image at a time, so N images are in flight). Writes NAME.bmp and
// NAME_small.bmp per file like the gallery build (or .jpg, .webp with --format), and prints
// failures to stderr.
// Usage: albrivo-picture-bench [--jobs N] [--own-size] [--preview WxH] [--thumb WxH]
//                              [--memory-budget MB] [--format bmp|jpeg|webp|avif] [--quality N]
//                              [--keep-proportions] [--extra-pictures SIDE] IN OUT
// --extra-pictures also writes NAME_small@2x, NAME@2x and NAME@large (long edge SIDE), as a
// modern gallery sharp on high-density screens does.
#include "gallery/optiontable.h"
#include "pictures/pictureprocess.h"
#include "pictures/scaledpicturewriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

QSize parseSize(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('x'));
    return parts.size() == 2 ? QSize(parts[0].toInt(), parts[1].toInt()) : QSize();
}

} // namespace

int main(int argc, char **argv)
{
    pictures::preparePictureProcess();
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int jobs = int(std::thread::hardware_concurrency());
    QSize thumb(100, 75);
    QSize preview(640, 480);
    pictures::ScaledPictureWriterOptions options;
    pictures::PictureJob shape;
    int largeSide = 0; // no extra pictures
    shape.quality = std::get<int>(gallery::option::pictureQuality.fallback);
    while (args.size() > 2 && args.first().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--own-size"))
            preview = QSize();
        else if (option == QLatin1String("--jobs"))
            jobs = std::max(1, args.takeFirst().toInt());
        else if (option == QLatin1String("--preview"))
            preview = parseSize(args.takeFirst());
        else if (option == QLatin1String("--thumb"))
            thumb = parseSize(args.takeFirst());
        else if (option == QLatin1String("--memory-budget"))
            options.memoryBudgetBytes = args.takeFirst().toLongLong() << 20;
        else if (option == QLatin1String("--format")) {
            const QString format = args.takeFirst();
            shape.format = format == QLatin1String("jpeg")   ? pictures::OutputFormat::Jpeg
                           : format == QLatin1String("webp") ? pictures::OutputFormat::Webp
                           : format == QLatin1String("avif") ? pictures::OutputFormat::Avif
                                                             : pictures::OutputFormat::Bmp;
        } else if (option == QLatin1String("--quality"))
            shape.quality = args.takeFirst().toInt();
        else if (option == QLatin1String("--keep-proportions"))
            shape.keepProportions = true;
        else if (option == QLatin1String("--extra-pictures"))
            largeSide = args.takeFirst().toInt();
    }
    if (args.size() != 2) {
        std::fputs("usage: albrivo-picture-bench [--jobs N] [--own-size] [--preview WxH] "
                   "[--thumb WxH] [--memory-budget MB] IN OUT\n", stderr);
        return 2;
    }
    // IN is a folder (its JPEGs, the files the peers are given) or a single picture file.
    const QFileInfo given(args[0]);
    const QDir in(given.isDir() ? given.filePath() : given.path());
    const QString out = args[1];
    QDir().mkpath(out);
    const QStringList names = given.isDir()
        ? in.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")}, QDir::Files,
                       QDir::Name | QDir::IgnoreCase)
        : QStringList{given.fileName()};

    pictures::ScaledPictureWriter writer(options);
    std::atomic<int> next{0};
    std::atomic<int> failures{0};
    auto work = [&] {
        for (int i = next++; i < names.size(); i = next++) {
            const QString base = QFileInfo(names[i]).completeBaseName();
            const QString extension = pictures::outputExtension(shape.format);
            pictures::PictureJob job = shape;
            job.sourcePath = in.filePath(names[i]);
            job.thumbnailSize = thumb;
            job.previewSize = preview;
            job.thumbnailPath = out + QLatin1Char('/') + base + QLatin1String("_small") + extension;
            job.previewPath = out + QLatin1Char('/') + base + extension;
            if (largeSide > 0) {
                job.thumbnail2xPath = out + QLatin1Char('/') + base + QLatin1String("_small@2x") + extension;
                job.preview2xPath = preview.isValid() ? out + QLatin1Char('/') + base + QLatin1String("@2x") + extension : QString();
                job.largePath = out + QLatin1Char('/') + base + QLatin1String("@large") + extension;
                job.largeSide = largeSide;
            }
            try {
                writer.write(job);
            } catch (const platform::Failure &f) {
                std::fprintf(stderr, "%s\n", f.what());
                ++failures;
            }
        }
    };
    std::vector<std::thread> workers;
    for (int k = 0; k < jobs; ++k)
        workers.emplace_back(work);
    for (std::thread &t : workers)
        t.join();
    return failures == 0 ? 0 : 1;
}
