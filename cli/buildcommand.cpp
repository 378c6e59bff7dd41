// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/buildcommand.h"

#include "cli/buildarguments.h"
#include "cli/consoleerrorsink.h"
#include "cli/consoleprogress.h"
#include "gallery/buildmessages.h"
#include "gallery/buildsummary.h"
#include "gallery/galleryclips.h"
#include "gallery/gallerybuilder.h"
#include "gallery/gallerydocument.h"
#include "gallery/othergallery.h"
#include "imagelist/imagelistcodec.h"
#include "imagelist/takendatecache.h"
#include "pictures/photometadata.h"
#include "pictures/scaledpicturewriter.h"
#include "platform/commandlineshell.h"
#include "platform/desktopfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUrl>
#include <QtConcurrent/QtConcurrentMap>

#include <cstdio>

namespace cli {

namespace {

// The exit codes the usage text describes: done, some step failed, bad input.
constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitBadInput = 2;

// Writes one line per call to standard error, in the local 8-bit encoding.
void printError(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

// The starting point when no gallery, folder record or stored state is named: the gallery defaults
// with the desktop as the output folder.
gallery::GalleryOptions defaultOptions()
{
    gallery::GalleryOptions options;
    options.set(gallery::option::outputFolder, platform::desktopFolder());
    return options;
}

// Appends the decoded rows after what rows already holds. An unreadable file is reported here, and
// false makes build return bad input before the builder runs.
bool appendListFile(const QString &path, std::vector<imagelist::ImageEntry> &rows)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        printError(QStringLiteral("--list: cannot read \"%1\": %2").arg(path, file.errorString()));
        return false;
    }
    // The whole file is decoded as UTF-8, the list format the usage text names.
    for (imagelist::ImageEntry &row : imagelist::decodeImageList(QString::fromUtf8(file.readAll())))
        rows.push_back(std::move(row));
    return true;
}

// The rows from `first` on get the words of their photos where their title or caption is
// empty; the photos are read on every core at once.
void fillWordsFromPhotos(std::vector<imagelist::ImageEntry> &rows, size_t first)
{
    // No photos are read when nothing was added after the starting rows.
    if (first >= rows.size())
        return;
    QStringList paths;
    for (size_t i = first; i < rows.size(); ++i)
        paths.append(rows[i].path);
    // blockingMapped keeps the order of paths, so result i belongs to row first + i.
    const QList<pictures::PhotoMetadata> read
        = QtConcurrent::blockingMapped(paths, &gallery::readRowMetadata);
    for (size_t i = first; i < rows.size(); ++i) {
        const pictures::PhotoMetadata &words = read.at(qsizetype(i - first));
        imagelist::ImageEntry &row = rows[i];
        // A title or caption already given, such as one from a list file, is kept; only empty ones
        // are filled.
        if (row.title.isEmpty())
            row.title = words.title;
        if (row.caption.isEmpty())
            row.caption = words.caption;
    }
}

// A date order reads every photo first, on all cores; the sort then only looks the dates up.
std::vector<imagelist::ImageEntry> sortRows(std::vector<imagelist::ImageEntry> rows,
                                            imagelist::SortOrder order)
{
    // Each path's date is read once and kept in the cache, so the sort compares dates it looks up.
    imagelist::TakenDateCache dates(
        [](const QString &path) { return gallery::readRowMetadata(path).taken; });
    if (imagelist::isDateOrder(order)) {
        QStringList paths;
        for (const imagelist::ImageEntry &row : rows)
            paths << row.path;
        // Duplicate paths are dropped so that the parallel pass reads each photo once.
        paths.removeDuplicates();
        QtConcurrent::blockingMap(paths, [&dates](const QString &path) { dates.dateTaken(path); });
    }
    // For a name order nothing was read ahead; any date sortedRows asks for is read through the
    // same cache at that point.
    return imagelist::sortedRows(std::move(rows), order,
                                 [&dates](const QString &path) { return dates.dateTaken(path); });
}

// The path is made absolute before it becomes a file URL. A failure to open is only reported and
// does not change the exit code.
void openIndex(const QString &path)
{
    const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    if (!platform::CommandLineShell().openUrl(url))
        printError(QStringLiteral("--open: cannot open \"%1\"").arg(path));
}

// `document`: the saved gallery the options and rows come from; empty for the settings' or
// the command line's own.
int build(const BuildArguments &arguments, gallery::GalleryOptions options,
          std::vector<imagelist::ImageEntry> rows, const QString &document = {})
{
    // The typed options are laid over the starting options first, so the metadata switch checked
    // below already reflects the command line.
    applyBuildArguments(arguments, options);
    // The stored list's rows were added in the window, and got their words there.
    const size_t added = rows.size();
    if (arguments.listFile && !appendListFile(*arguments.listFile, rows))
        return kExitBadInput;
    for (const QString &image : arguments.images)
        rows.push_back({image, QString(), QString()});
    if (options.isOn(gallery::option::readMetadata))
        fillWordsFromPhotos(rows, added);
    // Sorting comes after every source has been added, so stored, list-file and argument images
    // are ordered together.
    if (arguments.sort)
        rows = sortRows(std::move(rows), *arguments.sort);

    pictures::ScaledPictureWriter pictures;
    ConsoleErrorSink errors(stderr);
    ConsoleProgress progress(stderr);
    // When --jobs is not given, the job count is the machine's ideal thread count.
    gallery::GalleryBuilder builder(pictures, errors, {},
                                    arguments.jobs.value_or(QThread::idealThreadCount()));
    builder.setRemakeAll(arguments.fullRebuild);
    builder.setOverwrite(arguments.overwrite);
    // --overwrite allows both replacing files that no build made and replacing another gallery in
    // the folder.
    builder.setReplaceGallery(arguments.overwrite);
    builder.setDocument(document);
    const gallery::BuildResult result = builder.run(options, rows, progress);
    // Refusals found before writing are checked in this order, and each exits with bad input: a
    // bad input value, a busy folder, another gallery, then foreign files.
    if (!result.input.ok()) {
        printError(inputProblemText(result.input));
        return kExitBadInput;
    }
    if (result.folderBusy) {
        printError(QStringLiteral("albrivo build: ") + gallery::folderBusyText(result));
        return kExitBadInput;
    }
    if (result.otherGallery) {
        printError(QStringLiteral("albrivo build: ")
                   + gallery::otherGalleryText(*result.otherGallery)
                   + QStringLiteral("\nNothing was written; give --overwrite to replace it."));
        return kExitBadInput;
    }
    if (!result.foreignFiles.isEmpty()) {
        printError(QStringLiteral("albrivo build: ") + gallery::foreignFilesText(result)
                   + QStringLiteral("\nNothing was written; give --overwrite to replace them."));
        return kExitBadInput;
    }
    // The counts come last whatever happened, those of pictures that failed included; only
    // a build that wrote its index says "Done." first.
    const bool done = !result.stopped && !result.cancelled && result.indexWritten();
    // Done. is printed only for a build that neither stopped nor was cancelled and wrote its
    // index.
    if (done)
        std::printf("%s\n", gallery::kDone);
    std::printf("%s\n", gallery::buildSummary(result).toLocal8Bit().constData());
    std::fflush(stdout);
    // Any failed step, or a build that did not finish, exits 1 after the summary, so --open is
    // carried out only after a clean finish.
    if (result.anyFailure() || !done)
        return kExitFailed;
    if (arguments.open)
        openIndex(result.indexPath);
    return kExitDone;
}

// Options and rows come from the saved document, with the desktop as the default output folder.
// Its absolute path is handed to the builder as the gallery's document.
int buildDocument(const BuildArguments &arguments, const QString &path)
{
    const gallery::DocumentReading reading = gallery::readGalleryDocument(path);
    // What was lost may matter to the gallery; the window lets the user look and decide.
    if (!reading.failure.isEmpty() || reading.damage.any()) {
        printError(QStringLiteral("albrivo build: ") + gallery::documentDamageText(path, reading)
                   + QStringLiteral("\nNothing was written."));
        return kExitBadInput;
    }
    return build(arguments, reading.document.galleryOptions(platform::desktopFolder()),
                 reading.document.rows, QFileInfo(path).absoluteFilePath());
}

// Three refusals are checked in order: no recorded gallery, a record that keeps no list, and a
// damaged list. Each message's %1 is filled with the folder in native separators.
int buildFromGalleryFolder(const BuildArguments &arguments, const QString &folder)
{
    const std::optional<gallery::RecordedGallery> gallery = gallery::galleryInFolder(folder);
    QString problem;
    if (!gallery)
        problem = QStringLiteral("the folder \"%1\" holds no gallery made from a gallery "
                                 "document");
    else if (!gallery->listKept)
        problem = QStringLiteral("the record in \"%1\" names its document but keeps no list: "
                                 "the list was too large for it");
    else if (gallery->damage.any())
        problem = QStringLiteral("the list in the record in \"%1\" is damaged");
    if (!problem.isEmpty()) {
        printError(QStringLiteral("--from-gallery-folder: ")
                   + problem.arg(QDir::toNativeSeparators(folder)));
        return kExitBadInput;
    }
    // Passes on the document path that the record names.
    return build(arguments, gallery->contents.galleryOptions(platform::desktopFolder()),
                 gallery->contents.rows, gallery->document);
}

} // namespace

