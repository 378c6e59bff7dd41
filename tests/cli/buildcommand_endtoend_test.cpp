// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settingsfiles.h"
#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "gallery/gallerydocument.h"
#include "gallery/optiontable.h"
#include "imagelist/imagelistcodec.h"
#include "imagelist/storedimagelist.h"
#include "tests/gallery/builderfakes.h"
#include "tests/support/qtprinters.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <map>

#include <gtest/gtest.h>

// Runs the real "albrivo build" executable (its path in ALBRIVO_EXE) on generated JPEGs.
namespace {

// exitCode stays -1 when run() gives up after its timeout and returns a default ProcessRun, so a
// hung build fails the exit-code checks instead of passing.
struct ProcessRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Each test gets its own temporary folder. It serves as HOME, as the config root, as the working
// directory and as the place for the input photos, with the gallery built under its "gallery/"
// subfolder.
class BuildCommand : public testing::Test
{
protected:
    // Puts the "build" subcommand in front. Tests of --version and --help call run() directly,
    // without it.
    ProcessRun albrivo(const QStringList &args, const std::function<void()> &inChild = {})
    {
        return run(QStringList{"build"} + args, inChild);
    }

    // `inChild` runs in the child between fork and exec (limits, signal dispositions).
    ProcessRun run(const QStringList &args, const std::function<void()> &inChild = {})
    {
        // setChildProcessModifier runs inChild in the forked child before exec. Limits and signal
        // dispositions set there therefore apply only to the build process, not to the test.
        QProcess process;
        if (inChild)
            process.setChildProcessModifier(inChild);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // HOME and XDG_CONFIG_HOME point into the temporary folder, so the program reads and
        // writes its settings there and not in the real user's configuration.
        env.insert("HOME", m_dir.path());
        env.insert("XDG_CONFIG_HOME", m_dir.filePath("config"));
        process.setProcessEnvironment(env);
        // Nothing may land where the program happens to run.
        process.setWorkingDirectory(m_dir.path());
        process.start(qEnvironmentVariable("ALBRIVO_EXE"), args);
        // The build gets two minutes to finish. On timeout an empty ProcessRun comes back, whose
        // exitCode of -1 matches no expected code.
        if (!process.waitForFinished(120000))
            return {};
        return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
                QString::fromLocal8Bit(process.readAllStandardError())};
    }

    // Photo k gets the hue k*40 mod 360. Traced: k=1 gives 40, k=9 gives 0, and k=10 gives 40
    // again, so only nine photos in a row have distinct colours.
    QStringList jpegs(int n, QSize size = {400, 300})
    {
        QStringList paths;
        for (int k = 1; k <= n; ++k)
            paths << makePicture(m_dir.filePath(QStringLiteral("photo%1.jpg").arg(k)), size,
                                 QColor::fromHsv(k * 40 % 360, 200, 200));
        return paths;
    }

    QString out(const QString &relative = {}) const
    {
        // With no argument this is the gallery folder itself, ending in a slash. With a relative
        // name it is a path inside that folder.
        return m_dir.filePath("gallery/" + relative);
    }
    QStringList outputFolder() const { return {"--output-folder", out()}; }
    QStringList required() const { return {"--title", "Trip", "--description", "Pictures"}; }
    // The settings path lies under the XDG_CONFIG_HOME set in run(), which is where the program is
    // expected to look.
    QString settingsFile() const { return m_dir.filePath("config/Tarnwick/Albrivo.conf"); }

    // Starts the user's settings file afresh with exactly these values.
    void storeSettings(const std::vector<std::pair<const char *, QString>> &values)
    {
        // The old file is removed first, so the store holds exactly these values and no keys left
        // by an earlier case.
        QFile::remove(settingsFile());
        platform::OpenedSettings opened
            = platform::QSettingsBackend::open(settingsFile(), "Albrivo");
        ASSERT_TRUE(opened.backend);
        core::SettingsStore store(*opened.backend);
        for (const auto &[key, value] : values)
            ASSERT_TRUE(store.write(key, value));
    }

    QTemporaryDir m_dir;
};

TEST_F(BuildCommand, VersionAndHelpAnswerOnStandardOutput)
{
    // --version and --help both answer on standard output with exit code 0 and write nothing to
    // standard error.
    const ProcessRun version = run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "albrivo " ALBRIVO_VERSION "\n");
    EXPECT_EQ(version.err, "");
    const ProcessRun help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: albrivo build ")) << help.out.toStdString();
    EXPECT_EQ(help.err, "");
}

TEST_F(BuildCommand, BuildsPagesAndBitmapsAndSaysDone)
{
    // Without the executable's path, QProcess would start an empty program and every check would
    // fail for an unrelated reason.
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("ALBRIVO_EXE"));
    const ProcessRun run
        = albrivo(required() + outputFolder() + QStringList{"--jobs", "2"} + jpegs(6));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Six pictures make seven pages, one for each picture plus the index. The summary goes to
    // standard output and the progress, ending at 100%, to standard error. The 400x300 inputs are
    // scaled to the default thumbnail of 100x75 and the default preview of 640x480.
    EXPECT_EQ(run.out, "Done.\n7 pages, 6 pictures made, 0 unchanged, 0 stale files removed, in "
                           + QDir::toNativeSeparators(out()) + "\n");
    EXPECT_TRUE(run.err.contains("100%"));
    EXPECT_TRUE(QFile::exists(out("index.html")));
    for (int k = 1; k <= 6; ++k) {
        EXPECT_TRUE(QFile::exists(out(QStringLiteral("photo%1.html").arg(k))));
        EXPECT_EQ(QImage(out(QStringLiteral("images/photo%1_small.bmp").arg(k))).size(),
                  QSize(100, 75));
        EXPECT_EQ(QImage(out(QStringLiteral("images/photo%1.bmp").arg(k))).size(), QSize(640, 480));
    }
}

