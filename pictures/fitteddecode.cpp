// SPDX-License-Identifier: GPL-3.0-or-later
#include "fitteddecode.h"

#include "bgrimage.h"
#include "decodedpicture.h"
#include "fitbox.h"
#include "picturedeadline.h"
#include "picturedecoders.h"
#include "pictureformat.h"
#include "stretch.h"

#include "platform/errorsink.h"
#include "platform/picturefile.h"

namespace pictures {

namespace {

// Stored bytes are blue, green, red, so byte 2 goes to red; a failed allocation leaves a null
// image, which is refused below.
QImage toQImage(const BgrImage &picture)
{
    QImage image(picture.width(), picture.height(), QImage::Format_RGB32);
    if (image.isNull())
        throw platform::Failure(QStringLiteral("there is not enough memory for the picture"));
    for (int y = 0; y < picture.height(); ++y) {
        const uchar *from = picture.row(y);
        auto *to = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < picture.width(); ++x, from += 3)
            to[x] = qRgb(from[2], from[1], from[0]);
    }
    return image;
}

} // namespace

QImage decodeToFit(const QString &path, QSize box, const FittedDecodeSettings &settings)
{
    // An empty box is refused before the file is opened.
    if (box.isEmpty())
        throw platform::Failure(QStringLiteral("there is no room for the picture"));
    const PictureDeadline deadline(settings.timeBudget);
    MetafileConverter metafile = settings.metafile;
    if (metafile.program.isEmpty())
        metafile.program = converterBesideProgram();
    const platform::PictureFile file(path);
    // The decoder is chosen from the file's first bytes, not from its name.
    const PictureDecoder *decoder = decoderFor(file.head(kSniffBytes));
    if (!decoder)
        throw platform::Failure(notAPictureReason());
    // One small picture at a time per caller: nothing to share memory with, so no gate.
    const MemoryReservation reserve = [](qint64) {};
    const DecodedPicture decoded = decoder->decode(
        {file, box, settings.limits, deadline, reserve, nullptr, metafile, settings.media,
         WantedColours::Srgb});
    const BgrImage &picture = decoded.pixels;
    // fitInside returns the picture's own size when it already fits, so a small picture skips
    // stretching and is converted as it is.
    const QSize size = fitInside({picture.width(), picture.height()}, box);
    if (size == QSize(picture.width(), picture.height()))
        return toQImage(picture);
    BgrImage fitted(size.width(), size.height());
    // Otherwise it is shrunk by area averaging into the fitted size, under the same deadline as
    // the decode.
    stretch(picture, fitted, deadline);
    return toQImage(fitted);
}

} // namespace pictures
