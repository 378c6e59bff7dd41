// SPDX-License-Identifier: GPL-3.0-or-later
// WebP, HEIF/AVIF and TIFF samples written with the formats' own libraries.
#include "picturesamples.h"

#include <QTemporaryDir>

#include <memory>
#include <stdexcept>
#include <vector>

#ifdef ALBRIVO_HAVE_JXL
#include <jxl/encode.h>
#endif
#include <libheif/heif.h>
#include <tiffio.h>
#include <webp/encode.h>
#include <webp/mux.h>

// x265, which writes the HEIC samples, keeps allocations for the whole process; under
// LeakSanitizer they would fail every run of the binary. Read by the sanitizer runtime only.
extern "C" const char *__lsan_default_suppressions()
{
    // Encodes test pictures into WebP, HEIF/AVIF, TIFF and, when built with it, JPEG XL using each
    // format's own library, returning the encoded bytes. Every writer first converts its input to
    // RGBA8888 through rgba and stops with std::runtime_error through require on the failures it
    // checks. The HEIF writer collects its output through the writeToBytes callback into a
    // QByteArray, while TIFF goes through a file in a temporary directory that is read back,
    // because libtiff writes to paths. The function above only hands LeakSanitizer its suppression
    // list.
    return "leak:libx265\n";
}

