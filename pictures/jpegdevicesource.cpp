// SPDX-License-Identifier: GPL-3.0-or-later
#include "jpegdevicesource.h"

#include <QIODevice>

#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

namespace pictures {

namespace {

constexpr qint64 kBufferBytes = 4096;

// libjpeg finds this from cinfo.src, hence `pub` comes first.
struct DeviceSource
{
    jpeg_source_mgr pub;
    QIODevice *device;
    // Stays true until the first read that yields bytes, so that an empty device is an error while
    // a device that ends later only gets a warning.
    bool startOfFile;
    JOCTET buffer[kBufferBytes];
};

DeviceSource &sourceOf(j_decompress_ptr cinfo)
{
    return *reinterpret_cast<DeviceSource *>(cinfo->src);
}

void initSource(j_decompress_ptr cinfo)
{
    sourceOf(cinfo).startOfFile = true;
}

boolean fillInputBuffer(j_decompress_ptr cinfo)
{
    DeviceSource &src = sourceOf(cinfo);
    // Reads up to 4096 bytes; a failed read, which returns a negative count, is handled the same
    // as the end of the device.
    qint64 got = src.device->read(reinterpret_cast<char *>(src.buffer), kBufferBytes);
    if (got <= 0) {
        // ERREXIT goes to the error_exit handler, which does not return, so nothing below it runs
        // for an empty device.
        if (src.startOfFile)
            ERREXIT(cinfo, JERR_INPUT_EMPTY);
        // The decoder's message handler does not list JWRN_JPEG_EOF among the warnings it lets
        // pass, so a truncated file stops the decode as corrupt.
        WARNMS(cinfo, JWRN_JPEG_EOF);
        // A made-up end-of-image marker lets the library finish its markers instead of asking for
        // more.
        src.buffer[0] = JOCTET(0xFF);
        src.buffer[1] = JOCTET(JPEG_EOI);
        got = 2;
    }
    src.pub.next_input_byte = src.buffer;
    src.pub.bytes_in_buffer = size_t(got);
    src.startOfFile = false;
    return TRUE;
}

void skipInputData(j_decompress_ptr cinfo, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr &pub = *cinfo->src;
    // Drains and refills until the skip fits. For example, skipping 5000 with 4096 buffered leaves
    // 904 to skip in the next fill. At the device's end each fill supplies two bytes, so the loop
    // still ends.
    while (count > long(pub.bytes_in_buffer)) {
        count -= long(pub.bytes_in_buffer);
        pub.fill_input_buffer(cinfo);
    }
    pub.next_input_byte += size_t(count);
    pub.bytes_in_buffer -= size_t(count);
}

void termSource(j_decompress_ptr) {}

} // namespace

void setJpegDeviceSource(jpeg_decompress_struct &cinfo, QIODevice &device)
{
    // Comes from the library's permanent pool, so jpeg_destroy_decompress frees it along with the
    // decoder.
    auto *src = static_cast<DeviceSource *>(cinfo.mem->alloc_small(
        reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_PERMANENT, sizeof(DeviceSource)));
    src->pub.init_source = initSource;
    src->pub.fill_input_buffer = fillInputBuffer;
    src->pub.skip_input_data = skipInputData;
    src->pub.resync_to_restart = jpeg_resync_to_restart;
    src->pub.term_source = termSource;
    // An empty buffer makes the library call fillInputBuffer on its first read.
    src->pub.bytes_in_buffer = 0;
    src->pub.next_input_byte = nullptr;
    src->device = &device;
    src->startOfFile = true;
    cinfo.src = &src->pub;
}

} // namespace pictures
