// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/pictureformat.h"
#include "picturesamples.h"

#include <gtest/gtest.h>

using pictures::PictureFormat;

namespace {

TEST(PictureFormat, IsJudgedFromTheContent)
{
    // One 16 x 8 halves picture, so the JPEG case is encoded from the same content as the other
    // samples.
    const QImage picture = samples::halves(16, 8);
    // Dropping the first 22 bytes of the WMF removes its placeable header, so a metafile that
    // starts straight at its own header must be recognised too.
    const struct
    {
        const char *what;
        QByteArray bytes;
        PictureFormat expected;
    } cases[] = {
        {"jpeg", samples::jpeg(picture, samples::JpegKind::Baseline), PictureFormat::Jpeg},
        {"bmp", samples::bmp(samples::BmpKind::Bits8, 16, 8), PictureFormat::Bmp},
        {"gif", samples::gif(samples::GifKind::Plain, 16, 8), PictureFormat::Gif},
        {"png", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), PictureFormat::Png},
        {"placeable wmf", samples::wmf(16, 8), PictureFormat::Wmf},
        {"plain wmf", samples::wmf(16, 8).mid(22), PictureFormat::Wmf},
        {"emf", samples::emf(16, 8), PictureFormat::Emf},
        {"text", QByteArray("BMW is a car maker, not a bitmap"), PictureFormat::Unknown},
        {"short BM", QByteArray("BM\0\0", 4), PictureFormat::Unknown},
        {"empty", QByteArray(), PictureFormat::Unknown},
        {"emf without signature", samples::emf(16, 8).replace(" EMF", "XEMF"), PictureFormat::Unknown},
    };
    // Each sample is cut to kSniffBytes before sniffing, so the format must follow from the
    // leading bytes alone. The text that opens with BM, the four-byte BM and the EMF with its
    // signature changed all give Unknown rather than a guess from a partial match.
    for (const auto &c : cases)
        EXPECT_EQ(pictures::sniffPictureFormat(c.bytes.left(pictures::kSniffBytes)), c.expected) << c.what;
}

} // namespace
