// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clipinput.h"

#include <chrono>
#include <string>

namespace media {

// An output file being muxed: opened by name with the container `muxer`, without a single
// metadata tag of its own (no encoder name, no times), closed with its trailer.
class ClipOutput
{
public:
    ClipOutput(const std::string &path, const char *muxer);
    ~ClipOutput();
    ClipOutput(const ClipOutput &) = delete;
    ClipOutput &operator=(const ClipOutput &) = delete;

    AVFormatContext *context() const { return m_context; }
    AVStream *addStream();
    // MP4 and MOV get their index at the front, so a browser plays while it loads.
    void writeHeader();
    void write(AVPacket *packet);
    void finish();

private:
    AVFormatContext *m_context = nullptr;
    bool m_headerWritten = false;
};

// Tells the parent, on standard output, how far the work has come: "duration MS" once, then
// "done MS" a few times a second.
class ProgressLines
{
public:
    explicit ProgressLines(long long durationMs);
    void done(long long ms);

private:
    std::chrono::steady_clock::time_point m_last;
};

// Copies the streams of `clip` into `output` (the first video and first audio stream when
// `firstOnly`, else every video and audio stream), packets untouched, the display matrix
// kept and nothing else of the container's or streams' metadata.
void remux(ClipInput &clip, ClipOutput &output, bool firstOnly);

// `muxer`, or Matroska where it is "webm" and the clip holds a stream WebM has no place for
// (an H.264 recording named .webm): WebM is the part of Matroska browsers play.
const char *muxerHolding(const ClipInput &clip, const char *muxer);

// Decodes `clip` and writes H.264 (libx264) and AAC into `output`, the long edge at most
// `longEdge`, never enlarged, even dimensions, the display matrix kept.
void transcode(ClipInput &clip, ClipOutput &output, int longEdge, const FrameLimits &limits);

} // namespace media
