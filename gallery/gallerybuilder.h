// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/buildobserver.h"
#include "gallery/galleryclips.h"
#include "gallery/galleryoptions.h"
#include "gallery/inputcheck.h"
#include "gallery/othergallery.h"
#include "imagelist/imageentry.h"
#include "pictures/picturewriter.h"
#include "pictures/webclip.h"
#include "platform/errorsink.h"

#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>
#include <optional>
#include <stop_token>
#include <vector>

namespace platform {
class StatementTrap;
}

namespace gallery {

struct GalleryPlan;
class GalleryFolder;
class PageSet;

// What a build did. The caller shows the input problem, or "Done." and opens the index
// when indexWritten(); the builder itself shows nothing.
struct BuildResult
{
    InputCheck input;       // not ok(): nothing was written
    // The folders or index.html could not be made (reported once), or no picture could be
    // used; no page was written.
    bool stopped = false;
    bool cancelled = false; // the stop token ended it between images; index.html unfinished
    int failures = 0;       // statements that failed and were reported
    QString indexPath;
    // Files the build would have replaced that it did not make; nothing was written, or,
    // when failed pictures moved the names of later rows onto such files, only pictures.
    QStringList foreignFiles;
    bool folderBusy = false;    // another build was writing the folder; nothing was written
    // The folder holds another gallery, which the build would take apart; nothing was written.
    std::optional<OtherGallery> otherGallery;
    bool recordDamaged = false; // the folder's record was unreadable: nothing of it trusted
    QString folder; // the output folder, ending with "/"
    int pagesWritten = 0; // index.html included
    int picturesMade = 0;
    int picturesUnchanged = 0;
    int staleRemoved = 0;
    // Why each picture that could not be made was refused, in list order; their rows were
    // left out of the gallery. Each is also one of the failures.
    QStringList failedPictures;

    bool anyFailure() const
    {
        return !input.ok() || !foreignFiles.isEmpty() || folderBusy || otherGallery || stopped
               || cancelled || failures > 0;
    }
    // True when index.html exists now, which is when the build says "Done.".
    bool indexWritten() const;
};

// Makes a gallery from options and rows: checks the input, works out every name, makes every
// image's two pictures, then writes the pages and index.html of the images whose pictures
// were made or kept. An image whose pictures fail is left out: no page, no index cell, no
// link, and it takes no name from another row; the rows after it are named as if it had
// never been listed, their pictures moved to those names. Pages and index are written on
// the calling thread; the pictures are made by up to `jobs` worker threads, at most 2 x jobs
// at a time, and their failures reported in image order. Unexpected failures,
// whatever was thrown, go to the ErrorSink as reports of the build's place
// (core/reportplaces.h) with the statement numbers of buildstatements.h, and the build
// goes on with its next statement; run() itself never throws. A picture written with
// a note (picturewriter.h: colours left as they are) is reported the same way, in its
// place, but is no failure.
//
// run() blocks until everything is written; it works on a copy of the options and rows
// taken when it starts. Once `stop` is requested, from any thread, it starts no further
// image, picture or page, takes back the pictures queued but not begun, waits for those
// being made (each file is whole or absent) without reporting them, and returns with
// cancelled set, leaving index.html as it was.
//
// The folder keeps a record of the files the builds wrote (galleryfolder.h). A picture whose
// file and shape are unchanged and whose bitmaps are whole is not made again, unless
// setRemakeAll(); after a build without failures the files of the last build that this one
// did not write are removed. A build that would replace files the record does not list
// writes nothing and returns them in foreignFiles, unless setOverwrite(). One gallery never
// takes another apart: a build into a folder that holds another gallery (othergallery.h)
// writes nothing and returns it in otherGallery, unless setReplaceGallery(). A build made
// from a document (setDocument()) records it, with the list and options it used, beside
// its files (galleryrecord.h), so the folder can bring the gallery back. A build holds the
// folder's lock (folderlock.h) from before it reads the record until it returns; while
// another holds it, it writes nothing and returns with folderBusy set.
class GalleryBuilder
{
public:
    GalleryBuilder(pictures::PictureWriter &pictures, platform::ErrorSink &errors,
                   std::stop_token stop = {}, int jobs = QThread::idealThreadCount());

