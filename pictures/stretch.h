// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace pictures {

class BgrImage;
class PictureDeadline;

// Maps the whole of `source` onto the whole of `target` (aspect ratio not kept): each axis that
// shrinks averages the covered area, with fractional coverage at the edges of every target
// pixel; an axis that grows interpolates linearly. Equal sizes copy exactly.
// Separable, vertical pass first: memory is one row of sums, not a second picture.
// Throws platform::Failure when `deadline` passes. Pure function of its arguments.
void stretch(const BgrImage &source, BgrImage &target, const PictureDeadline &deadline);

} // namespace pictures