TEST_F(BuildCommand, RebuildMakesOnlyWhatChangedOrEverythingWhenAsked)
{
    const QStringList pictures = jpegs(6);
    ASSERT_EQ(albrivo(required() + outputFolder() + pictures).exitCode, 0);
    const QString folder = QDir::toNativeSeparators(out());
    // Rebuilding with five of the six pictures leaves photo6's page and its two bitmaps stale, so
    // three files are removed and the five unchanged pictures are not remade. A --full-rebuild
    // then remakes all five, even though nothing changed.
    ProcessRun run = albrivo(required() + outputFolder() + pictures.mid(0, 5));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "Done.\n6 pages, 0 pictures made, 5 unchanged, 3 stale files removed, in "
                           + folder + "\n");
    EXPECT_FALSE(QFile::exists(out("photo6.html")));
    run = albrivo(required() + outputFolder() + QStringList{"--full-rebuild"} + pictures.mid(0, 5));
    EXPECT_EQ(run.out, "Done.\n6 pages, 5 pictures made, 0 unchanged, 0 stale files removed, in "
                           + folder + "\n");
}

TEST_F(BuildCommand, ForeignIndexOrAnotherBuildStopsTheBuild)
{
    ASSERT_TRUE(QDir().mkpath(out()));
    // An index.html that the program did not make counts as foreign. The build exits 2 with
    // nothing on standard output, leaves that file's bytes untouched and creates no other file,
    // not even its record or lock.
    QFile own(out("index.html"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("my own page");
    own.close();
    const QStringList pictures = jpegs(5);
    ProcessRun run = albrivo(required() + outputFolder() + pictures);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.contains("already holds files that Albrivo did not make: index.html.\n"))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("--overwrite"));
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), "my own page");
    own.close();
    EXPECT_EQ(QDir(out()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"index.html"});

    // Not even --overwrite lets a build into a folder another build is writing.
    QLockFile lock(out(".albrivo-gallery.lock"));
    // tryLock(0) takes, without waiting, the lock file the build itself uses. While the test holds
    // it, even --overwrite exits 2 with the "another build" message.
    ASSERT_TRUE(lock.tryLock(0));
    run = albrivo(required() + outputFolder() + QStringList{"--overwrite"} + pictures);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "albrivo build: The gallery was not built: another build is writing the "
                       "folder " + QDir::toNativeSeparators(out()) + ". Try again when it has "
                       "finished.\n");
    lock.unlock();
    // Once the lock is released, --overwrite replaces the foreign index with a generated page.
    run = albrivo(required() + outputFolder() + QStringList{"--overwrite"} + pictures);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_TRUE(own.readAll().startsWith("<html>"));
}

// Killed at any point, a build leaves a folder whose every file its record lists; the next
// build then finishes without calling any of them foreign and record and files agree.
TEST_F(BuildCommand, KilledBuildIsRepairedByTheNext)
{
    // Twenty-four 800x600 pictures with one job make the build last long enough to be killed
    // partway through.
    const QStringList pictures = jpegs(24, {800, 600});
    // Lists the top folder and images/ without the record and lock. Names not found at the top get
    // an "images/" prefix, so they compare directly with the relative paths in the record.
    const auto filesOnDisk = [this] {
        QStringList files = QDir(out()).entryList(QDir::Files | QDir::Hidden)
                            + QDir(out("images")).entryList(QDir::Files | QDir::Hidden);
        files.removeOne(".albrivo-gallery");
        files.removeOne(".albrivo-gallery.lock"); // a killed build's, taken over by the next
        for (QString &file : files)
            file = QFile::exists(out(file)) ? file : "images/" + file;
        files.sort();
        return files;
    };
    // The record's first line is skipped. Each later line is split on tabs, and its second field
    // is the file's relative path. A missing record gives an empty list.
    const auto filesInRecord = [this] {
        QFile record(out(".albrivo-gallery"));
        QStringList files;
        if (!record.open(QIODevice::ReadOnly))
            return files;
        for (const QByteArray &line : record.readAll().split('\n').mid(1)) {
            if (!line.isEmpty())
                files << QString::fromUtf8(line.split('\t').value(1));
        }
        files.sort();
        return files;
    };
    // The kill points fall early, midway and late. Before each one an earlier gallery of five
    // small gray pictures is built, so the killed full rebuild also has stale files to deal with.
    for (const int killAfter : {1, 8, 20}) {
        ASSERT_TRUE(QDir(out()).removeRecursively());
        // An earlier gallery of other pictures, so the killed build has stale files too.
        QStringList earlier;
        for (int k = 1; k <= 5; ++k)
            earlier << makePicture(m_dir.filePath(QStringLiteral("earlier%1.jpg").arg(k)),
                                   {80, 60}, Qt::gray);
        ASSERT_EQ(albrivo(required() + outputFolder() + earlier).exitCode, 0);
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_dir.path());
        process.setProcessEnvironment(env);
        // Reading standard error makes waitForReadyRead wake on progress output. The loop stops
        // once "(k/" has appeared, or when 20 seconds pass with no output.
        process.setReadChannel(QProcess::StandardError);
        process.start(qEnvironmentVariable("ALBRIVO_EXE"),
                      QStringList{"build", "--jobs", "1", "--full-rebuild"} + required()
                          + outputFolder() + pictures);
        QByteArray progress;
        while (!progress.contains(QStringLiteral("(%1/").arg(killAfter).toLatin1())
               && process.waitForReadyRead(20000))
            progress += process.readAllStandardError();
        process.kill();
        process.waitForFinished();
        // Every file the killed build left on disk must be listed in its record, whichever step
        // the kill interrupted.
        for (const QString &file : filesOnDisk())
            EXPECT_TRUE(filesInRecord().contains(file)) << killAfter << " " << file.toStdString();

        const ProcessRun next = albrivo(required() + outputFolder() + pictures);
        EXPECT_EQ(next.exitCode, 0) << killAfter << next.err.toStdString();
        EXPECT_EQ(filesInRecord(), filesOnDisk()) << killAfter;
        // 1 + 24*3 counts the index plus, for each picture, its page and two bitmaps. None of the
        // earlier gallery's files may remain.
        EXPECT_EQ(filesOnDisk().size(), 1 + 24 * 3) << killAfter;
    }
}

