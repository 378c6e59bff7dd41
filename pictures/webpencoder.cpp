// SPDX-License-Identifier: GPL-3.0-or-later
#include "webpencoder.h"

#include "bgrimage.h"
#include "picturelimits.h"
#include "platform/errorsink.h"

#include <webp/encode.h>

namespace pictures {

namespace {

// The input check refuses larger sizes by this number.
static_assert(kLargestWebpSide == WEBP_MAX_DIMENSION);

// Effort 0 (fastest) to 6 (smallest). On the benchmark's 100 photos with 900x600 previews,
// libwebp's default of 4 took 2.2 times the CPU of writing bitmaps; 2 takes 1.3 times for
// files 2 percent larger and 0.3 dB lower PSNR, still a quarter lighter than JPEG.
constexpr int kMethod = 2;

struct PictureGuard
{
    WebPPicture picture;
    WebPMemoryWriter writer;
    PictureGuard()
    {
        WebPPictureInit(&picture);
        WebPMemoryWriterInit(&writer);
    }
    ~PictureGuard()
    {
        WebPPictureFree(&picture);
        WebPMemoryWriterClear(&writer);
    }
};

QString failure(const char *what)
{
    return QStringLiteral("the WebP file cannot be made (%1)").arg(QLatin1String(what));
}

} // namespace

QByteArray encodeWebp(const BgrImage &picture, int quality)
{
    WebPConfig config;
    if (!WebPConfigPreset(&config, WEBP_PRESET_PHOTO, float(quality)))
        throw platform::Failure(failure("libwebp does not match its header"));
    config.method = kMethod;
    PictureGuard guard;
    guard.picture.use_argb = 0;
    guard.picture.width = picture.width();
    guard.picture.height = picture.height();
    // The rows lie bottom-up in memory: start at the top row and step backwards.
    const int stride = -int(picture.stride());
    if (!WebPPictureImportBGR(&guard.picture, picture.row(0), stride))
        throw platform::Failure(failure("not enough memory"));
    guard.picture.writer = WebPMemoryWrite;
    guard.picture.custom_ptr = &guard.writer;
    if (!WebPEncode(&config, &guard.picture))
        throw platform::Failure(failure(guard.picture.error_code == VP8_ENC_ERROR_OUT_OF_MEMORY
                                            ? "not enough memory"
                                            : "the encoder failed"));
    return QByteArray(reinterpret_cast<const char *>(guard.writer.mem),
                      qsizetype(guard.writer.size));
}

} // namespace pictures
