// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QSize>
#include <QString>

namespace pictures {

struct MediaTool;
class PictureDeadline;

// What a clip's container and streams say about it, as the clip reader found it.
struct ClipFacts
{
    qint64 durationMs = 0; // 0: unknown
    QSize displaySize;      // upright, after the stream's display matrix
    int rotation = 0;       // clockwise degrees: 0, 90, 180, 270
    QString videoCodec;     // libavcodec's name: "h264", "hevc", "vp9", "av1", "mpeg2video", ...
    QString audioCodec;     // empty when the clip has no sound
    QString container;      // "mp4" (also mov/m4v/3gp), "webm", "matroska", "avi"
    QString title, comment; // the container's metadata; empty when absent
    QDateTime created;      // creation_time; invalid when absent
};

// Reads the facts of the clip at `path` in the clip reader (a child process, killed when the
// deadline passes). Throws platform::Failure with the reason when the file is not a clip that
// can be read: no video stream, damaged, cut short or beyond the picture limits.
// Reentrant: one process per call.
ClipFacts probeClip(const QString &path, const MediaTool &tool, const PictureDeadline &deadline);

// `milliseconds` as a clip's length, or 0 (unknown) when a container states none, a negative
// one or one past 100 hours, which no camera records and which would overflow what is
// reckoned from it.
qint64 clipDurationOrUnknown(qint64 milliseconds);

} // namespace pictures
