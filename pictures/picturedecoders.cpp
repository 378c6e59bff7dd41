// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturedecoders.h"

#include "clipposter.h"
#include "clipsniff.h"
#include "gifdecoder.h"
#include "heifdecoder.h"
#include "jpegdecoder.h"
#ifdef ALBRIVO_HAVE_JXL
#include "jxldecoder.h"
#endif
#include "metafiledecoder.h"
#include "pictureformat.h"
#include "pngchunks.h"
#include "qtpicturedecoder.h"
#include "rastercheck.h"
#include "tiffdecoder.h"
#include "webpdecoder.h"

#include "platform/picturefile.h"

#include <QBuffer>

#include <array>

namespace pictures {

using platform::PictureFile;

namespace {

// Ceilings for the formats that are read whole into memory: readAll refuses a larger file before
// reading any of it, so 64LL << 20 turns away a metafile over 64 MB.
constexpr qint64 kMaxMetafileBytes = 64LL << 20;
constexpr qint64 kMaxGifBytes = 256LL << 20;
// Run-length data never needs much more than a byte a pixel, so the largest picture allowed fits.
constexpr qint64 kMaxRunLengthBmpBytes = 256LL << 20;
// Compressed, a PNG of the largest picture allowed in 8-bit RGB (450 MB of pixels) fits.
constexpr qint64 kMaxPngBytes = 1LL << 30;

// Bytes are read low first, so 0x09 0x00 gives 9; callers make sure the view holds both bytes
// before asking.
quint32 le16(QByteArrayView b, qsizetype at)
{
    return quint32(uchar(b[at])) | quint32(uchar(b[at + 1])) << 8;
}

// Built from two 16-bit halves, so 01 00 00 00 gives 1.
quint32 le32(QByteArrayView b, qsizetype at)
{
    return le16(b, at) | le16(b, at + 2) << 16;
}

// ---- Sniffers -------------------------------------------------------------------------------

bool isJpeg(QByteArrayView head)
{
    return head.startsWith("\xFF\xD8\xFF");
}

bool isBmp(QByteArrayView head)
{
    // "BM" alone is also how many texts start; the info header size settles it.
    if (!head.startsWith("BM") || head.size() < 26)
        return false;
    const quint32 infoSize = le32(head, 14);
    // Only an exact match with one of these sizes counts as a bitmap; any other value at byte 14
    // rejects the file.
    for (quint32 known : {12u, 16u, 40u, 52u, 56u, 64u, 108u, 124u}) {
        if (infoSize == known)
            return true;
    }
    return false;
}

bool isGif(QByteArrayView head)
{
    return head.startsWith("GIF87a") || head.startsWith("GIF89a");
}

bool isPng(QByteArrayView head)
{
    return head.startsWith("\x89PNG\r\n\x1A\n");
}

bool isWmf(QByteArrayView head)
{
    // A placeable metafile's key, or a METAHEADER: type 1 (memory) or 2 (disk), header size 9
    // words, version 1.0 or 3.0.
    if (head.startsWith("\xD7\xCD\xC6\x9A"))
        return true;
    // With fewer than six bytes the three header words cannot all be read, so le16 is never asked
    // past the view.
    if (head.size() < 6)
        return false;
    const quint32 type = le16(head, 0);
    const quint32 version = le16(head, 4);
    // Example: a head starting 02 00 09 00 00 03 gives type 2, header size 9 and version 0x300, so
    // it is accepted.
    return (type == 1 || type == 2) && le16(head, 2) == 9 && (version == 0x100 || version == 0x300);
}

bool isEmf(QByteArrayView head)
{
    // EMR_HEADER record first, with the " EMF" signature at byte 40.
    return head.size() >= 44 && le32(head, 0) == 1 && le32(head, 40) == 0x464D4520;
}

// ---- Decoders -------------------------------------------------------------------------------

DecodedPicture decodeJpegFile(const DecodeInput &in)
{
    // JPEG is the one row registered as ReusesKeptChunks, so only it is handed the coefficient
    // chunks, along with the sizes it may scale down to.
    return decodeJpeg(in.file.device(), in.cover, in.limits, in.deadline, in.reserve,
                      in.coefficientChunks, in.colours, in.coverLongEdge);
}

DecodedPicture decodeBmpFile(const DecodeInput &in)
{
    // pread at offset 0 leaves the device's position alone, so Qt below still starts reading at
    // the first byte.
    const QByteArray head = in.file.head(kSniffBytes);
    checkBmpComplete(head, in.file.size());
    // Bitmaps without runs stream straight from the file; only run-length ones are read whole so
    // their runs can be checked first.
    if (!isRunLengthBmp(head))
        return decodeWithQt(&in.file.device(), "bmp", in.limits, in.deadline, in.reserve,
                            in.matte);
    QByteArray bytes = in.file.readAll(kMaxRunLengthBmpBytes);
    checkBmpRuns(bytes);
    // The buffer wraps the local bytes, which outlive it because both end only after the decode
    // returns.
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    return decodeWithQt(&device, "bmp", in.limits, in.deadline, in.reserve, in.matte);
}

DecodedPicture decodeGifFile(const DecodeInput &in)
{
    DecodedPicture picture;
    // The GIF decoder yields pixels only, so every other field of the result keeps its default.
    picture.pixels = decodeGif(in.file.readAll(kMaxGifBytes), in.limits, in.deadline, in.reserve,
                               in.matte);
    return picture;
}

// Read whole, so that the pixels and the chunks that describe them come from one read.
DecodedPicture decodePngFile(const DecodeInput &in)
{
    QByteArray bytes = in.file.readAll(kMaxPngBytes);
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    // The whole file stays in memory during the decode, so each reservation adds its size: a 100
    // MB decode of a 20 MB PNG reserves 120 MB.
    const MemoryReservation reserveWithFile = [&](qint64 decoding) {
        in.reserve(decoding + bytes.size());
    };
    DecodedPicture picture
        = decodeWithQt(&device, "png", in.limits, in.deadline, reserveWithFile, in.matte);
    // The chunks come from the same bytes the pixels were decoded from, after the decode has
    // filled the picture.
    readPngChunks(bytes, picture);
    return picture;
}

DecodedPicture decodeMetafileFile(const DecodeInput &in)
{
    DecodedPicture picture;
    // Shared by the WMF and EMF rows; the metafile converter works out the kind from the bytes.
    picture.pixels = decodeMetafile(in.file.readAll(kMaxMetafileBytes), in.metafile, in.limits,
                                    in.deadline);
    return picture;
}

#ifdef ALBRIVO_HAVE_JXL
// Must equal the number of rows below: more initialisers than this fail to compile.
constexpr size_t kFormats = 12;
#else
constexpr size_t kFormats = 11;
#endif

// decoderFor takes the first row whose sniffer matches, so a row's place decides which format wins
// when two sniffers would both accept a head.
constexpr std::array<PictureDecoder, kFormats> kDecoders{{
    {"JPEG", isJpeg, decodeJpegFile, DecoderMemory::ReusesKeptChunks},
    {"BMP", isBmp, decodeBmpFile, DecoderMemory::BesideKeptChunks},
    {"GIF", isGif, decodeGifFile, DecoderMemory::BesideKeptChunks},
    {"PNG", isPng, decodePngFile, DecoderMemory::BesideKeptChunks},
    {"WMF", isWmf, decodeMetafileFile, DecoderMemory::BesideKeptChunks},
    {"EMF", isEmf, decodeMetafileFile, DecoderMemory::BesideKeptChunks},
    {"WebP", isWebp, decodeWebp, DecoderMemory::BesideKeptChunks},
    {"AVIF", isAvif, decodeHeif, DecoderMemory::BesideKeptChunks},
    {"HEIF", isHeif, decodeHeif, DecoderMemory::BesideKeptChunks},
    {"TIFF", isTiff, decodeTiff, DecoderMemory::BesideKeptChunks},
#ifdef ALBRIVO_HAVE_JXL
    {"JPEG XL", isJxl, decodeJxl, DecoderMemory::BesideKeptChunks},
#endif
    // After HEIF and AVIF, whose files share the clips' container.
    {"video clip", isClip, decodeClipPoster, DecoderMemory::BesideKeptChunks},
}};

} // namespace

std::span<const PictureDecoder> pictureDecoders()
{
    return kDecoders;
}

const PictureDecoder *decoderFor(QByteArrayView head)
{
    // A linear scan in table order; the first match wins.
    for (const PictureDecoder &decoder : kDecoders) {
        if (decoder.sniff(head))
            return &decoder;
    }
    return nullptr;
}

QString notAPictureReason()
{
    QString names;
    // Joins the names with commas and " or " before the last, so three rows A, B, C give "A, B or
    // C"; a single row gets no separator.
    for (qsizetype i = 0; i < qsizetype(kDecoders.size()); ++i) {
        if (i > 0)
            names += i + 1 == qsizetype(kDecoders.size()) ? QLatin1String(" or ")
                                                           : QLatin1String(", ");
        names += QLatin1String(kDecoders[size_t(i)].name);
    }
    return QStringLiteral("the file is not a picture in a format that can be read (%1)").arg(names);
}

} // namespace pictures
