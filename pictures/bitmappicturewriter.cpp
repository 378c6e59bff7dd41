// SPDX-License-Identifier: GPL-3.0-or-later
#include "bitmappicturewriter.h"

#include "bgrimage.h"
#include "fitbox.h"
#include "gifdecoder.h"
#include "jpegdecoder.h"
#include "metafiledecoder.h"
#include "outputfiles.h"
#include "picturedeadline.h"
#include "pictureformat.h"
#include "qtpicturedecoder.h"
#include "rastercheck.h"
#include "stretch.h"

#include "platform/freememory.h"
#include "platform/picturefile.h"
#include "platform/programfolder.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImageReader>

#include <memory>

namespace pictures {

using platform::PictureFile;

namespace {

constexpr int kQtAllocationLimitMb = 1024;
// Holds a block row of any picture within the size limits (30000 pixels: 480 KB).
constexpr std::size_t kCoefficientChunkBytes = 2 << 20;
constexpr qint64 kMaxMetafileBytes = 64LL << 20;
constexpr qint64 kMaxGifBytes = 256LL << 20;
// Run-length data never needs much more than a byte a pixel, so the largest picture allowed fits.
constexpr qint64 kMaxRunLengthBmpBytes = 256LL << 20;

BgrImage decodeQtFormat(const PictureFile &file, const QByteArray &format,
                        const PictureLimits &limits, const PictureDeadline &deadline,
                        const MemoryReservation &reserve)
{
    return decodeWithQt(&file.device(), format, limits, deadline, reserve);
}

BgrImage decodeBmp(const PictureFile &file, const PictureLimits &limits,
                   const PictureDeadline &deadline, const MemoryReservation &reserve)
{
    const QByteArray head = file.head(kSniffBytes);
    checkBmpComplete(head, file.size());
    if (!isRunLengthBmp(head))
        return decodeQtFormat(file, "bmp", limits, deadline, reserve);
    QByteArray bytes = file.readAll(kMaxRunLengthBmpBytes);
    checkBmpRuns(bytes);
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    return decodeWithQt(&device, "bmp", limits, deadline, reserve);
}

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

} // namespace

BitmapPictureWriter::BitmapPictureWriter(BitmapPictureWriterOptions options)
    : m_options(std::move(options))
    , m_gate(m_options.memoryBudgetBytes)
    , m_coefficientChunks(kCoefficientChunkBytes, [this] { return m_gate.room(); })
{
    platform::keepFreedMemoryForReuse();
    if (QImageReader::allocationLimit() < kQtAllocationLimitMb)
        QImageReader::setAllocationLimit(kQtAllocationLimitMb);
    if (m_options.metafile.program.isEmpty() && QCoreApplication::instance())
        m_options.metafile.program
            = QDir(platform::programFolder()).filePath(QStringLiteral("albrivo-metafile"));
}

void BitmapPictureWriter::write(const PictureJob &job)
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
    BgrImage thumbnail;
    BgrImage preview;
    qint64 decodedBytes = 0;
    try {
        const QSize cover = ownSize ? QSize() : job.thumbnailSize.expandedTo(job.previewSize);
        BgrImage picture = load(job.sourcePath, cover, deadline, reserve);
        decodedBytes = qint64(picture.stride()) * picture.height();
        // The picture is upright here, so proportions are those of what the page shows.
        const QSize own(picture.width(), picture.height());
        const bool keep = job.keepProportions;
        thumbnail = stretched(picture, outputSize(own, job.thumbnailSize, keep, !ownSize),
                              m_options.limits, deadline);
        // Stretching onto the same size copies every pixel exactly, so the decoded picture
        // itself is the preview when the decoder's scale has already hit the box.
        const QSize previewSize = ownSize ? own : outputSize(own, job.previewSize, keep, true);
        preview = previewSize == own
                      ? std::move(picture)
                      : stretched(picture, previewSize, m_options.limits, deadline);
    } catch (const platform::Failure &failure) {
        throw platform::Failure(QStringLiteral("The picture \"%1\" cannot be used: %2.")
                                    .arg(QDir::toNativeSeparators(job.sourcePath),
                                         failure.description()));
    }
    saveOutputs(job, thumbnail, preview);
    // Large pictures (kept at their own size) are decoded on the heap, and two of them side
    // by side leave holes that the heap would grow around; with another picture in flight,
    // the memory goes back at once.
    if (decodedBytes >= m_options.largePictureBytes && pass.crowded()) {
        thumbnail = BgrImage();
        preview = BgrImage();
        platform::returnFreeMemoryToSystem();
    }
}

void BitmapPictureWriter::releaseKeptMemory()
{
    m_coefficientChunks.releaseKept();
    platform::returnFreeMemoryToSystem();
}

BgrImage BitmapPictureWriter::load(const QString &path, QSize cover, const PictureDeadline &deadline,
                                 const MemoryReservation &reserve) const
{
    // A name that is not valid in the system's encoding reaches us with U+FFFD in place of
    // its bytes, so no file of that name can be found; "does not exist" would mislead.
    if (path.contains(QChar::ReplacementCharacter) && !QFileInfo::exists(path))
        throw platform::Failure(
            QStringLiteral("its name cannot be read in this system's encoding"));
    const PictureFile file(path);
    const PictureLimits &limits = m_options.limits;
    // Only a progressive JPEG reuses kept coefficient chunks; any other picture holds its
    // bytes beside them, so they shrink to the room the budget has left.
    const MemoryReservation reserveBeside = [&](qint64 bytes) {
        reserve(bytes);
        m_coefficientChunks.trimToRoom();
    };
    switch (sniffPictureFormat(file.head(kSniffBytes))) {
    case PictureFormat::Jpeg: return decodeJpeg(file.device(), cover, limits, deadline, reserve,
                                                 &m_coefficientChunks);
    case PictureFormat::Bmp: return decodeBmp(file, limits, deadline, reserveBeside);
    case PictureFormat::Gif:
        return decodeGif(file.readAll(kMaxGifBytes), limits, deadline, reserveBeside);
    case PictureFormat::Png: return decodeQtFormat(file, "png", limits, deadline, reserveBeside);
    case PictureFormat::Wmf:
    case PictureFormat::Emf:
        return decodeMetafile(file.readAll(kMaxMetafileBytes), m_options.metafile, limits, deadline);
    case PictureFormat::Unknown: break;
    }
    throw platform::Failure(QStringLiteral("the file is not a picture in a format that can be read "
                                           "(JPEG, BMP, GIF, PNG, WMF or EMF)"));
}

} // namespace pictures
