// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>

namespace pictures {

// The two bitmaps of one image.
struct PictureJob
{
    QString sourcePath;
    QSize thumbnailSize;   // always stretched to exactly this size
    QSize previewSize;     // stretched to this size; invalid (QSize()) keeps the picture's own size
    QString thumbnailPath; // ".../images/NAME_small.bmp"
    QString previewPath;   // ".../images/NAME.bmp"
};

// Every setting of a job that shapes the bitmaps' bytes, as text. A rebuild remakes a
// picture's bitmaps when this text differs from the one they were made with, so a new
// setting of PictureJob that changes the bytes belongs in it.
inline QString pictureShape(const PictureJob &job)
{
    const auto size = [](QSize s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); };
    return QLatin1String("thumbnail ") + size(job.thumbnailSize) + QLatin1String(", preview ")
           + (job.previewSize.isValid() ? size(job.previewSize) : QStringLiteral("own size"));
}

// Loads one picture and writes its thumbnail and preview as 24-bit BMP files.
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
};

} // namespace pictures