namespace samples {

namespace {

QImage rgba(const QImage &picture)
{
    return picture.convertToFormat(QImage::Format_RGBA8888);
}

void require(bool ok, const char *what)
{
    if (!ok)
        throw std::runtime_error(what);
}

heif_error writeToBytes(heif_context *, const void *data, size_t size, void *userdata)
{
    // userdata is the QByteArray given to heif_context_write; each call appends the next piece of
    // the file in order.
    static_cast<QByteArray *>(userdata)->append(static_cast<const char *>(data), qsizetype(size));
    return {heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

} // namespace

QByteArray webp(const QImage &picture, WebpKind kind)
{
    const QImage image = rgba(picture);
    if (kind != WebpKind::Animated) {
        // An opaque picture is written without an alpha chunk.
        uint8_t *out = nullptr;
        // Lossy quality is 90; both calls allocate `out`, which is released with WebPFree once
        // copied.
        const size_t size = kind == WebpKind::Lossless
            ? WebPEncodeLosslessRGBA(image.constBits(), image.width(), image.height(),
                                     int(image.bytesPerLine()), &out)
            : WebPEncodeRGBA(image.constBits(), image.width(), image.height(),
                             int(image.bytesPerLine()), 90, &out);
        QByteArray bytes(reinterpret_cast<const char *>(out), qsizetype(size));
        WebPFree(out);
        return bytes;
    }
    WebPAnimEncoderOptions options;
    WebPAnimEncoderOptionsInit(&options);
    // Two frames go in, the picture at 0 ms and an all-black frame at 100 ms, so a decoder
    // returning any frame but the first would fail the halves check.
    WebPAnimEncoder *encoder = WebPAnimEncoderNew(image.width(), image.height(), &options);
    WebPConfig config;
    WebPConfigInit(&config);
    config.lossless = 1;
    QImage black(image.size(), QImage::Format_RGBA8888);
    black.fill(Qt::black);
    int timestamp = 0;
    for (const QImage *frame : {&image, static_cast<const QImage *>(&black)}) {
        WebPPicture p;
        WebPPictureInit(&p);
        p.use_argb = 1;
        p.width = image.width();
        p.height = image.height();
        WebPPictureImportRGBA(&p, frame->constBits(), int(frame->bytesPerLine()));
        WebPAnimEncoderAdd(encoder, &p, timestamp, &config);
        WebPPictureFree(&p);
        timestamp += 100;
    }
    // A null frame marks the end of the animation, and its timestamp of 200 ms sets the black
    // frame's duration.
    WebPAnimEncoderAdd(encoder, nullptr, timestamp, nullptr);
    WebPData data;
    WebPDataInit(&data);
    require(WebPAnimEncoderAssemble(encoder, &data), "WebP animation");
    QByteArray bytes(reinterpret_cast<const char *>(data.bytes), qsizetype(data.size));
    WebPDataClear(&data);
    WebPAnimEncoderDelete(encoder);
    return bytes;
}

QByteArray heif(const QImage &picture, const HeifOptions &options)
{
    const QImage image = rgba(picture);
    // Alpha is judged on the input picture, since rgba() always yields a format with an alpha
    // channel.
    const bool alpha = picture.hasAlphaChannel();
    const bool deep = options.bits > 8;
    heif_image *img = nullptr;
    // Chroma follows depth and alpha: 16-bit little-endian samples when bits exceed 8, interleaved
    // 8-bit RGB or RGBA otherwise.
    require(heif_image_create(image.width(), image.height(), heif_colorspace_RGB,
                              deep ? (alpha ? heif_chroma_interleaved_RRGGBBAA_LE
                                            : heif_chroma_interleaved_RRGGBB_LE)
                                   : (alpha ? heif_chroma_interleaved_RGBA
                                            : heif_chroma_interleaved_RGB),
                              &img).code == heif_error_Ok, "heif image");
    require(heif_image_add_plane(img, heif_channel_interleaved, image.width(), image.height(),
                                 options.bits).code == heif_error_Ok, "heif plane");
    int stride = 0;
    uint8_t *plane = heif_image_get_plane(img, heif_channel_interleaved, &stride);
    const int channels = alpha ? 4 : 3;
    // Largest sample value for the depth: 255 at 8 bits, 1023 at 10.
    const int top = (1 << options.bits) - 1;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *in = image.constScanLine(y);
        // Rows are addressed through the stride libheif reports, which may exceed width ×
        // channels.
        uint8_t *row = plane + qsizetype(y) * stride;
        for (int x = 0; x < image.width(); ++x) {
            for (int c = 0; c < channels; ++c) {
                // The source always has four bytes per pixel; with three channels the alpha byte
                // is skipped.
                const int v = in[x * 4 + c];
                // Rescales 0–255 with rounding: at 10 bits 255 becomes 1023 and 128 becomes
                // (128·1023 + 127) / 255 = 514.
                if (deep)
                    reinterpret_cast<uint16_t *>(row)[x * channels + c] = uint16_t((v * top + 127) / 255);
                else
                    row[x * channels + c] = uint8_t(v);
            }
        }
    }
    if (!options.iccProfile.isEmpty())
        heif_image_set_raw_color_profile(img, "prof", options.iccProfile.constData(),
                                         size_t(options.iccProfile.size()));
    heif_context *context = heif_context_alloc();
    heif_encoder *encoder = nullptr;
    require(heif_context_get_encoder_for_format(
                context, options.avif ? heif_compression_AV1 : heif_compression_HEVC, &encoder)
                .code == heif_error_Ok, "heif encoder");
    heif_encoder_set_lossy_quality(encoder, options.quality);
    heif_encoding_options *encoding = heif_encoding_options_alloc();
    // The orientation is written into the file as a transform for the reader, not applied to the
    // pixels here.
    encoding->image_orientation = heif_orientation(options.orientation);
    heif_color_profile_nclx *nclx = heif_nclx_color_profile_alloc();
    // The NCLX profile is always allocated and given the sRGB transfer curve, but attached only
    // when nclxPrimaries is non-zero.
    heif_nclx_color_profile_set_color_primaries(nclx, uint16_t(options.nclxPrimaries));
    nclx->transfer_characteristics = heif_transfer_characteristic_IEC_61966_2_1;
    if (options.nclxPrimaries) {
        heif_image_set_nclx_color_profile(img, nclx);
        encoding->output_nclx_profile = nclx;
    }
    require(heif_context_encode_image(context, img, encoder, encoding, nullptr).code == heif_error_Ok,
            "heif encode");
    // The options, NCLX profile and encoder are released right after encoding, once the context
    // holds the encoded image.
    heif_encoding_options_free(encoding);
    heif_nclx_color_profile_free(nclx);
    heif_encoder_release(encoder);
    QByteArray bytes;
    // 1 is the writer struct's version; the context must still be alive here, so it is freed only
    // after writing.
    heif_writer writer{1, writeToBytes};
    heif_context_write(context, &writer, &bytes);
    heif_context_free(context);
    heif_image_release(img);
    return bytes;
}

QByteArray tiff(const QImage &picture, TiffKind kind, const QByteArray &cmykProfile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.tif"));
    // libtiff writes to a path, so the file goes into the temporary directory and is read back at
    // the end, before the directory is removed.
    TIFF *tif = TIFFOpen(path.toLocal8Bit().constData(), "w");
    require(tif, "tiff open");
    const QImage image = rgba(picture);
    // TwoPages runs the loop a second time, writing another directory whose colour channels are
    // black.
    const int pages = kind == TiffKind::TwoPages ? 2 : 1;
    for (int page = 0; page < pages; ++page) {
        const bool alpha = kind == TiffKind::RgbAlpha;
        const bool deep = kind == TiffKind::Rgb16;
        int samples = 3;
        uint16_t photometric = PHOTOMETRIC_RGB;
        // Samples per pixel: 1 for grey and palette, 4 for CMYK and for RGB with alpha, 3
        // otherwise.
        if (kind == TiffKind::Grey8 || kind == TiffKind::Palette)
            samples = 1;
        if (kind == TiffKind::Cmyk || alpha)
            samples = 4;
        if (kind == TiffKind::Grey8)
            photometric = PHOTOMETRIC_MINISBLACK;
        if (kind == TiffKind::Palette)
            photometric = PHOTOMETRIC_PALETTE;
        if (kind == TiffKind::Cmyk)
            photometric = PHOTOMETRIC_SEPARATED;
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(image.width()));
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(image.height()));
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(deep ? 16 : 8));
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(samples));
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, photometric);
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
        // ORIENTATION_RIGHTTOP is orientation 6, the value the test expects the decoder to report.
        if (kind == TiffKind::Rotated)
            TIFFSetField(tif, TIFFTAG_ORIENTATION, uint16_t(ORIENTATION_RIGHTTOP));
        if (alpha) {
            // One extra sample, marked as unassociated alpha, so the colour values are stored
            // without premultiplying.
            const uint16_t extra = EXTRASAMPLE_UNASSALPHA;
            TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, uint16_t(1), &extra);
        }
        if (kind == TiffKind::Cmyk && !cmykProfile.isEmpty())
            TIFFSetField(tif, TIFFTAG_ICCPROFILE, uint32_t(cmykProfile.size()), cmykProfile.constData());
        // Only two colormap entries matter: 0 is red and 1 is blue at full 16-bit intensity; the
        // palette branch below picks index 1 where blue outweighs red.
        std::vector<uint16_t> red(256, 0), green(256, 0), blue(256, 0);
        red[0] = 65535;
        blue[1] = 65535;
        if (kind == TiffKind::Palette)
            TIFFSetField(tif, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
        const bool tiled = kind == TiffKind::Tiled;
        if (tiled) {
            TIFFSetField(tif, TIFFTAG_TILEWIDTH, uint32_t(16));
            TIFFSetField(tif, TIFFTAG_TILELENGTH, uint32_t(16));
        } else {
            // Five rows per strip: the 32-row samples give six full strips and a last one of two
            // rows.
            TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, uint32_t(5));
        }
        const int bytesPerSample = deep ? 2 : 1;
        const int w = image.width();
        std::vector<uint8_t> all(size_t(w) * size_t(image.height()) * size_t(samples * bytesPerSample));
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < w; ++x) {
                const uchar *p = image.constScanLine(y) + x * 4;
                uint8_t *o = all.data() + (size_t(y) * size_t(w) + size_t(x)) * size_t(samples * bytesPerSample);
                const bool black = page == 1;
                // On the second page the colour bytes are zeroed but the alpha byte is kept.
                uint8_t v[4] = {black ? uint8_t(0) : p[0], black ? uint8_t(0) : p[1],
                                black ? uint8_t(0) : p[2], p[3]};
                if (kind == TiffKind::Grey8) {
                    // Integer luma with weights 299, 587 and 114 per thousand: pure red gives 76,
                    // pure blue 29.
                    v[0] = uint8_t((v[0] * 299 + v[1] * 587 + v[2] * 114) / 1000);
                } else if (kind == TiffKind::Palette) {
                    v[0] = p[2] > p[0] ? 1 : 0;
                } else if (kind == TiffKind::Cmyk) {
                    // CMYK stores inverted RGB with no black ink, so red becomes 0, 255, 255, 0.
                    v[3] = 0;
                    for (int c = 0; c < 3; ++c)
                        v[c] = uint8_t(255 - v[c]);
                }
                for (int c = 0; c < samples; ++c) {
                    // ×257 maps 8-bit to 16-bit exactly: 255 becomes 65535 and 0 stays 0.
                    if (deep)
                        reinterpret_cast<uint16_t *>(o)[c] = uint16_t(v[c] * 257);
                    else
                        o[c] = v[c];
                }
            }
        }
        const size_t rowBytes = size_t(w) * size_t(samples * bytesPerSample);
        if (tiled) {
            // Tiles are always 16×16 and zero-filled before each copy, so the parts of edge tiles
            // beyond the picture hold zeros; a 40×24 picture needs 3×2 tiles.
            std::vector<uint8_t> tile(size_t(TIFFTileSize(tif)), 0);
            for (int ty = 0; ty < image.height(); ty += 16) {
                for (int tx = 0; tx < w; tx += 16) {
                    std::fill(tile.begin(), tile.end(), 0);
                    const size_t px = size_t(samples * bytesPerSample);
                    for (int y = ty; y < qMin(ty + 16, image.height()); ++y) {
                        for (int x = tx; x < qMin(tx + 16, w); ++x)
                            std::copy_n(all.data() + size_t(y) * rowBytes + size_t(x) * px, px,
                                        tile.data() + (size_t(y - ty) * 16 + size_t(x - tx)) * px);
                    }
                    TIFFWriteTile(tif, tile.data(), uint32_t(tx), uint32_t(ty), 0, 0);
                }
            }
        } else {
            for (int y = 0; y < image.height(); ++y)
                TIFFWriteScanline(tif, all.data() + size_t(y) * rowBytes, uint32_t(y), 0);
        }
        // Closes the current page; on the next pass every field is set again for the new
        // directory.
        TIFFWriteDirectory(tif);
    }
    TIFFClose(tif);
    return readFile(path);
}

