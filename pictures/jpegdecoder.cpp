// SPDX-License-Identifier: GPL-3.0-or-later
#include "jpegdecoder.h"

#include "bgrimage.h"
#include "colourprofile.h"
#include "exiforientation.h"
#include "jpegcoefficients.h"
#include "jpegdevicesource.h"
#include "picturedeadline.h"
#include "picturelimits.h"

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

namespace pictures {

namespace {

enum class Stop { None, Error, Corrupt, TooManyScans, Overtime };

// libjpeg reports through C callbacks that must not return after an error. They longjmp back
// into runDecode(), which holds no C++ object that needs destroying, so skipping the C frames
// in between is safe. The session is found from cinfo.err, hence `err` comes first.
struct Session
{
    jpeg_error_mgr err;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    Stop stop = Stop::None;
    char message[JMSG_LENGTH_MAX] = {};
    const PictureLimits *limits = nullptr;
    const PictureDeadline *deadline = nullptr;
};

Session &sessionOf(j_common_ptr c)
{
    return *reinterpret_cast<Session *>(c->err);
}

[[noreturn]] void leave(j_common_ptr c, Stop why)
{
    Session &s = sessionOf(c);
    s.stop = why;
    (*c->err->format_message)(c, s.message);
    std::longjmp(s.jump, 1);
}

void onError(j_common_ptr c)
{
    leave(c, Stop::Error);
}

void onMessage(j_common_ptr c, int level)
{
    if (level >= 0)
        return; // trace output
    // Oddities that leave every pixel decoded: an unknown JFIF revision or Adobe transform, a
    // broken colour profile (flagged by readIccProfile()), stray bytes between two segments
    // (skipped), and scan parameters a sequential picture has no use for (ignored). Everything
    // else at this level means picture data that the library would paper over with grey.
    const int code = c->err->msg_code;
    if (code == JWRN_JFIF_MAJOR || code == JWRN_ADOBE_XFORM || code == JWRN_BOGUS_ICC
        || code == JWRN_EXTRANEOUS_DATA || code == JWRN_NOT_SEQUENTIAL)
        return;
    leave(c, Stop::Corrupt);
}

void onProgress(j_common_ptr c)
{
    Session &s = sessionOf(c);
    if (reinterpret_cast<j_decompress_ptr>(c)->input_scan_number > s.limits->maxJpegScans)
        leave(c, Stop::TooManyScans);
    if (s.deadline->passed())
        leave(c, Stop::Overtime);
}

// Photoshop's image resources ("8BIM", id, padded name, size, padded data) as an APP13
// segment carries them after its "Photoshop 3.0\0" tag; the IPTC-NAA records are resource
// 0x0404.
QByteArray iptcOf(QByteArrayView resources)
{
    const auto be = [&](qsizetype at, int bytes) {
        quint32 value = 0;
        for (int i = 0; i < bytes; ++i)
            value = value << 8 | uchar(resources[at + i]);
        return value;
    };
    qsizetype at = 0;
    while (at + 12 <= resources.size() && resources.sliced(at, 4) == "8BIM") {
        const qsizetype sizeAt = at + 6 + ((uchar(resources[at + 6]) + 2) & ~1);
        if (sizeAt + 4 > resources.size())
            break;
        const qsizetype dataAt = sizeAt + 4;
        const quint32 size = be(sizeAt, 4);
        if (size > quint32(resources.size() - dataAt))
            break;
        if (be(at + 4, 2) == 0x0404)
            return resources.sliced(dataAt, size).toByteArray();
        at = dataAt + size + (size & 1);
    }
    return {};
}

// The metadata blocks among the segments saved before the first scan. The first Exif and XMP
// segments count; a Photoshop block too long for one segment continues in the next ones.
void readMetadata(const jpeg_decompress_struct &cinfo, DecodedPicture &out)
{
    static constexpr QByteArrayView kExif("Exif\0\0", 6);
    static constexpr QByteArrayView kXmp("http://ns.adobe.com/xap/1.0/\0", 29);
    static constexpr QByteArrayView kPhotoshop("Photoshop 3.0\0", 14);
    QByteArray photoshop;
    for (jpeg_saved_marker_ptr m = cinfo.marker_list; m; m = m->next) {
        const QByteArrayView payload(m->data, m->data_length);
        if (m->marker == JPEG_APP0 + 1) {
            if (out.orientation == 1)
                out.orientation = exifOrientation(payload);
            if (out.exif.isEmpty() && payload.startsWith(kExif))
                out.exif = payload.sliced(kExif.size()).toByteArray();
            else if (out.xmp.isEmpty() && payload.startsWith(kXmp))
                out.xmp = payload.sliced(kXmp.size()).toByteArray();
        } else if (m->marker == JPEG_APP0 + 13 && payload.startsWith(kPhotoshop)) {
            photoshop += payload.sliced(kPhotoshop.size());
        }
    }
    out.iptc = iptcOf(photoshop);
}

bool hasIccSegment(const jpeg_decompress_struct &cinfo)
{
    static constexpr QByteArrayView kIcc("ICC_PROFILE\0", 12);
    for (jpeg_saved_marker_ptr m = cinfo.marker_list; m; m = m->next) {
        if (m->marker == JPEG_APP0 + 2 && QByteArrayView(m->data, m->data_length).startsWith(kIcc))
            return true;
    }
    return false;
}

// The profile of the APP2 "ICC_PROFILE" segments, however many and in whatever order; none,
// and flagged as damaged, when one is missing or they disagree. Holds no C++ object while
// the library runs, since the library may leave by longjmp.
void readIccProfile(jpeg_decompress_struct &cinfo, DecodedPicture &picture)
{
    JOCTET *data = nullptr;
    unsigned int length = 0;
    if (!jpeg_read_icc_profile(&cinfo, &data, &length)) {
        picture.iccProfileDamaged = hasIccSegment(cinfo);
        return;
    }
    const std::unique_ptr<JOCTET, decltype(&std::free)> owned(data, &std::free);
    picture.iccProfile = QByteArray(reinterpret_cast<const char *>(data), qsizetype(length));
}

// What the decode produces, kept outside runDecode() so that it survives a longjmp.
struct Output
{
    QSize cover;
    int coverLongEdge = 0;
    const PictureLimits *limits = nullptr;
    const MemoryReservation *reserve = nullptr;
    WantedColours colours = WantedColours::FileNumbers;
    bool invertedCmyk = false;
    DecodedPicture picture;
    std::vector<uchar> cmykRow;
    // CMYK through the picture's profile, when sRGB is wanted and the profile can be used.
    std::optional<SrgbConversion> cmykToSrgb;

