// SPDX-License-Identifier: GPL-3.0-or-later
// The stored image list: encoding and decoding, and what a settings file holding it costs
// the writes that follow (every keystroke in an option field is one write).
#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "gallery/optiontable.h"
#include "imagelist/imagelistcodec.h"
#include "imagelist/storedimagelist.h"
#include "platform/qsettingsbackend.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

std::vector<imagelist::ImageEntry> makeRows(int count)
{
    std::vector<imagelist::ImageEntry> rows;
    rows.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        rows.push_back({QStringLiteral("/home/user/Pictures/Holiday 2026/IMG_%1.JPG").arg(i, 6, 10,
                                                                                          QLatin1Char('0')),
                        i % 2 ? QStringLiteral("Beach, day %1").arg(i % 30) : QString(),
                        i % 3 ? QString() : QStringLiteral("Sunset\r\nwith \"friends\"")});
    return rows;
}

void encodeImageList(benchmark::State &state)
{
    const auto rows = makeRows(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(imagelist::encodeImageList(rows));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(encodeImageList)->Arg(100'000)->Unit(benchmark::kMillisecond);

void decodeImageList(benchmark::State &state)
{
    const QString text = imagelist::encodeImageList(makeRows(static_cast<int>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(imagelist::decodeImageList(text));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(decodeImageList)->Arg(100'000)->Unit(benchmark::kMillisecond);

// Writing the whole list to the settings file, as the autosave and the close do.
void writeImagesToFile(benchmark::State &state)
{
    QTemporaryDir dir;
    auto opened = platform::QSettingsBackend::open(dir.filePath(QStringLiteral("A.conf")),
                                                   QString::fromLatin1(core::kSettingsSection));
    core::SettingsStore store(*opened.backend);
    auto rows = makeRows(static_cast<int>(state.range(0)));
    int generation = 0;
    for (auto _ : state) {
        rows.front().title = QString::number(++generation); // a real change every time
        if (!imagelist::writeImageList(store, rows))
            state.SkipWithError("write failed");
    }
}
BENCHMARK(writeImagesToFile)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// One option keystroke while the file holds a list of N rows.
void writeOptionBesideList(benchmark::State &state)
{
    QTemporaryDir dir;
    auto opened = platform::QSettingsBackend::open(dir.filePath(QStringLiteral("A.conf")),
                                                   QString::fromLatin1(core::kSettingsSection));
    core::SettingsStore store(*opened.backend);
    imagelist::writeImageList(store, makeRows(static_cast<int>(state.range(0))));
    int keystroke = 0;
    for (auto _ : state) {
        if (!store.write(gallery::option::title.keyText(), QString::number(++keystroke)))
            state.SkipWithError("write failed");
    }
}
BENCHMARK(writeOptionBesideList)
    ->Arg(0)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);

// One option keystroke with N stored rows, through the user's settings as the window opens
// them: what typing in a field costs.
void optionKeystrokeWithStoredRows(benchmark::State &state)
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    auto opened = core::openUserSettings();
    core::SettingsStore store(*opened.backend);
    if (!imagelist::writeImageList(store, makeRows(static_cast<int>(state.range(0)))))
        state.SkipWithError("the list could not be stored");
    int keystroke = 0;
    for (auto _ : state) {
        if (!store.write(gallery::option::title.keyText(), QString::number(++keystroke)))
            state.SkipWithError("write failed");
    }
}
BENCHMARK(optionKeystrokeWithStoredRows)
    ->Arg(0)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);

// Start-up: open the file, read "Images" and decode it.
void restoreImagesFromFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString section = QString::fromLatin1(core::kSettingsSection);
    {
        auto opened = platform::QSettingsBackend::open(dir.filePath(QStringLiteral("A.conf")),
                                                       section);
        core::SettingsStore store(*opened.backend);
        imagelist::writeImageList(store, makeRows(static_cast<int>(state.range(0))));
    }
    int copy = 0;
    for (auto _ : state) {
        // A new name each time, so QSettings' in-process cache cannot serve it.
        state.PauseTiming();
        const QString name = dir.filePath(QStringLiteral("copy%1.conf").arg(++copy));
        QFile::copy(dir.filePath(QStringLiteral("A.conf")), name);
        state.ResumeTiming();
        auto opened = platform::QSettingsBackend::open(name, section);
        benchmark::DoNotOptimize(imagelist::readImageList(core::SettingsStore(*opened.backend)));
    }
}
BENCHMARK(restoreImagesFromFile)->Arg(100'000)->Unit(benchmark::kMillisecond);

// Start-up with a list file damaged in its middle: kept aside, its complete rows read back
// one by one into a new file.
void recoverDamagedList(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString section = QString::fromLatin1(core::kSettingsSection);
    const QString whole = dir.filePath(QStringLiteral("A.conf"));
    {
        auto opened = platform::QSettingsBackend::open(whole, section);
        core::SettingsStore store(*opened.backend);
        imagelist::writeImageList(store, makeRows(static_cast<int>(state.range(0))));
    }
    QFile file(whole);
    file.open(QIODevice::ReadOnly);
    QByteArray bytes = file.readAll();
    bytes[bytes.size() / 2] = '\0';
    const auto rowEnd = [](const QString &key) {
        return key == QLatin1String(core::kKeyImages) ? QByteArray(core::kRowSeparator)
                                                       : QByteArray();
    };
    int copy = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString name = dir.filePath(QStringLiteral("damaged%1.conf").arg(++copy));
        QFile damaged(name);
        damaged.open(QIODevice::WriteOnly);
        damaged.write(bytes);
        damaged.close();
        state.ResumeTiming();
        auto opened = platform::QSettingsBackend::open(name, section, {}, rowEnd);
        benchmark::DoNotOptimize(opened.problem->recovered.keptParts);
    }
}
BENCHMARK(recoverDamagedList)->Arg(30'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
