// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/gallerybuilder.h"

#include "core/colorvalue.h"
#include "core/reportplaces.h"
#include "gallery/buildstatements.h"
#include "gallery/folderlock.h"
#include "gallery/galleryarchive.h"
#include "gallery/galleryfolder.h"
#include "gallery/galleryplan.h"
#include "gallery/optiontable.h"
#include "gallery/pageset.h"
#include "gallery/photodetails.h"
#include "gallery/picturemoves.h"
#include "gallery/pictureshape.h"
#include "gallery/pixelsize.h"
#include "pictures/originalcopy.h"
#include "pictures/photometadata.h"
#include "pictures/webclip.h"
#include "pictures/picturequeue.h"
#include "platform/statementtrap.h"
#include "platform/wholefile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace gallery {

namespace {

void createFolder(const QString &path)
{
    const auto failure = [&path](const QString &reason) {
        return platform::Failure(QLatin1String("Cannot create folder \"")
                                 + QDir::toNativeSeparators(path) + QLatin1String("\": ") + reason);
    };
    // A link in the folder's place is replaced, never built through (foreignFiles()).
    if (const std::optional<QString> reason = platform::removeLink(path))
        throw failure(*reason);
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path.toStdU16String()), error);
    if (error)
        throw failure(QString::fromLocal8Bit(error.message()));
}

// Runs `write` for the clip `source`, naming the clip in its failure: the clip reader's own
// reasons say what went wrong but not with which clip. False, with nothing reported, when
// the build's stop ended it: a stopped build lists no failures.
template<typename Write>
bool writingClip(const QString &what, const QString &source, const std::stop_token &stop,
                 Write &&write)
{
    try {
        write();
        return true;
    } catch (const platform::Failure &failure) {
        if (stop.stop_requested())
            return false;
        throw platform::Failure(QLatin1String("Cannot write ") + what + QLatin1String(" \"")
                                + QDir::toNativeSeparators(source) + QLatin1String("\": ")
                                + failure.description());
    }
}

// The progress weight of the clips of `plan` still to be copied.
qint64 clipWorkLeft(const GalleryPlan &plan, const GalleryFolder &folder,
                    const ClipFactsByPath &clips)
{
    qint64 work = 0;
    for (int i = 1; i <= plan.count(); ++i) {
        if (plan.image(i).clip && !folder.clipKept(i))
            work += clipWeight(clips.value(plan.image(i).sourcePath));
    }
    return work;
}

GalleryPlan planFor(const GalleryOptions &options, const std::vector<imagelist::ImageEntry> &rows,
                    const ClipFactsByPath &clips)
{
    const auto format = options.choice<pictures::OutputFormat>(option::pictureFormat);
    GalleryPlan plan = planGallery(options.text(option::outputFolder), rows,
                                   pictures::outputExtension(format), extraPictures(options),
                                   plannedClips(rows, clips));
    // Only the modern pages link to them; the classic ones stay what they always were.
    if (options.choice<PageStyle>(option::pageStyle) == PageStyle::Modern) {
        plan.originals = options.isOn(option::includeOriginals);
        if (options.isOn(option::offerArchive))
            plan.archiveName = archiveFileName(options.text(option::title));
    }
    return plan;
}

pictures::PictureJob pictureJob(const GalleryOptions &options, const GalleryPlan &plan, int i)
{
    // The sizes passed the input check, so they convert.
    pictures::PictureJob job;
    job.sourcePath = plan.image(i).sourcePath;
    job.thumbnailSize = thumbnailSize(options);
    job.previewSize = previewSize(options).value_or(QSize());
    job.thumbnailPath = plan.thumbnailPath(i);
    job.previewPath = plan.previewPath(i);
    job.format = options.choice<pictures::OutputFormat>(option::pictureFormat);
    job.quality = options.number(option::pictureQuality);
    job.keepProportions = options.isOn(option::keepProportions);
    job.background = core::shownRgb(options.number(option::backgroundColor));
    job.thumbnail2xPath = plan.thumbnail2xPath(i);
    job.preview2xPath = plan.preview2xPath(i);
    job.largePath = plan.largePath(i);
    job.largeSide = largePictureSide(options);
    return job;
}

} // namespace

