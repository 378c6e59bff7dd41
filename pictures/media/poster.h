// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clipinput.h"

#include <cstdio>

namespace media {

// Writes the clip's poster to `out`: the first frame from a tenth of the duration on that is
// neither black nor flat (or the liveliest of the frames looked at, when none is), in BGR
// with the colours the stream's matrix and range give, at its display proportions but
// before the display rotation. Header: "BGR WIDTH HEIGHT ROTATION\n" (clockwise degrees the
// parent turns it by), then the rows top-down.
void writePoster(ClipInput &clip, const FrameLimits &limits, std::FILE *out);

// Throws ClipError unless the first video frame decodes within `limits`: a container's own
// size is only a claim, and the frames of a crafted clip may say otherwise.
void checkFirstFrame(ClipInput &clip, const FrameLimits &limits);

} // namespace media
