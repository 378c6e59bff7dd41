// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "memorygate.h"
#include "metafiledecoder.h"
#include "picturelimits.h"
#include "picturewriter.h"

#include <QSize>
#include <QThread>

#include <algorithm>
#include <atomic>

#include <chrono>

namespace pictures {

class BgrImage;
class PictureDeadline;

struct BitmapPictureWriterOptions
{
    // A picture that takes longer than this to load and scale is reported and skipped.
    std::chrono::milliseconds timeBudget{20'000};
    PictureLimits limits;
    // What the decoders of the pictures in flight may hold together (estimated from their
    // headers) before further pictures wait for them; one picture alone always goes ahead.
    // 64 MiB a core lets ordinary photos of up to about 16 megapixels decode side by side,
    // while a larger progressive one (4:4:4 keeps 6 bytes a pixel) waits for its turn.
    qint64 memoryBudgetBytes = (64LL << 20) * std::max(2, QThread::idealThreadCount());
    // After a picture whose decoder needed this much (a progressive JPEG of ten megapixels
    // or more) while another picture was in flight, the memory it freed goes back to the
    // system at once. Otherwise the two pictures' blocks leave holes for each other, and with
    // two workers a build peaks at 1.4 times its largest picture instead of 1.1. A picture
    // decoded alone leaves its memory to the next one: fresh pages for every large picture
    // cost a build of photos a tenth of its time.
    qint64 largePictureBytes = 40LL << 20;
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
// the two bitmaps, and for a progressive JPEG its coefficients; the calls in flight together
// hold at most the memory budget, or one picture's needs if that is larger.
class BitmapPictureWriter : public PictureWriter
{
public:
    // Raises Qt's process-wide image allocation limit to 1 GB, so 50-megapixel photos load;
    // the sizes a header claims are checked against `options.limits` before anything is read.
    explicit BitmapPictureWriter(BitmapPictureWriterOptions options = {});

    void write(const PictureJob &job) override;

private:
    BgrImage load(const QString &path, QSize cover, const PictureDeadline &deadline,
                  const MemoryReservation &reserve) const;

    BitmapPictureWriterOptions m_options;
    MemoryGate m_gate;
    // A large picture decoded alone left its freed memory with the allocator.
    std::atomic<bool> m_freedMemoryKept{false};
};

} // namespace pictures
