// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/qtpicturewriter.h"

#include "platform/errorsink.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

namespace gallery {

namespace {

// Messages show paths with the platform's separators, wrapped in quotes.
QString quoted(const QString &path)
{
    return QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"');
}

QImage load(const QString &path)
{
    QImageReader reader(path);
    // Deciding by content lets a picture with a misleading extension still load.
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    // A null image means the read failed. This includes a picture larger than the allocation
    // limit.
    if (image.isNull())
        throw platform::Failure(QLatin1String("Cannot load picture ") + quoted(path)
                                + QLatin1String(": ") + reader.errorString());
    return image;
}

QImage onWhite(const QImage &image)
{
    // Opaque pictures are only converted. Transparent ones are painted over white, so partly
    // transparent pixels blend with white instead of turning black in the BMP.
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    QImage canvas(image.size(), QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.drawImage(0, 0, image);
    painter.end();
    return canvas;
}

void saveBmp(const QImage &image, const QString &path)
{
    // QSaveFile writes to a temporary file. A throw before commit() leaves the file under `path`
    // as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw platform::Failure(QLatin1String("Cannot create ") + quoted(path) + QLatin1String(": ")
                                + file.errorString());
    QImageWriter writer(&file, "bmp");
    // RGB888 makes the BMP 24-bit whatever format the image had.
    if (!writer.write(image.convertToFormat(QImage::Format_RGB888)))
        throw platform::Failure(QLatin1String("Cannot write ") + quoted(path) + QLatin1String(": ")
                                + writer.errorString());
    if (!file.commit())
        throw platform::Failure(QLatin1String("Cannot save ") + quoted(path) + QLatin1String(": ")
                                + file.errorString());
}

QImage stretched(const QImage &image, const QSize &size)
{
    // Equal sizes skip scaling and return the image as it is.
    if (image.size() == size)
        return image;
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

QtPictureWriter::QtPictureWriter(int allocationLimitMegabytes)
{
    // The limit is static, so it applies to every QImageReader in the process, not just this
    // writer's.
    QImageReader::setAllocationLimit(allocationLimitMegabytes);
}

void QtPictureWriter::write(const PictureJob &job)
{
    // The picture is decoded and flattened once, then used for both bitmaps.
    const QImage picture = onWhite(load(job.sourcePath));
    saveBmp(stretched(picture, job.thumbnailSize), job.thumbnailPath);
    // An invalid preview size means the preview keeps the picture's own size and is saved
    // unscaled.
    saveBmp(job.previewSize.isValid() ? stretched(picture, job.previewSize) : picture,
            job.previewPath);
}

} // namespace gallery
