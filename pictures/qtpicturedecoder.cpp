// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtpicturedecoder.h"

#include "picturedeadline.h"
#include "picturelimits.h"

#include <QImage>
#include <QImageReader>

namespace pictures {

namespace {

uchar over(int channel, int alpha, int matte)
{
    return uchar((channel * alpha + matte * (255 - alpha) + 127) / 255);
}

BgrImage toBgr(const QImage &decoded, quint32 matte)
{
    const int matteRed = int(matte >> 16 & 0xFF);
    const int matteGreen = int(matte >> 8 & 0xFF);
    const int matteBlue = int(matte & 0xFF);
    const QImage argb = decoded.convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull())
        throw platform::Failure(QStringLiteral("there is not enough memory to convert the picture"));
    BgrImage out(argb.width(), argb.height());
    for (int y = 0; y < argb.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        uchar *o = out.row(y);
        for (int x = 0; x < argb.width(); ++x, o += 3) {
            const int a = qAlpha(in[x]);
            o[0] = over(qBlue(in[x]), a, matteBlue);
            o[1] = over(qGreen(in[x]), a, matteGreen);
            o[2] = over(qRed(in[x]), a, matteRed);
        }
    }
    return out;
}

// The Exif orientation of the turn Qt's reader made.
int exifOrientationOf(QImageIOHandler::Transformations turn)
{
    switch (int(turn)) {
    case QImageIOHandler::TransformationMirror: return 2;
    case QImageIOHandler::TransformationRotate180: return 3;
    case QImageIOHandler::TransformationFlip: return 4;
    case QImageIOHandler::TransformationFlipAndRotate90: return 5;
    case QImageIOHandler::TransformationRotate90: return 6;
    case QImageIOHandler::TransformationMirrorAndRotate90: return 7;
    case QImageIOHandler::TransformationRotate270: return 8;
    default: return 1;
    }
}

} // namespace

DecodedPicture decodeWithQt(QIODevice *device, const QByteArray &format, const PictureLimits &limits,
                            const PictureDeadline &deadline, const MemoryReservation &reserve,
                            quint32 matte)
{
    QImageReader reader(device, format);
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        throw platform::Failure(QStringLiteral("the picture data is damaged or incomplete"));
    // Top-down bitmaps report a negative height.
    const QSize claimed = reader.size();
    checkPictureSize(qAbs(claimed.width()), qAbs(claimed.height()), limits);
    // Qt's picture, its 32-bit copy and the result.
    reserve(qint64(qAbs(claimed.width())) * qAbs(claimed.height()) * (4 + 4 + 3));
    // Qt's readers leave pixels they skip as the allocator gave them (a BMP's delta and
    // end-of-line codes, for one); they fill a picture handed to them when its size and format
    // are what they would make, so those pixels come out the same every time (the first
    // palette colour, or black).
    QImage decoded;
    if (reader.imageFormat() != QImage::Format_Invalid) {
        decoded = QImage(qAbs(claimed.width()), qAbs(claimed.height()), reader.imageFormat());
        decoded.fill(0);
    }
    if (!reader.read(&decoded))
        decoded = QImage();
    if (decoded.isNull())
        throw platform::Failure(
            QStringLiteral("the picture data is damaged or incomplete (%1)").arg(reader.errorString()));
    deadline.check();
    DecodedPicture picture;
    picture.pixels = toBgr(decoded, matte);
    picture.orientation = exifOrientationOf(reader.transformation());
    // XMP travels in a text chunk of its own name (PNG's iTXt), always UTF-8.
    picture.xmp = decoded.text(QStringLiteral("XML:com.adobe.xmp")).toUtf8();
    return picture;
}

} // namespace pictures
