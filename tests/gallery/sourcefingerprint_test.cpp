// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/sourcefingerprint.h"
#include "tests/support/qtprinters.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using gallery::SourceFingerprint;

constexpr qint64 kTime = 1600000000000;

// Writes `bytes` to `path` and gives it the time stamp kTime.
void writeKeepingTime(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
    ASSERT_TRUE(file.flush()); // a later flush would give the file a new time stamp
    ASSERT_TRUE(file.setFileTime(QDateTime::fromMSecsSinceEpoch(kTime),
                                 QFileDevice::FileModificationTime));
}

QByteArray pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(i * 7 % 251);
    return bytes;
}

// 2,000 bytes changed in the middle of a 964 KB photo, size and time stamp kept: only a hash
// of every byte sees it.
TEST(SourceFingerprint, EditInTheMiddleWithSizeAndTimeKeptIsSeen)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("photo.jpg");
    QByteArray bytes = pattern(964 * 1024);
    writeKeepingTime(path, bytes);
    const SourceFingerprint before = gallery::fingerprintOf(path);
    ASSERT_TRUE(before.readable());
    bytes.replace(bytes.size() / 2, 2000, QByteArray(2000, 'x'));
    writeKeepingTime(path, bytes);
    const SourceFingerprint after = gallery::fingerprintOf(path);
    EXPECT_EQ(after.size, before.size);
    EXPECT_EQ(after.modified, before.modified);
    EXPECT_NE(after.hash, before.hash);
    EXPECT_FALSE(gallery::vouchesFor(before, after, path));
}

// Records written before every byte was hashed hold MD5 of sixteen samples of 4 KiB, or of
// the whole of a smaller file; such a record still vouches for the file it was made from,
// and for no other.
TEST(SourceFingerprint, RecordOfTheEarlierHashStillVouches)
{
    QTemporaryDir dir;
    const struct
    {
        qsizetype size;
        QByteArray md5;
    } records[] = {{100'000, "4244e80166e303752f7f11efc32dc46c"},
                   {1'000, "4b2f37fc49a134b17c7275fd04a1b7ac"}};
    for (const auto &[size, md5] : records) {
        const QString path = dir.filePath("photo.jpg");
        writeKeepingTime(path, pattern(size));
        const SourceFingerprint current = gallery::fingerprintOf(path);
        const SourceFingerprint earlier{size, kTime, md5};
        EXPECT_NE(current.hash, earlier.hash);
        EXPECT_TRUE(gallery::vouchesFor(earlier, current, path)) << size;
        EXPECT_TRUE(gallery::vouchesFor(current, current, path)) << size;
        SourceFingerprint other = earlier;
        other.hash = "5d41402abc4b2a76b9719d911017c592";
        EXPECT_FALSE(gallery::vouchesFor(other, current, path)) << size;
        other = earlier;
        other.modified += 1000;
        EXPECT_FALSE(gallery::vouchesFor(other, current, path)) << size;
    }
}

} // namespace
