// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/bgrimage.h"
#include "pictures/exiforientation.h"

#include <QImage>
#include <QTransform>

#include <gtest/gtest.h>

namespace {

// Exif payloads: "Exif\0\0", TIFF header in the given byte order, one IFD entry.
QByteArray payload(bool bigEndian, quint16 tag, quint16 value)
{
    // Six bytes of "Exif" and two zeros, then a TIFF header whose offsets count from the
    // byte-order mark.
    QByteArray b("Exif\0\0", 6);
    auto u16 = [&](quint16 v) {
        if (bigEndian)
            b.append(char(v >> 8)).append(char(v & 0xFF));
        else
            b.append(char(v & 0xFF)).append(char(v >> 8));
    };
    auto u32 = [&](quint32 v) {
        if (bigEndian) {
            u16(quint16(v >> 16));
            u16(quint16(v));
        } else {
            u16(quint16(v));
            u16(quint16(v >> 16));
        }
    };
    // Byte order, the number 42, and a directory at offset 8, just past this header.
    b.append(bigEndian ? "MM" : "II");
    u16(42);
    u32(8);
    // One entry: the tag, type 3 (SHORT), count 1, the value padded to four bytes, then a
    // next-directory offset of zero.
    u16(1);
    u16(tag);
    u16(3);
    u32(1);
    u16(value);
    u16(0);
    u32(0);
    return b;
}

TEST(ExifOrientation, ReadsTheTagInBothByteOrdersAndIgnoresAnythingElse)
{
    // Tag 0x0112 is the orientation; any failure to find a valid one gives 1, upright.
    EXPECT_EQ(pictures::exifOrientation(payload(true, 0x0112, 6)), 6);
    EXPECT_EQ(pictures::exifOrientation(payload(false, 0x0112, 8)), 8);
    EXPECT_EQ(pictures::exifOrientation(payload(true, 0x0110, 6)), 1);  // another tag
    EXPECT_EQ(pictures::exifOrientation(payload(true, 0x0112, 9)), 1);  // out of range
    // Twenty bytes end inside the entry, after its tag and type and before its value.
    EXPECT_EQ(pictures::exifOrientation(payload(true, 0x0112, 6).left(20)), 1); // cut short
    EXPECT_EQ(pictures::exifOrientation(QByteArray("http://ns.adobe.com/xap/1.0/")), 1);
    // Byte 10 is the low byte of the little-endian directory offset, so the directory moves to
    // offset 255, far past the 26-byte payload.
    QByteArray farOffset = payload(false, 0x0112, 6);
    farOffset[10] = char(0xFF); // IFD offset beyond the data
    EXPECT_EQ(pictures::exifOrientation(farOffset), 1);
}

class Orientation : public ::testing::TestWithParam<int>
{};

// Qt applies the same eight transformations when it reads a file with this tag; the upright
// picture must match it pixel for pixel.
QImage qtUpright(const QImage &stored, int orientation)
{
    // Orientations 5 to 8 swap width and height, so a 3 x 2 picture comes back 2 x 3.
    const QTransform turn = QTransform().rotate(90);
    switch (orientation) {
    case 2: return stored.mirrored(true, false);
    case 3: return stored.transformed(QTransform().rotate(180));
    case 4: return stored.mirrored(false, true);
    case 5: return stored.mirrored(false, true).transformed(turn);
    case 6: return stored.transformed(turn);
    case 7: return stored.mirrored(true, false).transformed(turn);
    case 8: return stored.transformed(QTransform().rotate(270));
    default: return stored;
    }
}

TEST_P(Orientation, TurnsThePictureUprightLikeQtDoes)
{
    // Six pixels of different colours, so any misplaced pixel shows; BgrImage holds blue, green
    // and red in that order, three bytes per pixel.
    QImage stored(3, 2, QImage::Format_RGB888);
    pictures::BgrImage picture(3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const QColor c(40 * x + 10, 100 * y + 20, 7 * x + 3 * y);
            stored.setPixelColor(x, y, c);
            picture.row(y)[3 * x] = uchar(c.blue());
            picture.row(y)[3 * x + 1] = uchar(c.green());
            picture.row(y)[3 * x + 2] = uchar(c.red());
        }
    }
    const QImage expected = qtUpright(stored, GetParam());
    const pictures::BgrImage upright = pictures::applyOrientation(std::move(picture), GetParam());
    // Size first, so the loop below never reads outside the turned picture.
    ASSERT_EQ(QSize(upright.width(), upright.height()), expected.size());
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const uchar *p = upright.row(y) + 3 * x;
            EXPECT_EQ(QColor(p[2], p[1], p[0]), expected.pixelColor(x, y)) << x << "," << y;
        }
    }
}

// Orientations 1 to 8; the range excludes its end.
INSTANTIATE_TEST_SUITE_P(AllEight, Orientation, ::testing::Range(1, 9));

} // namespace
