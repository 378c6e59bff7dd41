// SPDX-License-Identifier: GPL-3.0-or-later
#include "metafiletosvg.h"

#include <QtEndian>

#include <cmath>
#include <cstdlib>

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

namespace pictures::metafile {

namespace {

// The pixel density the sizes of a metafile are turned into pixels with: the screen's.
constexpr double kDotsPerInch = 96.0;

// Opens the metafile from memory, scans it for its bounding box, sizes it at 96 dots per inch,
// then plays it into the SVG device; any failed step leaves the returned picture empty, and the
// memory source is closed once it was opened.
SvgPicture playWmf(wmfAPI *api, QByteArray &wmf)
{
    if (wmf_mem_open(api, reinterpret_cast<unsigned char *>(wmf.data()), long(wmf.size()))
        != wmf_E_None)
        return {};
    wmfD_Rect box{};
    unsigned int width = 0;
    unsigned int height = 0;
    SvgPicture picture;
    // The scan must come first: it fills `box`, which both the device and wmf_play use, and a zero
    // width or height counts as a failure.
    if (wmf_scan(api, 0, &box) == wmf_E_None
        && wmf_display_size(api, &width, &height, kDotsPerInch, kDotsPerInch) == wmf_E_None
        && width > 0 && height > 0) {
        wmf_svg_t *device = WMF_SVG_GetData(api);
        device->out = wmf_stream_create(api, nullptr);
        device->bbox = box;
        device->width = width;
        device->height = height;
        if (wmf_play(api, 0, &box) == wmf_E_None) {
            char *text = nullptr;
            unsigned long length = 0;
            // Destroying the stream hands back its text and length; the device's pointer is
            // cleared so it names no destroyed stream.
            wmf_stream_destroy(api, device->out, &text, &length);
            device->out = nullptr;
            picture = {QByteArray(text, qsizetype(length)), QSize(int(width), int(height))};
            wmf_free(api, text);
        }
    }
    wmf_mem_close(api);
    return picture;
}

} // namespace

SvgPicture wmfToSvg(QByteArray wmf)
{
    // The options choose the SVG device and silence the library's messages. An api object made
    // before a failure is still destroyed.
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    wmfAPI *api = nullptr;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR
                              | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        if (api)
            wmf_api_destroy(api);
        return {};
    }
    SvgPicture picture = playWmf(api, wmf);
    wmf_api_destroy(api);
    return picture;
}

SvgPicture emfToSvg(QByteArray emf)
{
    generatorOptions options{};
    options.svgDelimiter = true;
    // The picture's own size is its frame, in hundredths of a millimetre; the library would
    // take the inclusive device bounds and come out one pixel short.
    SvgPicture picture;
    // The frame is four little-endian 32-bit values from byte 24, left, top, right and bottom, in
    // hundredths of a millimetre, at 2540 per inch: a frame of 0, 0, 2540, 1270 gives 96 by 48
    // pixels. A file shorter than 40 bytes keeps an empty size.
    if (emf.size() >= 40) {
        const auto frame = [&](int i) {
            return qFromLittleEndian<qint32>(emf.constData() + 24 + 4 * i);
        };
        const double w = std::round((double(frame(2)) - frame(0)) * kDotsPerInch / 2540.0);
        const double h = std::round((double(frame(3)) - frame(1)) * kDotsPerInch / 2540.0);
        // A frame outside 1 to a million pixels a side returns no document at all.
        if (w < 1 || h < 1 || w > 1e6 || h > 1e6)
            return picture;
        picture.size = QSize(int(w), int(h));
        options.imgWidth = w;
        options.imgHeight = h;
    }
    char *text = nullptr;
    size_t length = 0;
    const int ok = emf2svg(emf.data(), size_t(emf.size()), &text, &length, &options);
    if (ok && text)
        picture.svg = QByteArray(text, qsizetype(length));
    // Freed whatever the result; std::free of a null pointer does nothing.
    std::free(text);
    return picture;
}

} // namespace pictures::metafile
