// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace pictures {

// How many leading bytes the decoders' sniffers are given.
constexpr int kSniffBytes = 64;

} // namespace pictures
