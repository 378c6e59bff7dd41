// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qsettingsbackend.h"
#include "tests/core/settingsfiletestsupport.h"
#include "tests/support/qtprinters.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <string_view>

namespace {

using platform::QSettingsBackend;

// This is the section every test writes under. The no_section_header case depends on rows outside
// this section not counting.
const QString kSection = QStringLiteral("Albrivo");

// file() lies in a Tarnwick subfolder of the test's own folder, and
// DefaultFileFollowsTheConfigHome expects defaultFileName to build that same path.
class QSettingsBackendTest : public testsupport::SettingsFileTest
{
protected:
    QString file() const { return path(QStringLiteral("Tarnwick/Albrivo.conf")); }
    // Puts raw bytes in place of the settings file before open(), so a test can start from a
    // damaged or hand-written file. The folder is made first because open() would fail without it.
    void writeBytes(const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(file()).absolutePath());
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A failed open is only an expectation, so the caller goes on and compares against the empty
    // array that readAll() gives.
    QByteArray bytesOf(const QString &name)
    {
        QFile f(name);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(name);
        return f.readAll();
    }
};

TEST_F(QSettingsBackendTest, DefaultFileFollowsTheConfigHome)
{
    EXPECT_EQ(QSettingsBackend::defaultFileName(QStringLiteral("Tarnwick"), kSection), file());
}

// Each round-trip case has a name, used as the test-name suffix and in messages, and the text to
// store.
struct TextCase
{
    std::string_view name;
    QString value;
};

// gtest calls PrintTo to show a parameter. Only the name is printed, because one value is over
// three million characters long.
void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << c.name;
}

class ArbitraryText : public QSettingsBackendTest, public ::testing::WithParamInterface<TextCase>
{};

// INI is a format with quoting, escapes, comments, sections and list syntax; none of it
// may leak into a value.
TEST_P(ArbitraryText, RoundTripsExactlyThroughTheFile)
{
    // The key contains a space, so the key as well as the value has to survive the file format.
    const QString key = QStringLiteral("Thumbnail Width");
    {
        // The inner block destroys the writing backend before the file is opened again.
        platform::OpenedSettings opened = QSettingsBackend::open(file(), kSection);
        ASSERT_TRUE(opened.backend->write(key, GetParam().value));
    }
    platform::OpenedSettings again = reopenFromDisk(file(), kSection);
    // The second open must report no problem, which means the file the backend wrote is one its
    // own reader accepts.
    ASSERT_FALSE(again.problem.has_value());
    // The comparison is exact and optional-wrapped, so an empty QString must read back as present
    // and empty rather than as nullopt.
    EXPECT_EQ(again.backend->read(key), std::optional(GetParam().value));
}

