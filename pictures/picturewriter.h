// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "outputformat.h"

#include <QSize>
#include <QString>

namespace pictures {

// The two pictures of one image.
struct PictureJob
{
    QString sourcePath;
    QSize thumbnailSize;   // stretched to exactly this size, or fitted inside it
    QSize previewSize;     // the same; invalid (QSize()) keeps the picture's own size
    QString thumbnailPath; // ".../images/NAME_small.bmp" (or .jpg, .webp)
    QString previewPath;   // ".../images/NAME.bmp"
    OutputFormat format = OutputFormat::Bmp;
    int quality = kDefaultQuality; // 1 to 100; JPEG and WebP only
    // Fit inside the sizes with the picture's own proportions instead of stretching; a
    // picture keeping its own size as preview gets a thumbnail no larger than itself.
    bool keepProportions = false;
};

// Every setting of a job that shapes the bitmaps' bytes, as text. A rebuild remakes a
// picture's bitmaps when this text differs from the one they were made with, so a new
// setting of PictureJob that changes the bytes belongs in it.
inline QString pictureShape(const PictureJob &job)
{
    const auto size = [](QSize s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); };
    // The settings that galleries always had write the text they always did, so a gallery
    // made before the others existed is not remade for them.
    QString shape = QLatin1String("thumbnail ") + size(job.thumbnailSize)
                    + QLatin1String(", preview ")
                    + (job.previewSize.isValid() ? size(job.previewSize)
                                                 : QStringLiteral("own size"));
    if (job.keepProportions)
        shape += QLatin1String(", proportions kept");
    if (job.format == OutputFormat::Jpeg)
        shape += QStringLiteral(", JPEG quality %1").arg(job.quality);
    else if (job.format == OutputFormat::Webp)
        shape += QStringLiteral(", WebP quality %1").arg(job.quality);
    return shape;
}

// Loads one picture and writes its thumbnail and preview in the job's format.
//
// Thread-safe: the build calls write() for several images at once from worker threads.
// Throws platform::Failure with a description a user can act on when the picture cannot be
// loaded or a bitmap cannot be written. A picture that fails to load leaves no bitmaps, and
// a bitmap never appears half-written under its final name.
class PictureWriter
{
public:
    virtual ~PictureWriter() = default;
    virtual void write(const PictureJob &job) = 0;
    // Called when a build has written its pictures: memory kept for the next picture goes.
    virtual void releaseKeptMemory() {}
};

} // namespace pictures
