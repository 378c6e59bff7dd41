// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/gallerybuilder.h"

#include "core/reportplaces.h"
#include "gallery/buildstatements.h"
#include "gallery/folderlock.h"
#include "gallery/galleryfolder.h"
#include "gallery/galleryplan.h"
#include "gallery/optiontable.h"
#include "gallery/pageset.h"
#include "gallery/pictureshape.h"
#include "gallery/pixelsize.h"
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
    return job;
}

} // namespace

void GalleryBuilder::beginRecord(const GalleryOptions &options, const GalleryPlan &plan,
                                 GalleryFolder &folder, platform::StatementTrap &trap) const
{
    const QString shape = pictureShape(options);
    for (int i = 1; i <= plan.count(); ++i) {
        const pictures::PictureJob job = pictureJob(options, plan, i);
        folder.notePicture(i, job, shape);
        if (!m_remakeAll)
            folder.keepIfUnchanged(i, job);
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
    const auto format = snapshot.choice<pictures::OutputFormat>(option::pictureFormat);
    const GalleryPlan plan = planGallery(snapshot.text(option::outputFolder), rows,
                                         pictures::outputExtension(format));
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
    if (!m_overwrite) {
        result.foreignFiles = folder.foreignFiles();
        if (!result.foreignFiles.isEmpty())
            return;
    }
    observer.started(plan.count());
    build(snapshot, plan, folder, *pages, observer, result);
    observer.finished();
}

void GalleryBuilder::build(const GalleryOptions &options, const GalleryPlan &plan,
                           GalleryFolder &folder, PageSet &pages, BuildObserver &observer,
                           BuildResult &result)
{
    platform::StatementTrap trap(&m_errors, QString::fromLatin1(core::kMainForm),
                                 QString::fromLatin1(core::kBuildHandler));
    // Without the folders or the index nothing later can succeed; one report is enough.
    bool ready = trap.run(kCreateFolders, [&] { createFolder(plan.imagesFolder()); });
    if (ready) {
        beginRecord(options, plan, folder, trap);
        ready = trap.run(kBeginIndex, [&] { pages.beginIndex(indexContext(plan, options)); });
    }
    if (ready) {
        result.cancelled = !buildImages(options, plan, folder, pages, observer, trap, result);
        if (!result.cancelled && trap.run(kFinishIndex, [&] { pages.finishIndex(); })) {
            ++result.pagesWritten;
            // Stale files go only after a build that wrote everything; until then they
            // stay listed for the next one.
            const bool removeStale = trap.failures() == 0;
            trap.run(kSaveRecord, [&] { result.staleRemoved = folder.finish(removeStale); });
        }
    }
    result.stopped = !ready;
    result.failures = trap.failures();
}

bool GalleryBuilder::buildImages(const GalleryOptions &options, const GalleryPlan &plan,
                                 GalleryFolder &folder, PageSet &pages,
                                 BuildObserver &observer, platform::StatementTrap &trap,
                                 BuildResult &result)
{
    pictures::PictureQueue pictures(m_pictures, m_jobs, [&](int i, const std::optional<QString> &failure) {
        const bool made = trap.run(kWritePictures, [&] {
            if (failure)
                throw platform::Failure(*failure);
        });
        if (made) {
            folder.pictureMade(i);
            ++result.picturesMade;
            // Said like a failure, where failures are, but the pictures stand: nothing
            // better can be made of the same file.
            const QString note = m_pictures.takeNote(pictureJob(options, plan, i));
            if (!note.isEmpty())
                m_errors.report({QString::fromLatin1(core::kMainForm),
                                 QString::fromLatin1(core::kBuildHandler), kWritePictures},
                                note);
        }
    });
    // The stop reaches the queue at once, also while the build waits for it: pictures not
    // begun are taken back, and the queue's destructor waits only for those running,
    // without reporting them.
    const std::stop_callback cancelPictures(m_stop, [&pictures] { pictures.cancel(); });
    const int n = plan.count();
    for (int i = 1; i <= n; ++i) {
        if (m_stop.stop_requested())
            return false;
        if (trap.run(kWritePhotoPage,
                     [&] { pages.writePhotoPage(photoPageContext(plan, i, options)); }))
            ++result.pagesWritten;
        observer.imageDone(i, n);
        if (folder.kept(i))
            ++result.picturesUnchanged;
        else
            pictures.submit(i, pictureJob(options, plan, i));
        trap.run(kAddIndexCell, [&] { pages.addIndexCell(pageImage(plan, i)); });
    }
    return pictures.drain();
}

} // namespace gallery
