// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace pictures {

class BgrImage;
struct PictureJob;
struct SourceProfile;

// Saves a job's thumbnail and preview in its format, each created or replaced whole.
// BMP keeps the decoded pixels exactly; JPEG, WebP and AVIF get their colours converted from the
// source's `profile` to sRGB first, and carry no metadata at all. Returns, when the profile
// could not be used and the colours were written as they are, the note that says so and
// why; empty otherwise. Throws platform::Failure naming the file that cannot be made.
// Reentrant.
QString saveOutputs(const PictureJob &job, const SourceProfile &profile, BgrImage &thumbnail,
                    BgrImage &preview);

} // namespace pictures
