// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bgrimage.h"

#include <QString>

namespace pictures {

struct PictureJob;
struct SourceProfile;

// The pictures one job makes, scaled; a further picture the job does not ask for is null.
struct ScaledOutputs
{
    BgrImage thumbnail;
    BgrImage preview;
    BgrImage thumbnail2x;
    BgrImage preview2x;
    BgrImage large;
};

// Saves a job's thumbnail, preview and further pictures in its format, each created or replaced whole.
// BMP keeps the decoded pixels exactly; JPEG, WebP and AVIF get their colours converted from the
// source's `profile` to sRGB first, and carry no metadata at all. Returns, when the profile
// could not be used and the colours were written as they are, the note that says so and
// why; empty otherwise. Throws platform::Failure naming the file that cannot be made.
// Reentrant.
QString saveOutputs(const PictureJob &job, const SourceProfile &profile, ScaledOutputs &outputs);

} // namespace pictures
