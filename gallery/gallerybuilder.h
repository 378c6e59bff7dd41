// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/buildobserver.h"
#include "gallery/galleryoptions.h"
#include "gallery/inputcheck.h"
#include "imagelist/imageentry.h"
#include "pictures/picturewriter.h"
#include "platform/errorsink.h"

#include <QString>
#include <QThread>

#include <functional>
#include <vector>

namespace platform {
class StatementTrap;
}

namespace gallery {

struct GalleryPlan;
class IndexPageWriter;

// What a build did. The caller shows the input problem, or "Done." and opens the index
// when indexWritten(); the builder itself shows nothing.
struct BuildResult
{
    InputCheck input;     // not ok(): nothing was written
    bool busy = false;    // refused because a build was already running; nothing written
    bool stopped = false; // the folders or index.html could not be made; reported once
    int failures = 0;     // statements that failed and were reported
    QString indexPath;

    bool anyFailure() const { return !input.ok() || busy || stopped || failures > 0; }
    // True when index.html exists now, which is when the build says "Done.".
    bool indexWritten() const;
};

// Makes a gallery from options and rows: checks the input, works out every name, then
// writes index.html, and per image in list order its page, its two bitmaps and its index
// cell. Pages and index are written on the calling thread; the bitmaps are made by up to
// `jobs` worker threads and their failures reported in image order. Unexpected failures
// go to the ErrorSink as reports of "Form1" / "PushButton4_Click" with the statement
// numbers of buildstatements.h, and the build goes on with its next statement.
//
// run() blocks until everything is written; it works on a copy of the options and rows
// taken when it starts. pumpEvents is called once per image on the calling thread.
// A run() started from inside pumpEvents while a build is running is
// refused with busy = true (GalleryBuilder.SecondRunWhileBusyIsRefused).
class GalleryBuilder
{
public:
    GalleryBuilder(pictures::PictureWriter &pictures, platform::ErrorSink &errors,
                   std::function<void()> pumpEvents = {}, int jobs = QThread::idealThreadCount());

    BuildResult run(const GalleryOptions &options, const std::vector<imagelist::ImageEntry> &rows,
                    BuildObserver &observer);

private:
    void build(const GalleryOptions &options, const GalleryPlan &plan, BuildObserver &observer,
               BuildResult &result);
    void buildImages(const GalleryOptions &options, const GalleryPlan &plan, IndexPageWriter &index,
                     BuildObserver &observer, platform::StatementTrap &trap);

    pictures::PictureWriter &m_pictures;
    platform::ErrorSink &m_errors;
    std::function<void()> m_pumpEvents;
    int m_jobs;
    bool m_running = false;
};

} // namespace gallery
