// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the window with a large stored image list: from opening the settings to the
// window shown with its rows, as the program does it. Run offscreen.
#include "app/gallerycommands.h"
#include "app/mainwindow.h"
#include "gallery/gallerydocument.h"
#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "imagelist/imagelist.h"
#include "imagelist/storedimagelist.h"
#include "pictures/scaledpicturewriter.h"
#include "platform/qsettingsbackend.h"
#include "platform/qtcolordialogsdialog.h"
#include "platform/qtfileopendialog.h"
#include "platform/qtfolderpickerdialog.h"
#include "platform/qtmessageboxesdialog.h"
#include "platform/qtshell.h"
#include "platform/qttextpromptdialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

std::vector<imagelist::ImageEntry> makeRows(int count)
{
    std::vector<imagelist::ImageEntry> rows;
    rows.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        rows.push_back({QStringLiteral("/home/user/Pictures/Holiday 2026/IMG_%1.JPG")
                            .arg(i, 6, 10, QLatin1Char('0')),
                        i % 2 ? QStringLiteral("Beach, day %1").arg(i % 30) : QString(),
                        i % 3 ? QString() : QStringLiteral("Sunset\r\nwith \"friends\"")});
    return rows;
}

QString text(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

void copyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QFileInfo &entry :
         source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir())
            copyFolder(entry.filePath(), target);
        else
            QFile::copy(entry.filePath(), target);
    }
}

// Stores the rows the way a closing window of this build does, with the splash switched
// off so that its wait does not count.
void storeAsTheWindowDoes(const std::vector<imagelist::ImageEntry> &rows)
{
    auto opened = core::openUserSettings();
    core::SettingsStore store(*opened.backend);
    store.write(text(core::kKeyShowAgain), QStringLiteral("1"));
    imagelist::writeImageList(store, rows);
}

// Stores the rows where earlier versions kept them: inside the settings file.
void storeAsEarlierVersionsDid(const std::vector<imagelist::ImageEntry> &rows)
{
    const QString section = text(core::kSettingsSection);
    auto opened = platform::QSettingsBackend::open(
        platform::QSettingsBackend::defaultFileName(text(core::kSettingsApplication), section),
        section);
    core::SettingsStore store(*opened.backend);
    store.write(text(core::kKeyShowAgain), QStringLiteral("1"));
    imagelist::writeImageList(store, rows);
}

// Opens the settings and the window as runDesktopApp does, and shows it.
double secondsToVisibleWindow()
{
    platform::QtMessageBoxesDialog messages(nullptr);
    platform::QtColorDialogsDialog colors(nullptr);
    platform::QtFolderPickerDialog folders(nullptr, {});
    platform::QtFileOpenDialog files(nullptr, {});
    platform::QtTextPromptDialog prompt(nullptr);
    platform::QtShell shell;
    pictures::ScaledPictureWriter pictures;

    QElapsedTimer timer;
    timer.start();
    auto opened = core::openUserSettings();
    core::SettingsStore settings(*opened.backend);
    opened.backend->moveListToItsFile();
    app::MainWindow window({settings, messages, colors, folders, files, prompt, shell, pictures,
                            QString(), QStringLiteral("/desk/top/"), [] { return 1; },
                            std::chrono::milliseconds(0), 1, QString(), QString(),
                            QString()});
    window.startUp();
    window.show();
    QCoreApplication::processEvents(); // the first paint
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    if (window.images().rowCount() == 0)
        return -1;
    return seconds;
}

void measureStartUps(benchmark::State &state,
                     void (*store)(const std::vector<imagelist::ImageEntry> &))
{
    const auto rows = makeRows(static_cast<int>(state.range(0)));
    QTemporaryDir stored;
    qputenv("XDG_CONFIG_HOME", stored.path().toLocal8Bit());
    store(rows);
    int run = 0;
    for (auto _ : state) {
        // A fresh copy each time: QSettings keeps files it parsed in a per-process cache.
        QTemporaryDir config;
        const QString folder = config.filePath(QString::number(++run));
        copyFolder(stored.path(), folder);
        qputenv("XDG_CONFIG_HOME", folder.toLocal8Bit());
        const double seconds = secondsToVisibleWindow();
        if (seconds < 0) {
            state.SkipWithError("the stored rows did not come back");
            break;
        }
        state.SetIterationTime(seconds);
    }
}
void windowVisibleWithStoredRows(benchmark::State &state)
{
    measureStartUps(state, storeAsTheWindowDoes);
}
BENCHMARK(windowVisibleWithStoredRows)
    ->Arg(100'000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The first start after an update, which moves the list into its own file.
void windowVisibleMovingRowsOfAnEarlierVersion(benchmark::State &state)
{
    measureStartUps(state, storeAsEarlierVersionsDid);
}
BENCHMARK(windowVisibleMovingRowsOfAnEarlierVersion)
    ->Arg(100'000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// A gallery document of 100,000 rows opened in a window just started, as File > Open Gallery…
// does it: from the window's creation to the window shown with the document's rows.
void windowVisibleWithOpenedDocument(benchmark::State &state)
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    storeAsTheWindowDoes({});
    gallery::GalleryDocument document;
    document.rows = makeRows(static_cast<int>(state.range(0)));
    document.options[QStringLiteral("Title")] = QStringLiteral("Holiday 2026");
    const QString path = config.filePath(QStringLiteral("Holiday 2026.albrivo"));
    if (gallery::saveGalleryDocument(path, document)) {
        state.SkipWithError("the document could not be written");
        return;
    }
    platform::QtMessageBoxesDialog messages(nullptr);
    platform::QtColorDialogsDialog colors(nullptr);
    platform::QtFolderPickerDialog folders(nullptr, {});
    platform::QtFileOpenDialog files(nullptr, {});
    platform::QtTextPromptDialog prompt(nullptr);
    platform::QtShell shell;
    pictures::ScaledPictureWriter pictures;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto opened = core::openUserSettings();
        core::SettingsStore settings(*opened.backend);
        app::MainWindow window({settings, messages, colors, folders, files, prompt, shell,
                                pictures, QString(), QStringLiteral("/desk/top/"),
                                [] { return 1; }, std::chrono::milliseconds(0), 1, QString(),
                                QString(), QString()});
        window.startUp();
        const bool ok = window.galleries().open(path);
        window.show();
        QCoreApplication::processEvents(); // the first paint
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        if (!ok || window.images().rowCount() != state.range(0)) {
            state.SkipWithError("the document's rows did not come");
            break;
        }
    }
}
BENCHMARK(windowVisibleWithOpenedDocument)
    ->Arg(100'000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
