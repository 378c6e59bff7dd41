// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QByteArray;

namespace pictures {

class BgrImage;
struct PictureJob;

// Saves a job's thumbnail and preview in its format, each created or replaced whole.
// BMP keeps the decoded pixels exactly; JPEG and WebP get their colours converted from the
// source's `iccProfile` (empty: sRGB) to sRGB first, and carry no metadata at all.
// Throws platform::Failure naming the file that cannot be made. Reentrant.
void saveOutputs(const PictureJob &job, const QByteArray &iccProfile, BgrImage &thumbnail,
                 BgrImage &preview);

} // namespace pictures
