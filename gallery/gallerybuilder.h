// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/buildobserver.h"
#include "gallery/galleryoptions.h"
#include "gallery/inputcheck.h"
#include "imagelist/imageentry.h"
#include "pictures/picturewriter.h"
#include "platform/errorsink.h"

#include <QString>
#include <QStringList>
#include <QThread>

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
    bool stopped = false;   // the folders or index.html could not be made; reported once
    bool cancelled = false; // the stop token ended it between images; index.html unfinished
    int failures = 0;       // statements that failed and were reported
    QString indexPath;
    // Files the build would have replaced that it did not make; nothing was written.
    QStringList foreignFiles;
    bool folderBusy = false;    // another build was writing the folder; nothing was written
    bool recordDamaged = false; // the folder's record was unreadable: nothing of it trusted
    QString folder; // the output folder, ending with "/"
    int pagesWritten = 0; // index.html included
    int picturesMade = 0;
    int picturesUnchanged = 0;
    int staleRemoved = 0;

    bool anyFailure() const
    {
        return !input.ok() || !foreignFiles.isEmpty() || folderBusy || stopped || cancelled
               || failures > 0;
    }
    // True when index.html exists now, which is when the build says "Done.".
    bool indexWritten() const;
};

// Makes a gallery from options and rows: checks the input, works out every name, then
// writes index.html, and per image in list order its page, its two bitmaps and its index
// cell. Pages and index are written on the calling thread; the bitmaps are made by up to
// `jobs` worker threads and their failures reported in image order. Unexpected failures,
// whatever was thrown, go to the ErrorSink as reports of the build's place
// (core/reportplaces.h) with the statement numbers of buildstatements.h, and the build
// goes on with its next statement; run() itself never throws. A picture written with
// a note (picturewriter.h: colours left as they are) is reported the same way, in its
// place, but is no failure.
//
// run() blocks until everything is written; it works on a copy of the options and rows
// taken when it starts. Once `stop` is requested, from any thread, it starts no further
// image or picture, takes back the pictures queued but not begun, waits for those being
// made (each file is whole or absent) without reporting them, and returns with cancelled
// set, leaving index.html as it was.
//
// The folder keeps a record of the files the builds wrote (galleryfolder.h). A picture whose
// file and shape are unchanged and whose bitmaps are whole is not made again, unless
// setRemakeAll(); after a build without failures the files of the last build that this one
// did not write are removed. A build that would replace files the record does not list
// writes nothing and returns them in foreignFiles, unless setOverwrite(). A build holds the
// folder's lock (folderlock.h) from before it reads the record until it returns; while
// another holds it, it writes nothing and returns with folderBusy set.
class GalleryBuilder
{
public:
    GalleryBuilder(pictures::PictureWriter &pictures, platform::ErrorSink &errors,
                   std::stop_token stop = {}, int jobs = QThread::idealThreadCount());

    void setRemakeAll(bool remakeAll) { m_remakeAll = remakeAll; }
    void setOverwrite(bool overwrite) { m_overwrite = overwrite; }

    BuildResult run(const GalleryOptions &options, const std::vector<imagelist::ImageEntry> &rows,
                    BuildObserver &observer);

private:
    void runChecked(const GalleryOptions &options, const std::vector<imagelist::ImageEntry> &rows,
                    BuildObserver &observer, BuildResult &result);
    void build(const GalleryOptions &options, const GalleryPlan &plan, GalleryFolder &folder,
               PageSet &pages, BuildObserver &observer, BuildResult &result);
    // Decides which pictures stay and lists every file the build may write.
    void beginRecord(const GalleryOptions &options, const GalleryPlan &plan,
                     GalleryFolder &folder, platform::StatementTrap &trap) const;
    // False when the stop token ended the loop early.
    bool buildImages(const GalleryOptions &options, const GalleryPlan &plan, GalleryFolder &folder,
                     PageSet &pages, BuildObserver &observer, platform::StatementTrap &trap,
                     BuildResult &result);

    pictures::PictureWriter &m_pictures;
    platform::ErrorSink &m_errors;
    std::stop_token m_stop;
    int m_jobs;
    bool m_remakeAll = false;
    bool m_overwrite = false;
};

} // namespace gallery
