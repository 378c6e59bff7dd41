// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/gallerybuilder.h"

#include "gallery/buildmessages.h"
#include "gallery/buildstatements.h"
#include "gallery/galleryplan.h"
#include "gallery/indexpagewriter.h"
#include "gallery/photopagewriter.h"
#include "gallery/pixelsize.h"
#include "pictures/picturequeue.h"
#include "platform/statementtrap.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace gallery {

namespace {

void createFolder(const QString &path)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path.toStdU16String()), error);
    if (error)
        throw platform::Failure(QLatin1String("Cannot create folder \"")
                                + QDir::toNativeSeparators(path) + QLatin1String("\": ")
                                + QString::fromLocal8Bit(error.message()));
}

pictures::PictureJob pictureJob(const GalleryOptions &options, const GalleryPlan &plan, int i)
{
    // The sizes passed the input check, so they convert.
    pictures::PictureJob job;
    job.sourcePath = plan.image(i).sourcePath;
    job.thumbnailSize = QSize(pixelSize(options.thumbnailWidth).value_or(1),
                              pixelSize(options.thumbnailHeight).value_or(1));
    if (options.disableImageDimension == 0)
        job.previewSize = QSize(pixelSize(options.previewWidth).value_or(1),
                                pixelSize(options.previewHeight).value_or(1));
    job.thumbnailPath = plan.thumbnailPath(i);
    job.previewPath = plan.previewPath(i);
    return job;
}

// Clears the running flag however run() is left.
class RunningFlag
{
public:
    explicit RunningFlag(bool &flag) : m_flag(flag) { m_flag = true; }
    ~RunningFlag() { m_flag = false; }
    RunningFlag(const RunningFlag &) = delete;
    RunningFlag &operator=(const RunningFlag &) = delete;

private:
    bool &m_flag;
};

} // namespace

bool BuildResult::indexWritten() const
{
    return !indexPath.isEmpty() && QFileInfo(indexPath).isFile();
}

GalleryBuilder::GalleryBuilder(pictures::PictureWriter &pictures, platform::ErrorSink &errors,
                               std::function<void()> pumpEvents, int jobs)
    : m_pictures(pictures), m_errors(errors), m_pumpEvents(std::move(pumpEvents)),
      m_jobs(std::max(1, jobs))
{
}

BuildResult GalleryBuilder::run(const GalleryOptions &options,
                                const std::vector<imagelist::ImageEntry> &rows,
                                BuildObserver &observer)
{
    BuildResult result;
    if (m_running) {
        result.busy = true;
        return result;
    }
    result.input = checkInput(options, static_cast<int>(rows.size()));
    if (!result.input.ok())
        return result;
    const RunningFlag running(m_running);
    // A snapshot: whatever the event pump lets the user change applies to the next build.
    const GalleryOptions snapshot = options;
    const GalleryPlan plan = planGallery(snapshot.outputFolder, rows);
    result.indexPath = plan.indexPath();
    observer.started(plan.count());
    build(snapshot, plan, observer, result);
    observer.finished();
    return result;
}

void GalleryBuilder::build(const GalleryOptions &options, const GalleryPlan &plan,
                           BuildObserver &observer, BuildResult &result)
{
    platform::StatementTrap trap(&m_errors, QString::fromLatin1(kBuildForm),
                                 QString::fromLatin1(kBuildHandler));
    // Without the folders or the index nothing later can succeed; one report is enough.
    IndexPageWriter index;
    const bool ready = trap.run(kCreateFolders, [&] { createFolder(plan.imagesFolder()); })
                       && trap.run(kBeginIndex, [&] { index.begin(plan.indexPath(), options); });
    if (ready) {
        buildImages(options, plan, index, observer, trap);
        trap.run(kFinishIndex, [&] { index.finish(); });
    }
    result.stopped = !ready;
    result.failures = trap.failures();
}

void GalleryBuilder::buildImages(const GalleryOptions &options, const GalleryPlan &plan,
                                 IndexPageWriter &index, BuildObserver &observer,
                                 platform::StatementTrap &trap)
{
    pictures::PictureQueue pictures(m_pictures, m_jobs, [&trap](int, const std::optional<QString> &failure) {
        trap.run(kWritePictures, [&] {
            if (failure)
                throw platform::Failure(*failure);
        });
    });
    const int n = plan.count();
    for (int i = 1; i <= n; ++i) {
        trap.run(kWritePhotoPage, [&] {
            writePhotoPage(plan.pagePath(i), i, plan.images, options.backgroundColor);
        });
        observer.imageDone(i, n);
        if (m_pumpEvents)
            m_pumpEvents();
        pictures.submit(i, pictureJob(options, plan, i));
        trap.run(kAddIndexCell, [&] { index.addCell(i, plan.image(i)); });
    }
    pictures.drain();
}

} // namespace gallery
