// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "decodedpicture.h"
#include "memorygate.h"

#include <QSize>

class QIODevice;

namespace pictures {

class ChunkCache;
class PictureDeadline;
struct PictureLimits;

// Decodes a JPEG (baseline, progressive, greyscale, CMYK/YCCK) with libjpeg-turbo directly:
// Qt's reader cannot bound the number of progressive scans, cannot be stopped on time and
// turns corrupt data into grey areas it calls success.
//
// The picture is decoded at the smallest power-of-two DCT scale (1/8, 1/4, 1/2, 1) whose
// result, turned upright, still covers `cover` in both dimensions; an empty `cover` decodes
// at full size. The result is turned upright by its Exif orientation, and carries the
// picture's ICC profile (APP2, however many segments; a damaged one is flagged), its first
// Exif and XMP blocks (APP1) and its IPTC records (APP13), all from the same read. A CMYK
// picture wanted as sRGB is turned into sRGB through its profile when it has a usable one
// (and then carries none); otherwise, and when the file's numbers are wanted, its inks are
// mixed by a plain formula.
//
// `reserve` is called with the bytes the decode will hold before they are allocated. A
// progressive picture keeps its coefficients in `coefficientChunks` when one is given, and
// calls `reserve` again with what it still holds before it gives them back.
// Throws platform::Failure on any error, on corrupt-data warnings (truncated file, bad
// Huffman code), on more scans than the limits allow and when the deadline passes.
// Reentrant: every call has its own decoder state. `coverLongEdge`: the scale also keeps the
// longer side at least this long (a picture fitted into a square of that side).
DecodedPicture decodeJpeg(QIODevice &device, QSize cover, const PictureLimits &limits,
                          const PictureDeadline &deadline, const MemoryReservation &reserve,
                          ChunkCache *coefficientChunks = nullptr,
                          WantedColours colours = WantedColours::FileNumbers,
                          int coverLongEdge = 0);

} // namespace pictures
