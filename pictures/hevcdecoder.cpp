// SPDX-License-Identifier: GPL-3.0-or-later
#include "hevcdecoder.h"

#include <QThread>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>

#include <libde265/de265.h>
#include <libheif/heif_plugin.h>

namespace pictures {

namespace {

// libheif's own HEVC plugin has priority 100.
constexpr int kPriority = 200;
// Caps the worker threads, however many processors the machine reports.
constexpr int kMaxThreads = 8;

// Per-decode state that libheif holds as the plugin's opaque pointer: the libde265 context, and
// whether libheif asked for strict decoding, which decodeImage reads.
struct Decoder
{
    de265_decoder_context *context = nullptr;
    bool strict = false;
};

const heif_error kOk{heif_error_Ok, heif_suberror_Unspecified, "Success"};

// heif_error keeps the message only as a pointer, so every message passed here is a string literal
// or a libde265 error text.
heif_error failure(const char *message)
{
    return {heif_error_Decoder_plugin_error, heif_suberror_Unspecified, message};
}

const char *pluginName()
{
    return "libde265 HEVC decoder, a thread a processor";
}

int supportsFormat(heif_compression_format format)
{
    // Priority 200 beats libheif's own HEVC plugin at 100; 0 declines every other format.
    return format == heif_compression_HEVC ? kPriority : 0;
}

heif_error newDecoder(void **decoder)
{
    de265_decoder_context *context = de265_new_decoder();
    if (!context)
        return failure("there is not enough memory to decode HEVC");
    // One thread a processor, at least one and at most kMaxThreads: 16 processors give 8 threads.
    const int threads = std::clamp(QThread::idealThreadCount(), 1, kMaxThreads);
    if (de265_start_worker_threads(context, threads) != DE265_OK) {
        // Each failure path frees the context, so libheif gets either a whole Decoder or nothing.
        de265_free_decoder(context);
        return failure("the HEVC decoder's threads cannot be started");
    }
    *decoder = new (std::nothrow) Decoder{context};
    // From here the Decoder owns the context; strict stays false until libheif calls
    // setStrictDecoding.
    if (!*decoder) {
        de265_free_decoder(context);
        return failure("there is not enough memory to decode HEVC");
    }
    return kOk;
}

void freeDecoder(void *decoder)
{
    auto *d = static_cast<Decoder *>(decoder);
    de265_free_decoder(d->context);
    delete d;
}

void setStrictDecoding(void *decoder, int strict)
{
    static_cast<Decoder *>(decoder)->strict = strict != 0;
}

// libheif hands the headers and the picture as NAL units, each after its length in four bytes.
heif_error pushData(void *decoder, const void *data, size_t size)
{
    auto *d = static_cast<Decoder *>(decoder);
    const auto *bytes = static_cast<const uint8_t *>(data);
    for (size_t at = 0; at < size;) {
        // Fewer than four bytes left cannot hold a length, so a trailing fragment is an error
        // rather than being ignored.
        if (size - at < 4)
            return failure("an HEVC unit's length is cut off");
        // Bytes 00 00 01 2C announce a unit of 300 bytes.
        const size_t length = size_t(bytes[at]) << 24 | size_t(bytes[at + 1]) << 16
                            | size_t(bytes[at + 2]) << 8 | size_t(bytes[at + 3]);
        at += 4;
        // The length is compared with the bytes left rather than checking at + length, so a huge
        // length cannot make the sum wrap.
        if (length > size - at)
            return failure("an HEVC unit runs past the end of the picture data");
        // Each unit goes to libde265 without its length prefix, with no timestamp or user data.
        if (const de265_error error = de265_push_NAL(d->context, bytes + at, int(length), 0, nullptr);
            error != DE265_OK)
            return failure(de265_get_error_text(error));
        at += length;
    }
    return kOk;
}

heif_chroma chromaOf(de265_chroma chroma)
{
    switch (chroma) {
    case de265_chroma_mono:
        return heif_chroma_monochrome;
    case de265_chroma_420:
        return heif_chroma_420;
    case de265_chroma_422:
        return heif_chroma_422;
    case de265_chroma_444:
        return heif_chroma_444;
    }
    // Reached for any chroma value beyond these four; toHeifImage turns it into an error.
    return heif_chroma_undefined;
}

heif_error toHeifImage(const de265_image *decoded, heif_image **out)
{
    const heif_chroma chroma = chromaOf(de265_get_chroma_format(decoded));
    if (chroma == heif_chroma_undefined)
        return failure("the HEVC picture has an unknown chroma format");
    const bool mono = chroma == heif_chroma_monochrome;
    heif_image *image = nullptr;
    // The image takes the luma plane's size; chroma planes carry their own sizes, such as
    // 2000x1500 for 4:2:0 with 4000x3000 luma.
    heif_error error = heif_image_create(de265_get_image_width(decoded, 0),
                                         de265_get_image_height(decoded, 0),
                                         mono ? heif_colorspace_monochrome : heif_colorspace_YCbCr,
                                         chroma, &image);
    if (error.code != heif_error_Ok)
        return error;
    const heif_channel channels[] = {heif_channel_Y, heif_channel_Cb, heif_channel_Cr};
    // A monochrome picture has only the Y plane.
    for (int c = 0; c < (mono ? 1 : 3); ++c) {
        const int width = de265_get_image_width(decoded, c);
        const int height = de265_get_image_height(decoded, c);
        const int bits = de265_get_bits_per_pixel(decoded, c);
        int sourceStride = 0;
        const uint8_t *source = de265_get_image_plane(decoded, c, &sourceStride);
        // A plane that is empty, has no data or has a depth outside 1..16 fails the whole image,
        // and the half-built image is released.
        if (width <= 0 || height <= 0 || bits < 1 || bits > 16 || !source) {
            heif_image_release(image);
            return failure("the HEVC picture has a plane that cannot be used");
        }
        error = heif_image_add_plane(image, channels[c], width, height, bits);
        if (error.code != heif_error_Ok) {
            heif_image_release(image);
            return error;
        }
        int stride = 0;
        uint8_t *plane = heif_image_get_plane(image, channels[c], &stride);
        // Samples above 8 bits take two bytes each, so a 10-bit row of 2000 samples copies 4000
        // bytes.
        const size_t rowBytes = size_t(width) * (bits > 8 ? 2 : 1);
        // Rows are copied one by one because the strides of libde265 and libheif can differ.
        for (int y = 0; y < height; ++y)
            std::memcpy(plane + size_t(y) * size_t(stride),
                        source + size_t(y) * size_t(sourceStride), rowBytes);
    }
    *out = image;
    return kOk;
}

// Whether a warning of libde265 means the stream is damaged or cut short, so that parts of the
// picture were never decoded. Warnings about threads and where their rows start, and about
// reference pictures, which a still photo has none of, are not.
bool meansDamage(de265_error warning)
{
    switch (warning) {
    case DE265_WARNING_PREMATURE_END_OF_SLICE_SEGMENT:
    case DE265_WARNING_CTB_OUTSIDE_IMAGE_AREA:
    case DE265_WARNING_SPS_HEADER_INVALID:
    case DE265_WARNING_PPS_HEADER_INVALID:
    case DE265_WARNING_SLICEHEADER_INVALID:
    case DE265_WARNING_NONEXISTING_PPS_REFERENCED:
    case DE265_WARNING_NONEXISTING_SPS_REFERENCED:
    case DE265_WARNING_INVALID_CHROMA_FORMAT:
    case DE265_WARNING_SLICE_SEGMENT_ADDRESS_INVALID:
    case DE265_WARNING_DEPENDENT_SLICE_WITH_ADDRESS_ZERO:
    case DE265_WARNING_CANNOT_APPLY_SAO_OUT_OF_MEMORY:
    case DE265_WARNING_PCM_BITDEPTH_TOO_LARGE:
    case DE265_WARNING_INVALID_SLICE_HEADER_INDEX_ACCESS:
        return true;
    default:
        return false;
    }
}

// The last picture of the stream, as libheif's own plugin gives it.
heif_error decodeImage(void *decoder, heif_image **out)
{
    auto *d = static_cast<Decoder *>(decoder);
    *out = nullptr;
    // Flushing tells libde265 that no more data will come, so de265_decode can drain everything
    // that was pushed.
    if (de265_flush_data(d->context) != DE265_OK)
        return failure("there is not enough memory to decode HEVC");
    heif_error error = kOk;
    int more = 0;
    do {
        more = 0;
        // All data is in and flushed, so nothing is left to wait for; any other answer than
        // OK (a full picture buffer included, which a still photo never fills) would only
        // come again.
        const de265_error result = de265_decode(d->context, &more);
        if (result != DE265_OK) {
            error = failure(de265_get_error_text(result));
            break;
        }
        // Each picture is converted and then released at once; only the newest stays in *out and
        // the earlier one is released, so the result is the stream's last picture.
        if (const de265_image *decoded = de265_get_next_picture(d->context)) {
            heif_image *image = nullptr;
            error = toHeifImage(decoded, &image);
            de265_release_next_picture(d->context);
            if (error.code != heif_error_Ok)
                break;
            if (*out)
                heif_image_release(*out);
            *out = image;
        }
    } while (more);
    // The queued warnings are read only with strict decoding; the loop ends at the end of the
    // queue or at the first warning that means damage.
    for (de265_error warning; d->strict && error.code == heif_error_Ok
                              && (warning = de265_get_warning(d->context)) != DE265_OK;) {
        if (meansDamage(warning))
            error = failure(de265_get_error_text(warning));
    }
    // A stream that decoded without error but put out no picture is still a failure.
    if (error.code == heif_error_Ok && !*out)
        error = failure("the HEVC data holds no picture");
    // On any failure the caller gets no image, so a half-read picture never reaches libheif.
    if (error.code != heif_error_Ok && *out) {
        heif_image_release(*out);
        *out = nullptr;
    }
    return error;
}

// The fields follow heif_decoder_plugin for plugin API version 3: the name, no init or deinit, the
// format check, the decoder's life cycle, pushing data, decoding, strict mode and the plugin's id.
const heif_decoder_plugin kPlugin{
    3,           pluginName, nullptr,     nullptr,           supportsFormat,     newDecoder,
    freeDecoder, pushData,   decodeImage, setStrictDecoding, "libde265-threads",
};

} // namespace

void useThreadedHevcDecoder()
{
    static std::once_flag registered;
    // call_once makes concurrent first calls wait until the single registration is done.
    std::call_once(registered, [] { heif_register_decoder_plugin(&kPlugin); });
}

} // namespace pictures
