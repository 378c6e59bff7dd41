// SPDX-License-Identifier: GPL-3.0-or-later
#include "poster.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <vector>

namespace media {

namespace {

// A fade-in or a lens cap is not what the clip shows; about two seconds of frames past the
// chosen moment are looked at, no more, so a clip that stays dark still gets its poster in
// the time of a couple of seconds of decoding.
constexpr int kFramesLookedAt = 60;
// A frame whose mean luma is below this counts as dark.
constexpr double kDarkestMean = 24.0;    // luma, 0..255
// A frame whose spread is below this counts as flat, whatever its brightness.
constexpr double kFlattestSpread = 12.0; // standard deviation of luma

struct ScalerFreer
{
    void operator()(SwsContext *scaler) const { sws_freeContext(scaler); }
};
using ScalerPtr = std::unique_ptr<SwsContext, ScalerFreer>;

// Converts at the frame's own format to `width` by `height` in `to`. The source coefficients and
// range come from the frame. The destination uses the default coefficients at full range, with
// brightness 0 and contrast and saturation at 1.0 in 16.16 fixed point.
ScalerPtr scalerFor(const AVFrame &frame, int width, int height, AVPixelFormat to, int flags)
{
    ScalerPtr scaler(sws_getContext(frame.width, frame.height, AVPixelFormat(frame.format),
                                    width, height, to, flags, nullptr, nullptr, nullptr));
    if (!scaler)
        throw ClipError("the clip's frames cannot be converted");
    // sRGB shares BT.709's primaries; the matrix and the range are what tell the colours.
    sws_setColorspaceDetails(scaler.get(), sws_getCoefficients(matrixOf(frame)),
                             fullRange(frame) ? 1 : 0, sws_getCoefficients(SWS_CS_DEFAULT), 1, 0,
                             1 << 16, 1 << 16);
    return scaler;
}

// How much a frame shows: its luma on a 64 x 36 grid, mean and spread.
struct Liveliness
{
    double mean = 0;
    // -1 lies below any measured spread, which is never negative.
    double spread = -1;

