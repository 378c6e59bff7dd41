// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <memory>
#include <stdexcept>
#include <string>

namespace media {

// What the child tells the parent on standard error and its exit status: the reason a clip
// cannot be used, worded for the build's report.
class ClipError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct FormatCloser
{
    void operator()(AVFormatContext *context) const { avformat_close_input(&context); }
};
struct CodecFreer
{
    void operator()(AVCodecContext *context) const { avcodec_free_context(&context); }
};
struct FrameFreer
{
    void operator()(AVFrame *frame) const { av_frame_free(&frame); }
};
struct PacketFreer
{
    void operator()(AVPacket *packet) const { av_packet_free(&packet); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecFreer>;
using FramePtr = std::unique_ptr<AVFrame, FrameFreer>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFreer>;

FramePtr newFrame();
PacketPtr newPacket();

// How large a frame may be: the build's picture limits.
struct FrameLimits
{
    long long maxSide = 30'000;
    long long maxPixels = 150'000'000;
};

// An opened clip: its container read and checked, its first video stream (and first audio
// stream, -1 for none) found.
struct ClipInput
{
    FormatPtr format;
    int video = -1;
    int audio = -1;

    AVStream *videoStream() const { return format->streams[video]; }
    long long durationMs() const;
    // Clockwise degrees the video is turned for display: 0, 90, 180 or 270.
    int rotation() const;
};

// Opens `path` as a clip. Throws ClipError when it is not one, is damaged or cut short, or
// its video frames are beyond `limits`.
ClipInput openClip(const std::string &path, const FrameLimits &limits);

// A decoder for `stream` (video or sound), on every core, refusing frames beyond `limits`.
CodecPtr openDecoder(const AVStream *stream, const FrameLimits &limits);

// The colour matrix of a decoded frame, as libswscale's SWS_CS_ number.
int matrixOf(const AVFrame &frame);
// True when a frame's samples use the full 0..255 range rather than video's 16..235.
bool fullRange(const AVFrame &frame);

// Throws ClipError unless `read`, what av_read_frame() last returned, is the end of the file:
// a clip that cannot be read to its end must not leave a copy of its beginning.
void failUnlessEnd(int read);

// libavutil's words for an error code.
std::string errorText(int code);

} // namespace media