TEST_F(BuildCommand, DisabledDimensionKeepsThePicturesOwnSize)
{
    // With --disable-image-dimension the preview keeps the input's 123x45, while the thumbnail is
    // still scaled to 100x75.
    const ProcessRun run
        = albrivo(required() + outputFolder() + QStringList{"--disable-image-dimension"}
                  + jpegs(5, {123, 45}));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QImage(out("images/photo5.bmp")).size(), QSize(123, 45));
    EXPECT_EQ(QImage(out("images/photo5_small.bmp")).size(), QSize(100, 75));
}

TEST_F(BuildCommand, InputProblemsExitTwoAndWriteNothing)
{
    const QStringList five = jpegs(5);
    // Each case lacks one required input: the title, the description, the fifth image, or a usable
    // output folder. In the last case the empty --output-folder comes after outputFolder(), so the
    // later value wins.
    const std::pair<QStringList, QString> cases[] = {
        {QStringList{"--description", "D"} + five, "You forgot to input Gallery Title."},
        {QStringList{"--title", "T"} + five, "You forgot to input Gallery Description."},
        {required() + five.mid(0, 4), "You must have at least 5 images."},
        {required() + five + QStringList{"--output-folder", ""},
         "You forgot to input Output Folder."},
    };
    for (const auto &[args, message] : cases) {
        // Each refusal exits 2 with exactly the message on standard error. It creates neither the
        // gallery folder nor an index.html in the working directory.
        const ProcessRun run = albrivo(outputFolder() + args);
        EXPECT_EQ(run.exitCode, 2) << message.toStdString();
        EXPECT_EQ(run.err, QString(message + "\n"));
        EXPECT_FALSE(QDir(out()).exists());
        EXPECT_FALSE(QFile::exists(m_dir.filePath("index.html")));
    }
}

TEST_F(BuildCommand, SizeArgumentOutsideThePixelRuleIsRefusedBeforeTheBuild)
{
    // The same size rule as the parser applies to the real executable. The refusal is prefixed
    // with the command's name and followed by the usage text, and no gallery folder is made.
    for (const char *size : {"0", "-12.5", "16385", "wide", "100.4", "1e2"}) {
        const ProcessRun run = albrivo(required() + outputFolder()
                                       + QStringList{"--preview-width", size} + jpegs(5));
        EXPECT_EQ(run.exitCode, 2) << size;
        EXPECT_TRUE(run.err.startsWith("albrivo build: --preview-width: Must be numeric value. \""
                                       + QString::fromLatin1(size)
                                       + "\" is not a whole number from 1 to 16384.\n"
                                         "Usage: albrivo build"))
            << run.err.toStdString();
        EXPECT_FALSE(QDir(out()).exists());
    }
}

TEST_F(BuildCommand, UnknownPageStyleIsRefusedBeforeTheBuild)
{
    const ProcessRun run = albrivo(required() + outputFolder()
                                   + QStringList{"--page-style", "fancy"} + jpegs(5));
    EXPECT_EQ(run.exitCode, 2);
    // An unknown page style gets the parser's message, prefixed and followed by the usage text,
    // before any folder is created.
    EXPECT_TRUE(run.err.startsWith("albrivo build: --page-style: expected classic or modern, "
                                   "got \"fancy\"\nUsage: albrivo build"))
        << run.err.toStdString();
    EXPECT_FALSE(QDir(out()).exists());
}

