// SPDX-License-Identifier: GPL-3.0-or-later
#include "heifdecoder.h"

#include "hevcdecoder.h"
#include "libraryowned.h"
#include "mattecolour.h"
#include "picturedeadline.h"
#include "picturedecoders.h"
#include "picturelimits.h"

#include "platform/picturefile.h"

#include <cstring>
#include <memory>

#include <lcms2.h>
#include <libheif/heif.h>

namespace pictures {

namespace {

// The HEIF files of cameras and phones are a few megabytes; a gigabyte holds any picture
// the limits let in.
constexpr qint64 kMaxHeifBytes = 1LL << 30;

// Turns any libheif error into platform::Failure with the library's message appended; each libheif
// call that must succeed is wrapped in it, so nothing after a failed call runs.
void check(const heif_error &error)
{
    if (error.code != heif_error_Ok)
        throw platform::Failure(QStringLiteral("the picture data is damaged or incomplete (%1)")
                                    .arg(QString::fromUtf8(error.message)));
}

// Reads four bytes at `at` as a big-endian unsigned number, the byte order of ISO box fields; the
// caller must make sure at + 3 lies inside `b`. Bytes 00 00 00 18 give 24.
quint32 be32(QByteArrayView b, qsizetype at)
{
    return quint32(uchar(b[at])) << 24 | quint32(uchar(b[at + 1])) << 16
         | quint32(uchar(b[at + 2])) << 8 | quint32(uchar(b[at + 3]));
}

// The brands of the leading "ftyp" box, as far as the head holds them.
bool hasBrand(QByteArrayView head, std::initializer_list<const char *> brands)
{
    // An ftyp box needs its size (bytes 0-3), the type "ftyp" (4-7) and a major brand (8-11); 16
    // bytes also cover the minor version.
    if (head.size() < 16 || head.sliced(4, 4) != "ftyp")
        return false;
    // The box's own size bounds the search, cut to what the head holds, so the brands of a later
    // box are never read.
    const qsizetype end = qMin(head.size(), qsizetype(be32(head, 0)));
    // The major brand sits at 8 and the minor version at 12 is skipped; compatible brands follow
    // every four bytes from 16. With a box size of 24, at takes 8, 16 and 20.
    for (qsizetype at = 8; at + 4 <= end; at += at == 8 ? 8 : 4) {
        for (const char *brand : brands) {
            if (head.sliced(at, 4) == brand)
                return true;
        }
    }
    return false;
}

// Returns the first block of `type` whose content type equals `contentType` (any type when null)
// and which libheif reads without error; empty when there is none. At most eight blocks of the
// type are looked at.
QByteArray metadata(const heif_image_handle *handle, const char *type, const char *contentType)
{
    heif_item_id ids[8];
    const int n = heif_image_handle_get_list_of_metadata_block_IDs(handle, type, ids, 8);
    for (int i = 0; i < n; ++i) {
        if (contentType
            && std::strcmp(heif_image_handle_get_metadata_content_type(handle, ids[i]), contentType))
            continue;
        // The buffer is sized from libheif's own count before libheif fills it.
        QByteArray bytes(qsizetype(heif_image_handle_get_metadata_size(handle, ids[i])), '\0');
        if (heif_image_handle_get_metadata(handle, ids[i], bytes.data()).code == heif_error_Ok)
            return bytes;
    }
    return {};
}

void readMetadata(const heif_image_handle *handle, DecodedPicture &picture)
{
    // HEIF's Exif item starts with the offset of the TIFF header after its own four bytes.
    const QByteArray exif = metadata(handle, "Exif", nullptr);
    if (exif.size() >= 4) {
        // The first four bytes count how far past them the TIFF header starts: a count of 6 gives
        // at 10, and everything from there on is kept. A count reaching the end or beyond leaves
        // exif empty.
        const qsizetype at = 4 + qsizetype(be32(exif, 0));
        if (at < exif.size())
            picture.exif = exif.mid(at);
    }
    picture.xmp = metadata(handle, "mime", "application/rdf+xml");
    // "prof" and "rICC" carry ICC bytes that are handed on as read, nclx code points are turned
    // into ICC, and any other type leaves iccProfile empty.
    switch (heif_image_handle_get_color_profile_type(handle)) {
    case heif_color_profile_type_prof:
    case heif_color_profile_type_rICC: {
        QByteArray icc(qsizetype(heif_image_handle_get_raw_color_profile_size(handle)), '\0');
        // When the bytes cannot be read, the profile is flagged as damaged instead of being
        // silently left out.
        if (heif_image_handle_get_raw_color_profile(handle, icc.data()).code == heif_error_Ok)
            picture.iccProfile = std::move(icc);
        else
            picture.iccProfileDamaged = true;
        break;
    }
    case heif_color_profile_type_nclx: {
        heif_color_profile_nclx *nclx = nullptr;
        if (heif_image_handle_get_nclx_color_profile(handle, &nclx).code == heif_error_Ok) {
            // Frees the nclx struct with libheif's own function when this scope ends, also when
            // iccProfileOf throws.
            const LibraryOwned<heif_color_profile_nclx, heif_nclx_color_profile_free> owned(nclx);
            picture.iccProfile = iccProfileOf(*nclx);
        }
        break;
    }
    default: break;
    }
}

// libheif reduces deeper samples to 8 bits by dropping the low bits; rounding keeps the
// mean of each level where it was.
void copyRows(const heif_image *image, int bits, bool alpha, const DecodeInput &in,
              BgrImage &out)
{
    int stride = 0;
    // The interleaved plane holds all channels of a pixel side by side in the chroma decodeHeif
    // asked for: RGB or RGBA, 8-bit, or 16-bit little-endian.
    const uint8_t *plane = heif_image_get_plane_readonly(image, heif_channel_interleaved, &stride);
    if (!plane)
        throw platform::Failure(QStringLiteral("the picture data is damaged or incomplete"));
    const int channels = alpha ? 4 : 3;
    const int width = out.width();
    // One scratch row, big enough for four channels, takes samples reduced to 8 bits; 8-bit rows
    // are read where they lie.
    std::unique_ptr<uchar[]> row(new uchar[size_t(width) * 4]);
    // The largest sample value: 1023 for 10 bits.
    const quint32 top = (1u << bits) - 1;
    for (int y = 0; y < out.height(); ++y) {
        const uint8_t *in8 = plane + qsizetype(y) * stride;
        uchar *rgba = bits > 8 ? row.get() : const_cast<uchar *>(in8);
        if (bits > 8) {
            const auto *in16 = reinterpret_cast<const uint16_t *>(in8);
            // Each sample is clamped to top, then scaled to 0..255 with rounding: 512 of 10 bits
            // gives (512 * 255 + 511) / 1023 = 128, and 1023 gives 255.
            for (int i = 0; i < width * channels; ++i)
                rgba[i] = uchar((qMin<quint32>(in16[i], top) * 255 + top / 2) / top);
        }
        uchar *bgr = out.row(y);
        if (alpha) {
            // Pixels with alpha are laid over the matte, and the helper is told whether libheif's
            // colours are already multiplied by alpha.
            rgbaRowOverMatte(rgba, bgr, width, in.matte,
                             heif_image_is_premultiplied_alpha(const_cast<heif_image *>(image))
                                 ? AlphaKind::Premultiplied
                                 : AlphaKind::Straight);
            continue;
        }
        // Without alpha, each RGB pixel is swapped to BGR, the order of the bitmap's rows.
        for (int x = 0; x < width; ++x, rgba += 3, bgr += 3) {
            bgr[0] = rgba[2];
            bgr[1] = rgba[1];
            bgr[2] = rgba[0];
        }
    }
}

} // namespace

bool isAvif(QByteArrayView head)
{
    return hasBrand(head, {"avif", "avis"});
}

bool isHeif(QByteArrayView head)
{
    return hasBrand(head, {"heic", "heix", "heim", "heis", "hevc", "hevx", "hevm", "hevs", "mif1",
                           "msf1"});
}

QByteArray iccProfileOf(const heif_color_profile_nclx &nclx)
{
    // Unspecified primaries are taken as sRGB's BT.709 ones, so a file that names none gets no
    // profile unless its transfer curve differs.
    const bool srgbPrimaries = nclx.color_primaries == heif_color_primaries_ITU_R_BT_709_5
                            || nclx.color_primaries == heif_color_primaries_unspecified;
    cmsToneCurve *curve = nullptr;
    switch (nclx.transfer_characteristics) {
    case heif_transfer_characteristic_ITU_R_BT_709_5:
    case heif_transfer_characteristic_ITU_R_BT_601_6:
    case heif_transfer_characteristic_ITU_R_BT_2020_2_10bit:
    case heif_transfer_characteristic_ITU_R_BT_2020_2_12bit: {
        // lcms parametric curve type 4 is Y = (aX + b)^g from X = d up and Y = cX below it; these
        // are g, a, b, c, d of the BT.709 curve, which all four transfer codes share.
        const double bt709[5] = {1 / 0.45, 1 / 1.099, 0.099 / 1.099, 1 / 4.5, 0.081};
        curve = cmsBuildParametricToneCurve(nullptr, 4, bt709);
        break;
    }
    case heif_transfer_characteristic_linear: curve = cmsBuildGamma(nullptr, 1.0); break;
    case heif_transfer_characteristic_ITU_R_BT_470_6_System_M:
        curve = cmsBuildGamma(nullptr, 2.2);
        break;
    case heif_transfer_characteristic_ITU_R_BT_470_6_System_B_G:
        curve = cmsBuildGamma(nullptr, 2.8);
        break;
    // Any other transfer code, PQ and HLG included, counts as sRGB's curve; with sRGB primaries as
    // well the picture is plain sRGB and needs no profile.
    default:
        if (srgbPrimaries)
            return {};
        const double srgb[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
        curve = cmsBuildParametricToneCurve(nullptr, 4, srgb);
        break;
    }
    if (!curve)
        return {};
    // With sRGB primaries the white point is D65; otherwise the file's own chromaticities are
    // used.
    const double wx = srgbPrimaries ? 0.3127 : nclx.color_primary_white_x;
    const double wy = srgbPrimaries ? 0.3290 : nclx.color_primary_white_y;
    const cmsCIExyY white{wx, wy, 1.0};
    const cmsCIExyYTRIPLE primaries = srgbPrimaries
        ? cmsCIExyYTRIPLE{{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}}
        : cmsCIExyYTRIPLE{{nclx.color_primary_red_x, nclx.color_primary_red_y, 1.0},
                          {nclx.color_primary_green_x, nclx.color_primary_green_y, 1.0},
                          {nclx.color_primary_blue_x, nclx.color_primary_blue_y, 1.0}};
    // All three channels share the one curve.
    cmsToneCurve *curves[3] = {curve, curve, curve};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(curve);
    if (!profile)
        return {};
    cmsUInt32Number size = 0;
    QByteArray icc;
    // The first call, with no buffer, only asks for the size; the second writes the profile into a
    // buffer of that size. A failed write leaves the result empty, the same as no profile.
    if (cmsSaveProfileToMem(profile, nullptr, &size) && size > 0) {
        icc.resize(qsizetype(size));
        if (!cmsSaveProfileToMem(profile, icc.data(), &size))
            icc.clear();
    }
    cmsCloseProfile(profile);
    return icc;
}

DecodedPicture decodeHeif(const DecodeInput &in)
{
    // Registered before the context is made, so this decode already uses the threaded HEVC plugin,
    // which libheif prefers to its own by priority.
    useThreadedHevcDecoder();
    const QByteArray bytes = in.file.readAll(kMaxHeifBytes);
    const LibraryOwned<heif_context, heif_context_free> context(heif_context_alloc());
    if (!context)
        throw platform::Failure(QStringLiteral("there is not enough memory to read the picture"));
    // libheif refuses an image whose side exceeds the limit before decoding it.
    heif_context_set_maximum_image_size_limit(context.get(), in.limits.maxSide);
    // libheif reads from `bytes` without copying them, so `bytes` must outlive the context; it is
    // declared first and therefore destroyed last.
    check(heif_context_read_from_memory_without_copy(context.get(), bytes.constData(),
                                                     size_t(bytes.size()), nullptr));
    heif_image_handle *primary = nullptr;
    check(heif_context_get_primary_image_handle(context.get(), &primary));
    const LibraryOwned<heif_image_handle, heif_image_handle_release> handle(primary);
    const int width = heif_image_handle_get_width(primary);
    const int height = heif_image_handle_get_height(primary);
    // The size is checked against the limits before any pixel memory is reserved.
    checkPictureSize(width, height, in.limits);
    const bool alpha = heif_image_handle_has_alpha_channel(primary);
    // The deeper of luma and chroma decides the sample size of the output.
    const int bits = qMax(heif_image_handle_get_luma_bits_per_pixel(primary),
                          heif_image_handle_get_chroma_bits_per_pixel(primary));
    if (bits < 1 || bits > 16)
        throw platform::Failure(
            QStringLiteral("the picture has %1 bits a sample, which cannot be read").arg(bits));
    // The file, the decoded planes (Y'CbCr and alpha), libheif's RGB(A) and the bitmap.
    const qint64 sampleBytes = bits > 8 ? 2 : 1;
    const qint64 channels = alpha ? 4 : 3;
    // A 4000x3000 8-bit picture without alpha needs 1 * (3 + 3) + 3 = 9 bytes a pixel, 108,000,000
    // bytes plus the file; 16-bit samples with alpha take 2 * (4 + 4) + 3 = 19.
    in.reserve(bytes.size() + qint64(width) * height * (sampleBytes * (channels + channels) + 3));

    DecodedPicture picture;
    readMetadata(primary, picture);
    const LibraryOwned<heif_decoding_options, heif_decoding_options_free> options(
        heif_decoding_options_alloc());
    // Strict decoding also reaches the HEVC plugin through setStrictDecoding, so a stream that
    // libde265 warns is damaged fails there too.
    options->strict_decoding = 1;
    // Samples deeper than 8 bits are asked for as 16-bit little-endian, so copyRows sees every bit
    // before rounding.
    const heif_chroma chroma = bits > 8
        ? (alpha ? heif_chroma_interleaved_RRGGBBAA_LE : heif_chroma_interleaved_RRGGBB_LE)
        : (alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB);
    heif_image *decoded = nullptr;
    check(heif_decode_image(primary, &decoded, heif_colorspace_RGB, chroma, options.get()));
    const LibraryOwned<heif_image, heif_image_release> image(decoded);
    // The decode cannot be interrupted, so an overrun deadline is noticed only here, before the
    // copy.
    in.deadline.check();
    const int outWidth = heif_image_get_primary_width(decoded);
    const int outHeight = heif_image_get_primary_height(decoded);
    // Checked again because libheif applies crop and rotation, so the decoded size can differ from
    // the handle's: a 90-degree rotation swaps width and height.
    checkPictureSize(outWidth, outHeight, in.limits);
    const int outBits = heif_image_get_bits_per_pixel_range(decoded, heif_channel_interleaved);
    // Any range outside 8 to 16 bits fits neither of copyRows' two ways of reading a row.
    if (outBits < 8 || outBits > 16)
        throw platform::Failure(QStringLiteral("the picture data is damaged or incomplete"));
    picture.pixels = BgrImage(outWidth, outHeight);
    // copyRows is given the decoded image's bit range rather than the handle's, since that range
    // decides how the plane is laid out.
    copyRows(decoded, outBits, alpha, in, picture.pixels);
    return picture;
}

} // namespace pictures
