// SPDX-License-Identifier: GPL-3.0-or-later
#include "clipposter.h"

#include "exiforientation.h"
#include "mediachild.h"
#include "mediatool.h"
#include "picturedeadline.h"
#include "picturedecoders.h"
#include "picturelimits.h"

#include "platform/picturefile.h"

#include <cstring>

namespace pictures {

namespace {

// The Exif orientation that turns a picture clockwise by `degrees`.
int orientationOf(int degrees)
{
    // Any other value, including 360 or a negative one, keeps the picture as stored.
    switch (degrees) {
    case 90: return 6;
    case 180: return 3;
    case 270: return 8;
    default: return 1;
    }
}

// The child's answer is a line "BGR width height rotation" followed by the rows, width * 3 bytes
// each with no padding. For example, "BGR 4 2 90\n" is followed by 24 bytes.
BgrImage fromChild(const QByteArray &said, const PictureLimits &limits, int &rotation)
{
    const qsizetype end = said.indexOf('\n');
    // Without a newline, qMax makes this an empty header rather than the whole output, and the
    // check below refuses it.
    const QList<QByteArray> header = said.left(qMax<qsizetype>(end, 0)).split(' ');
    if (end < 0 || header.size() != 4 || header[0] != "BGR")
        throw platform::Failure(QStringLiteral("the clip reader returned no picture"));
    const int width = header[1].toInt();
    const int height = header[2].toInt();
    rotation = header[3].toInt();
    // Checked before the row size is multiplied out or any pixels are allocated.
    checkPictureSize(width, height, limits);
    const qsizetype rowBytes = qsizetype(width) * 3;
    // Bytes beyond the last row are ignored.
    if (said.size() - end - 1 < rowBytes * height)
        throw platform::Failure(QStringLiteral("the clip reader returned an incomplete picture"));
    BgrImage picture(width, height);
    const char *in = said.constData() + end + 1;
    for (int y = 0; y < height; ++y, in += rowBytes)
        std::memcpy(picture.row(y), in, size_t(rowBytes));
    return picture;
}

} // namespace

DecodedPicture decodeClipPoster(const DecodeInput &input)
{
    // A copy, so that an empty program can fall back to the tool beside the executable without
    // touching the input.
    MediaTool tool = input.media;
    if (tool.program.isEmpty())
        tool.program = mediaToolBesideProgram();
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        input.deadline.remaining());
    const QByteArray said = runMediaChild(
        tool,
        {{QStringLiteral("poster"), input.file.path(), QString::number(input.limits.maxSide),
          QString::number(input.limits.maxPixels)},
         std::max(std::chrono::milliseconds(1), left)},
        {});
    int rotation = 0;
    DecodedPicture picture;
    // The poster and its turned copy; the child's output goes as soon as it is copied.
    input.reserve(qint64(said.size()) * 2);
    BgrImage stored = fromChild(said, input.limits, rotation);
    // The child's rotation turned into an Exif orientation, so the same code that turns photos
    // upright turns the poster.
    picture.pixels = applyOrientation(std::move(stored), orientationOf(rotation));
    return picture;
}

} // namespace pictures
