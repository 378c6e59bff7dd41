// SPDX-License-Identifier: GPL-3.0-or-later
// The store over the real QSettings file, in a sandboxed config folder.
#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "gallery/optiontable.h"
#include "gallery/storedoptions.h"
#include "imagelist/imagelistcodec.h"
#include "imagelist/storedimagelist.h"
#include "platform/desktopfolder.h"
#include "tests/core/settingsfiletestsupport.h"
#include "tests/core/settingswritervalues.h"
#include "tests/support/qtprinters.h"

#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

namespace {

using imagelist::ImageEntry;
using Rows = std::vector<ImageEntry>;

using testsupport::text;

// The section name passed when reopening the files from disk, so the reopened backend reads the
// same section the store writes.
const QString kSection = text(core::kSettingsSection);

// userFile is where openUserSettings is expected to put the options. openUser and fromDisk fail
// the test through EXPECT if opening reports a problem, but still return the backend so the test
// can go on.
class SettingsFile : public testsupport::SettingsFileTest
{
protected:
    QString userFile() const { return path(QStringLiteral("Tarnwick/Albrivo.conf")); }
    std::unique_ptr<core::SettingsFiles> openUser()
    {
        core::OpenedSettingsFiles opened = core::openUserSettings();
        EXPECT_TRUE(opened.problems.empty());
        return std::move(opened.backend);
    }
    std::unique_ptr<core::SettingsFiles> fromDisk()
    {
        // The backend is opened afresh on the saved files, so checks see what was written to disk
        // rather than what a live backend holds.
        core::OpenedSettingsFiles opened = reopenBothFromDisk(userFile(), kSection);
        EXPECT_TRUE(opened.problems.empty());
        return std::move(opened.backend);
    }
};

// One write is enough to create the file. It must begin with the section header and contain only
// one '[', which puts every key in that single section.
TEST_F(SettingsFile, LivesUnderTarnwickWithEveryKeyInTheAlbrivoSection)
{
    auto backend = openUser();
    EXPECT_EQ(backend->fileName(), userFile());
    core::SettingsStore store(*backend);
    ASSERT_TRUE(store.write(gallery::option::thumbnailHeight.keyText(), text("120")));
    QFile file(userFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("[Albrivo]\n")) << bytes.constData();
    EXPECT_EQ(bytes.count('['), 1) << "one section only";
}

// With nothing stored, reading yields the defaults shown, with the desktop as output folder and
// white (16777215) as background. Reading alone must create neither the settings file nor the list
// file.
TEST_F(SettingsFile, FirstStartReadsDefaultsAndCreatesNothing)
{
    auto backend = openUser();
    const core::SettingsStore store(*backend);
    const gallery::GalleryOptions options = gallery::readGalleryOptions(store, platform::desktopFolder());
    EXPECT_EQ(options.text(gallery::option::thumbnailHeight), text("75"));
    EXPECT_EQ(options.text(gallery::option::thumbnailWidth), text("100"));
    EXPECT_EQ(options.text(gallery::option::previewWidth), text("640"));
    EXPECT_EQ(options.text(gallery::option::previewHeight), text("480"));
    EXPECT_EQ(options.text(gallery::option::outputFolder), platform::desktopFolder());
    EXPECT_EQ(options.isOn(gallery::option::disableImageDimension), 0);
    EXPECT_EQ(options.number(gallery::option::backgroundColor), 16777215);
    EXPECT_TRUE(imagelist::readImageList(store).empty());
    EXPECT_TRUE(core::splashWanted(store));
    EXPECT_FALSE(QFileInfo::exists(userFile()));
    EXPECT_FALSE(QFileInfo::exists(backend->listFileName()));
}

// The rows hold a duplicate path, a caption with CR LF, non-ASCII characters, and a title with a
// comma, quotes and a semicolon, all of which the INI encoding must carry through unchanged. A
// width that is not a number is stored as text and read back as text.
TEST_F(SettingsFile, ListAndOptionEdgeCasesSurviveTheFile)
{
    const Rows rows{{"/p/a.jpg", "", ""},
                    {"/p/a.jpg", "", "caption line 1\r\ncaption line 2"},
                    {"/p/\u00e9t\u00e9 \u65e5.jpg", "T, \"q\"; x", ""}};
    {
        auto backend = openUser();
        core::SettingsStore store(*backend);
        ASSERT_TRUE(imagelist::writeImageList(store, rows));
        ASSERT_TRUE(store.write(gallery::option::previewWidth.keyText(), text("six hundred")));
        ASSERT_TRUE(store.write(gallery::option::title.keyText(), QString()));
    }
    auto backend = fromDisk();
    const core::SettingsStore store(*backend);
    EXPECT_EQ(imagelist::readImageList(store), rows);
    EXPECT_EQ(gallery::readGalleryOptions(store, {}).text(gallery::option::previewWidth), text("six hundred"));
    // An empty stored title reads back as empty, not as the "absent" default, so a stored empty
    // value counts as present.
    EXPECT_EQ(store.read(gallery::option::title.keyText(), text("absent")), QString());
}

TEST_F(SettingsFile, StoredListWithoutFinalRowSeparatorLoads)
{
    {
        auto backend = openUser();
        // The value is written by hand with no row separator after the last caption; the reader
        // must still split it into two whole rows.
        ASSERT_TRUE(core::SettingsStore(*backend).write(
            text(core::kKeyImages), text("/a.jpg||MySeparator12||A||MySeparator12||||MySeparator23||"
                                        "/b.jpg||MySeparator12||||MySeparator12||B")));
    }
    auto backend = fromDisk();
    EXPECT_EQ(imagelist::readImageList(core::SettingsStore(*backend)),
              (Rows{{"/a.jpg", "A", ""}, {"/b.jpg", "", "B"}}));
}

// 100 000 rows, with titles on odd rows and captions on every third row, check that size and order
// survive a save and a reopen.
TEST_F(SettingsFile, HundredThousandRowsSaveAndRestore)
{
    Rows rows;
    for (int i = 0; i < 100'000; ++i)
        rows.push_back({QStringLiteral("/pictures/holiday/img_%1.jpg").arg(i),
                        i % 2 ? QStringLiteral("Title %1").arg(i) : QString(),
                        i % 3 ? QString() : QStringLiteral("Caption\r\n%1").arg(i)});
    {
        auto backend = openUser();
        core::SettingsStore store(*backend);
        ASSERT_TRUE(imagelist::writeImageList(store, rows));
    }
    auto backend = fromDisk();
    const Rows restored = imagelist::readImageList(core::SettingsStore(*backend));
    ASSERT_EQ(restored.size(), rows.size());
    EXPECT_EQ(restored, rows);
}

// The disk fills up: every file write beyond `bytes` fails ("File too large", as others fail
// with "No space left on device") instead of the signal ending the process.
struct FileSizeLimit
{
    // Ignoring SIGXFSZ makes a write past the soft limit fail with EFBIG instead of killing the
    // process. The hard limit is kept, so the destructor can raise the soft limit back.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, before.rlim_max};
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    // Restores the saved limit and then the default signal action, so later tests write without a
    // cap.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, SIG_DFL);
    }
    rlimit before{};
};

// The limit allows the current list file's size plus 4 096 bytes, far less than 12 000 rows need,
// so the save fails part way. The list file must then match the earlier bytes, the error text must
// name the failure, and a read must give the old rows.
TEST_F(SettingsFile, FullDiskLeavesTheFileAsItWasAndTheNextWriteSavesIt)
{
    auto backend = openUser();
    core::SettingsStore store(*backend);
    const Rows before = settingswriter::rowsFor(0, 1'000);
    const Rows after = settingswriter::rowsFor(1, 12'000);
    ASSERT_TRUE(imagelist::writeImageList(store, before));
    const auto listBytes = [&] {
        QFile list(backend->listFileName());
        return list.open(QIODevice::ReadOnly) ? list.readAll() : QByteArray();
    };
    const QByteArray saved = listBytes();
    {
        const FileSizeLimit full(rlim_t(saved.size()) + 4'096);
        EXPECT_FALSE(imagelist::writeImageList(store, after));
    }
    EXPECT_TRUE(listBytes() == saved) << "the list file must stay byte for byte";
    EXPECT_TRUE(store.errorString().contains(QStringLiteral("File too large")))
        << qPrintable(store.errorString());
    EXPECT_EQ(imagelist::readImageList(store), before);

    // The limit was lifted when the inner scope ended, so the same write now succeeds and a fresh
    // reopen sees the new rows.
    ASSERT_TRUE(imagelist::writeImageList(store, after)) << "tried again once there is room";
    EXPECT_EQ(imagelist::readImageList(core::SettingsStore(*fromDisk())), after);
}

// --- Other processes ------------------------------------------------------------------

const QStringList kWriterKeys = {gallery::option::title.keyText(), text(core::kKeyImages),
                                 gallery::option::description.keyText()};
// The value size handed to each writer. Image keys hold kValueSize / 64 rows (1 562) instead of a
// text of this length.
constexpr int kValueSize = 100'000;

// Runs the helper program with the file, the comma-joined keys, the generation count and the value
// size. Only its error channel is forwarded, so its standard output stays readable and
// waitForReadyRead can tell when it has produced output.
QProcess *startWriter(QProcess &process, const QString &file, const QStringList &keys,
                      int generations, int valueSize = kValueSize)
{
    process.setProgram(QStringLiteral(ALBRIVO_SETTINGS_WRITER));
    process.setArguments({file, keys.join(QLatin1Char(',')), QString::number(generations),
                          QString::number(valueSize)});
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start();
    return &process;
}

// Every key holds exactly one of the values a writer stored, never a torn one.
void expectWholeValues(platform::SettingsBackend &backend, const QStringList &keys,
                       std::optional<int> generation = std::nullopt)
{
    for (const QString &key : keys) {
        const std::optional<QString> stored = backend.read(key);
        ASSERT_TRUE(stored.has_value()) << qPrintable(key);
        const std::optional<int> found = settingswriter::generationOf(key, *stored);
        ASSERT_TRUE(found.has_value()) << qPrintable(key) << " holds a value nobody wrote";
        if (generation) {
            EXPECT_EQ(*found, *generation) << qPrintable(key);
        }
        const QString expected
            = settingswriter::isImages(key)
                  ? imagelist::encodeImageList(settingswriter::rowsFor(*found, kValueSize / 64))
                  : settingswriter::valueFor(key, *found, kValueSize);
        EXPECT_TRUE(*stored == expected) << qPrintable(key) << " generation " << *found
                                         << " is torn: " << stored->size() << " of "
                                         << expected.size() << " characters";
    }
}

// Each of six rounds kills a writer at a random moment up to 120 ms after its first output. It
// then reopens the file from disk and requires a whole value in every key.
TEST_F(SettingsFile, ProcessKilledInTheMiddleOfWritesLeavesAWholeFile)
{
    constexpr int kKills = 6;
    for (int round = 0; round < kKills; ++round) {
        QProcess writer;
        startWriter(writer, userFile(), kWriterKeys, 0);
        ASSERT_TRUE(writer.waitForStarted(10'000));
        // The first generation must get through: a lock or temporary file left by the
        // previous kill must not block the next writer. A kill between creating the lock
        // file and writing its owner into it leaves a lock that QLockFile takes as stale
        // only after its 30 s, so the wait allows for that once.
        ASSERT_TRUE(writer.waitForReadyRead(45'000)) << "round " << round;
        // The random delay spreads the kills over different points of a save.
        QThread::msleep(QRandomGenerator::global()->bounded(0, 120));
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished(10'000));
        // A normal exit would mean the writer finished before the kill, and the round would then
        // test nothing.
        ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit) << "killed before it could finish";

        auto backend = fromDisk();
        expectWholeValues(*backend, kWriterKeys);
    }
}

// Two writers save disjoint keys at the same time, 12 generations each. Afterwards all four keys
// must hold generation 11, the last one, so neither writer's save dropped the other's keys.
TEST_F(SettingsFile, TwoWritersKeepEachOthersKeys)
{
    const QStringList first = {gallery::option::title.keyText(), text(core::kKeyImages)};
    const QStringList second = {gallery::option::description.keyText(), gallery::option::previewWidth.keyText()};
    constexpr int kGenerations = 12;
    QProcess a;
    QProcess b;
    startWriter(a, userFile(), first, kGenerations);
    startWriter(b, userFile(), second, kGenerations);
    for (QProcess *writer : {&a, &b}) {
        ASSERT_TRUE(writer->waitForFinished(120'000));
        EXPECT_EQ(writer->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(writer->exitCode(), 0);
    }
    auto backend = fromDisk();
    expectWholeValues(*backend, first + second, kGenerations - 1);
}

// Every save leaves a whole file, so opening the file while another process saves it over
// and over must never judge it damaged and set it aside. Small values keep the saves
// coming fast, so many opens fall between two of them.
TEST_F(SettingsFile, FileSavedByAnotherProcessIsNeverJudgedDamaged)
{
    QProcess writer;
    // A value size of 2 000 keeps each save short.
    startWriter(writer, userFile(), {gallery::option::title.keyText(), gallery::option::description.keyText()}, 0, 2'000);
    ASSERT_TRUE(writer.waitForReadyRead(45'000));
    // Each of 300 opens must find the file readable while the writer is still saving.
    for (int round = 0; round < 300; ++round) {
        const platform::OpenedSettings opened
            = platform::QSettingsBackend::open(userFile(), kSection);
        ASSERT_FALSE(opened.problem.has_value())
            << "round " << round << ": " << qPrintable(opened.problem->reason);
    }
    writer.kill();
    ASSERT_TRUE(writer.waitForFinished(10'000));
}

// The store wrote "ours" first, yet after the other process saves, its read must return the
// writer's generation-0 value, not a copy taken earlier.
TEST_F(SettingsFile, ReadSeesWhatAnotherProcessWrote)
{
    auto backend = openUser();
    core::SettingsStore store(*backend);
    ASSERT_TRUE(store.write(gallery::option::title.keyText(), text("ours")));
    QProcess writer;
    startWriter(writer, userFile(), {gallery::option::title.keyText()}, 1);
    ASSERT_TRUE(writer.waitForFinished(60'000));
    ASSERT_EQ(writer.exitCode(), 0);
    EXPECT_EQ(store.read(gallery::option::title.keyText()),
              settingswriter::valueFor(gallery::option::title.keyText(), 0, kValueSize));
}

} // namespace
