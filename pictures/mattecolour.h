// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace pictures {

// Transparent pixels are laid over the matte (DecodeInput::matte, 0xRRGGBB) when they are
// decoded, since the bitmaps and the web outputs written from them hold no alpha. Pure
// functions.

// How straight (not premultiplied) colour values are stored beside their alpha.
enum class AlphaKind
{
    Straight,
    Premultiplied,
};

// One channel of the matte: 0 red, 1 green, 2 blue.
inline int matteChannel(quint32 matte, int channel)
{
    return int(matte >> (16 - 8 * channel)) & 0xFF;
}

// One colour channel over the matte's channel, rounded.
inline uchar overMatte(int value, int alpha, int matte, AlphaKind kind)
{
    const int own = kind == AlphaKind::Straight ? value * alpha : value * 255;
    return uchar((own + matte * (255 - alpha) + 127) / 255);
}

// `width` RGBA pixels (8 bits each, in that byte order) into BGR pixels over the matte.
inline void rgbaRowOverMatte(const uchar *rgba, uchar *bgr, int width, quint32 matte,
                             AlphaKind kind)
{
    const int r = matteChannel(matte, 0);
    const int g = matteChannel(matte, 1);
    const int b = matteChannel(matte, 2);
    for (int x = 0; x < width; ++x, rgba += 4, bgr += 3) {
        const int a = rgba[3];
        if (a == 255) {
            bgr[0] = rgba[2];
            bgr[1] = rgba[1];
            bgr[2] = rgba[0];
            continue;
        }
        bgr[0] = overMatte(rgba[2], a, b, kind);
        bgr[1] = overMatte(rgba[1], a, g, kind);
        bgr[2] = overMatte(rgba[0], a, r, kind);
    }
}

} // namespace pictures
