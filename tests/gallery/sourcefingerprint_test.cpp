// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/sourcefingerprint.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr qint64 kTime = 1600000000000;

// The file at `path` holds `size` bytes of a pattern, `edit` at its middle, and the time
// stamp kTime.
void write(const QString &path, qsizetype size, const QByteArray &edit = {})
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(i * 7 % 251);
    bytes.replace(size / 2, edit.size(), edit);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), size);
    ASSERT_TRUE(file.flush()); // a later flush would give the file a new time stamp
    ASSERT_TRUE(file.setFileTime(QDateTime::fromMSecsSinceEpoch(kTime),
                                 QFileDevice::FileModificationTime));
}

// 2,000 bytes changed in the middle of a 964 KB photo, size and time stamp kept, are seen.
// Records of the earlier hash (MD5 of sixteen 4 KiB samples, or of a whole small file) still
// vouch for the file they were made from, and for no other.
TEST(SourceFingerprint, EveryByteCountsAndEarlierRecordsStillVouch)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("photo.jpg");
    write(path, 964 * 1024);
    const gallery::SourceFingerprint before = gallery::fingerprintOf(path);
    write(path, 964 * 1024, QByteArray(2000, 'x'));
    const gallery::SourceFingerprint after = gallery::fingerprintOf(path);
    EXPECT_EQ(after.size, before.size);
    EXPECT_EQ(after.modified, before.modified);
    EXPECT_FALSE(gallery::vouchesFor(before, after, path));
    EXPECT_TRUE(gallery::vouchesFor(after, after, path));

    const std::pair<qsizetype, const char *> records[] = {
        {100'000, "4244e80166e303752f7f11efc32dc46c"}, {1'000, "4b2f37fc49a134b17c7275fd04a1b7ac"}};
    for (const auto &[size, md5] : records) {
        write(path, size);
        const gallery::SourceFingerprint now = gallery::fingerprintOf(path);
        EXPECT_TRUE(gallery::vouchesFor({size, kTime, md5}, now, path)) << size;
        EXPECT_FALSE(gallery::vouchesFor({size, kTime, "5d41402abc4b2a76b9719d911017c592"}, now,
                                         path))
            << size;
    }
}

} // namespace