// After parsing, one starting point is chosen in priority order: saved gallery, gallery folder,
// stored settings, otherwise the defaults with no rows. A parse error prints the usage to standard
// error and exits 2; --help prints it to standard output and exits 0.
int runBuildCommand(const QStringList &args, const StoredStateLoader &loadStoredState)
{
    const ParsedBuildArguments parsed = parseBuildArguments(args);
    if (!parsed.error.isEmpty()) {
        printError(QStringLiteral("albrivo build: ") + parsed.error);
        std::fputs(buildUsage().constData(), stderr);
        return kExitBadInput;
    }
    if (parsed.arguments.help) {
        std::fputs(buildUsage().constData(), stdout);
        return kExitDone;
    }
    if (parsed.arguments.document)
        return buildDocument(parsed.arguments, *parsed.arguments.document);
    if (parsed.arguments.fromGalleryFolder)
        return buildFromGalleryFolder(parsed.arguments, *parsed.arguments.fromGalleryFolder);
    if (!parsed.arguments.fromSettings)
        return build(parsed.arguments, defaultOptions(), {});
    // An empty loader means this program has no settings store.
    if (!loadStoredState) {
        printError(QStringLiteral("--from-settings: no settings store in this build"));
        return kExitBadInput;
    }
    // The stored options and image list become the starting options and rows.
    std::optional<StoredState> stored = loadStoredState();
    if (!stored) {
        printError(QStringLiteral("--from-settings: no stored settings found; the window "
                                  "stores its options and image list as they are edited"));
        return kExitBadInput;
    }
    return build(parsed.arguments, std::move(stored->options), std::move(stored->images));
}

} // namespace cli
