// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/qtpicturewriter.h"
#include "platform/errorsink.h"
#include "tests/gallery/builderfakes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Bits per pixel from the BMP header.
int bmpBitsPerPixel(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // The bits-per-pixel field is a little-endian 16-bit value at byte 28, after the 14-byte file
    // header and 14 bytes of the info header.
    const QByteArray header = file.read(30);
    // A short file or a missing "BM" signature gives -1, which no expected count matches.
    if (header.size() < 30 || !header.startsWith("BM"))
        return -1;
    // Low byte then high byte: bytes 0x18 and 0x00 give 24.
    return static_cast<unsigned char>(header[28]) | (static_cast<unsigned char>(header[29]) << 8);
}

class QtPictureWriterTest : public testing::Test
{
protected:
    // The thumbnail is always 100x75, the preview defaults to 640x480, and both outputs go into
    // the test's temporary folder.
    gallery::PictureJob job(const QString &source, QSize preview = {640, 480})
    {
        return {source, QSize(100, 75), preview, m_dir.filePath("t_small.bmp"),
                m_dir.filePath("t.bmp")};
    }
    // Each test gets its own empty folder, which is removed afterwards.
    QTemporaryDir m_dir;
    gallery::QtPictureWriter m_writer;
};

TEST_F(QtPictureWriterTest, StretchesToExactSizesAsTwentyFourBitBmp)
{
    // A portrait picture is squeezed, not letter-boxed.
    const QString source = makePicture(m_dir.filePath("portrait.jpg"), {300, 600}, Qt::red);
    m_writer.write(job(source));
    const QImage thumbnail(m_dir.filePath("t_small.bmp"), "bmp");
    const QImage preview(m_dir.filePath("t.bmp"), "bmp");
    EXPECT_EQ(thumbnail.size(), QSize(100, 75));
    EXPECT_EQ(preview.size(), QSize(640, 480));
    EXPECT_EQ(bmpBitsPerPixel(m_dir.filePath("t_small.bmp")), 24);
    EXPECT_EQ(bmpBitsPerPixel(m_dir.filePath("t.bmp")), 24);
    // A 300x600 source ends up at 100x75 with no border, so even the corners are the source's red;
    // the tolerance of 8 allows for JPEG loss.
    EXPECT_LT(qAbs(thumbnail.pixelColor(0, 0).red() - 255), 8);
    EXPECT_LT(thumbnail.pixelColor(99, 74).green(), 8);
}

TEST_F(QtPictureWriterTest, InvalidPreviewSizeKeepsThePicturesOwnSize)
{
    const QString source = makePicture(m_dir.filePath("own.png"), {123, 45}, Qt::gray);
    // An invalid preview size keeps the source's 123x45, while the thumbnail is still forced to
    // 100x75.
    m_writer.write(job(source, QSize()));
    EXPECT_EQ(QImage(m_dir.filePath("t.bmp")).size(), QSize(123, 45));
    EXPECT_EQ(QImage(m_dir.filePath("t_small.bmp")).size(), QSize(100, 75));
}

TEST_F(QtPictureWriterTest, FormatComesFromTheContentNotTheExtension)
{
    QImage png(20, 10, QImage::Format_RGB32);
    png.fill(Qt::yellow);
    // PNG data under a .jpg name must still load.
    ASSERT_TRUE(png.save(m_dir.filePath("really-a-png.jpg"), "png"));
    m_writer.write(job(m_dir.filePath("really-a-png.jpg"), QSize()));
    const QImage preview(m_dir.filePath("t.bmp"));
    EXPECT_EQ(preview.size(), QSize(20, 10));
    EXPECT_EQ(preview.pixelColor(5, 5), QColor(Qt::yellow));
}

TEST_F(QtPictureWriterTest, TransparentAreasBecomeWhite)
{
    QImage image(10, 10, QImage::Format_ARGB32);
    // Fully transparent pixels must come out white in a 24-bit file, which has no alpha.
    image.fill(Qt::transparent);
    ASSERT_TRUE(image.save(m_dir.filePath("clear.png")));
    m_writer.write(job(m_dir.filePath("clear.png"), QSize()));
    EXPECT_EQ(QImage(m_dir.filePath("t.bmp")).pixelColor(4, 4), QColor(Qt::white));
    EXPECT_EQ(bmpBitsPerPixel(m_dir.filePath("t.bmp")), 24);
}

TEST_F(QtPictureWriterTest, UnloadablePictureThrowsAndWritesNothing)
{
    QFile text(m_dir.filePath("notes.jpg"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("hello");
    text.close();
    // Both unreadable text and a missing file must throw platform::Failure, and no .bmp may be
    // left behind.
    EXPECT_THROW(m_writer.write(job(text.fileName())), platform::Failure);
    EXPECT_THROW(m_writer.write(job(m_dir.filePath("missing.png"))), platform::Failure);
    EXPECT_EQ(QDir(m_dir.path()).entryList({"*.bmp"}, QDir::Files), QStringList());
}

TEST_F(QtPictureWriterTest, MissingOutputFolderThrowsAndLeavesNoTemporaryFiles)
{
    const QString source = makePicture(m_dir.filePath("ok.png"), {10, 10}, Qt::red);
    gallery::PictureJob bad = job(source);
    // Only the thumbnail path points into a folder that does not exist; the good write after the
    // failure shows that the writer still works and that the failed job left no temporary files.
    bad.thumbnailPath = m_dir.filePath("missing/t_small.bmp");
    EXPECT_THROW(m_writer.write(bad), platform::Failure);
    m_writer.write(job(source));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files),
              (QStringList{"ok.png", "t.bmp", "t_small.bmp"}));
}

} // namespace
