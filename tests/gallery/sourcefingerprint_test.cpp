// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/sourcefingerprint.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Records of the earlier hash, MD5 of sixteen 4 KiB samples or of a whole small file, still
// vouch for the file they were made from, and for no other.
TEST(SourceFingerprint, RecordsOfTheEarlierHashStillVouch)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("photo.jpg");
    const qint64 time = 1600000000000;
    const std::pair<qsizetype, const char *> records[] = {
        {100'000, "4244e80166e303752f7f11efc32dc46c"}, {1'000, "4b2f37fc49a134b17c7275fd04a1b7ac"}};
    for (const auto &[size, md5] : records) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i)
            bytes[i] = char(i * 7 % 251);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == size && file.flush());
        ASSERT_TRUE(file.setFileTime(QDateTime::fromMSecsSinceEpoch(time),
                                     QFileDevice::FileModificationTime));
        const gallery::SourceFingerprint now = gallery::fingerprintOf(path);
        EXPECT_TRUE(gallery::vouchesFor({size, time, md5}, now, path)) << size;
        EXPECT_FALSE(gallery::vouchesFor({size, time, "5d41402abc4b2a76b9719d911017c592"}, now,
                                         path))
            << size;
    }
}

} // namespace
