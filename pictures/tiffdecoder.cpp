// SPDX-License-Identifier: GPL-3.0-or-later
#include "tiffdecoder.h"

#include "colourprofile.h"
#include "exiforientation.h"
#include "libraryowned.h"
#include "mattecolour.h"
#include "picturedeadline.h"
#include "picturedecoders.h"
#include "picturelimits.h"

#include "platform/picturefile.h"

#include <QIODevice>

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include <tiffio.h>

namespace pictures {

namespace {

// libtiff's RGBA raster holds red in the lowest byte of each word, which is the byte order
// the matte's row function reads on this byte order only.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);

// The most libtiff may allocate at once: a strip of the largest picture allowed, uncompressed.
constexpr tmsize_t kMaxSingleAllocation = tmsize_t(1) << 30;
// Rows decoded between two looks at the deadline, at least.
constexpr uint32_t kBandRows = 256;

struct Session
{
    QIODevice *device = nullptr;
    QString error;
};

tmsize_t readProc(thandle_t h, void *buffer, tmsize_t size)
{
    return tmsize_t(static_cast<Session *>(h)->device->read(static_cast<char *>(buffer), size));
}

tmsize_t writeProc(thandle_t, void *, tmsize_t)
{
    return -1;
}

toff_t seekProc(thandle_t h, toff_t offset, int whence)
{
    QIODevice *device = static_cast<Session *>(h)->device;
    qint64 to = qint64(offset);
    if (whence == SEEK_CUR)
        to += device->pos();
    else if (whence == SEEK_END)
        to += device->size();
    if (to < 0 || !device->seek(to))
        return toff_t(-1);
    return toff_t(to);
}

int closeProc(thandle_t)
{
    return 0;
}

toff_t sizeProc(thandle_t h)
{
    return toff_t(static_cast<Session *>(h)->device->size());
}

int mapProc(thandle_t, void **, toff_t *)
{
    return 0;
}

void unmapProc(thandle_t, void *, toff_t) {}

// The first error is the one that explains the others.
int onError(TIFF *, void *data, const char *module, const char *format, va_list ap)
{
    Session &s = *static_cast<Session *>(data);
    if (s.error.isEmpty()) {
        char message[512];
        std::vsnprintf(message, sizeof message, format, ap);
        s.error = QStringLiteral("%1: %2").arg(QString::fromUtf8(module ? module : "TIFF"),
                                               QString::fromUtf8(message));
    }
    return 1;
}

int onWarning(TIFF *, void *, const char *, const char *, va_list)
{
    return 1; // unknown tags and the like leave the pixels whole
}

[[noreturn]] void damaged(const Session &s)
{
    if (s.error.isEmpty())
        throw platform::Failure(QStringLiteral("the picture data is damaged or incomplete"));
    throw platform::Failure(
        QStringLiteral("the picture data is damaged or incomplete (%1)").arg(s.error));
}

QByteArray field(TIFF *tif, uint32_t tag)
{
    uint32_t size = 0;
    void *data = nullptr;
    if (!TIFFGetField(tif, tag, &size, &data) || !data)
        return {};
    return QByteArray(static_cast<const char *>(data), qsizetype(size));
}

// Keeps a CMYK page's inks as they are (four bytes a pixel in the raster) for its profile,
// instead of libtiff's plain mix.
void putCmyk(TIFFRGBAImage *img, uint32_t *cp, uint32_t, uint32_t, uint32_t w, uint32_t h,
             int32_t fromskew, int32_t toskew, unsigned char *pp)
{
    const int samples = img->samplesperpixel;
    for (; h > 0; --h) {
        auto *out = reinterpret_cast<uchar *>(cp);
        for (uint32_t x = 0; x < w; ++x, pp += samples, out += 4) {
            out[0] = pp[0];
            out[1] = pp[1];
            out[2] = pp[2];
            out[3] = pp[3];
        }
        cp += qint64(w) + toskew;
        pp += fromskew * samples;
    }
}

bool isCmyk(TIFF *tif)
{
    uint16_t photometric = 0;
    uint16_t inks = INKSET_CMYK;
    uint16_t samples = 1;
    uint16_t bits = 1;
    uint16_t planar = PLANARCONFIG_CONTIG;
    TIFFGetFieldDefaulted(tif, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetFieldDefaulted(tif, TIFFTAG_INKSET, &inks);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    return photometric == PHOTOMETRIC_SEPARATED && inks == INKSET_CMYK && samples >= 4
        && bits == 8 && planar == PLANARCONFIG_CONTIG;
}

// Whole strips or rows of tiles: libtiff decodes a compressed strip from its start for every
// band that takes rows of it, so a band that split strips would decode them again and again.
uint32_t bandRows(TIFF *tif, uint32_t height)
{
    uint32_t unit = 0;
    if (TIFFIsTiled(tif))
        TIFFGetField(tif, TIFFTAG_TILELENGTH, &unit);
    else
        TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &unit);
    unit = qBound<uint32_t>(1, unit, height);
    return qMin(height, unit >= kBandRows ? unit : kBandRows / unit * unit);
}

void decodeRaster(TIFF *tif, Session &session, const DecodeInput &in, const SrgbConversion *cmyk,
                  BgrImage &out)
{
    char message[1024] = {};
    TIFFRGBAImage img;
    if (!TIFFRGBAImageOK(tif, message) || !TIFFRGBAImageBegin(&img, tif, 1, message)) {
        if (session.error.isEmpty())
            session.error = QString::fromUtf8(message);
        damaged(session);
    }
    const std::unique_ptr<TIFFRGBAImage, void (*)(TIFFRGBAImage *)> ended(&img, TIFFRGBAImageEnd);
    // Rows as stored; the orientation is applied afterwards, turns included.
    img.orientation = ORIENTATION_TOPLEFT;
    img.req_orientation = ORIENTATION_TOPLEFT;
    if (cmyk)
        img.put.contig = putCmyk;
    const uint32_t width = uint32_t(out.width());
    const uint32_t height = uint32_t(out.height());
    const uint32_t band = bandRows(tif, height);
    std::vector<uint32_t> raster(size_t(width) * band);
    for (uint32_t y = 0; y < height; y += band) {
        in.deadline.check();
        const uint32_t rows = qMin(band, height - y);
        img.row_offset = int(y);
        img.col_offset = 0;
        if (!TIFFRGBAImageGet(&img, raster.data(), width, rows) || !session.error.isEmpty())
            damaged(session);
        for (uint32_t r = 0; r < rows; ++r) {
            const auto *row = reinterpret_cast<const uchar *>(raster.data() + size_t(r) * width);
            uchar *bgr = out.row(int(y + r));
            if (cmyk)
                cmyk->convertRow(row, bgr, int(width));
            else
                rgbaRowOverMatte(row, bgr, int(width), in.matte, AlphaKind::Premultiplied);
        }
    }
}

} // namespace

bool isTiff(QByteArrayView head)
{
    return head.startsWith(QByteArrayView("II*\0", 4)) || head.startsWith(QByteArrayView("MM\0*", 4))
        || head.startsWith(QByteArrayView("II+\0", 4)) || head.startsWith(QByteArrayView("MM\0+", 4));
}

DecodedPicture decodeTiff(const DecodeInput &in)
{
    Session session;
    session.device = &in.file.device();
    const LibraryOwned<TIFFOpenOptions, TIFFOpenOptionsFree> options(TIFFOpenOptionsAlloc());
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), kMaxSingleAllocation);
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), onError, &session);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), onWarning, &session);
    const LibraryOwned<TIFF, TIFFClose> tif(
        TIFFClientOpenExt("picture", "rm", &session, readProc, writeProc, seekProc, closeProc,
                          sizeProc, mapProc, unmapProc, options.get()));
    if (!tif)
        damaged(session);
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_ORIENTATION, &orientation);
    checkPictureSize(width, height, in.limits);

    DecodedPicture picture;
    picture.orientation = orientation >= 1 && orientation <= 8 ? orientation : 1;
    picture.iccProfile = field(tif.get(), TIFFTAG_ICCPROFILE);
    picture.xmp = field(tif.get(), TIFFTAG_XMLPACKET);
    std::optional<SrgbConversion> cmyk;
    if (isCmyk(tif.get())) {
        if (in.colours == WantedColours::Srgb && !picture.iccProfile.isEmpty()) {
            cmyk.emplace(SourceProfile{picture.iccProfile, false}, PixelLayout::Cmyk);
            if (!cmyk->changesPixels())
                cmyk.reset();
        }
        // The profile describes inks, which the pixels are no longer.
        picture.iccProfile.clear();
    }
    // The strip or tile buffer, a band of the raster, the bitmap and the turned copy.
    const qint64 chunk = TIFFIsTiled(tif.get()) ? TIFFTileSize64(tif.get())
                                                : TIFFStripSize64(tif.get());
    in.reserve(chunk + qint64(width) * bandRows(tif.get(), height) * 4
               + qint64(width) * height * (picture.orientation == 1 ? 3 : 6));
    picture.pixels = BgrImage(int(width), int(height));
    decodeRaster(tif.get(), session, in, cmyk ? &*cmyk : nullptr, picture.pixels);
    picture.pixels = applyOrientation(std::move(picture.pixels), picture.orientation);
    return picture;
}

} // namespace pictures
