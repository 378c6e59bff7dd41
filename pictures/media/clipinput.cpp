// SPDX-License-Identifier: GPL-3.0-or-later
#include "clipinput.h"

extern "C" {
#include <libavutil/cpu.h>
#include <libavutil/display.h>
#include <libswscale/swscale.h>
}

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace media {

namespace {

unsigned long long be(const unsigned char *bytes, int count)
{
    unsigned long long value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | bytes[i];
    return value;
}

bool isAtomType(const unsigned char *type)
{
    for (int i = 0; i < 4; ++i) {
        if (type[i] < 0x20 || type[i] > 0x7E)
            return false;
    }
    return true;
}

// The demuxer forgives an ISO-BMFF file whose atoms reach past its end (it reads what is
// there), so a clip cut short would give a poster and a web copy that stops halfway, and a
// moov declaring an endless size would be read as far as the file goes. Walks the top-level
// atoms, which a whole file fills exactly.
void checkAtoms(const std::string &path)
{
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file)
        throw ClipError("the clip cannot be opened");
    std::fseek(file, 0, SEEK_END);
    const long long size = std::ftell(file);
    long long at = 0;
    bool whole = true;
    for (int atoms = 0; at < size && whole; ++atoms) {
        unsigned char header[16];
        std::fseek(file, long(at), SEEK_SET);
        const size_t read = std::fread(header, 1, sizeof header, file);
        if (read < 8 || !isAtomType(header + 4) || atoms > 1'000'000) {
            whole = false;
            break;
        }
        long long length = static_cast<long long>(be(header, 4));
        if (length == 1) {
            if (read < 16 || be(header + 8, 8) > (1ULL << 62)) {
                whole = false;
                break;
            }
            length = static_cast<long long>(be(header + 8, 8));
        } else if (length == 0) {
            length = size - at; // to the end of the file, as the format allows for the last atom
        }
        whole = length >= 8 && length <= size - at;
        at += length;
    }
    std::fclose(file);
    if (!whole)
        throw ClipError("the clip is damaged or cut short");
}

bool isIsoMedia(const AVFormatContext *format)
{
    return std::strncmp(format->iformat->name, "mov,", 4) == 0;
}

// The last packet the index knows must lie inside the file (Matroska's cues, AVI's index).
void checkIndex(const AVFormatContext *format, AVStream *stream)
{
    const long long size = avio_size(format->pb);
    const int entries = avformat_index_get_entries_count(stream);
    if (size <= 0 || entries <= 0)
        return;
    const AVIndexEntry *last = avformat_index_get_entry(stream, entries - 1);
    if (last && last->pos + last->size > size)
        throw ClipError("the clip is damaged or cut short");
}

} // namespace

FramePtr newFrame()
{
    FramePtr frame(av_frame_alloc());
    if (!frame)
        throw ClipError("there is not enough memory for the clip");
    return frame;
}

PacketPtr newPacket()
{
    PacketPtr packet(av_packet_alloc());
    if (!packet)
        throw ClipError("there is not enough memory for the clip");
    return packet;
}

void failUnlessEnd(int read)
{
    if (read < 0 && read != AVERROR_EOF)
        throw ClipError("the clip cannot be read to its end: " + errorText(read));
}

std::string errorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

long long ClipInput::durationMs() const
{
    const AVStream *stream = videoStream();
    if (stream->duration > 0)
        return av_rescale_q(stream->duration, stream->time_base, AVRational{1, 1000});
    if (format->duration > 0)
        return av_rescale(format->duration, 1000, AV_TIME_BASE);
    return 0;
}

int ClipInput::rotation() const
{
    size_t size = 0;
    const uint8_t *matrix
        = av_stream_get_side_data(videoStream(), AV_PKT_DATA_DISPLAYMATRIX, &size);
    if (!matrix || size < 9 * sizeof(int32_t))
        return 0;
    const double counterClockwise
        = av_display_rotation_get(reinterpret_cast<const int32_t *>(matrix));
    if (std::isnan(counterClockwise))
        return 0;
    // Only quarter turns are shown upright; anything else is taken as the nearest one.
    const long quarter = std::lround(-counterClockwise / 90.0);
    return int(((quarter % 4) + 4) % 4) * 90;
}