RecordedGallery GalleryBuilder::recordedGallery(const GalleryOptions &options,
                                                const std::vector<imagelist::ImageEntry> &rows) const
{
    RecordedGallery gallery;
    gallery.document = QFileInfo(m_document).absoluteFilePath();
    gallery.contents.rows = rows;
    gallery.contents.setOptions(options);
    return gallery;
}

void GalleryBuilder::beginRecord(const Build &b, platform::StatementTrap &trap) const
{
    const GalleryPlan &plan = b.plan;
    GalleryFolder &folder = b.folder;
    const QString shape = pictureShape(b.options);
    for (int i = 1; i <= plan.count(); ++i) {
        const pictures::PictureJob job = pictureJob(b.options, plan, i);
        folder.notePicture(i, job, shape);
        if (plan.image(i).clip)
            folder.noteClip(i, clipShape(b.clips.value(job.sourcePath), b.options));
        if (!m_remakeAll)
            folder.keepIfUnchanged(i, job);
        if (!m_remakeAll && plan.originals)
            folder.keepOriginalIfUnchanged(i);
        if (!m_remakeAll && plan.image(i).clip)
            folder.keepClipIfUnchanged(i);
    }
    // A folder that takes no record takes no pages either; the build goes on and reports
    // those too, each where it fails.
    trap.run(kSaveRecord, [&] { folder.saveBeginning(); });
}

bool BuildResult::indexWritten() const
{
    return !indexPath.isEmpty() && QFileInfo(indexPath).isFile();
}

GalleryBuilder::GalleryBuilder(pictures::PictureWriter &pictures, platform::ErrorSink &errors,
                               std::stop_token stop, int jobs)
    : m_pictures(pictures), m_errors(errors), m_stop(std::move(stop)),
      m_jobs(std::max(1, jobs))
{
}

BuildResult GalleryBuilder::run(const GalleryOptions &options,
                                const std::vector<imagelist::ImageEntry> &rows,
                                BuildObserver &observer)
{
    BuildResult result;
    try {
        runChecked(options, rows, observer, result);
    } catch (...) {
        // Every statement reports its own failures; what is left is memory running out
        // while planning or between statements. An exception leaving run() would end the
        // window, so it becomes one report outside any statement, and the build stops.
        result.stopped = true;
        ++result.failures;
        m_errors.report({QString::fromLatin1(core::kMainForm),
                         QString::fromLatin1(core::kBuildHandler), kOutsideStatements},
                        platform::exceptionDescription(std::current_exception()));
    }
    return result;
}

void GalleryBuilder::runChecked(const GalleryOptions &options,
                                const std::vector<imagelist::ImageEntry> &rows,
                                BuildObserver &observer, BuildResult &result)
{
    result.input = checkInput(options, static_cast<int>(rows.size()));
    if (!result.input.ok())
        return;
    // A snapshot: whatever the user changes while the build runs applies to the next one.
    const GalleryOptions snapshot = options;
    const ClipFactsByPath clips = probeClips(rows, resolvedMediaTool(m_media), m_stop);
    const GalleryPlan plan = planFor(snapshot, rows, clips);
    result.indexPath = plan.indexPath();
    result.folder = plan.folder;
    const std::unique_ptr<PageSet> pages
        = makePageSet(snapshot.choice<PageStyle>(option::pageStyle));
    const FolderLock lock(plan.folder);
    result.folderBusy = lock.heldByAnother();
    if (result.folderBusy)
        return;
    GalleryFolder folder(plan, pages->sharedFiles());
    result.recordDamaged = folder.recordDamaged();
    if (!m_replaceGallery) {
        result.otherGallery = otherGallery(plan.folder, folder.previous(),
                                           {m_document, snapshot.text(option::title)});
        if (result.otherGallery)
            return;
    }
    if (!m_document.isEmpty())
        folder.setGallery(recordedGallery(snapshot, rows));
    if (!m_overwrite) {
        result.foreignFiles = folder.foreignFiles();
        if (!result.foreignFiles.isEmpty())
            return;
    }
    observer.started(plan.count());
    Work work;
    build({snapshot, rows, plan, clips, folder, *pages, observer, result, work});
    observer.finished();
}

