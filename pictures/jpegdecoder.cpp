// SPDX-License-Identifier: GPL-3.0-or-later
#include "jpegdecoder.h"

#include "bgrimage.h"
#include "exiforientation.h"
#include "jpegcoefficients.h"
#include "jpegdevicesource.h"
#include "picturedeadline.h"
#include "picturelimits.h"

#include <csetjmp>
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
    // broken colour profile (ignored), stray bytes between two segments (skipped), and scan
    // parameters a sequential picture has no use for (ignored). Everything else at this level
    // means picture data that the library would paper over with grey.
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

// What the decode produces, kept outside runDecode() so that it survives a longjmp.
struct Output
{
    QSize cover;
    const PictureLimits *limits = nullptr;
    const MemoryReservation *reserve = nullptr;
    int orientation = 1;
    bool invertedCmyk = false;
    BgrImage image;
    std::vector<uchar> cmykRow;

    void prepare(jpeg_decompress_struct &cinfo)
    {
        for (jpeg_saved_marker_ptr m = cinfo.marker_list; m; m = m->next) {
            if (m->marker == JPEG_APP0 + 1 && orientation == 1)
                orientation = exifOrientation(QByteArrayView(m->data, m->data_length));
        }
        checkPictureSize(cinfo.image_width, cinfo.image_height, *limits);
        const QSize need = swapsAxes(orientation) ? cover.transposed() : cover;
        cinfo.scale_num = 1;
        cinfo.scale_denom = 1;
        if (!need.isEmpty()) {
            const auto covers = [&](unsigned s) {
                return (cinfo.image_width + s - 1) / s >= unsigned(need.width())
                    && (cinfo.image_height + s - 1) / s >= unsigned(need.height());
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
        image = BgrImage(int(cinfo.output_width), int(cinfo.output_height));
        if (cinfo.out_color_space == JCS_CMYK)
            cmykRow.resize(size_t(cinfo.output_width) * 4);
    }

    JSAMPROW rowFor(int y) { return cmykRow.empty() ? image.row(y) : cmykRow.data(); }

    void finishRow(int y)
    {
        if (cmykRow.empty())
            return;
        uchar *out = image.row(y);
        const uchar *in = cmykRow.data();
        for (int x = 0; x < image.width(); ++x, in += 4, out += 3) {
            for (int ch = 0; ch < 3; ++ch) {
                const int ink = invertedCmyk ? in[2 - ch] : 255 - in[2 - ch];
                const int key = invertedCmyk ? in[3] : 255 - in[3];
                out[ch] = uchar((ink * key + 127) / 255);
            }
        }
    }
};

bool runDecode(jpeg_decompress_struct &cinfo, Session &session, Output &out)
{
    if (setjmp(session.jump) != 0)
        return false;
    jpeg_save_markers(&cinfo, JPEG_APP0 + 1, 0xFFFF);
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

BgrImage decodeJpeg(QIODevice &device, QSize cover, const PictureLimits &limits,
                    const PictureDeadline &deadline, const MemoryReservation &reserve,
                    ChunkCache *coefficientChunks)
{
    Session session;
    session.limits = &limits;
    session.deadline = &deadline;
    jpeg_decompress_struct cinfo{};
    cinfo.err = jpeg_std_error(&session.err);
    session.err.error_exit = onError;
    session.err.emit_message = onMessage;
    session.progress.progress_monitor = onProgress;
    jpeg_CreateDecompress(&cinfo, JPEG_LIB_VERSION, sizeof(cinfo));
    Destroyer destroyer{&cinfo};
    std::optional<ChunkedCoefficients> coefficients;
    if (coefficientChunks) {
        coefficients.emplace(*coefficientChunks);
        coefficients->install(cinfo);
    }
    cinfo.progress = &session.progress;
    setJpegDeviceSource(cinfo, device);

    Output out;
    out.cover = cover;
    out.limits = &limits;
    out.reserve = &reserve;
    const bool decoded = runDecode(cinfo, session, out);
    if (coefficients) {
        // To the next picture while this one is turned upright, which takes a second copy.
        if (decoded)
            reserve(qint64(out.image.stride()) * out.image.height()
                    * (out.orientation == 1 ? 1 : 2));
        coefficients->giveBack();
    }
    if (!decoded)
        throw platform::Failure(stopText(session, deadline));
    return applyOrientation(std::move(out.image), out.orientation);
}

} // namespace pictures
