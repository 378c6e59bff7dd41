// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fileexists.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(FileExists, AnswersForFilesFoldersAndNonsense)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("HAND-M.CUR"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_TRUE(platform::fileExists(file));
    // A folder counts as existing, not only a regular file.
    EXPECT_TRUE(platform::fileExists(dir.path()));
    EXPECT_FALSE(platform::fileExists(QString()));
    EXPECT_FALSE(platform::fileExists(dir.filePath(QStringLiteral("missing.cur"))));
    // A path that continues below a regular file must give false rather than fail in another way.
    EXPECT_FALSE(platform::fileExists(file + QLatin1String("/below-a-file")));
    // The explicit length 8 keeps the embedded NUL inside the string, and such a name must be
    // reported as missing.
    EXPECT_FALSE(platform::fileExists(QString::fromLatin1("bad\0name", 8)));
}

} // namespace