TEST_F(BuildCommand, BadPictureOptionsAreRefusedBeforeTheBuild)
{
    // --quality 101 is refused even with a valid --picture-format, so the quality range holds
    // whatever format is chosen.
    const std::pair<QStringList, QString> cases[] = {
        {{"--picture-format", "gif"}, "--picture-format: expected bmp, jpeg, webp or avif, got \"gif\""},
        {{"--quality", "0"}, "--quality: expected a whole number from 1 to 100, got \"0\""},
        {{"--picture-format", "jpeg", "--quality", "101"},
         "--quality: expected a whole number from 1 to 100, got \"101\""},
    };
    for (const auto &[args, message] : cases) {
        const ProcessRun run = albrivo(required() + outputFolder() + args + jpegs(5));
        EXPECT_EQ(run.exitCode, 2) << message.toStdString();
        EXPECT_TRUE(run.err.startsWith("albrivo build: " + message + "\nUsage: albrivo build"))
            << run.err.toStdString();
        EXPECT_FALSE(QDir(out()).exists());
    }
}

TEST_F(BuildCommand, WebPicturesKeepingProportionsAreNamedAndSizedInThePages)
{
    // Traced: the 300x400 inputs fit inside the 640x480 preview box, so the preview keeps 300x400.
    // For the 100x75 thumbnail box the height limits the scale, 75/400, and 300*75/400=56.25
    // becomes 56. No .bmp files are made, and the index links the .jpg thumbnails.
    const ProcessRun run
        = albrivo(required() + outputFolder()
                  + QStringList{"--picture-format", "jpeg", "--quality", "70", "--keep-proportions"}
                  + jpegs(5, {300, 400}));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Smaller than the preview box: kept at its own size, never enlarged.
    EXPECT_EQ(QImage(out("images/photo5.jpg")).size(), QSize(300, 400));
    EXPECT_EQ(QImage(out("images/photo5_small.jpg")).size(), QSize(56, 75));
    EXPECT_FALSE(QFile::exists(out("images/photo5.bmp")));
    QFile index(out("index.html"));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    const QByteArray page = index.readAll();
    EXPECT_TRUE(page.contains("src='images/photo5_small.jpg'"));
    EXPECT_FALSE(page.contains(".bmp"));
}

TEST_F(BuildCommand, FromSettingsNeedsAStoredGallery)
{
    const QStringList five = jpegs(5);
    const QString nothingStored = "--from-settings: no stored settings found; the window stores "
                                  "its options and image list as they are edited";
    struct Case
    {
        const char *name;
        std::optional<std::vector<std::pair<const char *, QString>>> stored; // none: no file
        QString message;
    };
    // A settings file holding only the splash key counts as nothing stored. One gallery key, even
    // just the colour, counts as a stored gallery, so the build's own input check reports the
    // missing title. A stored size outside the pixel rule gets the same message as on the command
    // line.
    const Case cases[] = {
        {"no settings file", std::nullopt, nothingStored},
        {"only the splash's key", {{{core::kKeyShowAgain, "1"}}}, nothingStored},
        // One gallery key is a stored gallery; the build's own check then finds what is missing.
        {"only a colour", {{{gallery::option::backgroundColor.key, "255"}}},
         "You forgot to input Gallery Title."},
        {"a stored size outside the pixel rule",
         {{{gallery::option::title.key, "T"}, {gallery::option::description.key, "D"}, {gallery::option::thumbnailHeight.key, "0"}}},
         "--thumbnail-height: Must be numeric value. \"0\" is not a whole number from 1 to 16384."},
    };
    for (const Case &c : cases) {
        QFile::remove(settingsFile());
        if (c.stored)
            storeSettings(*c.stored);
        const ProcessRun run = albrivo(QStringList{"--from-settings"} + outputFolder() + five);
        EXPECT_EQ(run.exitCode, 2) << c.name;
        EXPECT_EQ(run.err, QString(c.message + "\n")) << c.name;
        EXPECT_EQ(run.out, QString()) << c.name;
        EXPECT_FALSE(QDir(out()).exists()) << c.name;
        // Looking for settings when there are none must not create the settings file.
        if (!c.stored) { // looking leaves no settings file behind
            EXPECT_FALSE(QFile::exists(settingsFile()));
        }
    }
}