ClipInput openClip(const std::string &path, const FrameLimits &limits)
{
    AVFormatContext *raw = nullptr;
    // Only a file is read, whatever its name looks like ("rtp:..." is a file too).
    AVDictionary *options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    int error = avformat_open_input(&raw, ("file:" + path).c_str(), nullptr, &options);
    av_dict_free(&options);
    if (error < 0)
        throw ClipError("the file is not a clip that can be read");
    ClipInput clip;
    clip.format.reset(raw);
    if (isIsoMedia(raw))
        checkAtoms(path);
    error = avformat_find_stream_info(raw, nullptr);
    if (error < 0)
        throw ClipError("the clip is damaged");
    clip.video = av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (clip.video < 0)
        throw ClipError("the clip has no video that can be read");
    AVStream *video = raw->streams[clip.video];
    const AVCodecParameters *parameters = video->codecpar;
    if (parameters->width <= 0 || parameters->height <= 0 || !avcodec_find_decoder(parameters->codec_id))
        throw ClipError("the clip has no video that can be read");
    if (parameters->width > limits.maxSide || parameters->height > limits.maxSide
        || static_cast<long long>(parameters->width) * parameters->height > limits.maxPixels)
        throw ClipError("the clip's frames are larger than a picture may be");
    const int audio = av_find_best_stream(raw, AVMEDIA_TYPE_AUDIO, -1, clip.video, nullptr, 0);
    clip.audio = audio >= 0 && avcodec_find_decoder(raw->streams[audio]->codecpar->codec_id)
                     ? audio
                     : -1;
    checkIndex(raw, video);
    return clip;
}

int matrixOf(const AVFrame &frame)
{
    switch (frame.colorspace) {
    case AVCOL_SPC_BT709: return SWS_CS_ITU709;
    case AVCOL_SPC_BT470BG:
    case AVCOL_SPC_SMPTE170M: return SWS_CS_ITU601;
    case AVCOL_SPC_SMPTE240M: return SWS_CS_SMPTE240M;
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL: return SWS_CS_BT2020;
    default: break;
    }
    // Unmarked streams follow the broadcast habit: high definition is BT.709.
    return frame.height >= 720 ? SWS_CS_ITU709 : SWS_CS_ITU601;
}

bool fullRange(const AVFrame &frame)
{
    const auto format = AVPixelFormat(frame.format);
    return frame.color_range == AVCOL_RANGE_JPEG || format == AV_PIX_FMT_YUVJ420P
           || format == AV_PIX_FMT_YUVJ422P || format == AV_PIX_FMT_YUVJ444P;
}

CodecPtr openDecoder(const AVStream *stream, const FrameLimits &limits)
{
    const AVCodec *codec = avcodec_find_decoder(stream->codecpar->codec_id);
    CodecPtr decoder(codec ? avcodec_alloc_context3(codec) : nullptr);
    if (!decoder || avcodec_parameters_to_context(decoder.get(), stream->codecpar) < 0)
        throw ClipError("the clip uses a codec that cannot be decoded");
    // libavcodec's own choice is a thread more than the cores, and each frame thread holds
    // frames of its own: above 1440p (a 4K clip) that costs more memory than the thread
    // gains, so there it is one thread a core.
    const bool large = static_cast<long long>(stream->codecpar->width) * stream->codecpar->height
                       > 2560LL * 1440;
    // libavcodec caps its own choice at 16 threads; so does this one.
    decoder->thread_count = large ? std::clamp(av_cpu_count(), 1, 16) : 0;
    decoder->pkt_timebase = stream->time_base;
    decoder->max_pixels = limits.maxPixels;
    if (avcodec_open2(decoder.get(), codec, nullptr) < 0)
        throw ClipError("the clip uses a codec that cannot be decoded");
    return decoder;
}

} // namespace media