// The lambda names each instance after its case, giving names such as
// ArbitraryText.RoundTripsExactlyThroughTheFile/commas.
INSTANTIATE_TEST_SUITE_P(
    QSettingsBackend, ArbitraryText,
    ::testing::Values(
        TextCase{"empty", QString()},
        TextCase{"cr_lf_inside", QStringLiteral("line 1\r\nline 2\r\n")},
        TextCase{"lone_cr_and_lf", QStringLiteral("\r \n")},
        TextCase{"commas", QStringLiteral("a,b, c,")},
        TextCase{"quotes", QStringLiteral("\"quoted\" and \"")},
        TextCase{"semicolons_and_hash", QStringLiteral("; not a comment # nor this")},
        TextCase{"equals_and_semicolons", QStringLiteral("a=b;c==d;;=")},
        TextCase{"quote_apostrophe_mix", QStringLiteral("O'Brien's \"quoted\" title")},
        TextCase{"escapes_lookalike", QStringLiteral("\\n \\r \\\" \\x41 \\0 \\")},
        TextCase{"trailing_backslash", QStringLiteral("ends with \\")},
        TextCase{"ini_syntax", QStringLiteral("[Albrivo]\nTitle=x")},
        TextCase{"blanks_around", QStringLiteral("  padded\t ")},
        TextCase{"backslashes", QStringLiteral("C:\\Users\\x\\Desktop\\")},
        TextCase{"variant_lookalike", QStringLiteral("@Variant(\\0\\0\\0\\x7f)")},
        TextCase{"bytearray_lookalike", QStringLiteral("@ByteArray(abc)")},
        TextCase{"non_latin", QStringLiteral("\u00e9t\u00e9 \u65e5\u672c \u041f\u0440\u0438\u0432\u0435\u0442 \U0001F600")},
        TextCase{"separators", QStringLiteral("/a.jpg||MySeparator12||t||MySeparator12||c||MySeparator23||")},
        TextCase{"very_long", QString(3'000'000, QLatin1Char('x')) + QStringLiteral(",\r\n\"")}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// Each case is a file the backend must refuse: the bytes written to disk, and the Title value that
// may still be offered afterwards.
struct BadFileCase
{
    std::string_view name;
    QByteArray bytes;
    std::optional<QString> title = std::nullopt; // kept because its line reads back exactly
};

void PrintTo(const BadFileCase &c, std::ostream *os)
{
    *os << c.name;
}

class UnreadableFile : public QSettingsBackendTest, public ::testing::WithParamInterface<BadFileCase>
{};

// A refused file must be reported once, moved aside byte for byte, and replaced by empty settings.
// A later write must then produce a file that opens cleanly.
TEST_P(UnreadableFile, StartsEmptyKeepsTheBytesAndSaysSoOnce)
{
    writeBytes(GetParam().bytes);
    platform::OpenedSettings opened = QSettingsBackend::open(file(), kSection);
    ASSERT_TRUE(opened.problem.has_value());
    EXPECT_EQ(opened.problem->fileName, file());
    EXPECT_FALSE(opened.problem->reason.isEmpty());
    ASSERT_FALSE(opened.problem->keptAs.isEmpty());
    // The damaged file is kept beside the settings file under a name that starts with
    // ".unreadable-".
    EXPECT_TRUE(opened.problem->keptAs.startsWith(file() + QLatin1String(".unreadable-")));
    EXPECT_EQ(bytesOf(opened.problem->keptAs), GetParam().bytes);
    // Most cases expect nullopt here, so nothing is salvaged from a rejected file unless the case
    // names a value.
    EXPECT_EQ(opened.backend->read(QStringLiteral("Title")), GetParam().title)
        << "what reads back exactly, not what could be parsed out of the damaged file";

    // Writing after a refused file creates a fresh file. The kept copy must still hold the
    // original bytes afterwards.
    ASSERT_TRUE(opened.backend->write(QStringLiteral("Title"), QStringLiteral("fresh")));
    EXPECT_EQ(bytesOf(opened.problem->keptAs), GetParam().bytes);
    // The backend is reset before reopening, so the next open sees only what was written to disk.
    opened.backend.reset();
    platform::OpenedSettings next = QSettingsBackend::open(file(), kSection);
    // The problem is reported on the first open only; the rewritten file opens without one.
    EXPECT_FALSE(next.problem.has_value());
    EXPECT_EQ(next.backend->read(QStringLiteral("Title")), std::optional(QStringLiteral("fresh")));
}

// The explicit length 30 keeps the NUL and the bytes after it in the binary case. In not_utf8, the
// lone 0xE9 byte is not valid UTF-8.
INSTANTIATE_TEST_SUITE_P(
    QSettingsBackend, UnreadableFile,
    ::testing::Values(
        BadFileCase{"binary", QByteArray("[Albrivo]\nTitle=ok\n\x00\x01\x02\xff garbage", 30),
                    QStringLiteral("ok")},
        BadFileCase{"not_utf8", QByteArray("[Albrivo]\nTitle=caf\xe9\n")},
        BadFileCase{"not_ini", QByteArray("[Albrivo\nTitle=\"unterminated\n")},
        // A quote that is never closed swallows every line after it.
        BadFileCase{"unterminated_quote",
                    QByteArray("[Albrivo]\nImages=\"/a,b.jpg||MySeparator12||t||MySeparator12||c||"
                               "MySeparator23||\nOutput%20Folder=/home/u/web/\nTitle=Summer\n"),
                    QStringLiteral("Summer")},
        // Quotes that are not escaped are dropped by the reader.
        BadFileCase{"unescaped_quotes",
                    QByteArray("[Albrivo]\nTitle=O'Brien's \"quoted\" title\n")},
        // Without the header the rows are read into another section and seem to vanish.
        BadFileCase{"no_section_header",
                    QByteArray("Images=/a.jpg||MySeparator12||||MySeparator12||||"
                               "MySeparator23||\nTitle=x\n")}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// A folder standing where the file should be is treated like a damaged file.
TEST_F(QSettingsBackendTest, FolderInPlaceOfTheFileIsMovedAside)
{
    ASSERT_TRUE(QDir().mkpath(file() + QLatin1String("/inside")));
    platform::OpenedSettings opened = QSettingsBackend::open(file(), kSection);
    ASSERT_TRUE(opened.problem.has_value());
    // Finding "inside" under keptAs shows the whole folder was renamed with its contents.
    EXPECT_TRUE(QFileInfo(opened.problem->keptAs + QLatin1String("/inside")).isDir());
    EXPECT_TRUE(opened.backend->write(QStringLiteral("Title"), QStringLiteral("x")));
    // After the folder is moved away, the first write puts a plain file at the settings path.
    EXPECT_TRUE(QFileInfo(file()).isFile());
}

// Making the folder immutable is the one way to stop even root from renaming in it.
TEST_F(QSettingsBackendTest, BadFileThatCannotBeMovedIsLeftUntouched)
{
    // The explicit length 10 keeps the leading NUL: two control bytes plus " damaged".
    const QByteArray bad("\x00\x01 damaged", 10);
    writeBytes(bad);
    const QString folder = QFileInfo(file()).absolutePath();
    // chattr +i needs privileges and a filesystem that supports the flag. Any nonzero exit,
    // including a failure to start the program, skips the test.
    if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder}) != 0)
        GTEST_SKIP() << "chattr +i is not available here";
    // The guard clears the flag when the scope ends, even after a failed ASSERT, so the folder can
    // be written and removed again.
    const auto unfreeze = qScopeGuard(
        [&] { QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder}); });

    platform::OpenedSettings opened = QSettingsBackend::open(file(), kSection);
    ASSERT_TRUE(opened.problem.has_value());
    // An empty keptAs means nothing was moved, because the rename could not happen.
    EXPECT_TRUE(opened.problem->keptAs.isEmpty());
    EXPECT_EQ(opened.backend->read(QStringLiteral("Title")), std::nullopt);
    // The write fails because the folder cannot change, yet the value is still read back
    // afterwards. The run keeps its values in memory.
    EXPECT_FALSE(opened.backend->write(QStringLiteral("Title"), QStringLiteral("this run")));
    EXPECT_EQ(opened.backend->read(QStringLiteral("Title")), std::optional(QStringLiteral("this run")))
        << "the run goes on with its own values";
    // The damaged file on disk must remain exactly as it was.
    EXPECT_EQ(bytesOf(file()), bad);
}

