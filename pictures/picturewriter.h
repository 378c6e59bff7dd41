// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "outputformat.h"

#include <QSize>
#include <QString>
#include <QStringList>

namespace pictures {

// The two pictures of one image.
struct PictureJob
{
    QString sourcePath;
    QSize thumbnailSize;   // stretched to exactly this size, or fitted inside it
    QSize previewSize;     // the same; invalid (QSize()) keeps the picture's own size
    QString thumbnailPath; // ".../images/NAME_small.bmp" (or .jpg, .webp, .avif)
    QString previewPath;   // ".../images/NAME.bmp"
    OutputFormat format = OutputFormat::Bmp;
    int quality = 0; // 1 to 100; the lossy formats only
    // Fit inside the sizes with the picture's own proportions instead of stretching; a
    // picture smaller than a size keeps its own.
    bool keepProportions = false;
    // The page's background as 0xRRGGBB; matteFor() says where transparency shows it.
    quint32 background = 0xFFFFFF;
    // Further pictures of the same image, made from the same decode: twice the thumbnail's
    // and the preview's size for high-density screens, and a large one for a full-screen
    // view, fitted inside largeSide x largeSide and never enlarged. An empty path makes none.
    QString thumbnail2xPath = {};
    QString preview2xPath = {};
    QString largePath = {};
    int largeSide = 0;
};

// Every file `job` writes: preview, thumbnail, then the further pictures it asks for.
inline QStringList outputPaths(const PictureJob &job)
{
    QStringList paths{job.previewPath, job.thumbnailPath};
    for (const QString &path : {job.thumbnail2xPath, job.preview2xPath, job.largePath})
        if (!path.isEmpty())
            paths << path;
    return paths;
}

// Loads one picture and writes its thumbnail and preview in the job's format.
//
// Thread-safe: the build calls write() for several images at once from worker threads.
// Throws platform::Failure with a description a user can act on when the picture cannot be
// loaded or a bitmap cannot be written. A picture that fails to load leaves no bitmaps, and
// a bitmap never appears half-written under its final name.
//
// A write that succeeded may leave a note, something the user should know although the
// pictures were written (colours left as they are). It is kept for the job until the build
// takes it with takeNote(), on its own thread and in image order, so notes are reported
// where failures are without the worker threads reaching the report sink.
class PictureWriter
{
public:
    virtual ~PictureWriter() = default;
    virtual void write(const PictureJob &job) = 0;
    // The note the last successful write() of `job` left, once; empty for none.
    virtual QString takeNote(const PictureJob &) { return {}; }
    // Called when a build has written its pictures: memory kept for the next picture goes.
    virtual void releaseKeptMemory() {}
};

} // namespace pictures