    bool enough() const { return mean >= kDarkestMean && spread >= kFlattestSpread; }
};

// Area averaging shrinks the frame to 2304 grey samples. The spread is the square root of E[x²]
// minus mean², clamped at zero against rounding. A uniform frame of value 16 gives mean 16 and
// spread 0, which is neither bright enough nor varied enough.
Liveliness livelinessOf(const AVFrame &frame)
{
    constexpr int kWidth = 64;
    constexpr int kHeight = 36;
    const ScalerPtr scaler = scalerFor(frame, kWidth, kHeight, AV_PIX_FMT_GRAY8, SWS_AREA);
    std::vector<uint8_t> grey(kWidth * kHeight);
    uint8_t *planes[4] = {grey.data()};
    int strides[4] = {kWidth};
    sws_scale(scaler.get(), frame.data, frame.linesize, 0, frame.height, planes, strides);
    double sum = 0;
    double squares = 0;
    for (uint8_t value : grey) {
        sum += value;
        squares += double(value) * value;
    }
    Liveliness result;
    result.mean = sum / grey.size();
    result.spread = std::sqrt(std::max(0.0, squares / grey.size() - result.mean * result.mean));
    return result;
}

void writeBgr(const AVFrame &frame, const AVRational aspect, int rotation,
              const FrameLimits &limits, std::FILE *out)
{
    int width = frame.width;
    // Only the width is stretched by the sample aspect ratio. For example, 1440 x 1080 at 4:3
    // becomes 1920 x 1080. The limits are checked again, because the stretched width can pass them
    // where the coded width did not.
    if (aspect.num > 0 && aspect.den > 0 && aspect.num != aspect.den)
        width = int(std::lround(double(frame.width) * aspect.num / aspect.den));
    if (width <= 0 || width > limits.maxSide
        || static_cast<long long>(width) * frame.height > limits.maxPixels)
        throw ClipError("the clip's frames are larger than a picture may be");
    const ScalerPtr scaler = scalerFor(frame, width, frame.height, AV_PIX_FMT_BGR24,
                                       SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT);
    // Rows are packed with no padding, so the parent can read exactly WIDTH * 3 * HEIGHT bytes
    // after the header.
    const int stride = width * 3;
    std::vector<uint8_t> rows(size_t(stride) * frame.height);
    uint8_t *planes[4] = {rows.data()};
    int strides[4] = {stride};
    sws_scale(scaler.get(), frame.data, frame.linesize, 0, frame.height, planes, strides);
    std::fprintf(out, "BGR %d %d %d\n", width, frame.height, rotation);
    if (std::fwrite(rows.data(), 1, rows.size(), out) != rows.size() || std::fflush(out) != 0)
        throw ClipError("the poster cannot be passed on");
}

} // namespace

// Only video packets count toward the 64; other packets are dropped without counting. The decoder
// was opened with max_pixels, so it refuses oversized frames itself. At end of file one null
// packet starts draining, a single frame is asked for, and the loop ends.
void checkFirstFrame(ClipInput &clip, const FrameLimits &limits)
{
    // Enough packets for a decoder that holds back frames to reorder them.
    constexpr int kPacketsTried = 64;
    const CodecPtr decoder = openDecoder(clip.videoStream(), limits);
    const PacketPtr packet = newPacket();
    const FramePtr frame = newFrame();
    for (int tried = 0; tried < kPacketsTried;) {
        const bool more = av_read_frame(clip.format.get(), packet.get()) >= 0;
        if (more && packet->stream_index != clip.video) {
            av_packet_unref(packet.get());
            continue;
        }
        avcodec_send_packet(decoder.get(), more ? packet.get() : nullptr);
        av_packet_unref(packet.get());
        ++tried;
        if (avcodec_receive_frame(decoder.get(), frame.get()) >= 0)
            return;
        if (!more)
            break;
    }
    throw ClipError("the clip has no frame that can be decoded");
}

void writePoster(ClipInput &clip, const FrameLimits &limits, std::FILE *out)
{
    AVStream *stream = clip.videoStream();
    // Only the video stream's packets are read; every other stream is discarded in the demuxer.
    for (unsigned i = 0; i < clip.format->nb_streams; ++i) {
        if (int(i) != clip.video)
            clip.format->streams[i]->discard = AVDISCARD_ALL;
    }
    const CodecPtr decoder = openDecoder(stream, limits);
    const long long start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    // The target is a tenth of the duration past the stream start, in the stream's time base. A 30
    // s clip at 1/90000 gives start + 270000. With no known duration the target equals the start,
    // and no seek is made.
    const long long target
        = start + av_rescale_q(clip.durationMs() / 10, AVRational{1, 1000}, stream->time_base);
    if (target > start)
        av_seek_frame(clip.format.get(), clip.video, target, AVSEEK_FLAG_BACKWARD);

    const PacketPtr packet = newPacket();
    FramePtr frame = newFrame();
    FramePtr best;
    Liveliness bestLiveliness;
    int looked = 0;
    int damaged = 0;
    bool draining = false;
    while (looked < kFramesLookedAt) {
        int got = avcodec_receive_frame(decoder.get(), frame.get());
        if (got == AVERROR(EAGAIN) && !draining) {
            const int read = av_read_frame(clip.format.get(), packet.get());
            if (read < 0) {
                draining = true;
                avcodec_send_packet(decoder.get(), nullptr);
                continue;
            }
            // Failed sends are skipped while there are 50 or fewer; the 51st throws. Non-video
            // packets are released without reaching the decoder.
            if (packet->stream_index == clip.video
                && avcodec_send_packet(decoder.get(), packet.get()) < 0 && ++damaged > 50)
                throw ClipError("the clip's video is damaged");
            av_packet_unref(packet.get());
            continue;
        }
        // Reached on end of stream after draining, or on a decoder error; whatever is in `best` is
        // used.
        if (got < 0)
            break;
        // Frames before the target are skipped without counting toward the 60. A frame without a
        // timestamp is judged like any other.
        if (frame->best_effort_timestamp != AV_NOPTS_VALUE && frame->best_effort_timestamp < target)
            continue;
        ++looked;
        const Liveliness liveliness = livelinessOf(*frame);
        // The first counted frame always becomes `best`; a later one replaces it only with a
        // strictly larger spread. A fresh frame is then allocated, because receiving into the kept
        // one would overwrite it.
        if (!best || liveliness.spread > bestLiveliness.spread) {
            best = std::move(frame);
            bestLiveliness = liveliness;
            frame = newFrame();
        }
        if (liveliness.enough())
            break;
    }
    if (!best)
        throw ClipError("the clip has no frame that can be decoded");
    // The best frame's own sample aspect ratio takes part in the guess, as well as the stream's.
    const AVRational aspect = av_guess_sample_aspect_ratio(clip.format.get(), stream, best.get());
    writeBgr(*best, aspect, clip.rotation(), limits, out);
}

} // namespace media