void GalleryBuilder::build(const Build &b)
{
    platform::StatementTrap trap(&m_errors, QString::fromLatin1(core::kMainForm),
                                 QString::fromLatin1(core::kBuildHandler));
    // Without the folders or the index nothing later can succeed; one report is enough.
    bool ready = trap.run(kCreateFolders, [&] {
        createFolder(b.plan.imagesFolder());
        if (b.plan.originals)
            createFolder(b.plan.folder + QLatin1String(kOriginalsFolder));
        if (b.plan.hasClips())
            createFolder(b.plan.folder + QLatin1String(kVideosFolder));
    });
    if (ready) {
        beginRecord(b, trap);
        b.work.total = b.plan.count() + clipWorkLeft(b.plan, b.folder, b.clips);
        ready = trap.run(kBeginIndex,
                         [&] { b.pages.beginIndex(indexContext(b.plan, b.options)); });
    }
    b.result.stopped = !ready;
    if (ready)
        buildImages(b, trap);
    b.result.failures = trap.failures();
}

void GalleryBuilder::buildImages(const Build &b, platform::StatementTrap &trap)
{
    const std::optional<std::vector<int>> failed = makePictures(b, trap);
    if (!failed) {
        b.result.cancelled = true;
        return;
    }
    // The rows whose pictures failed leave the gallery; the others are named as if they had
    // never been listed, so a gallery with failures has the pages of one without those rows.
    std::optional<GalleryPlan> survivors;
    if (!failed->empty()) {
        std::vector<int> from;
        survivors = planWithout(b, *failed, from);
        b.folder.replan(*survivors, from);
        // Clips that took new names are copied again under them.
        b.work.total = b.plan.count() + clipWorkLeft(*survivors, b.folder, b.clips);
        if (!m_overwrite) {
            b.result.foreignFiles = b.folder.foreignFiles();
            if (!b.result.foreignFiles.isEmpty())
                return;
        }
        movePictures(b, *survivors, from, trap);
    }
    const GalleryPlan &plan = survivors ? *survivors : b.plan;
    if (plan.count() == 0) {
        b.result.stopped = true; // no picture could be used: the gallery stays as it was
        return;
    }
    std::vector<int> failedClips;
    if (!copyOriginals(plan, b.folder, trap) || !writeClips(b, plan, trap, failedClips)) {
        b.result.cancelled = true;
        return;
    }
    // A clip whose web copy failed (reported) shows as its poster, like a photo.
    std::optional<GalleryPlan> stills;
    if (!failedClips.empty())
        stills = withClipsAsStills(plan, failedClips);
    if (!writePages(b.options, stills ? *stills : plan, b.pages, trap, b.result)
        || !offerArchive(plan, b.folder, trap)) {
        b.result.cancelled = true;
        return;
    }
    if (trap.run(kFinishIndex, [&] { b.pages.finishIndex(); })) {
        ++b.result.pagesWritten;
        // Stale files go only after a build that wrote everything; until then they stay
        // listed for the next one.
        const bool removeStale = trap.failures() == 0;
        trap.run(kSaveRecord, [&] { b.result.staleRemoved = b.folder.finish(removeStale); });
    }
}

