// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturesamples.h"

#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace samples {

namespace {

// Returns the APP1 payload without its marker or length, which jpeg_write_marker adds. The
// orientation fits only as a single byte.
QByteArray exifSegment(int orientation)
{
    // "Exif\0\0", big-endian TIFF header, one IFD with one SHORT entry 0x0112.
    const char bytes[] = {'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1,
                          0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, char(orientation), 0, 0, 0, 0, 0, 0};
    return QByteArray(bytes, sizeof bytes);
}

// Every AC coefficient in its own scan, each refined bit by bit: valid, but 253 scans.
std::vector<jpeg_scan_info> manyScans()
{
    // One full DC scan, then for each of the 63 AC coefficients a first scan at Al 3 and
    // refinements to Al 2, 1 and 0: 1 + 63 * 4 = 253 scans. Each scan names component 0 only, so
    // the picture must be greyscale.
    std::vector<jpeg_scan_info> scans;
    scans.push_back({1, {0, 0, 0, 0}, 0, 0, 0, 0});
    for (int k = 1; k < 64; ++k) {
        scans.push_back({1, {0, 0, 0, 0}, k, k, 0, 3});
        for (int al = 2; al >= 0; --al)
            scans.push_back({1, {0, 0, 0, 0}, k, k, al + 1, al});
    }
    return scans;
}

// Interleaves 1, 4 or 3 bytes per pixel, row by row, matching the input_components that jpeg()
// sets for the same kind.
std::vector<uchar> samplesOf(const QImage &rgb, JpegKind kind)
{
    std::vector<uchar> out;
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = rgb.pixel(x, y);
            if (kind == JpegKind::Greyscale || kind == JpegKind::ManyScans) {
                out.push_back(uchar(qGray(p)));
            } else if (kind == JpegKind::Cmyk || kind == JpegKind::Ycck) {
                // Inverted CMYK as Photoshop stores it (libjpeg adds the Adobe segment): ink
                // values 255 - C etc., so with no black the stored values are R, G, B and 255.
                out.insert(out.end(), {uchar(qRed(p)), uchar(qGreen(p)), uchar(qBlue(p)), 255});
            } else {
                out.insert(out.end(), {uchar(qRed(p)), uchar(qGreen(p)), uchar(qBlue(p))});
            }
        }
    }
    return out;
}

} // namespace

QByteArray jpegSegment(int marker, const QByteArray &payload)
{
    // The 16-bit length counts the payload plus its own two bytes, so payloads up to 65533 bytes
    // fit. The two length bytes are big-endian.
    const qsizetype length = payload.size() + 2;
    return QByteArray("\xFF", 1) + char(marker) + char(length >> 8) + char(length & 0xFF) + payload;
}

QList<QByteArray> iccSegments(const QByteArray &profile, qsizetype perSegment)
{
    QList<QByteArray> segments;
    // The count rounds up and perSegment must be positive. For example, a 1000-byte profile at 400
    // per segment gives segments of 400, 400 and 200, numbered 1 to 3 of 3. An empty profile gives
    // no segments.
    const int count = int((profile.size() + perSegment - 1) / perSegment);
    for (int k = 0; k < count; ++k)
        segments << jpegSegment(0xE2, QByteArray("ICC_PROFILE\0", 12) + char(k + 1) + char(count)
                                          + profile.mid(k * perSegment, perSegment));
    return segments;
}

QByteArray jpeg(const QImage &picture, JpegKind kind, int orientation)
{
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    // libjpeg's standard error manager ends the process on a fatal error, so this helper never
    // returns a partial file.
    c.err = jpeg_std_error(&err);
    jpeg_CreateCompress(&c, JPEG_LIB_VERSION, sizeof(c));
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer with malloc and grows it as it writes, which is why
    // std::free releases it after the copy below.
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = JDIMENSION(picture.width());
    c.image_height = JDIMENSION(picture.height());
    const bool grey = kind == JpegKind::Greyscale || kind == JpegKind::ManyScans;
    const bool inks = kind == JpegKind::Cmyk || kind == JpegKind::Ycck;
    c.input_components = grey ? 1 : inks ? 4 : 3;
    c.in_color_space = grey ? JCS_GRAYSCALE : inks ? JCS_CMYK : JCS_RGB;
    // The defaults depend on in_color_space, so the colour space must be set first.
    jpeg_set_defaults(&c);
    if (kind == JpegKind::Ycck)
        jpeg_set_colorspace(&c, JCS_YCCK);
    jpeg_set_quality(&c, 92, TRUE);
    if (kind == JpegKind::Progressive)
        jpeg_simple_progression(&c);
    // The scan list is declared outside the if so that it outlives compression: libjpeg keeps only
    // the pointer and reads the scans while compressing.
    const std::vector<jpeg_scan_info> scans = manyScans();
    if (kind == JpegKind::ManyScans) {
        c.scan_info = scans.data();
        c.num_scans = int(scans.size());
    }
    jpeg_start_compress(&c, TRUE);
    // libjpeg accepts extra markers only after jpeg_start_compress and before the first scanline.
    if (orientation != 0) {
        const QByteArray exif = exifSegment(orientation);
        jpeg_write_marker(&c, JPEG_APP0 + 1, reinterpret_cast<const JOCTET *>(exif.constData()),
                          unsigned(exif.size()));
    }
    // Converting to RGB32 lets samplesOf read every source format the same way through pixel().
    std::vector<uchar> data = samplesOf(picture.convertToFormat(QImage::Format_RGB32), kind);
    const size_t rowBytes = size_t(picture.width()) * size_t(c.input_components);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = data.data() + c.next_scanline * rowBytes;
        // Passes one row per call, located by next_scanline times the bytes per row.
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    QByteArray bytes(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

} // namespace samples
