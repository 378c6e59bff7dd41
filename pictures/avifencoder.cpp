// SPDX-License-Identifier: GPL-3.0-or-later
#include "avifencoder.h"

#include "bgrimage.h"
#include "libraryowned.h"
#include "platform/errorsink.h"

#include <libheif/heif.h>

#include <memory>

namespace pictures {

namespace {

// The encoder's quality at the gallery's 85. On the benchmark's 100 photos (100x75 and
// 640x480, speed 9), 75 gives 36.75 dB mean PSNR against the bitmaps where WebP at 85 gives
// 36.55, in 3.55 MB where WebP takes 3.86; 72 falls below WebP's PSNR.
constexpr int kQualityAt85 = 75;
// libaom's speed, 0 (smallest files) to 9 (fastest). At 6, libheif's default, a picture took
// seven times as long as in JPEG; 8 made files 14 percent lighter than 9 at the same PSNR
// but took about three times JPEG's time with 640x480 previews and four with 900x600; 9
// takes under two.
constexpr int kSpeed = 9;

QString failure(const heif_error &error)
{
    return QStringLiteral("the AVIF file cannot be made (%1)")
        .arg(QString::fromUtf8(error.message ? error.message : "libheif failed"));
}

void check(const heif_error &error)
{
    if (error.code != heif_error_Ok)
        throw platform::Failure(failure(error));
}

using Context = LibraryOwned<heif_context, heif_context_free>;
using Encoder = LibraryOwned<heif_encoder, heif_encoder_release>;
using Image = LibraryOwned<heif_image, heif_image_release>;
using Options = LibraryOwned<heif_encoding_options, heif_encoding_options_free>;
using Nclx = LibraryOwned<heif_color_profile_nclx, heif_nclx_color_profile_free>;

heif_error appendTo(heif_context *, const void *data, size_t size, void *out)
{
    static_cast<QByteArray *>(out)->append(static_cast<const char *>(data), qsizetype(size));
    return {heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

Image rgbImageOf(const BgrImage &picture)
{
    heif_image *created = nullptr;
    check(heif_image_create(picture.width(), picture.height(), heif_colorspace_RGB,
                            heif_chroma_interleaved_RGB, &created));
    Image image(created);
    check(heif_image_add_plane(image.get(), heif_channel_interleaved, picture.width(),
                               picture.height(), 8));
    int stride = 0;
    uint8_t *plane = heif_image_get_plane(image.get(), heif_channel_interleaved, &stride);
    for (int y = 0; y < picture.height(); ++y) {
        const uchar *in = picture.row(y);
        uint8_t *out = plane + qsizetype(y) * stride;
        for (int x = 0; x < picture.width(); ++x, in += 3, out += 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
    }
    return image;
}

// sRGB as AVIF states it: BT.709 primaries, the sRGB transfer curve, BT.601 matrix, full range.
Nclx srgbNclx()
{
    Nclx nclx(heif_nclx_color_profile_alloc());
    if (!nclx)
        throw platform::Failure(QStringLiteral("the AVIF file cannot be made (not enough memory)"));
    nclx->color_primaries = heif_color_primaries_ITU_R_BT_709_5;
    nclx->transfer_characteristics = heif_transfer_characteristic_IEC_61966_2_1;
    nclx->matrix_coefficients = heif_matrix_coefficients_ITU_R_BT_601_6;
    nclx->full_range_flag = 1;
    return nclx;
}

} // namespace

int avifEncoderQuality(int quality)
{
    if (quality <= 85)
        return (quality * kQualityAt85 + 42) / 85;
    return kQualityAt85 + ((quality - 85) * (100 - kQualityAt85) + 7) / 15;
}

QByteArray encodeAvif(const BgrImage &picture, int quality)
{
    const Context context(heif_context_alloc());
    if (!context)
        throw platform::Failure(QStringLiteral("the AVIF file cannot be made (not enough memory)"));
    heif_encoder *found = nullptr;
    check(heif_context_get_encoder_for_format(context.get(), heif_compression_AV1, &found));
    const Encoder encoder(found);
    check(heif_encoder_set_lossy_quality(encoder.get(), avifEncoderQuality(quality)));
    check(heif_encoder_set_parameter_integer(encoder.get(), "speed", kSpeed));
    check(heif_encoder_set_parameter_string(encoder.get(), "chroma", "420"));
    // The gallery runs a picture per core already; more threads per picture only contend.
    check(heif_encoder_set_parameter_integer(encoder.get(), "threads", 1));
    const Image image = rgbImageOf(picture);
    const Nclx nclx = srgbNclx();
    check(heif_image_set_nclx_color_profile(image.get(), nclx.get()));
    const Options options(heif_encoding_options_alloc());
    options->save_alpha_channel = 0;
    options->output_nclx_profile = nclx.get();
    check(heif_context_encode_image(context.get(), image.get(), encoder.get(), options.get(),
                                    nullptr));
    QByteArray bytes;
    heif_writer writer{1, appendTo};
    check(heif_context_write(context.get(), &writer, &bytes));
    return bytes;
}

} // namespace pictures