std::optional<std::vector<int>> GalleryBuilder::makePictures(const Build &b,
                                                             platform::StatementTrap &trap)
{
    std::vector<int> failed;
    const int n = b.plan.count();
    int done = 0;
    pictures::PictureQueue pictures(
        m_pictures, m_jobs, [&](int i, const std::optional<QString> &failure) {
            if (trap.run(kWritePictures, [&] {
                    if (failure)
                        throw platform::Failure(*failure);
                })) {
                b.folder.pictureMade(i);
                ++b.result.picturesMade;
                reportNote(pictureJob(b.options, b.plan, i));
            } else {
                failed.push_back(i);
                b.result.failedPictures << *failure;
            }
            b.observer.workDone(++done, b.work.total);
            b.observer.imageDone(done, n);
        });
    // The stop reaches the queue at once, also while the build waits for it: pictures not
    // begun are taken back, and the queue's destructor waits only for those running,
    // without reporting them.
    const std::stop_callback cancelPictures(m_stop, [&pictures] { pictures.cancel(); });
    for (int i = 1; i <= n; ++i) {
        if (m_stop.stop_requested())
            return std::nullopt;
        if (b.folder.kept(i)) {
            ++b.result.picturesUnchanged;
            b.observer.workDone(++done, b.work.total);
            b.observer.imageDone(done, n);
        } else {
            pictures.submit(i, pictureJob(b.options, b.plan, i));
        }
    }
    if (!pictures.drain())
        return std::nullopt;
    return failed;
}

GalleryPlan GalleryBuilder::planWithout(const Build &b, const std::vector<int> &failed,
                                        std::vector<int> &from) const
{
    std::vector<imagelist::ImageEntry> rows;
    auto next = failed.begin();
    for (int k = 1; k <= b.plan.count(); ++k) {
        if (next != failed.end() && *next == k) {
            ++next;
            continue;
        }
        rows.push_back(b.rows.at(static_cast<size_t>(k - 1)));
        from.push_back(k);
    }
    return planFor(b.options, rows, b.clips);
}

void GalleryBuilder::movePictures(const Build &b, const GalleryPlan &plan,
                                  const std::vector<int> &from, platform::StatementTrap &trap)
{
    std::vector<PictureMove> ring;
    const std::vector<PictureMove> moves = orderMoves(picturesToMove(b.plan, plan, from), ring);
    if (moves.empty() && ring.empty())
        return;
    // Before a file moves, the record lists the new names and vouches for no moving picture.
    trap.run(kSaveRecord, [&] { b.folder.saveBeginning(); });
    for (const PictureMove &move : moves) {
        if (!trap.run(kMovePictures, [&] { gallery::movePictures(move); }))
            b.folder.pictureLost(move.position);
    }
    if (ring.empty())
        return;
    // Moves that wait on each other in a ring have no safe order: those pictures are made
    // again under their new names.
    pictures::PictureQueue remade(
        m_pictures, m_jobs, [&](int i, const std::optional<QString> &failure) {
            if (trap.run(kWritePictures, [&] {
                    if (failure)
                        throw platform::Failure(*failure);
                })) {
                // Its note, if any, was told when it was made under its old name.
                m_pictures.takeNote(pictureJob(b.options, plan, i));
            } else {
                b.folder.pictureLost(i);
            }
        });
    for (const PictureMove &move : ring)
        remade.submit(move.position, pictureJob(b.options, plan, move.position));
    remade.drain();
}

void GalleryBuilder::reportNote(const pictures::PictureJob &job)
{
    // Said like a failure, where failures are, but the pictures stand: nothing better can be
    // made of the same file.
    const QString note = m_pictures.takeNote(job);
    if (!note.isEmpty())
        m_errors.report({QString::fromLatin1(core::kMainForm),
                         QString::fromLatin1(core::kBuildHandler), kWritePictures},
                        note);
}

bool GalleryBuilder::copyOriginals(const GalleryPlan &plan, GalleryFolder &folder,
                                   platform::StatementTrap &trap) const
{
    for (int i = 1; plan.originals && i <= plan.count(); ++i) {
        if (m_stop.stop_requested())
            return false;
        const QString &source = plan.image(i).sourcePath;
        bool written = true;
        if (!folder.originalKept(i) && trap.run(kCopyOriginal, [&] {
                if (plan.image(i).clip)
                    written = writingClip(
                        QStringLiteral("the original of the clip"), source, m_stop, [&] {
                            pictures::writeClipWithoutMetadata(source, plan.originalPath(i),
                                                               resolvedMediaTool(m_media),
                                                               clipWork());
                        });
                else
                    pictures::copyOriginal(source, plan.originalPath(i));
            }) && written)
            folder.originalMade(i);
    }
    return true;
}

