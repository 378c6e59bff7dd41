// SPDX-License-Identifier: GPL-3.0-or-later
#include "bgrimage.h"

#include "platform/errorsink.h"

#include <cstring>
#include <new>

namespace pictures {

namespace {

void putLe(uchar *at, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        at[i] = uchar(value >> (8 * i));
}

} // namespace

BgrImage::BgrImage(int width, int height)
    : m_width(width)
    , m_height(height)
    , m_stride((qsizetype(width) * 3 + 3) & ~qsizetype(3))
{
    Q_ASSERT(width > 0 && height > 0);
    const qsizetype total = kHeaderBytes + m_stride * height;
    m_data.reset(new (std::nothrow) uchar[size_t(total)]);
    if (!m_data)
        throw platform::Failure(QStringLiteral("there is not enough memory for a %1 x %2 picture")
                                    .arg(width)
                                    .arg(height));
    // White, the canvas colour, so that no pixel a decoder skips can ever reach a bitmap as
    // whatever the allocator left there; the row padding is zero as the format wants.
    uchar *pixels = this->pixels();
    std::memset(pixels, 0xFF, size_t(m_stride * height));
    const qsizetype padding = m_stride - qsizetype(width) * 3;
    if (padding > 0) {
        for (int y = 0; y < height; ++y)
            std::memset(row(y) + qsizetype(width) * 3, 0, size_t(padding));
    }
}

QByteArrayView BgrImage::fileBytes()
{
    uchar *h = m_data.get();
    const quint32 imageBytes = quint32(m_stride * m_height);
    std::memset(h, 0, kHeaderBytes);
    h[0] = 'B';
    h[1] = 'M';
    putLe(h + 2, kHeaderBytes + imageBytes, 4);
    putLe(h + 10, kHeaderBytes, 4);
    putLe(h + 14, 40, 4);             // BITMAPINFOHEADER
    putLe(h + 18, quint32(m_width), 4);
    putLe(h + 22, quint32(m_height), 4); // positive: bottom-up, the layout every reader knows
    putLe(h + 26, 1, 2);              // planes
    putLe(h + 28, 24, 2);             // bits per pixel
    putLe(h + 34, imageBytes, 4);
    putLe(h + 38, 3780, 4);           // 96 dots per inch, the screen the sizes are meant for
    putLe(h + 42, 3780, 4);
    return QByteArrayView(h, kHeaderBytes + imageBytes);
}

} // namespace pictures
