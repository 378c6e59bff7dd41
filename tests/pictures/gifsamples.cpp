// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturesamples.h"

#include <vector>

namespace samples {

namespace {

// Writes the low 16 bits of v as two bytes, low byte first, which is how GIF stores its sizes and
// offsets. For example, 300 becomes 0x2C then 0x01.
void put16(QByteArray &b, int v)
{
    b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
}

// LZW with 2-bit pixels: a clear code after every two pixels keeps the code table from
// growing, so every code stays 3 bits wide. Wasteful, valid, and short to write.
QByteArray lzw(const std::vector<int> &pixels)
{
    std::vector<int> codes;
    for (size_t i = 0; i < pixels.size(); ++i) {
        // A clear code goes before pixels 0, 2, 4 and so on. For example, pixels {0, 1, 2} become
        // codes 4, 0, 1, 4, 2, 5. With a minimum code size of 2, code 4 is the clear code and code
        // 5 ends the data.
        if (i % 2 == 0)
            codes.push_back(4); // clear
        codes.push_back(pixels[i]);
    }
    codes.push_back(5); // end of information
    QByteArray packed;
    quint32 acc = 0;
    int bits = 0;
    for (int code : codes) {
        // Codes are packed least significant bit first: each code sits just above the bits still
        // waiting, and full bytes leave from the bottom. For example, codes 4, 0, 1 give acc 68
        // after nine bits: byte 0x44 goes out and one zero bit waits. acc never holds more than
        // ten bits.
        acc |= quint32(code) << bits;
        bits += 3;
        while (bits >= 8) {
            packed.append(char(acc & 0xFF));
            acc >>= 8;
            bits -= 8;
        }
    }
    // Leftover bits go out in a last byte, padded with zero high bits.
    if (bits > 0)
        packed.append(char(acc & 0xFF));
    QByteArray blocks(1, char(2)); // minimum code size
    // The packed bytes are split into sub-blocks of at most 255 bytes, each led by its length. For
    // example, 600 bytes give blocks of 255, 255 and 90. The zero byte appended on return is the
    // empty block that ends the data.
    for (qsizetype at = 0; at < packed.size(); at += 255) {
        const QByteArray chunk = packed.mid(at, 255);
        blocks.append(char(chunk.size())).append(chunk);
    }
    return blocks.append(char(0));
}

// Palette: 0 red, 1 blue, 2 black, 3 white.
std::vector<int> framePixels(GifKind kind, int width, int height, int frame)
{
    std::vector<int> rows[2];
    std::vector<int> out;
    std::vector<int> order;
    // Interlaced rows are listed in file order: every eighth row from 0, then from 4, then every
    // fourth from 2, then every second from 1. For example, height 10 gives 0, 8, 4, 2, 6, 1, 3,
    // 5, 7, 9.
    if (kind == GifKind::Interlaced) {
        for (int start : {0, 4, 2, 1})
            for (int y = start; y < height; y += start == 0 ? 8 : start == 4 ? 8 : start == 2 ? 4 : 2)
                order.push_back(y);
    } else {
        for (int y = 0; y < height; ++y)
            order.push_back(y);
    }
    for (int y : order) {
        for (int x = 0; x < width; ++x) {
            // Plain pictures split left and right: with width 5, columns 0 and 1 get index 0 and
            // columns 2 to 4 get index 1.
            int index = x < width / 2 ? 0 : 1;
            // Interlaced pictures split top and bottom instead, so rows placed in the wrong order
            // show up as wrong colours.
            if (kind == GifKind::Interlaced)
                index = y < height / 2 ? 0 : 1;
            // The second frame of the animated sample is one solid index.
            if (frame == 1)
                index = 2;
            out.push_back(index);
        }
    }
    return out;
}

// The 12 bytes appended at the end are the four three-byte entries of the global colour table.
QByteArray screen(int width, int height)
{
    QByteArray g("GIF89a");
    put16(g, width);
    put16(g, height);
    g.append(char(0xF1)).append(char(0)).append(char(0)); // 4-colour global table
    return g.append(QByteArray("\xFF\x00\x00\x00\x00\xFF\x00\x00\x00\xFF\xFF\xFF", 12));
}

QByteArray descriptor(int width, int height, bool interlaced, int left = 0, int top = 0)
{
    QByteArray d(1, char(0x2C));
    put16(d, left);
    put16(d, top);
    put16(d, width);
    put16(d, height);
    // The last byte sets only the interlace flag; no local colour table follows.
    return d.append(char(interlaced ? 0x40 : 0));
}

} // namespace

QByteArray gif(GifKind kind, int width, int height)
{
    QByteArray g = screen(width, height);
    // Only the animated kind writes two frames; every other kind writes one.
    const int frames = kind == GifKind::Animated ? 2 : 1;
    for (int f = 0; f < frames; ++f) {
        if (kind == GifKind::Transparent || kind == GifKind::Animated) {
            // Graphic control: transparent index 0 for the transparent sample, a delay otherwise.
            g.append(QByteArray("\x21\xF9\x04", 3));
            g.append(char(kind == GifKind::Transparent ? 0x01 : 0x04));
            // The delay is in hundredths of a second. The two zero bytes after it are the
            // transparent index and the block terminator.
            put16(g, 10);
            g.append(char(0)).append(char(0));
        }
        g += descriptor(width, height, kind == GifKind::Interlaced);
        g += lzw(framePixels(kind, width, height, f));
    }
    return g.append(char(0x3B));
}

QByteArray gifClaiming(int width, int height)
{
    // The descriptor claims width by height, but the data holds only two pixels, and no trailer
    // byte follows.
    QByteArray g = screen(width, height) + descriptor(width, height, false);
    return g + lzw({0, 1});
}

QByteArray gifFrameAt(int screenWidth, int screenHeight, QRect frame)
{
    QByteArray g = screen(screenWidth, screenHeight);
    // The screen and the single frame can differ in size, and the frame is placed at the
    // rectangle's offset.
    g += descriptor(frame.width(), frame.height(), false, frame.x(), frame.y());
    g += lzw(framePixels(GifKind::Plain, frame.width(), frame.height(), 0));
    return g.append(char(0x3B));
}

} // namespace samples