pictures::ClipWork GalleryBuilder::clipWork(std::function<void(qint64 doneMs)> progress) const
{
    return {std::move(progress), [stop = m_stop] { return stop.stop_requested(); }};
}

bool GalleryBuilder::writeClips(const Build &b, const GalleryPlan &plan,
                                platform::StatementTrap &trap, std::vector<int> &failed) const
{
    const pictures::MediaTool tool = resolvedMediaTool(m_media);
    for (int i = 1; i <= plan.count(); ++i) {
        if (m_stop.stop_requested())
            return false;
        const PlannedImage &image = plan.image(i);
        if (!image.clip || b.folder.clipKept(i))
            continue;
        const pictures::ClipFacts facts = b.clips.value(image.sourcePath);
        const qint64 weight = clipWeight(facts);
        const qint64 before = b.plan.count() + b.work.clipsDone;
        const auto progress = [&](qint64 doneMs) {
            const qint64 share = facts.durationMs > 0
                                     ? weight * std::clamp<qint64>(doneMs, 0, facts.durationMs)
                                           / facts.durationMs
                                     : 0;
            b.observer.workDone(before + share, b.work.total);
        };
        bool written = true;
        if (trap.run(kWriteClip, [&] {
                written = writingClip(
                    QStringLiteral("the web copy of the clip"), image.sourcePath, m_stop, [&] {
                        pictures::writeWebClip(image.sourcePath, plan.clipPath(i), facts,
                                               b.options.number(option::videoLongSide), tool,
                                               clipWork(progress));
                    });
            })) {
            if (!written)
                return false;
            b.folder.clipMade(i);
        } else
            failed.push_back(i);
        b.work.clipsDone += weight;
        b.observer.workDone(b.plan.count() + b.work.clipsDone, b.work.total);
    }
    if (m_stop.stop_requested())
        return false;
    // The clips of rows that failed weigh nothing any more.
    if (b.plan.count() + b.work.clipsDone < b.work.total)
        b.observer.workDone(b.work.total, b.work.total);
    return true;
}

bool GalleryBuilder::offerArchive(const GalleryPlan &plan, GalleryFolder &folder,
                                  platform::StatementTrap &trap) const
{
    if (plan.archiveName.isEmpty() || folder.archiveKept())
        return true;
    bool written = false;
    trap.run(kWriteArchive, [&] {
        written = writeArchive(plan.archivePath(), folder.archiveMembers(), m_stop);
    });
    if (written)
        folder.archiveMade();
    return written || !m_stop.stop_requested();
}

bool GalleryBuilder::writePages(const GalleryOptions &options, const GalleryPlan &plan,
                                PageSet &pages, platform::StatementTrap &trap,
                                BuildResult &result) const
{
    // Only the modern pages show the details, so a classic build reads no photo for them.
    const bool showsDetails = options.isOn(option::photoDetails)
                              && options.choice<PageStyle>(option::pageStyle) == PageStyle::Modern;
    for (int i = 1; i <= plan.count(); ++i) {
        if (m_stop.stop_requested())
            return false;
        if (trap.run(kWritePhotoPage, [&] {
                PhotoPageContext page = photoPageContext(plan, i, options);
                if (showsDetails)
                    page.details
                        = photoDetails(pictures::readPhotoMetadata(plan.image(i).sourcePath));
                pages.writePhotoPage(page);
            }))
            ++result.pagesWritten;
        trap.run(kAddIndexCell, [&] { pages.addIndexCell(pageImage(plan, i)); });
    }
    return true;
}

} // namespace gallery
