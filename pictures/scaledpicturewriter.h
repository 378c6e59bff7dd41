// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chunkcache.h"
#include "memorygate.h"
#include "mediatool.h"
#include "metafiledecoder.h"
#include "picturelimits.h"
#include "picturewriter.h"

#include <QHash>
#include <QSize>
#include <QThread>

#include <algorithm>

#include <chrono>
#include <mutex>

namespace pictures {

struct DecodedPicture;
class PictureDeadline;
enum class WantedColours;

struct ScaledPictureWriterOptions
{
    // A picture that takes longer than this to load and scale is reported and skipped.
    std::chrono::milliseconds timeBudget{20'000};
    PictureLimits limits;
    // What the decoders of the pictures in flight may hold together (estimated from their
    // headers) before further pictures wait for them; one picture alone always goes ahead.
    // 64 MiB a core lets ordinary photos of up to about 16 megapixels decode side by side,
    // while a larger progressive one (4:4:4 keeps 6 bytes a pixel) waits for its turn.
    qint64 memoryBudgetBytes = (64LL << 20) * std::max(2, QThread::idealThreadCount());
    // A decoded picture of this size or more (a photo of ten megapixels or more kept at its
    // own size) goes back to the system when another picture is in flight beside it.
    qint64 largePictureBytes = 32LL << 20;
    // An empty program means albrivo-metafile beside the running executable.
    MetafileConverter metafile;
    // An empty program means albrivo-media beside the running executable.
    MediaTool media;
};

// The picture output of the gallery build: decodes each picture once, at the smallest scale
// that still covers both outputs (JPEG DCT scaling), turned upright by its Exif orientation,
// stretches it onto the thumbnail and preview sizes (or fits it inside them) by area
// averaging and saves both as 24-bit BMP, or as JPEG, WebP or AVIF in sRGB. The decoder is
// chosen by the content from the table of picturedecoders.h; JPEG goes to libjpeg-turbo with a
// scan limit and strict corrupt-data checks, WMF and EMF to a child process, the rest to
// giflib and Qt's readers. Expects preparePictureProcess() to have run.
//
// Thread-safe: write() keeps no state between calls but the notes it leaves (picturewriter.h),
// so the build may run one per core. Memory
// per call is the decoded picture (a quarter or less of a large photo for default sizes) plus
// the two outputs, and for a progressive JPEG its coefficients; the calls in flight together
// hold at most the memory budget, or one picture's needs if that is larger.
class ScaledPictureWriter : public PictureWriter
{
public:
    explicit ScaledPictureWriter(ScaledPictureWriterOptions options = {});

    void write(const PictureJob &job) override;
    QString takeNote(const PictureJob &job) override;
    void releaseKeptMemory() override;

private:
    DecodedPicture load(const QString &path, QSize cover, int coverLongEdge, WantedColours colours,
                        quint32 matte,
                        const PictureDeadline &deadline, const MemoryReservation &reserve) const;

    ScaledPictureWriterOptions m_options;
    MemoryGate m_gate;
    // Progressive pictures' coefficients, kept for the next picture within the memory budget.
    mutable ChunkCache m_coefficientChunks;
    // Notes of written pictures not yet taken, by preview path (each job has its own).
    std::mutex m_notesMutex;
    QHash<QString, QString> m_notes;
};

} // namespace pictures
