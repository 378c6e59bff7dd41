// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "outputformat.h"

#include "platform/errorsink.h"

#include <QString>

#include <algorithm>

namespace pictures {

// What a picture may cost before it is refused. A header is only a claim: a 200-byte file can
// say it is 65000 x 65000 pixels, and believing it would ask for 12 GB. Real photos of 50
// megapixels and more must still load, so the bound sits well above any camera.
struct PictureLimits
{
    qint64 maxPixels = 150'000'000;
    int maxSide = 30'000;
    // A normal progressive JPEG has about ten scans; a crafted one has thousands, each of which
    // walks the whole picture again.
    int maxJpegScans = 100;
    // Memory the JPEG library may take for one picture (progressive pictures keep all their
    // coefficients until the last scan).
    long jpegMemoryBytes = 1L << 30;
};

// The longest side each encoder takes (libwebp's WEBP_MAX_DIMENSION, libjpeg's
// JPEG_MAX_DIMENSION; the encoders check that they agree).
constexpr int kLargestWebpSide = 16383;
constexpr int kLargestJpegSide = 65500;
// AV1 codes a frame's size in 16 bits.
constexpr int kLargestAvifSide = 65536;

// The widest and tallest thumbnail or preview that can be written in `format`: the
// encoder's own limit, and for every format the limit of any picture made here.
inline int largestSide(OutputFormat format, const PictureLimits &limits = {})
{
    switch (format) {
    case OutputFormat::Webp: return std::min(kLargestWebpSide, limits.maxSide);
    case OutputFormat::Jpeg: return std::min(kLargestJpegSide, limits.maxSide);
    case OutputFormat::Avif: return std::min(kLargestAvifSide, limits.maxSide);
    case OutputFormat::Bmp: break;
    }
    return limits.maxSide;
}

// Throws platform::Failure when a claimed size is beyond the limits.
inline void checkPictureSize(qint64 width, qint64 height, const PictureLimits &limits)
{
    if (width <= 0 || height <= 0)
        throw platform::Failure(QStringLiteral("the picture has no size"));
    if (width > limits.maxSide || height > limits.maxSide || width * height > limits.maxPixels)
        throw platform::Failure(
            QStringLiteral("the picture claims to be %1 x %2 pixels, more than can be loaded")
                .arg(width)
                .arg(height));
}

} // namespace pictures