TEST_F(BuildCommand, ListFileRowsComeBeforeImageArguments)
{
    const QStringList paths = jpegs(6);
    QFile list(m_dir.filePath("list.txt"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // The list's rows are built first and the remaining photos are given as arguments. The row
    // titled "Café" names its page, and its link holds the name's UTF-8 bytes percent-encoded.
    list.write(imagelist::encodeImageList(
                   {{paths[0], QString::fromUtf8("Caf\u00e9"), "Caption"}, {paths[1], "", ""}})
                   .toUtf8());
    list.close();
    const ProcessRun run = albrivo(required() + outputFolder()
                                   + QStringList{"--list", list.fileName()} + paths.mid(2));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile index(out("index.html"));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    const QByteArray page = index.readAll();
    // The list rows come first, in list order, and the argument images follow them.
    const qsizetype first = page.indexOf("href='Caf%C3%A9.html'");
    EXPECT_GE(first, 0);
    EXPECT_LT(first, page.indexOf("href='photo2.html'"));
    EXPECT_LT(page.indexOf("href='photo2.html'"), page.indexOf("href='photo3.html'"));
    EXPECT_TRUE(QFile::exists(out(QString::fromUtf8("Caf\u00e9.html"))));
}

// Without a time in the photo its file's time stands in, so the file times set here order
// the photos by date.
TEST_F(BuildCommand, SortOrdersEveryImageByNameOrDate)
{
    const QStringList paths = jpegs(10);
    const QDateTime start(QDate(2024, 5, 3), QTime(8, 0), Qt::UTC);
    for (qsizetype k = 0; k < paths.size(); ++k) {
        QFile file(paths[k]);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // photo1 is the newest, photo3 and photo4 were taken at the same second.
        const qint64 minutes = k == 3 ? 10 - 2 : 10 - k;
        ASSERT_TRUE(file.setFileTime(start.addSecs(60 * minutes), QFileDevice::FileModificationTime));
    }
    const auto pageOrder = [this] {
        QFile index(out("index.html"));
        EXPECT_TRUE(index.open(QIODevice::ReadOnly));
        const QString page = QString::fromLatin1(index.readAll());
        QStringList order;
        // Only photo links are captured, so other links on the index do not disturb the order.
        static const QRegularExpression link(QStringLiteral("<a href='(photo\\d+)\\.html'>"));
        for (const QRegularExpressionMatch &m : link.globalMatch(page))
            order << m.captured(1);
        return order;
    };
    // The shuffled input shows that the result depends on --sort and not on the order of the
    // arguments.
    const QStringList shuffled{paths[4], paths[9], paths[0], paths[2], paths[3], paths[1],
                               paths[8], paths[5], paths[7], paths[6]};
    const std::pair<const char *, QStringList> cases[] = {
        {"name", {"photo1", "photo2", "photo3", "photo4", "photo5", "photo6", "photo7", "photo8",
                  "photo9", "photo10"}},
        {"name-desc", {"photo10", "photo9", "photo8", "photo7", "photo6", "photo5", "photo4",
                       "photo3", "photo2", "photo1"}},
        {"date", {"photo10", "photo9", "photo8", "photo7", "photo6", "photo5", "photo3",
                  "photo4", "photo2", "photo1"}},
        {"date-desc", {"photo1", "photo2", "photo3", "photo4", "photo5", "photo6", "photo7",
                       "photo8", "photo9", "photo10"}},
    };
    for (const auto &[word, expected] : cases) {
        const ProcessRun run = albrivo(required() + outputFolder()
                                       + QStringList{"--sort", word, "--overwrite"} + shuffled);
        EXPECT_EQ(run.exitCode, 0) << word << run.err.toStdString();
        EXPECT_EQ(pageOrder(), expected) << word;
    }
}

// --read-metadata gives the rows of --list and of the arguments the words of their photos
// (here from .xmp sidecars), where the row has none of its own.
TEST_F(BuildCommand, ReadMetadataFillsOnlyEmptyWordsOfTheGivenRows)
{
    const QStringList paths = jpegs(5);
    // Writes an XMP sidecar beside the photo, holding the given title.
    const auto sidecar = [](const QString &photo, const char *title) {
        QFile file(photo + ".xmp");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf="
                              "'http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description "
                              "rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'><dc:title>"
                              "<rdf:Alt><rdf:li xml:lang='x-default'>")
                   + title + "</rdf:li></rdf:Alt></dc:title></rdf:Description></rdf:RDF></x:xmpmeta>");
    };
    // photo1's row already has the title "Typed", so its sidecar must not replace it. photo2's row
    // is empty and photo5 is an argument, so both take their sidecar titles only with
    // --read-metadata. photo3 and photo4 have no sidecar.
    sidecar(paths[0], "Typed over");
    sidecar(paths[1], "Harbour");
    sidecar(paths[4], "Ridge");
    QFile list(m_dir.filePath("list.txt"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(imagelist::encodeImageList({{paths[0], "Typed", ""}, {paths[1], "", ""}}).toUtf8());
    list.close();
    for (const bool read : {false, true}) {
        SCOPED_TRACE(read);
        QStringList args = required() + outputFolder() + QStringList{"--list", list.fileName()}
                           + paths.mid(2);
        if (read)
            args << "--read-metadata";
        const ProcessRun run = albrivo(args);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(QFile::exists(out("Typed.html")));
        EXPECT_FALSE(QFile::exists(out("Typed over.html")));
        EXPECT_EQ(QFile::exists(out("Harbour.html")), read);
        EXPECT_EQ(QFile::exists(out("Ridge.html")), read);
        // Without a title of its own, photo2 gets a page named after its file. With the sidecar
        // title read, that page is Harbour.html instead.
        EXPECT_EQ(QFile::exists(out("photo2.html")), !read);
    }
}

TEST_F(BuildCommand, FromSettingsBuildsTheStoredGalleryWithGivenOptionsOnTop)
{
    const QStringList paths = jpegs(5);
    {
        // The options and list are stored through the settings backend directly, as the window
        // would. The output folder is set to "elsewhere/" to show that the command line overrides
        // it.
        platform::OpenedSettings opened = platform::QSettingsBackend::open(
            m_dir.filePath("config/Tarnwick/Albrivo.conf"), "Albrivo");
        ASSERT_TRUE(opened.backend);
        core::SettingsStore store(*opened.backend);
        ASSERT_TRUE(store.write(gallery::option::title.key, "Stored title"));
        ASSERT_TRUE(store.write(gallery::option::description.key, "Stored description"));
        ASSERT_TRUE(store.write(gallery::option::thumbnailWidth.key, "50"));
        ASSERT_TRUE(store.write(gallery::option::outputFolder.key, m_dir.filePath("elsewhere/")));
        std::vector<imagelist::ImageEntry> rows;
        for (const QString &path : paths)
            rows.push_back({path, QString(), QString()});
        rows[0].title = "First";
        ASSERT_TRUE(imagelist::writeImageList(store, rows));
    }
    // jpegs(6) writes photos 1 to 6 again at the same paths, and mid(5) passes only photo6. It is
    // added after the five stored rows, while the stored thumbnail width of 50 is combined with
    // the given height of 40.
    const ProcessRun run = albrivo(QStringList{"--from-settings", "--thumbnail-height", "40"}
                                   + outputFolder() + jpegs(6).mid(5));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile index(out("index.html"));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    EXPECT_TRUE(index.readAll().contains("<h1>Stored title</h1>"));
    // The first stored row's title, "First", names its files. The stored "elsewhere" folder is
    // never created, because --output-folder replaced it.
    EXPECT_EQ(QImage(out("images/First_small.bmp")).size(), QSize(50, 40));
    EXPECT_TRUE(QFile::exists(out("photo6.html")));
    EXPECT_FALSE(QDir(m_dir.filePath("elsewhere")).exists());
}

// The window keeps its list in a file of its own beside the settings file; an earlier
// version kept it inside (FromSettingsBuildsTheStoredGalleryWithGivenOptionsOnTop).
TEST_F(BuildCommand, FromSettingsReadsTheListFromItsOwnFile)
{
    const QStringList paths = jpegs(5);
    {
        // Opening through SettingsFiles gives a store whose image list goes to a separate file.
        // The check below shows that the settings file itself holds no "Images" key.
        core::OpenedSettingsFiles opened = core::SettingsFiles::open(settingsFile(), "Albrivo");
        ASSERT_TRUE(opened.problems.empty());
        core::SettingsStore store(*opened.backend);
        ASSERT_TRUE(store.write(gallery::option::title.key, "Own file"));
        ASSERT_TRUE(store.write(gallery::option::description.key, "Stored description"));
        std::vector<imagelist::ImageEntry> rows;
        for (const QString &path : paths)
            rows.push_back({path, QString(), QString()});
        ASSERT_TRUE(imagelist::writeImageList(store, rows));
    }
    QFile settings(settingsFile());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    ASSERT_FALSE(settings.readAll().contains("Images"));

    // With no image arguments, the five rows from the separate list file are enough to build the
    // gallery.
    const ProcessRun run = albrivo(QStringList{"--from-settings"} + outputFolder());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile index(out("index.html"));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    EXPECT_TRUE(index.readAll().contains("<h1>Own file</h1>"));
    EXPECT_TRUE(QFile::exists(out("photo5.html")));
}

// The picture that failed is counted on the last line and left out of the gallery.
TEST_F(BuildCommand, FailedStepIsReportedAndExitsOne)
{
    QStringList paths = jpegs(5);
    // The third path points to a file that does not exist. The build exits 1, still makes five
    // pages (the index and four pictures) and prints one error report.
    paths[2] = m_dir.filePath("missing.jpg");
    const ProcessRun run = albrivo(required() + outputFolder() + paths);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "Done.\n5 pages, 4 pictures made, 0 unchanged, 1 picture could not be used, "
                       "0 stale files removed, in " + QDir::toNativeSeparators(out()) + "\n");
    EXPECT_FALSE(QFile::exists(out("missing.html")));
    EXPECT_TRUE(run.err.contains("in Albrivo11/7/2013.Form1.PushButton4_Click at line 4\n"))
        << run.err.toStdString();
    EXPECT_EQ(run.err.count("Application Error"), 1);
    EXPECT_TRUE(QFile::exists(out("index.html")));
}

// A FIFO or a device named in the list is reported like any picture that cannot be read,
// and never waited on: nothing writes to the FIFO, and /dev/zero never ends.
TEST_F(BuildCommand, FifoAndDeviceArePicturesThatCannotBeRead)
{
    QStringList paths = jpegs(5);
    const QString fifo = m_dir.filePath("fifo.jpg");
    // mkfifo makes a FIFO with mode 0600 that nothing writes to. The build must refuse it, and
    // /dev/zero, as files that are not regular, giving two reports and still writing the index.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    paths[1] = fifo;
    paths[3] = "/dev/zero";
    const ProcessRun run = albrivo(required() + outputFolder() + paths);
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_EQ(run.err.count("it is not a regular file"), 2) << run.err.toStdString();
    EXPECT_TRUE(QFile::exists(out("index.html")));
}

// File names as Linux has them: bytes that are not UTF-8, and backslashes that are ordinary
// characters of a name.
TEST_F(BuildCommand, FileNamesAreTakenAsTheSystemHasThem)
{
    QStringList paths = jpegs(6);
    // The renamed photo's name holds a byte outside UTF-8, so no QString can name the file. The
    // scope guard therefore removes it by its raw bytes.
    const QByteArray rawName = QFile::encodeName(m_dir.path()) + "/caf\xe9.jpg";
    ASSERT_EQ(std::rename(QFile::encodeName(paths[0]).constData(), rawName.constData()), 0);
    // QTemporaryDir cannot name this file to remove it.
    const auto removeRaw = qScopeGuard([&] { std::remove(rawName.constData()); });
    const QString backslashed = m_dir.filePath("<i>italic<\\i>.jpg");
    ASSERT_TRUE(QFile::rename(paths[1], backslashed));

    QFile list(m_dir.filePath("list.txt"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // encodeImageList takes QStrings, so a placeholder is encoded first and then replaced with the
    // raw bytes, giving a list row that holds the undecodable name as written.
    QByteArray rows = imagelist::encodeImageList({{"RAW", "", ""}, {backslashed, "", ""}}).toUtf8();
    rows.replace("RAW", rawName);
    list.write(rows);
    list.close();
    const ProcessRun run = albrivo(required() + outputFolder()
                                   + QStringList{"--list", list.fileName()} + paths.mid(2));
    // Only the raw-named file fails, with one report about its encoding and none saying it does
    // not exist. The backslash name builds, and its page and thumbnail names keep just the letters
    // "iitalici".
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.count("Application Error"), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("its name cannot be read in this system's encoding"))
        << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("does not exist")) << run.err.toStdString();
    EXPECT_TRUE(QFile::exists(out("iitalici.html")));
    EXPECT_EQ(QImage(out("images/iitalici_small.bmp")).size(), QSize(100, 75));
}

} // namespace

