// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "decodedpicture.h"

#include <QByteArrayView>

namespace pictures {

struct DecodeInput;

// True for a JPEG XL codestream or container.
bool isJxl(QByteArrayView head);

// Decodes a JPEG XL picture (its first frame, for an animation) with libjxl, which turns it
// upright itself (the orientation handed back is 1). Alpha is laid over the matte. The
// pixels come in the colour space libjxl decodes to, whose ICC profile is handed on unless
// it is sRGB. Anything libjxl refuses, and a file that ends before the frame does, is damage;
// the deadline is looked at between the decoder's steps.
// Throws platform::Failure. Reentrant. Built only where libjxl is (ALBRIVO_HAVE_JXL).
DecodedPicture decodeJxl(const DecodeInput &input);

} // namespace pictures
