// SPDX-License-Identifier: GPL-3.0-or-later
#include "scaledpicturewriter.h"

#include "colourprofile.h"
#include "decodedpicture.h"
#include "fitbox.h"
#include "outputfiles.h"
#include "picturedeadline.h"
#include "picturedecoders.h"
#include "pictureformat.h"
#include "stretch.h"

#include "platform/freememory.h"
#include "platform/picturefile.h"

#include <QDir>
#include <QFileInfo>

namespace pictures {

using platform::PictureFile;

namespace {

// Holds a block row of any picture within the size limits (30000 pixels: 480 KB).
constexpr std::size_t kCoefficientChunkBytes = 2 << 20;

BgrImage stretched(const BgrImage &picture, QSize size, const PictureLimits &limits,
                   const PictureDeadline &deadline)
{
    if (size.isEmpty() || size.width() > limits.maxSide || size.height() > limits.maxSide
        || qint64(size.width()) * size.height() > limits.maxPixels)
        throw platform::Failure(QStringLiteral("%1 x %2 pixels is not a size a bitmap can have")
                                    .arg(size.width())
                                    .arg(size.height()));
    BgrImage out(size.width(), size.height());
    stretch(picture, out, deadline);
    return out;
}

// The size the decoder must cover for every picture of `job` but the large one, which only
// needs its long edge (coverLongEdge): JPEG's shrink-on-load then decodes once at the
// largest of them, and each is scaled down from that one decode.
QSize coverOf(const PictureJob &job)
{
    QSize cover = job.thumbnailSize.expandedTo(job.previewSize);
    if (!job.thumbnail2xPath.isEmpty())
        cover = cover.expandedTo(job.thumbnailSize * 2);
    if (!job.preview2xPath.isEmpty())
        cover = cover.expandedTo(job.previewSize * 2);
    return cover;
}

} // namespace

ScaledPictureWriter::ScaledPictureWriter(ScaledPictureWriterOptions options)
    : m_options(std::move(options))
    , m_gate(m_options.memoryBudgetBytes)
    , m_coefficientChunks(kCoefficientChunkBytes, [this] { return m_gate.room(); })
{
    if (m_options.metafile.program.isEmpty())
        m_options.metafile.program = converterBesideProgram();
    if (m_options.media.program.isEmpty())
        m_options.media.program = mediaToolBesideProgram();
}

void ScaledPictureWriter::write(const PictureJob &job)
{
    PictureDeadline deadline(m_options.timeBudget);
    MemoryGate::Pass pass;
    // Called before the decoder allocates, and again with less once it has freed part.
    const MemoryReservation reserve = [&](qint64 bytes) {
        if (pass.isInside()) {
            pass.shrinkTo(bytes);
            return;
        }
        const auto asked = PictureDeadline::Clock::now();
        pass = m_gate.enter(bytes);
        // Kept coefficients count against the budget beside what the others hold, except
        // what this picture may take of them (the decoder trims the rest once it has).
        m_coefficientChunks.trimTo(m_gate.room() + bytes);
        deadline.postpone(PictureDeadline::Clock::now() - asked);
    };
    // Only the null size means "own size"; a negative size typed by the user is an error.
    const bool ownSize = job.previewSize == QSize();
    ScaledOutputs outputs;
    SourceProfile profile;
    qint64 decodedBytes = 0;
    try {
        const QSize cover = ownSize ? QSize() : coverOf(job);
        const WantedColours colours = job.format == OutputFormat::Bmp ? WantedColours::FileNumbers
                                                                      : WantedColours::Srgb;
        DecodedPicture decoded = load(job.sourcePath, cover,
                                      job.largePath.isEmpty() ? 0 : job.largeSide, colours,
                                      matteFor(job.format, job.background), deadline, reserve);
        profile = {std::move(decoded.iccProfile), decoded.iccProfileDamaged};
        BgrImage &picture = decoded.pixels;
        decodedBytes = qint64(picture.stride()) * picture.height();
        // The picture is upright here, so proportions are those of what the page shows.
        const QSize own(picture.width(), picture.height());
        const bool keep = job.keepProportions;
        if (!job.largePath.isEmpty())
            outputs.large = stretched(picture,
                                      outputSize(own, QSize(job.largeSide, job.largeSide), true),
                                      m_options.limits, deadline);
        // Each smaller picture is scaled from the smallest picture made before it that is at
        // least twice its size (area averaging reads every pixel of its source, and averaging
        // a picture halved is averaging the one it was halved from), else from the large one
        // where it covers it, else from the decode. Only the extra pictures serve as sources,
        // so a gallery without them gets the pictures it has always had.
        const auto scaled = [&](QSize size) {
            for (const BgrImage *twice : {&outputs.thumbnail2x, &outputs.preview2x}) {
                if (!twice->isNull() && twice->width() >= 2 * size.width()
                    && twice->height() >= 2 * size.height())
                    return stretched(*twice, size, m_options.limits, deadline);
            }
            const BgrImage &large = outputs.large;
            const bool fromLarge = !large.isNull() && large.width() >= size.width()
                                   && large.height() >= size.height();
            return stretched(fromLarge ? large : picture, size, m_options.limits, deadline);
        };
        if (!job.preview2xPath.isEmpty() && !ownSize)
            outputs.preview2x = scaled(outputSize(own, job.previewSize * 2, keep));
        if (!job.thumbnail2xPath.isEmpty())
            outputs.thumbnail2x = scaled(outputSize(own, job.thumbnailSize * 2, keep));
        outputs.thumbnail = scaled(outputSize(own, job.thumbnailSize, keep));
        // Stretching onto the same size copies every pixel exactly, so the decoded picture
        // itself is the preview when the decoder's scale has already hit the box.
        const QSize previewSize = ownSize ? own : outputSize(own, job.previewSize, keep);
        outputs.preview = previewSize == own ? std::move(picture) : scaled(previewSize);
    } catch (const platform::Failure &failure) {
        throw platform::Failure(QStringLiteral("The picture \"%1\" cannot be used: %2.")
                                    .arg(QDir::toNativeSeparators(job.sourcePath),
                                         failure.description()));
    }
    QString note = saveOutputs(job, profile, outputs);
    {
        // Replaces the note of an earlier write of the same files that nobody took (a
        // cancelled build), which would speak of pictures no longer there.
        const std::lock_guard lock(m_notesMutex);
        if (note.isEmpty())
            m_notes.remove(job.previewPath);
        else
            m_notes.insert(job.previewPath, std::move(note));
    }
    // Large pictures (kept at their own size) are decoded on the heap, and two of them side
    // by side leave holes that the heap would grow around; with another picture in flight,
    // the memory goes back at once.
    if (decodedBytes >= m_options.largePictureBytes && pass.crowded()) {
        outputs = ScaledOutputs();
        platform::returnFreeMemoryToSystem();
    }
}

QString ScaledPictureWriter::takeNote(const PictureJob &job)
{
    const std::lock_guard lock(m_notesMutex);
    return m_notes.take(job.previewPath);
}

void ScaledPictureWriter::releaseKeptMemory()
{
    m_coefficientChunks.releaseKept();
    platform::returnFreeMemoryToSystem();
}

DecodedPicture ScaledPictureWriter::load(const QString &path, QSize cover, int coverLongEdge,
                                         WantedColours colours, quint32 matte,
                                         const PictureDeadline &deadline,
                                         const MemoryReservation &reserve) const
{
    // A name that is not valid in the system's encoding reaches us with U+FFFD in place of
    // its bytes, so no file of that name can be found; "does not exist" would mislead.
    if (path.contains(QChar::ReplacementCharacter) && !QFileInfo::exists(path))
        throw platform::Failure(
            QStringLiteral("its name cannot be read in this system's encoding"));
    const PictureFile file(path);
    const PictureDecoder *decoder = decoderFor(file.head(kSniffBytes));
    if (!decoder)
        throw platform::Failure(notAPictureReason());
    // Only a decoder that reuses kept coefficient chunks is given them; any other holds its
    // bytes beside them, so they shrink to the room the budget has left.
    const MemoryReservation reserveBeside = [&](qint64 bytes) {
        reserve(bytes);
        m_coefficientChunks.trimToRoom();
    };
    const bool reusesChunks = decoder->memory == DecoderMemory::ReusesKeptChunks;
    return decoder->decode({file, cover, m_options.limits, deadline,
                            reusesChunks ? reserve : reserveBeside,
                            reusesChunks ? &m_coefficientChunks : nullptr, m_options.metafile,
                            m_options.media, colours, matte, coverLongEdge});
}

} // namespace pictures
