// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace pictures {

// Makes libheif decode HEVC (HEIC photos) with libde265 on a worker thread a processor (up to
// eight) instead of its own plugin's one. Phones and x265 code a picture's rows so that they
// can be decoded side by side (wavefronts), which makes one photo about 1.5 times as fast on
// two cores; when two photos are decoded at once the extra threads cost nothing measurable.
// A stream libde265 cannot decode is an error; with strict decoding asked for, so is one it
// warns is damaged or cut short (libheif's own plugin would hand on what it drew of it). Safe to call from any thread, any number
// of times; the decoder is registered once, for the whole process.
void useThreadedHevcDecoder();

} // namespace pictures
