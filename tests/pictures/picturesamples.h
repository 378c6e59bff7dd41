// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small pictures of every input format, made byte by byte or with the real encoders, so the
// tests need no committed binaries. Unless said otherwise a sample is "halves": the left half
// red, the right half blue.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

namespace samples {

// An RGB picture with a red left half and a blue right half.
QImage halves(int width, int height);

// Cmyk and Ycck hold the same inverted inks, Ycck with its colour transform (Adobe's).
enum class JpegKind { Baseline, Progressive, Greyscale, Cmyk, Ycck, ManyScans };
// `orientation` 0 writes no Exif segment.
QByteArray jpeg(const QImage &picture, JpegKind kind, int orientation = 0);
// One segment: its marker, its length and `payload`.
QByteArray jpegSegment(int marker, const QByteArray &payload);
// The ICC profile in APP2 segments of at most `perSegment` bytes, numbered 1 to n.
QList<QByteArray> iccSegments(const QByteArray &profile, qsizetype perSegment = 65519);

enum class BmpKind { Bits1, Bits4, Bits8, Bits16, Bits24, Bits32, TopDown24, Rle8, Rle4, Alpha32 };
// Alpha32: the left half is transparent black instead of red.
QByteArray bmp(BmpKind kind, int width, int height);
QByteArray bmpClaiming(int width, int height); // header only
// Headers and palette (0 red, 1 blue, the rest black) of `kind`, then `pixels` as they are.
QByteArray bmpWithPixels(BmpKind kind, int width, int height, const QByteArray &pixels);

QByteArray png(int width, int height);

enum class GifKind { Plain, Interlaced, Animated, Transparent };
// Interlaced: red top half, blue bottom half (rows matter). Animated: the second frame is black.
// Transparent: the left half is transparent.
QByteArray gif(GifKind kind, int width, int height);
QByteArray gifClaiming(int width, int height);
// A plain halves frame placed at `frame` on a screen of the given size, which it may overhang.
// The background colour is red.
QByteArray gifFrameAt(int screenWidth, int screenHeight, QRect frame);

enum class WebpKind { Lossy, Lossless, Animated };
// With alpha when `picture` has it. Animated: two frames, the second black.
QByteArray webp(const QImage &picture, WebpKind kind);

struct HeifOptions
{
    bool avif = false;     // AV1 through aom, else HEVC through x265
    int orientation = 1;   // stored as irot/imir, in Exif numbers
    QByteArray iccProfile; // none: the encoder's nclx (sRGB)
    int bits = 8;          // 10 or 12: samples scaled up from the 8-bit picture
    int nclxPrimaries = 0; // written as colour code points with these primaries and sRGB's curve
    int quality = 90;
};
// With alpha when `picture` has it.
QByteArray heif(const QImage &picture, const HeifOptions &options);

enum class TiffKind { Rgb8, Rgb16, Grey8, Palette, Cmyk, Tiled, TwoPages, RgbAlpha, Rotated };
// Cmyk: the halves as inks (red = M+Y, blue = C+M), with `cmykProfile` when given.
// TwoPages: the second page is black. Rotated: orientation 6 on the stored picture.
QByteArray tiff(const QImage &picture, TiffKind kind, const QByteArray &cmykProfile = {});

#ifdef ALBRIVO_HAVE_JXL
// Lossless, with alpha when `picture` has it.
QByteArray jxl(const QImage &picture);
#endif

QByteArray wmf(int width, int height); // placeable, 96 units per inch
QByteArray emf(int width, int height); // frame for 96 dots per inch

// The converter's address-space limit for tests: none under AddressSanitizer, which reserves
// terabytes of address space for its shadow memory and would not start under the real limit.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kConverterMemoryLimit = 0;
#else
constexpr qint64 kConverterMemoryLimit = 1LL << 30;
#endif

// Writes bytes to a file; returns the path.
QString writeFile(const QString &path, const QByteArray &bytes);
// A file's bytes; none when it cannot be read.
QByteArray readFile(const QString &path);

// A colour close to `expected` (JPEG and averaging move colours a little).
bool near(QColor actual, QColor expected, int tolerance = 40);

} // namespace samples