// A file-size limit stands in for a full disk: every write past it fails as it would there.
// A rebuild that cannot write must leave the previous gallery exactly as it was, and say
// why for each file once, with the system's own reason.
TEST_F(BuildCommand, WritesThatFailLeaveEveryOldFileWholeAndSayWhy)
{
    const QStringList pictures = jpegs(5);
    // The first build succeeds with no limit in place. Each of the five files saved here is over
    // 2048 bytes, so the limit set in the child stops any rewrite of it.
    ASSERT_EQ(albrivo(required() + outputFolder() + pictures).exitCode, 0);
    std::map<QString, QByteArray> before;
    for (const char *name : {"index.html", "photo1.html", "photo5.html",
                                "images/photo1.bmp", "images/photo1_small.bmp"}) {
        QFile file(out(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        before[name] = file.readAll();
        ASSERT_GT(before[name].size(), 2048) << name;
    }

    // Another background changes every page; unchanged pages would be left alone.
    const ProcessRun run = albrivo(QStringList{"--title", "Trip", "--description", "New",
                                               "--background-color", "#000000", "--full-rebuild"}
                                       + outputFolder() + pictures,
                                   [] {
                                       // Ignoring SIGXFSZ makes a write past the limit fail with
                                       // an error instead of killing the process. The limit is
                                       // 2048 bytes, both soft and hard.
                                       std::signal(SIGXFSZ, SIG_IGN);
                                       const rlimit limit{2048, 2048};
                                       setrlimit(RLIMIT_FSIZE, &limit);
                                   });
    EXPECT_EQ(run.exitCode, 1);
    for (const auto &[name, bytes] : before) {
        QFile file(out(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Each saved file must be byte-identical after the failed rebuild.
        EXPECT_EQ(file.readAll(), bytes) << name.toStdString() << " was changed";
        // A picture's step ends at its first bitmap that fails, so its preview goes unnamed;
        // with no picture made, no page is written.
        if (name == "images/photo1.bmp" || !name.startsWith("images/"))
            continue;
        const QString shown = QDir::toNativeSeparators(out(name));
        // Each checked file's native path, followed by a closing quote, appears exactly once on
        // standard error.
        EXPECT_EQ(run.err.count(shown + "\""), 1) << name.toStdString() << "\n" << run.err.toStdString();
    }
    // "File too large" is the system's text for a write past the file-size limit. The check on
    // "Unknown error" makes sure the reason was passed through and not lost.
    EXPECT_TRUE(run.err.contains("File too large")) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("Unknown error")) << run.err.toStdString();
    // Among the temporary and hidden files, only the record remains. A failed rebuild leaves no
    // temporary files behind.
    EXPECT_EQ(QDir(out()).entryList({"*.tmp", ".*"}, QDir::Files | QDir::Hidden),
              QStringList{".albrivo-gallery"})
        << "no temporary files are left behind";
}

// Adds two helpers to the build fixture: one saves a gallery document, and one reads the whole
// output folder byte for byte.
class SavedGallery : public BuildCommand
{
protected:
    // A saved gallery of five photos into out(), each with a title and a two-line caption.
    QString saveDocument(const QString &name, const QString &title)
    {
        gallery::GalleryDocument document;
        // The title, description, thumbnail width of 120 and output folder come from the document.
        // The caption holds CRLF, a tab and a trailing backslash, so their escaping must survive
        // both the document and the rebuild from the folder.
        document.options = {{gallery::option::title.key, title},
                            {gallery::option::description.key, "Six days"},
                            {gallery::option::thumbnailWidth.key, "120"},
                            {gallery::option::outputFolder.key, out()}};
        const QStringList paths = jpegs(5);
        for (int k = 0; k < 5; ++k)
            document.rows.push_back({paths[k], QStringLiteral("%1 view %2").arg(title).arg(k),
                                     QStringLiteral("Caption %1\r\n\tsecond line \\").arg(k)});
        const QString path = m_dir.filePath(name);
        // A nullopt result means the document was saved.
        EXPECT_EQ(gallery::saveGalleryDocument(path, document), std::nullopt);
        return path;
    }

    // Every file of the gallery folder with its bytes, the record included.
    std::map<QString, QByteArray> folderBytes() const
    {
        std::map<QString, QByteArray> files;
        // Keys are full paths. A file that cannot be opened maps to "?", so it still shows up as a
        // difference.
        QDirIterator it(out(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            files[file.fileName()] = file.open(QIODevice::ReadOnly) ? file.readAll() : "?";
        }
        return files;
    }
};

// A saved gallery builds with its own options and rows, flags given on top; its folder
// alone builds it again after the document is gone, every title and caption included.
TEST_F(SavedGallery, BuildsFromTheDocumentAndAgainFromItsFolderAlone)
{
    const QString document = saveDocument("Porto.albrivo", "Porto");
    // The document is given as a bare argument, with a height added on top, which gives thumbnails
    // of 120x50. The row title "Porto view 3" becomes the page name Porto-view-3, and the
    // caption's CRLF becomes <br> while the tab and backslash are kept.
    ProcessRun run = albrivo({document, "--thumbnail-height", "50"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QImage(out("images/Porto-view-0_small.bmp")).size(), QSize(120, 50));
    QFile page(out("Porto-view-3.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(page.readAll().contains("Caption 3<br>\tsecond line \\</p>"));
    const auto built = folderBytes();

    ASSERT_TRUE(QFile::remove(document));
    // The document and all pages are removed. --from-gallery-folder rebuilds six pages and remakes
    // no pictures, and the whole folder, record included, ends up byte-identical to the first
    // build.
    for (const QString &html : QDir(out()).entryList({"*.html"}))
        ASSERT_TRUE(QFile::remove(out(html)));
    run = albrivo({"--from-gallery-folder", out(), "--thumbnail-height", "50"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith("Done.\n6 pages, 0 pictures made, 5 unchanged"))
        << run.out.toStdString();
    EXPECT_EQ(folderBytes(), built);

    // A gallery built from arguments and not from a document cannot be rebuilt from its folder, so
    // this exits 2.
    const QString plain = m_dir.filePath("plain");
    ASSERT_EQ(albrivo(required() + QStringList{"--output-folder", plain} + jpegs(5)).exitCode, 0);
    run = albrivo({"--from-gallery-folder", plain});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("holds no gallery made from a gallery document"))
        << run.err.toStdString();
}

// Gallery B never takes gallery A's folder unasked: the build names A and leaves its folder
// byte for byte as it was; --overwrite replaces it.
TEST_F(SavedGallery, AnotherGallerysFolderExitsTwoUnlessOverwrite)
{
    // Gallery A has six pictures and therefore seven pages. B's document targets the same folder
    // and is refused, naming A's title and page count, and A's files stay byte-identical.
    ASSERT_EQ(albrivo(QStringList{"--title", "Trip 2025", "--description", "Pictures"}
                      + outputFolder() + jpegs(6))
                  .exitCode,
              0);
    const auto galleryA = folderBytes();
    const QString galleryB = saveDocument("B.albrivo", "Porto");
    ProcessRun run = albrivo({galleryB});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "albrivo build: The folder " + QDir::toNativeSeparators(out())
                           + " holds the gallery \"Trip 2025\" (7 pages).\nNothing was written; "
                             "give --overwrite to replace it.\n");
    EXPECT_EQ(folderBytes(), galleryA);

    // With --overwrite, A's six pages and twelve bitmaps (18 files) are stale, because B names its
    // files after its row titles. After that the folder holds B, so a plain rebuild of B needs no
    // --overwrite.
    run = albrivo({galleryB, "--overwrite"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(", 18 stale files removed, in ")) << run.out.toStdString();
    EXPECT_EQ(albrivo({galleryB}).exitCode, 0);
}

TEST_F(SavedGallery, DamagedDocumentOrTwoStartsAreRefused)
{
    const QString document = saveDocument("Porto.albrivo", "Porto");
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Cutting three bytes off the end damages the saved document. It is refused with exit 2, the
    // report says how many images and options could still be read, and no folder is made.
    ASSERT_TRUE(file.resize(file.size() - 3));
    file.close();
    ProcessRun run = albrivo({document});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("Kept from it: 4 image(s) and 4 option(s).")) << run.err.toStdString();
    EXPECT_FALSE(QDir(out()).exists());
    // A document and --from-settings are both sources for the gallery, so giving both is refused
    // with exit 2.
    run = albrivo({document, "--from-settings"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("give only one of")) << run.err.toStdString();
}
