// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/textfilewriter.h"
#include "platform/errorsink.h"
#include "tests/support/qtprinters.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Returns "<missing>" when the file cannot be opened, so a missing file fails the comparison with
// a readable value instead of an empty array that would match an empty expectation.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(TextFileWriter, EncodesLatin1AsOneByteAndTheRestAsReferences)
{
    // Code points up to U+00FF become their single Latin-1 byte; anything above becomes a decimal
    // reference per code point. For example, U+20AC gives "&#8364;", and the pair for U+1F600 is
    // joined into one "&#128512;" rather than two references.
    const std::pair<const char16_t *, QByteArray> cases[] = {
        {u"plain", "plain"},
        {u"Caf\u00e9 \u00ff", "Caf\xe9 \xff"},
        {u"\u20ac5", "&#8364;5"},
        {u"\U0001F600!", "&#128512;!"},
        {u"\u4e2d\u6587", "&#20013;&#25991;"},
        // A lone surrogate is still not lost.
        {u"a\xD800"
         "b",
         "a&#55296;b"},
    };
    for (const auto &[text, bytes] : cases)
        EXPECT_EQ(gallery::TextFileWriter::encode(QString::fromUtf16(text)), bytes);
}

TEST(TextFileWriter, EveryLineEndsWithCrLfAndInnerBreaksStay)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("page.html");
    gallery::TextFileWriter writer(path);
    writer.writeLine("one");
    writer.writeLine("");
    // Only the line's own end becomes CRLF; the embedded "\r\n" and the bare "\n" are written
    // through unchanged.
    writer.writeLine("two\r\nthree\nfour");
    // Until commit, nothing may appear at the target path, not even an empty file.
    EXPECT_FALSE(QFile::exists(path)) << "visible before commit";
    writer.commit();
    EXPECT_EQ(readAll(path), QByteArray("one\r\n\r\ntwo\r\nthree\nfour\r\n"));
}

TEST(TextFileWriter, ReplacesAnExistingFileOnlyOnCommit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("index.html");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old content that is longer");
    }
    {
        // A writer destroyed without commit must leave the existing file byte for byte as it was,
        // though the old content is longer than the new.
        gallery::TextFileWriter abandoned(path);
        abandoned.writeLine("never committed");
    }
    EXPECT_EQ(readAll(path), QByteArray("old content that is longer"));
    gallery::TextFileWriter writer(path);
    writer.writeLine("new");
    writer.commit();
    EXPECT_EQ(readAll(path), QByteArray("new\r\n"));
}

TEST(TextFileWriter, SameBytesLeaveTheFileAsItIsAndOtherBytesReplaceIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("page.html");
    const auto write = [&path](const char *line) {
        gallery::TextFileWriter writer(path);
        writer.writeLine(line);
        writer.commit();
    };
    write("same");
    // Back-dating the file makes an untouched rewrite visible: had the second identical write
    // replaced the file, its stamp would no longer equal this old time.
    const QDateTime old = QDateTime::fromMSecsSinceEpoch(1500000000000);
    const auto stamp = [&path] { return QFileInfo(path).lastModified(); };
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    write("same");
    EXPECT_EQ(stamp(), old) << "rewritten although unchanged";
    write("sane");
    EXPECT_EQ(readAll(path), QByteArray("sane\r\n"));
    EXPECT_NE(stamp(), old);
    // Hidden files are listed too, so no temporary file may be left behind by the replacement.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"page.html"});
}

TEST(TextFileWriter, MissingFolderFailsOnOpen)
{
    QTemporaryDir dir;
    // The folder's absence is reported when the writer is constructed, as platform::Failure, not
    // deferred to commit.
    EXPECT_THROW(gallery::TextFileWriter(dir.filePath("no/such/folder/page.html")),
                 platform::Failure);
}

} // namespace
