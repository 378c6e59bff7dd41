// SPDX-License-Identifier: GPL-3.0-or-later
#include "webpdecoder.h"

#include "exiforientation.h"
#include "libraryowned.h"
#include "mattecolour.h"
#include "picturedeadline.h"
#include "picturedecoders.h"
#include "picturelimits.h"

#include "platform/picturefile.h"

#include <memory>
#include <vector>

#include <webp/decode.h>
#include <webp/demux.h>

namespace pictures {

namespace {

// RIFF's size field is 32 bits; no WebP is larger.
constexpr qint64 kMaxWebpBytes = 1LL << 32;
// The deadline is looked at after each piece.
constexpr qsizetype kPieceBytes = 256 << 10;

// Every refusal from the demuxer or the decoders below ends here, with the same message whatever
// status libwebp reported.
[[noreturn]] void damaged()
{
    throw platform::Failure(QStringLiteral("the picture data is damaged or incomplete"));
}

// Copies the first chunk with this fourcc (index 1 is the first) out of the demuxer's view of the
// file, so the bytes outlive the demuxer; an absent chunk gives an empty array.
QByteArray chunk(const WebPDemuxer *demux, const char fourcc[4])
{
    WebPChunkIterator it;
    if (!WebPDemuxGetChunk(demux, fourcc, 1, &it))
        return {};
    QByteArray bytes(reinterpret_cast<const char *>(it.chunk.bytes), qsizetype(it.chunk.size));
    WebPDemuxReleaseChunkIterator(&it);
    return bytes;
}

// Reads each of the profile, XMP and Exif only when the container's format flags announce it;
// without Exif the orientation stays as DecodedPicture sets it.
void readChunks(const WebPDemuxer *demux, DecodedPicture &picture)
{
    static constexpr QByteArrayView kExifPrefix("Exif\0\0", 6);
    const uint32_t flags = WebPDemuxGetI(demux, WEBP_FF_FORMAT_FLAGS);
    if (flags & ICCP_FLAG)
        picture.iccProfile = chunk(demux, "ICCP");
    if (flags & XMP_FLAG)
        picture.xmp = chunk(demux, "XMP ");
    if (flags & EXIF_FLAG) {
        // Some writers keep JPEG's prefix in the chunk.
        QByteArray exif = chunk(demux, "EXIF");
        // The stored Exif never has the prefix, while exifOrientation is always given it in front:
        // a chunk "Exif\0\0MM…" is kept as "MM…" and read as "Exif\0\0MM…", and a bare "MM…" is
        // read the same way.
        if (exif.startsWith(kExifPrefix))
            exif.remove(0, kExifPrefix.size());
        picture.orientation = exifOrientation(QByteArray(kExifPrefix.toByteArray() + exif));
        picture.exif = std::move(exif);
    }
}

// A still picture, fed to libwebp's incremental decoder a piece at a time. Without alpha the
// rows go straight into the bitmap, bottom row last (libwebp's flip).
BgrImage decodeStill(const QByteArray &bytes, const WebPBitstreamFeatures &features,
                     const DecodeInput &in)
{
    BgrImage pixels(features.width, features.height);
    std::vector<uchar> rgba;
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config))
        damaged();
    config.output.is_external_memory = 1;
    // With alpha, libwebp writes straight RGBA into a separate buffer that is laid over the matte
    // afterwards; without it, BGR goes straight into the bitmap's own memory.
    if (features.has_alpha) {
        rgba.resize(size_t(features.width) * size_t(features.height) * 4);
        config.output.colorspace = MODE_RGBA;
        config.output.u.RGBA.rgba = rgba.data();
        config.output.u.RGBA.stride = features.width * 4;
        config.output.u.RGBA.size = rgba.size();
    } else {
        config.output.colorspace = MODE_BGR;
        config.options.flip = 1;
        config.output.u.RGBA.rgba = pixels.row(features.height - 1);
        config.output.u.RGBA.stride = int(pixels.stride());
        config.output.u.RGBA.size = size_t(pixels.stride()) * size_t(features.height);
    }
    const LibraryOwned<WebPIDecoder, WebPIDelete> decoder(WebPIDecode(nullptr, 0, &config));
    if (!decoder)
        damaged();
    VP8StatusCode status = VP8_STATUS_SUSPENDED;
    // Feeds pieces until the input ends or the status leaves SUSPENDED (OK once the last row is
    // out, or an error). A 600 KiB file goes in as 256, 256 and 88 KiB, with the deadline checked
    // before each piece.
    for (qsizetype at = 0; at < bytes.size() && status == VP8_STATUS_SUSPENDED; at += kPieceBytes) {
        in.deadline.check();
        const qsizetype n = qMin(kPieceBytes, bytes.size() - at);
        status = WebPIAppend(decoder.get(), reinterpret_cast<const uint8_t *>(bytes.constData() + at),
                             size_t(n));
    }
    // A file that ends before the picture is complete leaves the status at SUSPENDED, and it is
    // refused the same way as an error.
    if (status != VP8_STATUS_OK)
        damaged();
    for (int y = 0; features.has_alpha && y < features.height; ++y) {
        rgbaRowOverMatte(rgba.data() + size_t(y) * size_t(features.width) * 4, pixels.row(y),
                         features.width, in.matte, AlphaKind::Straight);
    }
    return pixels;
}

