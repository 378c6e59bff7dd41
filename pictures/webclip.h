// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

namespace pictures {

struct ClipFacts;
struct MediaTool;

enum class WebClipKind
{
    Remux,     // the clip's own streams in a new container, not decoded
    Transcode, // decoded and encoded again as H.264 / AAC
};

struct WebClipPlan
{
    WebClipKind kind;
    QString extension; // ".mp4" or ".webm"
};

// What every browser plays: H.264 video with AAC, MP3 or no sound is remuxed into .mp4;
// VP8, VP9 or AV1 with Opus, Vorbis or no sound, and not turned, into .webm; everything else
// (HEVC, MPEG-2, MJPEG, a turned VP9, ...) is transcoded into .mp4. Pure function.
WebClipPlan webClipFor(const ClipFacts &facts);

// How a long clip job reports and is stopped. Both are called on the caller's thread.
struct ClipWork
{
    std::function<void(qint64 doneMs)> progress; // how much of the clip is written; may be empty
    std::function<bool()> cancelled;             // polled ten times a second; may be empty
};

// Writes the browser-ready clip of `source` to `target` as webClipFor() says: remuxed (the
// first video and first audio stream, display matrix kept, every metadata tag and the
// location dropped, no re-encode), or transcoded to H.264 (libx264) / AAC in MP4 with
// +faststart, long edge at most `longEdge` (never enlarged, even dimensions). Through a
// temporary file renamed into place: `target` is never half a clip. The child is killed after
// 30 s plus four times the clip's duration, or when work.cancelled() says so.
// Throws platform::Failure (also when cancelled, after removing what was written).
void writeWebClip(const QString &source, const QString &target, const ClipFacts &facts,
                  int longEdge, const MediaTool &tool, const ClipWork &work);

// The clip's own streams into `target` (container kept: MOV stays MOV), every metadata tag
// and the location dropped; what the originals option offers for a clip. Same limits and
// failures as writeWebClip().
void writeClipWithoutMetadata(const QString &source, const QString &target,
                              const MediaTool &tool, const ClipWork &work);

} // namespace pictures
