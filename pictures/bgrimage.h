// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <memory>

namespace pictures {

// A 24-bit picture held exactly as the pixel array of a bottom-up Windows bitmap, behind room for
// the file header. Decoders write straight into it and saving it is one write of memory that is
// already laid out, so a picture kept at its own size is never copied between decoding and disk.
//
// Rows are addressed top-down (row(0) is the top row); each pixel is blue, green, red.
// Not thread-safe; one picture belongs to one worker at a time.
class BgrImage
{
public:
    static constexpr int kHeaderBytes = 54;

    BgrImage() = default;
    // Throws platform::Failure when the memory cannot be had.
    BgrImage(int width, int height);

    bool isNull() const { return !m_data; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    qsizetype stride() const { return m_stride; }

    uchar *row(int y) { return pixels() + (m_height - 1 - y) * m_stride; }
    const uchar *row(int y) const { return pixels() + (m_height - 1 - y) * m_stride; }

    // The complete bitmap file: header, then the padded rows bottom-up.
    QByteArrayView fileBytes();

private:
    uchar *pixels() const { return m_data.get() + kHeaderBytes; }

    std::unique_ptr<uchar[]> m_data;
    int m_width = 0;
    int m_height = 0;
    qsizetype m_stride = 0;
};

} // namespace pictures