TEST_F(QSettingsBackendTest, EmptyOrForeignFileIsNotAProblem)
{
    // A comment, CRLF line ends, another section and an empty value are all valid INI content, so
    // opening reports no problem.
    writeBytes("; written by hand\r\n[Other]\r\nKey=value\r\n\r\n[Albrivo]\r\nTitle=t\r\nImages=\r\n");
    platform::OpenedSettings opened = QSettingsBackend::open(file(), kSection);
    EXPECT_FALSE(opened.problem.has_value());
    ASSERT_TRUE(opened.backend->write(QStringLiteral("Title"), QStringLiteral("x")));
    // Writing rewrites the file, and the foreign section must survive the rewrite.
    EXPECT_TRUE(bytesOf(file()).contains("Key=value")) << "other sections are kept";
}

TEST_F(QSettingsBackendTest, HandEditedUnquotedCommaReadsAsText)
{
    // Plain QSettings would read an unquoted "a, b" as a string list, but this backend must return
    // it as a single piece of text.
    writeBytes("[Albrivo]\nTitle=a, b\n");
    platform::OpenedSettings opened = QSettingsBackend::open(file(), kSection);
    EXPECT_EQ(opened.backend->read(QStringLiteral("Title")), std::optional(QStringLiteral("a, b")));
}

TEST_F(QSettingsBackendTest, FailedWriteIsReportedAndTheNextOneCanSucceed)
{
    // A plain file where the settings folder should be: nothing can be created below it.
    const QString blocker = path(QStringLiteral("blocked"));
    // The settings file is placed below a regular file, so neither its folder nor the file itself
    // can be created.
    const QString blockedFile = blocker + QLatin1String("/Albrivo.conf");
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    platform::OpenedSettings opened = QSettingsBackend::open(blockedFile, kSection);
    EXPECT_FALSE(opened.backend->write(QStringLiteral("Title"), QStringLiteral("lost")));
    // A failed write must leave an explanation in errorString.
    EXPECT_FALSE(opened.backend->errorString().isEmpty());

    // Replacing the blocking file with a folder lets the same backend's next write succeed, so an
    // earlier failure does not stick.
    ASSERT_TRUE(QFile::remove(blocker));
    ASSERT_TRUE(QDir().mkpath(blocker));
    EXPECT_TRUE(opened.backend->write(QStringLiteral("Title"), QStringLiteral("kept")));
    // Reading through a fresh open proves "kept" reached the disk, not only the backend's memory.
    platform::OpenedSettings again = reopenFromDisk(blockedFile, kSection);
    EXPECT_EQ(again.backend->read(QStringLiteral("Title")), std::optional(QStringLiteral("kept")));
}

TEST_F(QSettingsBackendTest, WritesCreateTheFolderAndReachTheDiskAtOnce)
{
    platform::OpenedSettings opened = QSettingsBackend::open(file(), kSection);
    // Nothing in this test creates the Tarnwick folder, so the write itself must create it.
    ASSERT_TRUE(opened.backend->write(QStringLiteral("Title"), QStringLiteral("one")));
    // No destructor, no event loop: the value must already be on disk.
    platform::OpenedSettings again = reopenFromDisk(file(), kSection);
    EXPECT_EQ(again.backend->read(QStringLiteral("Title")), std::optional(QStringLiteral("one")));
}

} // namespace