#ifdef ALBRIVO_HAVE_JXL
QByteArray jxl(const QImage &picture)
{
    const QImage image = rgba(picture);
    const bool alpha = picture.hasAlphaChannel();
    JxlEncoder *encoder = JxlEncoderCreate(nullptr);
    JxlBasicInfo info;
    JxlEncoderInitBasicInfo(&info);
    info.xsize = uint32_t(image.width());
    info.ysize = uint32_t(image.height());
    info.bits_per_sample = 8;
    // Lossless JPEG XL needs uses_original_profile, set here to go with JxlEncoderSetFrameLossless
    // below.
    info.uses_original_profile = JXL_TRUE;
    info.num_extra_channels = alpha ? 1 : 0;
    info.alpha_bits = alpha ? 8 : 0;
    require(JxlEncoderSetBasicInfo(encoder, &info) == JXL_ENC_SUCCESS, "jxl info");
    JxlColorEncoding srgb;
    JxlColorEncodingSetToSRGB(&srgb, JXL_FALSE);
    JxlEncoderSetColorEncoding(encoder, &srgb);
    JxlEncoderFrameSettings *settings = JxlEncoderFrameSettingsCreate(encoder, nullptr);
    JxlEncoderSetFrameLossless(settings, JXL_TRUE);
    // Opaque pictures are repacked to three bytes per pixel to match the three-channel format, and
    // bytesPerLine carries any row padding as the format's alignment.
    const QImage packed = alpha ? image : image.convertToFormat(QImage::Format_RGB888);
    const JxlPixelFormat format{alpha ? 4u : 3u, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN,
                                size_t(packed.bytesPerLine())};
    require(JxlEncoderAddImageFrame(settings, &format, packed.constBits(),
                                    size_t(packed.sizeInBytes())) == JXL_ENC_SUCCESS, "jxl frame");
    JxlEncoderCloseInput(encoder);
    // Output starts in a 64 KiB buffer that is doubled each time the encoder asks for more room.
    QByteArray bytes(1 << 16, '\0');
    qsizetype used = 0;
    for (;;) {
        auto *next = reinterpret_cast<uint8_t *>(bytes.data() + used);
        size_t room = size_t(bytes.size() - used);
        const JxlEncoderStatus status = JxlEncoderProcessOutput(encoder, &next, &room);
        // The offset is recomputed from `next` before resizing, because resize may move the buffer
        // and leave the pointer dangling.
        used = reinterpret_cast<char *>(next) - bytes.data();
        if (status != JXL_ENC_NEED_MORE_OUTPUT) {
            require(status == JXL_ENC_SUCCESS, "jxl encode");
            break;
        }
        bytes.resize(bytes.size() * 2);
    }
    JxlEncoderDestroy(encoder);
    return bytes.left(used);
}
#endif

} // namespace samples
