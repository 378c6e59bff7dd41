// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "metafiledecoder.h"
#include "picturelimits.h"
#include "picturewriter.h"

#include <QSize>

#include <chrono>

namespace gallery {

class BgrImage;
class PictureDeadline;

struct FastPictureWriterOptions
{
    // A picture that takes longer than this to load and scale is reported and skipped.
    std::chrono::milliseconds timeBudget{20'000};
    PictureLimits limits;
    // An empty program means albrivo-metafile beside the running executable.
    MetafileConverter metafile;
};

// The picture output of the gallery build: decodes each picture once, at the smallest scale
// that still covers both bitmaps (JPEG DCT scaling), turns it upright by its Exif orientation,
// stretches it onto the thumbnail and preview sizes by area averaging and saves both as 24-bit
// bitmaps. The format is judged from the content; JPEG goes to libjpeg-turbo with a scan limit
// and strict corrupt-data checks, WMF and EMF to a child process, the rest to Qt's readers.
//
// Thread-safe: write() keeps no state between calls, so the build may run one per core. Memory
// per call is the decoded picture (a quarter or less of a large photo for default sizes) plus
// the two bitmaps.
class FastPictureWriter : public PictureWriter
{
public:
    // Raises Qt's process-wide image allocation limit to 1 GB, so 50-megapixel photos load;
    // the sizes a header claims are checked against `options.limits` before anything is read.
    explicit FastPictureWriter(FastPictureWriterOptions options = {});

    void write(const PictureJob &job) override;

private:
    BgrImage load(const QString &path, QSize cover, const PictureDeadline &deadline) const;

    FastPictureWriterOptions m_options;
};

} // namespace gallery
