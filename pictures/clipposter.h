// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "decodedpicture.h"

namespace pictures {

struct DecodeInput;

// The "video clip" row of the picture decoders: the clip's poster frame from the clip reader
// (the first frame from a tenth of the duration on that is neither black nor flat), upright
// by the stream's display matrix and in sRGB, so thumbnails and previews are made from it as
// from a photo. Throws platform::Failure with the reason when the clip cannot be read.
DecodedPicture decodeClipPoster(const DecodeInput &input);

} // namespace pictures
