// SPDX-License-Identifier: GPL-3.0-or-later
#include "clipoutput.h"

extern "C" {
#include <libavutil/audio_fifo.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

namespace media {

namespace {

// The settings are picked for the time a build may take: libx264's "veryfast" preset at
// CRF 23 encodes 720p several times faster than real time on one core, and looks as good as
// the phone's own clip at the size a page shows it. AAC at 128 kb/s for stereo.
constexpr const char *kPreset = "veryfast";
// Passed as a string option to libx264; lower values mean higher quality and larger files.
constexpr const char *kCrf = "23";
// In bits per second.
constexpr long kAudioBitRate = 128'000;

struct ScalerFreer
{
    void operator()(SwsContext *scaler) const { sws_freeContext(scaler); }
};
struct ResamplerFreer
{
    // swr_free takes the pointer's address; only the local copy is set to null.
    void operator()(SwrContext *resampler) const { swr_free(&resampler); }
};
struct FifoFreer
{
    void operator()(AVAudioFifo *fifo) const { av_audio_fifo_free(fifo); }
};

// The size the frames are encoded at: the long edge at most `longEdge`, proportions kept
// (with the sample aspect ratio), both sides even as 4:2:0 needs.
void fitSize(int width, int height, AVRational aspect, int longEdge, int &outWidth, int &outHeight)
{
    double w = width;
    if (aspect.num > 0 && aspect.den > 0)
        w = w * aspect.num / aspect.den;
    // The scale is capped at 1 so frames are never enlarged. Sizes are rounded down to even, with
    // 2 as the minimum. For example, 1920 x 1080 with longEdge 1280 gives 1280 x 720. With a 4:3
    // aspect, 1440 x 1080 is first widened to 1920 and then gives the same size.
    const double scale = std::min(1.0, double(longEdge) / std::max(w, double(height)));
    outWidth = std::max(2, int(w * scale) & ~1);
    outHeight = std::max(2, int(height * scale) & ~1);
}

// One stream being decoded and encoded again.
struct Lane
{
    // -1 matches no packet's stream index, so a lane left at -1 receives nothing.
    int input = -1;
    AVStream *output = nullptr;
    CodecPtr decoder;
    CodecPtr encoder;
};

class Transcoder
{
public:
    Transcoder(ClipInput &clip, ClipOutput &output, int longEdge, const FrameLimits &limits)
        : m_clip(clip)
        , m_output(output)
        , m_frame(newFrame())
        , m_converted(newFrame())
        , m_packet(newPacket())
    {
        // Video is opened first, so it is output stream 0 and audio, if any, is stream 1. Both
        // streams must exist before run() writes the header.
        openVideo(longEdge, limits);
        if (clip.audio >= 0)
            openAudio(limits);
        for (unsigned i = 0; i < clip.format->nb_streams; ++i) {
            if (int(i) != clip.video && int(i) != clip.audio)
                clip.format->streams[i]->discard = AVDISCARD_ALL;
        }
    }

    void run()
    {
        // run() must be called once, after construction. Each packet is decoded and then released
        // here; decode() never keeps it.
        m_output.writeHeader();
        ProgressLines progress(m_clip.durationMs());
        const PacketPtr packet = newPacket();
        int read = 0;
        while ((read = av_read_frame(m_clip.format.get(), packet.get())) >= 0) {
            Lane *lane = packet->stream_index == m_video.input   ? &m_video
                         : packet->stream_index == m_audio.input ? &m_audio
                                                                 : nullptr;
            if (lane) {
                if (lane == &m_video && packet->pts != AV_NOPTS_VALUE)
                    progress.done(av_rescale_q(packet->pts, m_clip.videoStream()->time_base,
                                               AVRational{1, 1000}));
                decode(*lane, packet.get());
            }
            av_packet_unref(packet.get());
        }
        failUnlessEnd(read);
        // Both lanes are flushed only after a clean end of file: the decoder is drained, then the
        // encoder, and only then is the trailer written.
        decode(m_video, nullptr);
        if (m_audio.decoder)
            decode(m_audio, nullptr);
        // Frames the decoder refused one by one (a size beyond the limits in every frame)
        // would leave a copy without a picture.
        if (!m_anyVideo)
            throw ClipError("the clip has no frame that can be decoded");
        m_output.finish();
    }

private:
    void openVideo(int longEdge, const FrameLimits &limits)
    {
        AVStream *in = m_clip.videoStream();
        m_video.input = m_clip.video;
        m_video.decoder = openDecoder(in, limits);
        const AVCodec *codec = avcodec_find_encoder_by_name("libx264");
        m_video.encoder.reset(codec ? avcodec_alloc_context3(codec) : nullptr);
        if (!m_video.encoder)
            throw ClipError("there is no H.264 encoder");
        AVCodecContext *encoder = m_video.encoder.get();
        const AVRational aspect = av_guess_sample_aspect_ratio(m_clip.format.get(), in, nullptr);
        fitSize(in->codecpar->width, in->codecpar->height, aspect, longEdge, encoder->width,
                encoder->height);
        encoder->pix_fmt = AV_PIX_FMT_YUV420P;
        // fitSize has already folded the sample aspect ratio into the width, so the encoded pixels
        // are square.
        encoder->sample_aspect_ratio = AVRational{1, 1};
        // Sharing the input time base lets decoded timestamps pass to the encoder unchanged.
        encoder->time_base = in->time_base;
        encoder->framerate = av_guess_frame_rate(m_clip.format.get(), in, nullptr);
        encoder->color_primaries = in->codecpar->color_primaries;
        encoder->color_trc = in->codecpar->color_trc;
        encoder->colorspace = in->codecpar->color_space;
        // Limited range matches the scaler's dst_range of 0 in encodeVideo.
        encoder->color_range = AVCOL_RANGE_MPEG;
        encoder->thread_count = 0;
        // This must be set before avcodec_open2. It makes the encoder put its parameter sets into
        // extradata, which avcodec_parameters_from_context then copies to the stream for the
        // container's header.
        if (m_output.context()->oformat->flags & AVFMT_GLOBALHEADER)
            encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        av_opt_set(encoder->priv_data, "preset", kPreset, 0);
        av_opt_set(encoder->priv_data, "crf", kCrf, 0);
        if (avcodec_open2(encoder, codec, nullptr) < 0)
            throw ClipError("the H.264 encoder cannot be started");
        // The stream is added after the encoder is opened, so the extradata exists when the
        // parameters are copied.
        m_video.output = m_output.addStream();
        avcodec_parameters_from_context(m_video.output->codecpar, encoder);
        m_video.output->time_base = encoder->time_base;
        size_t size = 0;
        // The frames are never rotated; the copied display matrix tells the player to turn them.
        // If allocating the copy fails, the output has no matrix.
        if (const uint8_t *matrix = av_stream_get_side_data(in, AV_PKT_DATA_DISPLAYMATRIX, &size)) {
            uint8_t *copy = av_stream_new_side_data(m_video.output, AV_PKT_DATA_DISPLAYMATRIX, size);
            if (copy)
                std::memcpy(copy, matrix, size);
        }
    }

    void openAudio(const FrameLimits &limits)
    {
        AVStream *in = m_clip.format->streams[m_clip.audio];
        m_audio.input = m_clip.audio;
        try {
            m_audio.decoder = openDecoder(in, limits);
        } catch (const ClipError &) {
            // A clip whose sound cannot be decoded is still worth showing, silent.
            m_audio = {};
            return;
        }
        const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
        m_audio.encoder.reset(codec ? avcodec_alloc_context3(codec) : nullptr);
        if (!m_audio.encoder)
            throw ClipError("there is no AAC encoder");
        AVCodecContext *encoder = m_audio.encoder.get();
        AVCodecContext *decoder = m_audio.decoder.get();
        encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
        encoder->sample_rate = 48000;
        // The decoder's rate is kept when the AAC encoder lists it. Otherwise, or when there is no
        // list, the rate is 48000.
        for (const int *rate = codec->supported_samplerates; rate && *rate; ++rate) {
            if (*rate == decoder->sample_rate)
                encoder->sample_rate = *rate;
        }
        // The channel count is clamped to 1 or 2 with the default layout for that count, so a
        // six-channel source becomes stereo and the resampler downmixes it.
        av_channel_layout_default(&encoder->ch_layout,
                                  std::clamp(decoder->ch_layout.nb_channels, 1, 2));
        encoder->bit_rate = kAudioBitRate;
        // With one tick per sample, the chunk pts counted in drainFifo are already in this time
        // base.
        encoder->time_base = AVRational{1, encoder->sample_rate};
        if (m_output.context()->oformat->flags & AVFMT_GLOBALHEADER)
            encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(encoder, codec, nullptr) < 0)
            throw ClipError("the AAC encoder cannot be started");
        SwrContext *resampler = nullptr;
        if (swr_alloc_set_opts2(&resampler, &encoder->ch_layout, encoder->sample_fmt,
                                encoder->sample_rate, &decoder->ch_layout, decoder->sample_fmt,
                                decoder->sample_rate, 0, nullptr)
                < 0
            || swr_init(resampler) < 0) {
            swr_free(&resampler);
            throw ClipError("the clip's sound cannot be converted");
        }
        m_resampler.reset(resampler);
        // The FIFO starts with room for one sample; each write enlarges it as needed.
        m_fifo.reset(av_audio_fifo_alloc(encoder->sample_fmt, encoder->ch_layout.nb_channels, 1));
        if (!m_fifo)
            throw ClipError("there is not enough memory for the clip");
        m_audio.output = m_output.addStream();
        avcodec_parameters_from_context(m_audio.output->codecpar, encoder);
        m_audio.output->time_base = encoder->time_base;
    }

    // A null packet means end of stream. The decoder is drained, then the lane's encoder is
    // flushed; for audio, the FIFO's last partial chunk is encoded first.
    void decode(Lane &lane, const AVPacket *packet)
    {
        if (!lane.decoder)
            return;
        // Damaged packets are skipped as a player would; the decoder conceals what it can.
        if (avcodec_send_packet(lane.decoder.get(), packet) < 0 && packet && ++m_damaged > 50)
            throw ClipError("the clip is damaged");
        while (avcodec_receive_frame(lane.decoder.get(), m_frame.get()) >= 0) {
            if (&lane == &m_video)
                encodeVideo(m_frame.get());
            else
                resampleAudio(m_frame.get());
            av_frame_unref(m_frame.get());
        }
        if (!packet) {
            if (&lane == &m_video)
                encode(m_video, nullptr);
            else
                flushAudio();
        }
    }

    void encodeVideo(AVFrame *frame)
    {
        AVCodecContext *encoder = m_video.encoder.get();
        // The scaler is built on the first frame and rebuilt whenever a frame's size or pixel
        // format differs from the last, so every frame comes out at the one encoder size.
        if (!m_scaler || frame->width != m_scaledFrom[0] || frame->height != m_scaledFrom[1]
            || frame->format != m_scaledFrom[2]) {
            // The copy is tagged with the clip's matrix and video range: a full-range clip
            // (some phones write one) is brought into that range, not clipped by it. The
            // ranges are set before the context is made, as libswscale picks its plain copy
            // for same-size frames then and would not convert them later.
            m_scaler.reset(sws_alloc_context());
            SwsContext *scaler = m_scaler.get();
            const bool made = scaler
                && av_opt_set_int(scaler, "srcw", frame->width, 0) >= 0
                && av_opt_set_int(scaler, "srch", frame->height, 0) >= 0
                && av_opt_set_int(scaler, "src_format", frame->format, 0) >= 0
                && av_opt_set_int(scaler, "src_range", fullRange(*frame) ? 1 : 0, 0) >= 0
                && av_opt_set_int(scaler, "dstw", encoder->width, 0) >= 0
                && av_opt_set_int(scaler, "dsth", encoder->height, 0) >= 0
                && av_opt_set_int(scaler, "dst_format", encoder->pix_fmt, 0) >= 0
                && av_opt_set_int(scaler, "dst_range", 0, 0) >= 0
                && av_opt_set_int(scaler, "sws_flags", SWS_BICUBIC, 0) >= 0
                && sws_init_context(scaler, nullptr, nullptr) >= 0;
            if (!made)
                throw ClipError("the clip's frames cannot be converted");
            const int *matrix = sws_getCoefficients(matrixOf(*frame));
            // The same matrix is given for source and destination, so only the size and the range
            // change. The destination range is 0, for video range.
            sws_setColorspaceDetails(scaler, matrix, fullRange(*frame) ? 1 : 0, matrix, 0, 0,
                                     1 << 16, 1 << 16);
            m_scaledFrom[0] = frame->width;
            m_scaledFrom[1] = frame->height;
            m_scaledFrom[2] = frame->format;
        }
        FramePtr scaled = newFrame();
        scaled->format = encoder->pix_fmt;
        scaled->width = encoder->width;
        scaled->height = encoder->height;
        if (av_frame_get_buffer(scaled.get(), 0) < 0)
            throw ClipError("there is not enough memory for the clip");
        sws_scale(m_scaler.get(), frame->data, frame->linesize, 0, frame->height, scaled->data,
                  scaled->linesize);
        // For example, timestamps 100, 100 and none become 100, 101 and 102. A first frame without
        // a timestamp gets 0.
        long long pts = frame->best_effort_timestamp;
        // The encoder takes only rising times; a frame without one follows the last.
        if (m_anyVideo && (pts == AV_NOPTS_VALUE || pts <= m_lastVideoPts))
            pts = m_lastVideoPts + 1;
        else if (pts == AV_NOPTS_VALUE)
            pts = 0;
        m_lastVideoPts = pts;
        m_anyVideo = true;
        scaled->pts = pts;
        encode(m_video, scaled.get());
    }

    void resampleAudio(const AVFrame *frame)
    {
        const AVCodecContext *encoder = m_audio.encoder.get();
        // `room` is an upper bound on output samples, counting what the resampler still holds. The
        // buffer gets at least one sample, so allocation still works when that bound is 0.
        const int room = swr_get_out_samples(m_resampler.get(), frame->nb_samples);
        m_converted->format = encoder->sample_fmt;
        m_converted->sample_rate = encoder->sample_rate;
        av_channel_layout_copy(&m_converted->ch_layout, &encoder->ch_layout);
        m_converted->nb_samples = std::max(room, 1);
        if (av_frame_get_buffer(m_converted.get(), 0) < 0)
            throw ClipError("there is not enough memory for the clip");
        const int got = swr_convert(m_resampler.get(), m_converted->data, room,
                                    const_cast<const uint8_t **>(frame->extended_data),
                                    frame->nb_samples);
        if (got > 0)
            av_audio_fifo_write(m_fifo.get(), reinterpret_cast<void **>(m_converted->data), got);
        av_frame_unref(m_converted.get());
        drainFifo(false);
    }

    void drainFifo(bool all)
    {
        AVCodecContext *encoder = m_audio.encoder.get();
        // A frame_size of 0 falls back to chunks of 1024 samples.
        const int size = encoder->frame_size > 0 ? encoder->frame_size : 1024;
        // Full chunks are encoded as they fill. With `all`, a last shorter chunk is encoded too.
        while (av_audio_fifo_size(m_fifo.get()) >= size
               || (all && av_audio_fifo_size(m_fifo.get()) > 0)) {
            const int count = std::min(size, av_audio_fifo_size(m_fifo.get()));
            FramePtr chunk = newFrame();
            chunk->format = encoder->sample_fmt;
            chunk->sample_rate = encoder->sample_rate;
            av_channel_layout_copy(&chunk->ch_layout, &encoder->ch_layout);
            chunk->nb_samples = count;
            if (av_frame_get_buffer(chunk.get(), 0) < 0)
                throw ClipError("there is not enough memory for the clip");
            av_audio_fifo_read(m_fifo.get(), reinterpret_cast<void **>(chunk->data), count);
            // The pts is the running sample count, so the third 1024-sample chunk gets 2048.
            chunk->pts = m_audioSamples;
            m_audioSamples += count;
            encode(m_audio, chunk.get());
        }
    }

    void flushAudio()
    {
        drainFifo(true);
        encode(m_audio, nullptr);
    }

    void encode(Lane &lane, const AVFrame *frame)
    {
        if (avcodec_send_frame(lane.encoder.get(), frame) < 0)
            throw ClipError("the clip cannot be encoded");
        while (avcodec_receive_packet(lane.encoder.get(), m_packet.get()) >= 0) {
            // libx264 gives its packets no duration, and the last frame would have none in the
            // container's edit list: a frame's length is one frame at the stream's rate.
            const AVRational rate = lane.encoder->framerate;
            // For example, 30/1 fps in a 1/90000 time base gives 3000 ticks per frame. Audio
            // packets keep the duration the encoder gives them.
            if (m_packet->duration <= 0 && &lane == &m_video && rate.num > 0 && rate.den > 0)
                m_packet->duration = av_rescale_q(1, av_inv_q(rate), lane.encoder->time_base);
            // The output time base is read after writeHeader, which may have changed it from the
            // encoder's.
            av_packet_rescale_ts(m_packet.get(), lane.encoder->time_base, lane.output->time_base);
            m_packet->stream_index = lane.output->index;
            m_output.write(m_packet.get());
        }
    }

    ClipInput &m_clip;
    ClipOutput &m_output;
    Lane m_video;
    Lane m_audio;
    std::unique_ptr<SwsContext, ScalerFreer> m_scaler;
    // Width, height and pixel format of the frames the current scaler was built for.
    int m_scaledFrom[3] = {};
    std::unique_ptr<SwrContext, ResamplerFreer> m_resampler;
    std::unique_ptr<AVAudioFifo, FifoFreer> m_fifo;
    FramePtr m_frame;
    FramePtr m_converted;
    PacketPtr m_packet;
    long long m_lastVideoPts = 0;
    // Set by the first video frame. It tells encodeVideo whether a previous timestamp exists, and
    // tells run() whether any picture reached the encoder.
    bool m_anyVideo = false;
    // Samples handed to the AAC encoder so far; the next chunk's pts.
    long long m_audioSamples = 0;
    int m_damaged = 0;
};

} // namespace

void transcode(ClipInput &clip, ClipOutput &output, int longEdge, const FrameLimits &limits)
{
    // The transcoder exists only for this call. Its decoders, encoders, scaler and resampler are
    // freed when run() returns or throws.
    Transcoder(clip, output, longEdge, limits).run();
}

} // namespace media