// The first frame of an animation, as libwebp lays it on the canvas.
BgrImage decodeFirstFrame(const QByteArray &bytes, const DecodeInput &in)
{
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options))
        damaged();
    options.color_mode = MODE_RGBA;
    // No worker threads of libwebp's own, so decoding stays on the calling thread.
    options.use_threads = 0;
    const WebPData data{reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size())};
    const LibraryOwned<WebPAnimDecoder, WebPAnimDecoderDelete> decoder(WebPAnimDecoderNew(&data, &options));
    WebPAnimInfo info;
    if (!decoder || !WebPAnimDecoderGetInfo(decoder.get(), &info))
        damaged();
    uint8_t *rgba = nullptr;
    int timestamp = 0;
    // Only the first frame is taken. The canvas belongs to the decoder and stays valid until the
    // decoder is deleted, so it is copied into the bitmap before returning.
    if (!WebPAnimDecoderGetNext(decoder.get(), &rgba, &timestamp))
        damaged();
    const int width = int(info.canvas_width);
    const int height = int(info.canvas_height);
    BgrImage pixels(width, height);
    for (int y = 0; y < height; ++y)
        rgbaRowOverMatte(rgba + size_t(y) * size_t(width) * 4, pixels.row(y), width, in.matte,
                         AlphaKind::Straight);
    return pixels;
}

} // namespace

// RIFF, then four size bytes that are not checked here, then "WEBP" at offset 8.
bool isWebp(QByteArrayView head)
{
    return head.size() >= 12 && head.startsWith("RIFF") && head.sliced(8, 4) == "WEBP";
}

DecodedPicture decodeWebp(const DecodeInput &in)
{
    // The whole file is read into one buffer, up to the RIFF maximum, and the demuxer, the feature
    // probe and both decoders work from it.
    const QByteArray bytes = in.file.readAll(kMaxWebpBytes);
    const WebPData data{reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size())};
    // The demuxer checks the container whole: a cut file or a chunk that overruns is refused.
    const LibraryOwned<WebPDemuxer, WebPDemuxDelete> demux(WebPDemux(&data));
    if (!demux)
        damaged();
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(data.bytes, data.size, &features) != VP8_STATUS_OK)
        damaged();
    const int width = int(WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_WIDTH));
    const int height = int(WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_HEIGHT));
    checkPictureSize(width, height, in.limits);
    DecodedPicture picture;
    readChunks(demux.get(), picture);
    // The file, the bitmap, an RGBA copy for alpha or frames (two for an animation), and the
    // turned copy.
    const qint64 pixels = qint64(width) * height;
    // A 4000×3000 still with alpha that must be turned reserves the file plus 12M × (3 + 4 + 3) =
    // 120 MB, asked for before any bitmap exists.
    in.reserve(bytes.size() + pixels * (3 + (features.has_animation ? 8 : 4)
                                        + (picture.orientation == 1 ? 0 : 3)));
    if (features.has_animation) {
        picture.pixels = decodeFirstFrame(bytes, in);
    } else {
        // The still decoder sizes its bitmap from the bitstream, while the limits were checked on
        // the canvas, so the two must agree.
        if (features.width != width || features.height != height)
            damaged();
        picture.pixels = decodeStill(bytes, features, in);
    }
    // One more look at the deadline before the turn, which copies the whole bitmap.
    in.deadline.check();
    picture.pixels = applyOrientation(std::move(picture.pixels), picture.orientation);
    return picture;
}

} // namespace pictures
