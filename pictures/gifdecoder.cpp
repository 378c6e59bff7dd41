// SPDX-License-Identifier: GPL-3.0-or-later
#include "gifdecoder.h"

#include "bgrimage.h"
#include "picturedeadline.h"
#include "picturelimits.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace pictures {

namespace {

struct Source
{
    QByteArrayView bytes;
    qsizetype at = 0;
};

int readFromMemory(GifFileType *gif, GifByteType *into, int wanted)
{
    auto *source = static_cast<Source *>(gif->UserData);
    const int n = int(std::min<qsizetype>(wanted, source->bytes.size() - source->at));
    std::memcpy(into, source->bytes.data() + source->at, size_t(n));
    source->at += n;
    return n;
}

struct Closer
{
    void operator()(GifFileType *gif) const { DGifCloseFile(gif, nullptr); }
};
using GifFile = std::unique_ptr<GifFileType, Closer>;

// giflib says "read failed" both when the data runs out and when a frame's LZW code size is
// above 8; only the first can happen with data left over.
[[noreturn]] void damaged(int error, const Source &source)
{
    const bool atEnd = source.at >= source.bytes.size();
    if (error == D_GIF_ERR_READ_FAILED && atEnd)
        throw platform::Failure(QStringLiteral("the file is cut short; part of the picture is missing"));
    const QString reason = error == D_GIF_ERR_READ_FAILED
                               ? QStringLiteral("its LZW code size is larger than 8")
                               : QString::fromLatin1(GifErrorString(error));
    throw platform::Failure(QStringLiteral("the picture data is damaged or incomplete (%1)").arg(reason));
}

void check(int result, const GifFileType *gif)
{
    if (result == GIF_ERROR)
        damaged(gif->Error, *static_cast<const Source *>(gif->UserData));
}

constexpr int kOpaque = -1; // no transparent colour

// The colour table as blue, green, red; entries past the table, and the transparent one, are
// the matte, the canvas the picture is drawn on.
std::array<std::array<uchar, 3>, 256> paletteOf(const ColorMapObject *map, int transparent,
                                                quint32 matte)
{
    std::array<std::array<uchar, 3>, 256> bgr;
    bgr.fill({uchar(matte & 0xFF), uchar(matte >> 8 & 0xFF), uchar(matte >> 16 & 0xFF)});
    for (int i = 0; map && i < std::min(map->ColorCount, 256); ++i) {
        if (i != transparent)
            bgr[size_t(i)] = {map->Colors[i].Blue, map->Colors[i].Green, map->Colors[i].Red};
    }
    return bgr;
}

// The transparent index of the first frame's graphic control block, if it has one; reads up
// to that frame's descriptor.
int readUpToFirstFrame(GifFileType *gif)
{
    int transparent = kOpaque;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        check(DGifGetRecordType(gif, &type), gif);
        if (type == IMAGE_DESC_RECORD_TYPE) {
            check(DGifGetImageDesc(gif), gif);
            return transparent;
        }
        if (type != EXTENSION_RECORD_TYPE)
            throw platform::Failure(QStringLiteral("the GIF file holds no picture"));
        int code = 0;
        GifByteType *block = nullptr;
        check(DGifGetExtension(gif, &code, &block), gif);
        // block[0] is the sub-block length; a graphic control block is flags, delay, index.
        if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
            transparent = (block[1] & 1) ? block[4] : kOpaque;
        while (block)
            check(DGifGetExtensionNext(gif, &block), gif);
    }
}

// Frame rows in the order the stream holds them.
std::vector<int> rowOrder(int height, bool interlaced)
{
    std::vector<int> order;
    order.reserve(size_t(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            order.push_back(y);
        return order;
    }
    constexpr int start[] = {0, 4, 2, 1};
    constexpr int step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = start[pass]; y < height; y += step[pass])
            order.push_back(y);
    }
    return order;
}

} // namespace

BgrImage decodeGif(QByteArrayView bytes, const PictureLimits &limits, const PictureDeadline &deadline,
                   const MemoryReservation &reserve, quint32 matte)
{
    Source source{bytes};
    int error = 0;
    const GifFile gif(DGifOpen(&source, readFromMemory, &error));
    if (!gif)
        damaged(error, source);
    const int transparent = readUpToFirstFrame(gif.get());
    const GifImageDesc &frame = gif->Image;
    checkPictureSize(frame.Width, frame.Height, limits);
    // A screen of no size takes the frame's extent rather than refusing a picture that has one.
    const int width = gif->SWidth > 0 ? gif->SWidth : frame.Left + frame.Width;
    const int height = gif->SHeight > 0 ? gif->SHeight : frame.Top + frame.Height;
    checkPictureSize(width, height, limits);
    reserve(qint64(width) * height * 3 + frame.Width);

    BgrImage out(width, height);
    const ColorMapObject *screenColours = gif->SColorMap;
    const auto palette
        = paletteOf(frame.ColorMap ? frame.ColorMap : screenColours, transparent, matte);
    const auto background
        = paletteOf(transparent == kOpaque ? screenColours : nullptr, kOpaque, matte)
            [size_t(gif->SBackGroundColor)];
    for (int y = 0; y < height; ++y) {
        uchar *o = out.row(y);
        for (int x = 0; x < width; ++x, o += 3)
            std::memcpy(o, background.data(), 3);
    }

    // The part of the frame on the screen: columns [left, right) of its rows.
    const int left = std::min(frame.Left, width);
    const int right = std::min(frame.Left + frame.Width, width);
    std::vector<GifPixelType> line(size_t(frame.Width));
    for (int y : rowOrder(frame.Height, frame.Interlace)) {
        check(DGifGetLine(gif.get(), line.data(), frame.Width), gif.get());
        deadline.check();
        const int screenY = frame.Top + y;
        if (screenY >= height)
            continue;
        uchar *o = out.row(screenY) + qsizetype(left) * 3;
        for (int x = left; x < right; ++x, o += 3)
            std::memcpy(o, palette[line[size_t(x - frame.Left)]].data(), 3);
    }
    return out;
}

} // namespace pictures
