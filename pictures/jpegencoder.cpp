// SPDX-License-Identifier: GPL-3.0-or-later
#include "jpegencoder.h"

#include "bgrimage.h"
#include "picturelimits.h"
#include "platform/errorsink.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace pictures {

namespace {

// The input check refuses larger sizes by this number.
static_assert(kLargestJpegSide == JPEG_MAX_DIMENSION);

// libjpeg's errors must not return; they longjmp back into runEncode(), whose frame holds
// no C++ object that needs destroying. Every library call, the creation included, happens
// below its setjmp, so an error anywhere (memory the library cannot get) finds its way back.
struct Session
{
    jpeg_error_mgr err;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
};

void onError(j_common_ptr c)
{
    Session &s = *reinterpret_cast<Session *>(c->err);
    (*c->err->format_message)(c, s.message);
    std::longjmp(s.jump, 1);
}

// The buffer jpeg_mem_dest allocates, freed however the encode ends.
struct Buffer
{
    unsigned char *data = nullptr;
    unsigned long size = 0;
    ~Buffer() { std::free(data); }
};

bool runEncode(jpeg_compress_struct &cinfo, Session &session, const BgrImage &picture,
               int quality, ChromaSampling sampling, Buffer &buffer)
{
    if (setjmp(session.jump) != 0)
        return false;
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer.data, &buffer.size);
    cinfo.image_width = JDIMENSION(picture.width());
    cinfo.image_height = JDIMENSION(picture.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.optimize_coding = TRUE;
    // jpeg_set_defaults samples chroma at 2x2 (4:2:0).
    if (sampling == ChromaSampling::Full)
        cinfo.comp_info[0].h_samp_factor = cinfo.comp_info[0].v_samp_factor = 1;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg only reads the row; its API just has no const.
        JSAMPROW row = const_cast<uchar *>(picture.row(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    return true;
}

struct Destroyer
{
    jpeg_compress_struct *cinfo;
    ~Destroyer() { jpeg_destroy_compress(cinfo); }
};

} // namespace

QByteArray encodeJpeg(const BgrImage &picture, int quality, ChromaSampling sampling)
{
    Session session;
    // Zeroed, so that destroying it is safe however early the library stops.
    jpeg_compress_struct cinfo{};
    cinfo.err = jpeg_std_error(&session.err);
    session.err.error_exit = onError;
    Destroyer destroyer{&cinfo};
    Buffer buffer;
    if (!runEncode(cinfo, session, picture, quality, sampling, buffer))
        throw platform::Failure(QStringLiteral("the JPEG file cannot be made (%1)")
                                    .arg(QString::fromLatin1(session.message)));
    return QByteArray(reinterpret_cast<const char *>(buffer.data), qsizetype(buffer.size));
}

} // namespace pictures