    void setRemakeAll(bool remakeAll) { m_remakeAll = remakeAll; }
    void setOverwrite(bool overwrite) { m_overwrite = overwrite; }
    void setReplaceGallery(bool replace) { m_replaceGallery = replace; }
    // The document the options and rows come from; empty (the default) for the gallery kept
    // in the settings.
    void setDocument(const QString &path) { m_document = path; }
    // The clip reader that probes and writes the clips; an empty program (the default) means
    // albrivo-media beside the running executable.
    void setMediaTool(const pictures::MediaTool &tool) { m_media = tool; }

    BuildResult run(const GalleryOptions &options, const std::vector<imagelist::ImageEntry> &rows,
                    BuildObserver &observer);

private:
    // The build's work in pictures' worth (BuildObserver::workDone()): every row's pictures,
    // then the clips' web copies still to write.
    struct Work
    {
        qint64 total = 0;
        qint64 clipsDone = 0; // of the clips' weights
    };

    // One build once its input passed: what every step works on.
    struct Build
    {
        const GalleryOptions &options;
        const std::vector<imagelist::ImageEntry> &rows;
        const GalleryPlan &plan; // every row
        const ClipFactsByPath &clips;
        GalleryFolder &folder;
        PageSet &pages;
        BuildObserver &observer;
        BuildResult &result;
        Work &work;
    };

    void runChecked(const GalleryOptions &options, const std::vector<imagelist::ImageEntry> &rows,
                    BuildObserver &observer, BuildResult &result);
    void build(const Build &b);
    RecordedGallery recordedGallery(const GalleryOptions &options,
                                    const std::vector<imagelist::ImageEntry> &rows) const;
    // Decides which pictures stay and lists every file the build may write.
    void beginRecord(const Build &b, platform::StatementTrap &trap) const;
    void buildImages(const Build &b, platform::StatementTrap &trap);
    // Makes or keeps every row's pictures; the positions of those that failed, or nothing
    // when the stop token ended it.
    std::optional<std::vector<int>> makePictures(const Build &b, platform::StatementTrap &trap);
    // The plan of the rows not in `failed` (ascending); `from` gets their positions.
    GalleryPlan planWithout(const Build &b, const std::vector<int> &failed,
                            std::vector<int> &from) const;
    void movePictures(const Build &b, const GalleryPlan &plan, const std::vector<int> &from,
                      platform::StatementTrap &trap);
    // Reports the note the written `job` left, if any, without counting it as a failure.
    void reportNote(const pictures::PictureJob &job);
    // Copies the originals that changed (plan.originals); false when the stop token ended it.
    bool copyOriginals(const GalleryPlan &plan, GalleryFolder &folder,
                       platform::StatementTrap &trap) const;
    // How a clip job is stopped: with the build.
    pictures::ClipWork clipWork(std::function<void(qint64 doneMs)> progress = {}) const;
    // Writes the web clips that changed (plan.clipPath()) and adds to `failed` the rows whose
    // clip could not be written; false when the stop token ended it.
    bool writeClips(const Build &b, const GalleryPlan &plan, platform::StatementTrap &trap,
                    std::vector<int> &failed) const;
    // Writes the gallery's ZIP (plan.archiveName) when one of its members changed; false when
    // the stop token ended it.
    bool offerArchive(const GalleryPlan &plan, GalleryFolder &folder,
                      platform::StatementTrap &trap) const;
    // False when the stop token ended it early.
    bool writePages(const GalleryOptions &options, const GalleryPlan &plan, PageSet &pages,
                    platform::StatementTrap &trap, BuildResult &result) const;

    pictures::PictureWriter &m_pictures;
    platform::ErrorSink &m_errors;
    std::stop_token m_stop;
    int m_jobs;
    bool m_remakeAll = false;
    bool m_overwrite = false;
    bool m_replaceGallery = false;
    QString m_document;
    pictures::MediaTool m_media;
};

} // namespace gallery
