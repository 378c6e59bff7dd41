// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace pictures {

class BgrImage;
struct PictureJob;

// Saves a job's thumbnail and preview in its format, each created or replaced whole.
// BMP keeps the decoded pixels exactly, as galleries always had them; JPEG and WebP get the
// source's colours converted to sRGB first, and carry no metadata at all.
// Throws platform::Failure naming the file that cannot be made. Reentrant.
void saveOutputs(const PictureJob &job, BgrImage &thumbnail, BgrImage &preview);

} // namespace pictures
