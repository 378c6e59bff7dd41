// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "decodedpicture.h"
#include "memorygate.h"

#include <QByteArrayView>
#include <QSize>
#include <QString>

#include <span>

namespace platform {
class PictureFile;
}

namespace pictures {

class ChunkCache;
class PictureDeadline;
struct MediaTool;
struct MetafileConverter;
struct PictureLimits;

// What every decoder is handed for one picture.
struct DecodeInput
{
    const platform::PictureFile &file;
    // The smallest size the pixels must still cover once upright; empty for the picture's own
    // size. A decoder that cannot decode at a smaller scale ignores it.
    QSize cover;
    const PictureLimits &limits;
    const PictureDeadline &deadline;
    // Called with the bytes the decode will hold before they are allocated.
    const MemoryReservation &reserve;
    // Kept coefficient chunks, given only to a decoder registered as reusing them.
    ChunkCache *coefficientChunks;
    const MetafileConverter &metafile;
    // The clip reader, for the poster of a video clip; an empty program means albrivo-media
    // beside the running executable.
    const MediaTool &media;
    WantedColours colours = WantedColours::FileNumbers;
    // What transparent pixels are laid over, as 0xRRGGBB: the page's background for the web
    // formats; white for bitmaps.
    quint32 matte = 0xFFFFFF;
    // The longer side must still be at least this long, whatever the proportions: a picture
    // fitted into a square of this side (0: no such picture).
    int coverLongEdge = 0;
};

// How a decoder's memory counts against the build's budget, beside the coefficient chunks
// kept for the next progressive JPEG.
enum class DecoderMemory
{
    ReusesKeptChunks, // takes its largest part from the kept chunks
    BesideKeptChunks, // holds its bytes beside them, so they shrink to the room left
};

// One format the pictures can be read from. The format is judged by the content, never by
// the file's name: users rename files, and a bitmap named ".dib" or a JPEG named ".bmp" must
// still load.
struct PictureDecoder
{
    const char *name; // as the message about a file that is not a picture lists it
    // True when the first kSniffBytes bytes of a file (fewer for a shorter one) are this format.
    bool (*sniff)(QByteArrayView head);
    // Throws platform::Failure with the reason when the picture cannot be read.
    DecodedPicture (*decode)(const DecodeInput &input);
    DecoderMemory memory;
};

// Every format, in the order the sniffers are asked. Adding a format is adding its row here
// (and its extensions to core::kPictureExtensions, in the order the file dialog lists them).
std::span<const PictureDecoder> pictureDecoders();

// The decoder of the first row whose sniffer knows `head`; nullptr for none. Pure function.
const PictureDecoder *decoderFor(QByteArrayView head);

// "the file is not a picture in a format that can be read (JPEG, ... or EMF)", naming every
// row's format.
QString notAPictureReason();

} // namespace pictures
