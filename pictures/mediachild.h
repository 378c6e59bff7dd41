// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "webclip.h"

#include <QByteArray>
#include <QStringList>

#include <chrono>

namespace pictures {

struct MediaTool;

// One run of the clip reader (albrivo-media) with a time limit, a memory limit and the
// caller's cancel. Internal to the clip functions; one process per call, on the caller's
// thread.
struct MediaChildRun
{
    QStringList arguments;
    std::chrono::milliseconds timeLimit;
    // For writing jobs: the child's "duration MS" line sets the limit to
    // writeTimeLimit(duration), and its "done MS" lines go to progress.
    bool progressLines = false;
};

// 30 s plus four times the clip's duration for a copy or a transcode: a transcode runs at
// several times real time, so only a stalled or looping child meets it.
constexpr std::chrono::milliseconds kWriteBaseLimit{30'000};
constexpr int kWritePerClipTime = 4;

// The time limit of writing a clip of `durationMs` (see clipDurationOrUnknown()). A clip of
// unknown length gets kWriteBaseLimit, which each progress line of the child pushes forward:
// only a child that stops making progress meets it.
std::chrono::milliseconds writeTimeLimit(qint64 durationMs);

// Runs the child and returns its standard output. Throws platform::Failure with the child's
// reason when it fails, with a time-out text when the limit passes (the child is killed) and
// "the clip was stopped" when work.cancelled() says so.
QByteArray runMediaChild(const MediaTool &tool, const MediaChildRun &run, const ClipWork &work);

} // namespace pictures