    void prepare(jpeg_decompress_struct &cinfo)
    {
        readMetadata(cinfo, picture);
        readIccProfile(cinfo, picture);
        checkPictureSize(cinfo.image_width, cinfo.image_height, *limits);
        const QSize need = swapsAxes(picture.orientation) ? cover.transposed() : cover;
        cinfo.scale_num = 1;
        cinfo.scale_denom = 1;
        if (!need.isEmpty()) {
            const auto covers = [&](unsigned s) {
                return (cinfo.image_width + s - 1) / s >= unsigned(need.width())
                    && (cinfo.image_height + s - 1) / s >= unsigned(need.height())
                    && (std::max(cinfo.image_width, cinfo.image_height) + s - 1) / s
                           >= unsigned(coverLongEdge);
            };
            for (unsigned s = 8; s > 1; s /= 2) {
                if (covers(s)) {
                    cinfo.scale_denom = s;
                    break;
                }
            }
        }
        const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
        cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
        // Photoshop writes CMYK inverted and marks it with an Adobe segment.
        invertedCmyk = cmyk && cinfo.saw_Adobe_marker;
        if (cmyk && colours == WantedColours::Srgb && !picture.iccProfile.isEmpty()) {
            cmykToSrgb.emplace(SourceProfile{picture.iccProfile, false},
                               invertedCmyk ? PixelLayout::InvertedCmyk : PixelLayout::Cmyk);
            if (!cmykToSrgb->changesPixels())
                cmykToSrgb.reset();
        }
        cinfo.mem->max_memory_to_use = limits->jpegMemoryBytes;
        (*reserve)(bytesNeeded(cinfo));
    }

    // A progressive picture keeps every coefficient of the full-size picture until its last
    // scan, whatever the output scale; a sequential one holds little more than its output.
    static qint64 bytesNeeded(jpeg_decompress_struct &cinfo)
    {
        jpeg_calc_output_dimensions(&cinfo);
        qint64 bytes = qint64(cinfo.output_width) * cinfo.output_height * 3;
        if (jpeg_has_multiple_scans(&cinfo)) {
            for (int c = 0; c < cinfo.num_components; ++c) {
                const jpeg_component_info &info = cinfo.comp_info[c];
                bytes += qint64(info.width_in_blocks) * info.height_in_blocks * DCTSIZE2
                       * qint64(sizeof(JCOEF));
            }
        }
        return bytes;
    }

    void allocate(const jpeg_decompress_struct &cinfo)
    {
        picture.pixels = BgrImage(int(cinfo.output_width), int(cinfo.output_height));
        if (cinfo.out_color_space == JCS_CMYK)
            cmykRow.resize(size_t(cinfo.output_width) * 4);
    }

