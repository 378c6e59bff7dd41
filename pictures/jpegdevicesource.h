// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QIODevice;
struct jpeg_decompress_struct;

namespace pictures {

// Makes libjpeg read the compressed data from `device`, exactly as its own stdio source reads
// a FILE: 4 KB at a time, an empty device is an error, and a device that ends early gets the
// "premature end" warning and a made-up end marker. A QIODevice rather than a FILE, because
// Qt opens files alike on every system. The device must outlive the decode; the source's own
// state lives in libjpeg's pool and goes with jpeg_destroy_decompress.
void setJpegDeviceSource(jpeg_decompress_struct &cinfo, QIODevice &device);

} // namespace pictures
