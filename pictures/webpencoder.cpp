// SPDX-License-Identifier: GPL-3.0-or-later
#include "webpencoder.h"

#include "bgrimage.h"
#include "platform/errorsink.h"

#include <webp/encode.h>

namespace pictures {

namespace {

// Effort 0 (fastest) to 6 (smallest). 4 is libwebp's own default; the benchmark under bench/
// shows what it costs next to the BMP path.
constexpr int kMethod = 4;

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