    JSAMPROW rowFor(int y) { return cmykRow.empty() ? picture.pixels.row(y) : cmykRow.data(); }

    void finishRow(int y)
    {
        if (cmykRow.empty())
            return;
        uchar *out = picture.pixels.row(y);
        const uchar *in = cmykRow.data();
        if (cmykToSrgb) {
            cmykToSrgb->convertRow(in, out, picture.pixels.width());
            return;
        }
        for (int x = 0; x < picture.pixels.width(); ++x, in += 4, out += 3) {
            for (int ch = 0; ch < 3; ++ch) {
                const int ink = invertedCmyk ? in[2 - ch] : 255 - in[2 - ch];
                const int key = invertedCmyk ? in[3] : 255 - in[3];
                out[ch] = uchar((ink * key + 127) / 255);
            }
        }
    }
};

// Everything the library does happens below the setjmp, its creation included: an error
// there (memory it cannot get) has the same way back as any other.
bool runDecode(jpeg_decompress_struct &cinfo, Session &session, QIODevice &device,
               ChunkedCoefficients *coefficients, Output &out)
{
    if (setjmp(session.jump) != 0)
        return false;
    jpeg_CreateDecompress(&cinfo, JPEG_LIB_VERSION, sizeof(cinfo));
    if (coefficients)
        coefficients->install(cinfo);
    cinfo.progress = &session.progress;
    setJpegDeviceSource(cinfo, device);
    jpeg_save_markers(&cinfo, JPEG_APP0 + 1, 0xFFFF); // Exif, XMP
    jpeg_save_markers(&cinfo, JPEG_APP0 + 2, 0xFFFF); // ICC profile
    jpeg_save_markers(&cinfo, JPEG_APP0 + 13, 0xFFFF); // IPTC
    jpeg_read_header(&cinfo, TRUE);
    out.prepare(cinfo);
    jpeg_start_decompress(&cinfo);
    out.allocate(cinfo);
    while (cinfo.output_scanline < cinfo.output_height) {
        const int y = int(cinfo.output_scanline);
        JSAMPROW row = out.rowFor(y);
        jpeg_read_scanlines(&cinfo, &row, 1);
        out.finishRow(y);
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}

QString stopText(const Session &s, const PictureDeadline &deadline)
{
    switch (s.stop) {
    case Stop::TooManyScans:
        return QStringLiteral("the JPEG file has more than %1 progressive scans, far more than a "
                              "real photo has")
            .arg(s.limits->maxJpegScans);
    case Stop::Overtime: return deadline.overrunText();
    default:
        return QStringLiteral("the JPEG data is damaged (%1)").arg(QString::fromLatin1(s.message));
    }
}

struct Destroyer
{
    jpeg_decompress_struct *cinfo;
    ~Destroyer() { jpeg_destroy_decompress(cinfo); }
};

} // namespace

DecodedPicture decodeJpeg(QIODevice &device, QSize cover, const PictureLimits &limits,
                          const PictureDeadline &deadline, const MemoryReservation &reserve,
                          ChunkCache *coefficientChunks, WantedColours colours,
                          int coverLongEdge)
{
    Session session;
    session.limits = &limits;
    session.deadline = &deadline;
    // Zeroed, so that destroying it is safe however early the library stops.
    jpeg_decompress_struct cinfo{};
    cinfo.err = jpeg_std_error(&session.err);
    session.err.error_exit = onError;
    session.err.emit_message = onMessage;
    session.progress.progress_monitor = onProgress;
    Destroyer destroyer{&cinfo};
    std::optional<ChunkedCoefficients> coefficients;
    if (coefficientChunks)
        coefficients.emplace(*coefficientChunks);

    Output out;
    out.cover = cover;
    out.coverLongEdge = coverLongEdge;
    out.limits = &limits;
    out.reserve = &reserve;
    out.colours = colours;
    const bool decoded = runDecode(cinfo, session, device, coefficients ? &*coefficients : nullptr,
                                   out);
    DecodedPicture &picture = out.picture;
    if (coefficients) {
        // To the next picture while this one is turned upright, which takes a second copy.
        if (decoded)
            reserve(qint64(picture.pixels.stride()) * picture.pixels.height()
                    * (picture.orientation == 1 ? 1 : 2));
        coefficients->giveBack();
    }
    if (!decoded)
        throw platform::Failure(stopText(session, deadline));
    // The pixels are sRGB now; the profile described the inks.
    if (out.cmykToSrgb)
        picture.iccProfile.clear();
    picture.pixels = applyOrientation(std::move(picture.pixels), picture.orientation);
    return std::move(picture);
}

} // namespace pictures
