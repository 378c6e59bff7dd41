// SPDX-License-Identifier: GPL-3.0-or-later
// The options and the image list in two files side by side, in a sandboxed config folder.
#include "core/settingsfiles.h"
#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "gallery/optiontable.h"
#include "imagelist/storedimagelist.h"
#include "tests/core/settingsfiletestsupport.h"
#include "tests/support/qtprinters.h"

#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <string_view>

namespace {

using imagelist::ImageEntry;
using Rows = std::vector<ImageEntry>;

using testsupport::text;

// Shared names: the section and the two keys the move and damage tests place in one file or the
// other.
const QString kSection = text(core::kSettingsSection);
const QString kImages = text(core::kKeyImages);
const QString kTitle = gallery::option::title.keyText();

// Both files sit in the same folder, and the list file's name is the settings file's base name
// with "-Images" added.
class SettingsFilesTest : public testsupport::SettingsFileTest
{
protected:
    QString settingsFile() const { return path(QStringLiteral("Tarnwick/Albrivo.conf")); }
    QString listFile() const { return path(QStringLiteral("Tarnwick/Albrivo-Images.conf")); }

    // Writes one file the way QSettings does, as an earlier version or this one left it.
    void store(const QString &file, const QString &key, const QString &value)
    {
        // Opens the one file directly rather than through SettingsFiles, so a key can be placed in
        // either file whatever the program would choose. An ASSERT here returns only from this
        // helper.
        platform::OpenedSettings opened = platform::QSettingsBackend::open(file, kSection);
        ASSERT_FALSE(opened.problem.has_value());
        ASSERT_TRUE(opened.backend->write(key, value));
    }
    std::optional<QString> storedIn(const QString &file, const QString &key)
    {
        // A missing file gives nullopt, the same as a file that lacks the key.
        if (!QFileInfo::exists(file))
            return std::nullopt;
        platform::OpenedSettings opened = reopenFromDisk(file, kSection);
        EXPECT_FALSE(opened.problem.has_value());
        return opened.backend->read(key);
    }
    QByteArray bytesOf(const QString &file)
    {
        QFile f(file);
        // Gives an empty array when the file cannot be opened, so a missing file compares equal to
        // an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeBytes(const QString &file, const QByteArray &bytes)
    {
        // Writes raw bytes past QSettings so that hand edits and damage can be placed exactly. The
        // parent folder is created first because QFile does not create folders.
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(SettingsFilesTest, ListFileSitsBesideTheSettingsFile)
{
    // listFileName depends only on the settings path, and the opened backend reports the same two
    // names.
    EXPECT_EQ(core::SettingsFiles::listFileName(settingsFile()), listFile());
    core::OpenedSettingsFiles opened = core::openUserSettings();
    EXPECT_EQ(opened.backend->fileName(), settingsFile());
    EXPECT_EQ(opened.backend->listFileName(), listFile());
}

// Typing in an option rewrites the settings file; with the list inside, every keystroke cost
// as much as writing the whole list.
TEST_F(SettingsFilesTest, OptionKeystrokesNeverTouchTheList)
{
    // 2 000 rows make the list large. Three title writes follow, as if typed, and afterwards the
    // list file must be byte for byte as before and the settings file small and free of "Images".
    Rows rows;
    for (int i = 0; i < 2'000; ++i)
        rows.push_back({QStringLiteral("/pictures/img_%1.jpg").arg(i), QStringLiteral("T%1").arg(i),
                        {}});
    core::OpenedSettingsFiles opened = core::openUserSettings();
    core::SettingsStore store(*opened.backend);
    ASSERT_TRUE(imagelist::writeImageList(store, rows));
    const QByteArray listBytes = bytesOf(listFile());
    ASSERT_TRUE(listBytes.startsWith("[Albrivo]\nImages=/pictures/img_0.jpg||MySeparator12||T0"))
        << "same section, key and value format as in the settings file";
    for (const char *typed : {"S", "Su", "Sum"})
        ASSERT_TRUE(store.write(kTitle, text(typed)));

    EXPECT_EQ(bytesOf(listFile()), listBytes);
    EXPECT_FALSE(bytesOf(settingsFile()).contains("Images"));
    EXPECT_LT(bytesOf(settingsFile()).size(), 100);
    // Both files are reopened to confirm that the split left the list and the last title readable.
    core::OpenedSettingsFiles again = reopenBothFromDisk(settingsFile(), kSection);
    const core::SettingsStore reread(*again.backend);
    EXPECT_EQ(imagelist::readImageList(reread), rows);
    EXPECT_EQ(reread.read(kTitle), text("Sum"));
}

// One placement of "Images" before the move, and the single value expected when reading both
// before and after it.
struct MoveCase
{
    std::string_view name;
    std::optional<QString> inSettingsFile; // "Images" as an earlier version left it
    std::optional<QString> inListFile;
    std::optional<QString> expected; // the list read before and after the move
};

// gtest prints a parameter through this, so a failure names the case rather than dumping its
// fields.
void PrintTo(const MoveCase &c, std::ostream *os)
{
    *os << c.name;
}

class ListMove : public SettingsFilesTest, public ::testing::WithParamInterface<MoveCase>
{};

TEST_P(ListMove, ReadsTheSameListBeforeAndAfterAndEndsInTheListFileOnly)
{
    const MoveCase &c = GetParam();
    // The kept title shows that the move rewrites the settings file without losing its other keys.
    store(settingsFile(), kTitle, text("kept"));
    if (c.inSettingsFile)
        store(settingsFile(), kImages, *c.inSettingsFile);
    if (c.inListFile)
        store(listFile(), kImages, *c.inListFile);

    core::OpenedSettingsFiles opened = reopenBothFromDisk(settingsFile(), kSection);
    ASSERT_TRUE(opened.problems.empty());
    EXPECT_EQ(opened.backend->read(kImages), c.expected) << "before the move";
    // The name is kept so storedIn can reopen each file after the move and see where the list now
    // lives.
    const QString copy = opened.backend->fileName();
    ASSERT_TRUE(opened.backend->moveListToItsFile());
    EXPECT_EQ(opened.backend->read(kImages), c.expected) << "after the move";

    EXPECT_EQ(storedIn(copy, kImages), std::nullopt) << "the settings file no longer holds it";
    EXPECT_EQ(storedIn(copy, kTitle), text("kept"));
    EXPECT_EQ(storedIn(core::SettingsFiles::listFileName(copy), kImages), c.expected);
    // With nothing to move, no list file is created.
    if (!c.expected) {
        EXPECT_FALSE(QFileInfo::exists(core::SettingsFiles::listFileName(copy)))
            << "nothing to move creates no file";
    }
}

// Two one-row lists that differ in path and in which field is filled, so each case shows whose
// value was read.
const QString kRowsA = QStringLiteral("/a.jpg||MySeparator12||A||MySeparator12||||MySeparator23||");
const QString kRowsB = QStringLiteral("/b.jpg||MySeparator12||||MySeparator12||B||MySeparator23||");

// An empty text in the settings file still counts as stored and moves as empty text, not as
// nullopt. When both files hold a list, the settings file's copy is the one read and moved.
INSTANTIATE_TEST_SUITE_P(
    SettingsFiles, ListMove,
    ::testing::Values(
        MoveCase{"earlier_version_list_moves", kRowsA, std::nullopt, kRowsA},
        MoveCase{"emptied_list_moves_as_empty_text", QString(), std::nullopt, QString()},
        MoveCase{"list_already_in_its_file_stays", std::nullopt, kRowsB, kRowsB},
        // Only an earlier version writes it there, so it was written after the list file.
        MoveCase{"earlier_version_wrote_since_and_wins", kRowsA, kRowsB, kRowsA},
        MoveCase{"nothing_stored", std::nullopt, std::nullopt, std::nullopt}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// Writing the list while an old "Images" still sits in the settings file must remove it there;
// otherwise the next open would read that older list in preference to the list file.
TEST_F(SettingsFilesTest, ListWriteAlsoFinishesAMoveThatWasNotDone)
{
    store(settingsFile(), kImages, kRowsA);
    core::OpenedSettingsFiles opened = reopenBothFromDisk(settingsFile(), kSection);
    core::SettingsStore store(*opened.backend);
    ASSERT_TRUE(imagelist::writeImageList(store, {{"/c.jpg", "", ""}}));
    EXPECT_EQ(imagelist::readImageList(store), (Rows{{"/c.jpg", "", ""}}));
    EXPECT_EQ(storedIn(opened.backend->fileName(), kImages), std::nullopt);
}

// Making the folder immutable is the one way to stop even root from writing in it.
TEST_F(SettingsFilesTest, MoveThatCannotWriteTheListFileLeavesTheListWhereItWas)
{
    store(settingsFile(), kImages, kRowsA);
    const QByteArray settingsBytes = bytesOf(settingsFile());
    const QString folder = QFileInfo(settingsFile()).absolutePath();
    // chattr +i needs privilege and a filesystem that supports the flag, so the test skips when it
    // fails. The guard clears the flag even when an assertion returns early, so the folder can
    // still be removed.
    if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder}) != 0)
        GTEST_SKIP() << "chattr +i is not available here";
    const auto unfreeze = qScopeGuard(
        [&] { QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder}); });

    core::OpenedSettingsFiles opened = core::openUserSettings();
    // The move fails, the list still reads from the settings file, that file is byte for byte
    // unchanged, and no list file appears.
    EXPECT_FALSE(opened.backend->moveListToItsFile());
    EXPECT_EQ(opened.backend->read(kImages), kRowsA);
    EXPECT_EQ(bytesOf(settingsFile()), settingsBytes);
    EXPECT_FALSE(QFileInfo::exists(listFile()));
}

// The list file is cut in the middle of a separator. Opening reports exactly one problem of the
// image-list kind, with the file's name and a keptAs path that holds the original bytes. Images
// reads as absent while the options load normally.
TEST_F(SettingsFilesTest, DamagedListFileIsKeptAsideAndToldOnceBesideTheOptions)
{
    store(settingsFile(), kTitle, text("kept"));
    const QByteArray damaged("[Albrivo]\nImages=/a.jpg||MySeparator12||t||MySepar");
    writeBytes(listFile(), damaged);

    core::OpenedSettingsFiles opened = core::openUserSettings();
    ASSERT_EQ(opened.problems.size(), 1u);
    const core::SettingsFilesProblem &problem = opened.problems.front();
    EXPECT_EQ(problem.kind, core::SettingsFileKind::ImageList);
    EXPECT_EQ(problem.problem.fileName, listFile());
    EXPECT_EQ(bytesOf(problem.problem.keptAs), damaged);
    EXPECT_EQ(opened.backend->read(kImages), std::nullopt) << "an empty list, not half a row";
    EXPECT_EQ(opened.backend->read(kTitle), text("kept"));
    // The message must start with the list file's description and name, and must say where the
    // damaged copy was kept.
    const QString told = core::settingsProblemsText(opened.problems);
    EXPECT_TRUE(told.startsWith(QStringLiteral("The image list file ") + listFile()))
        << qPrintable(told);
    EXPECT_TRUE(told.contains(problem.problem.keptAs));

    ASSERT_TRUE(opened.backend->write(kImages, kRowsB));
    // The backend is destroyed before the next open, so the two never hold the files at once.
    opened.backend.reset();
    core::OpenedSettingsFiles next = core::openUserSettings();
    EXPECT_TRUE(next.problems.empty()) << "told once: the next start finds a sound file";
    EXPECT_EQ(next.backend->read(kImages), kRowsB);
}

// reads is the value expected from a file judged sound. When reads is nullopt the file counts as
// damaged, and kept is what the recovered file must then give for the key.
struct HandEditCase
{
    std::string_view name;
    core::SettingsFileKind file;
    QByteArray bytes;
    QString key;
    std::optional<QString> reads; // nullopt: damaged, so kept aside
    std::optional<QString> kept = std::nullopt; // read back exactly from a damaged file
};

void PrintTo(const HandEditCase &c, std::ostream *os)
{
    *os << c.name;
}

class HandEdit : public SettingsFilesTest, public ::testing::WithParamInterface<HandEditCase>
{};

// What the INI format allows by hand reads as meant; a file is damaged only where a value
// would read back otherwise than written. Other damage: QSettingsBackend.UnreadableFile.
TEST_P(HandEdit, ReadsAsMeantOrIsKeptAside)
{
    // A readable file must be left exactly as written. A damaged one gives one problem of the
    // case's kind, its bytes kept aside and the key reading kept.
    const HandEditCase &c = GetParam();
    const bool list = c.file == core::SettingsFileKind::ImageList;
    writeBytes(list ? listFile() : settingsFile(), c.bytes);
    core::OpenedSettingsFiles opened = core::openUserSettings();
    if (c.reads) {
        EXPECT_TRUE(opened.problems.empty())
            << qPrintable(core::settingsProblemsText(opened.problems));
        EXPECT_EQ(opened.backend->read(c.key), c.reads);
        EXPECT_EQ(bytesOf(list ? listFile() : settingsFile()), c.bytes) << "left as written";
        return;
    }
    ASSERT_EQ(opened.problems.size(), 1u);
    EXPECT_EQ(opened.problems.front().kind, c.file);
    EXPECT_EQ(bytesOf(opened.problems.front().problem.keptAs), c.bytes);
    EXPECT_EQ(opened.backend->read(c.key), c.kept);
}

using Kind = core::SettingsFileKind;
const QString kThumbnailWidth = gallery::option::thumbnailWidth.keyText();
// One whole row; a list file made of that row with no final line end; and the same file with a
// second row cut inside its separator.
const QString kWholeRow
    = QStringLiteral("/a.jpg||MySeparator12||t||MySeparator12||c||MySeparator23||");
const QByteArray kWholeRows = "[Albrivo]\nImages=" + kWholeRow.toLatin1();
const QByteArray kCutRows = kWholeRows + "/b.jpg||MySepar";

// A key written with a plain space reads the same as the "%20" form that QSettings writes. Blanks,
// tabs and trailing spaces around a value are dropped. A cut list is recovered to its whole first
// row, in either file. After an open quote, nothing of the title is recovered.
INSTANTIATE_TEST_SUITE_P(
    SettingsFiles, HandEdit,
    ::testing::Values(
        HandEditCase{"blanks_around_equals", Kind::Options, "[Albrivo]\nTitle = Summer\n", kTitle,
                     text("Summer")},
        HandEditCase{"key_with_spaces_as_the_readme_names_it", Kind::Options,
                     "[Albrivo]\nThumbnail Width=120\n", kThumbnailWidth, text("120")},
        HandEditCase{"repeated_key_last_counts", Kind::Options,
                     "[Albrivo]\nTitle=Spring\nTitle=Summer\n", kTitle, text("Summer")},
        HandEditCase{"byte_order_mark", Kind::Options, "\xEF\xBB\xBF[Albrivo]\nTitle=Summer\n",
                     kTitle, text("Summer")},
        HandEditCase{"tabs", Kind::Options, "[Albrivo]\n\tTitle\t=\tSummer\n", kTitle,
                     text("Summer")},
        HandEditCase{"trailing_spaces", Kind::Options, "[Albrivo]\nTitle=Summer   \n", kTitle,
                     text("Summer")},
        HandEditCase{"no_final_line_end", Kind::Options, "[Albrivo]\r\nTitle=Summer", kTitle,
                     text("Summer")},
        HandEditCase{"whole_rows_without_final_line_end", Kind::ImageList, kWholeRows, kImages,
                     kWholeRow},
        HandEditCase{"list_cut_mid_row", Kind::ImageList, kCutRows, kImages, std::nullopt,
                     kWholeRow},
        HandEditCase{"list_cut_mid_row_in_the_settings_file", Kind::Options, kCutRows, kImages,
                     std::nullopt, kWholeRow},
        HandEditCase{"quoted_values", Kind::ImageList,
                     "[Albrivo]\nImages=\"" + kWholeRow.toLatin1() + "\"\n", kImages, kWholeRow},
        HandEditCase{"quote_left_open", Kind::Options, "[Albrivo]\nTitle=\"Sum\nFolder=x\n",
                     kTitle, std::nullopt},
        // The backslash continues the line: the title would become part of the folder.
        HandEditCase{"trailing_backslash", Kind::Options,
                     "[Albrivo]\nOutput%20Folder=C:\\Web\\\nTitle=Summer\n", kTitle,
                     std::nullopt, text("Summer")}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// told lists pieces that must each appear in the problem message, such as the counts of kept rows
// and damaged parts.
struct RecoveryCase
{
    std::string_view name;
    core::SettingsFileKind file;
    QByteArray bytes;
    QString key;
    QString kept;
    QStringList told; // parts of the message
};

void PrintTo(const RecoveryCase &c, std::ostream *os)
{
    *os << c.name;
}

class Recovery : public SettingsFilesTest, public ::testing::WithParamInterface<RecoveryCase>
{};

// The damaged file goes aside whole; the fresh one starts with what reads back exactly, and
// the next start finds it sound.
TEST_P(Recovery, KeepsWhatReadsBackAndSaysWhatNot)
{
    // The damaged bytes go aside whole. Both this open and the next must read kept, and the next
    // must report nothing, which shows the fresh file was written with the kept values.
    const RecoveryCase &c = GetParam();
    const bool list = c.file == core::SettingsFileKind::ImageList;
    writeBytes(list ? listFile() : settingsFile(), c.bytes);
    core::OpenedSettingsFiles opened = core::openUserSettings();
    ASSERT_EQ(opened.problems.size(), 1u);
    EXPECT_EQ(bytesOf(opened.problems.front().problem.keptAs), c.bytes);
    EXPECT_EQ(opened.backend->read(c.key), c.kept);
    const QString told = core::settingsProblemsText(opened.problems);
    for (const QString &part : c.told)
        EXPECT_TRUE(told.contains(part)) << qPrintable(told) << "\nlacks " << qPrintable(part);
    opened.backend.reset();
    core::OpenedSettingsFiles next = core::openUserSettings();
    EXPECT_TRUE(next.problems.empty());
    EXPECT_EQ(next.backend->read(c.key), c.kept);
}

// One whole row with title "t" and caption "c", ending in the row separator.
QByteArray row(const char *path)
{
    return QByteArray(path) + "||MySeparator12||t||MySeparator12||c||MySeparator23||";
}

// NUL and 0xFF bytes inside the third row damage only that row, so rows a, b and d are kept: 3
// complete rows and 1 damaged part. In the quoted list, the non-UTF-8 row is dropped while the
// commas inside the quotes survive. In the options file, Title and Thumbnail Width are kept and
// two lines are not.
INSTANTIATE_TEST_SUITE_P(
    SettingsFiles, Recovery,
    ::testing::Values(
        RecoveryCase{"list_damaged_mid_row_keeps_the_rows_around_it", Kind::ImageList,
                     "[Albrivo]\nImages=" + row("/a.jpg") + row("/b.jpg")
                         + QByteArray("/c\0\0\xff", 5) + row(".jpg") + row("/d.jpg") + "\n",
                     kImages, QString::fromLatin1(row("/a.jpg") + row("/b.jpg") + row("/d.jpg")),
                     {"could not be read whole (it holds binary data)",
                      "Kept from it: 3 complete row(s)", "Not kept: 1 damaged part(s)"}},
        RecoveryCase{"quoted_list_with_a_row_not_utf8", Kind::ImageList,
                     "[Albrivo]\nImages=\"" + row("/a,1.jpg") + row("/b\xe9.jpg")
                         + row("/c,3.jpg") + "\"\n",
                     kImages, QString::fromLatin1(row("/a,1.jpg") + row("/c,3.jpg")),
                     {"Kept from it: 2 complete row(s)", "Not kept: 1 damaged part(s)"}},
        RecoveryCase{"settings_damaged_after_the_title_keep_the_title", Kind::Options,
                     "[Albrivo]\nTitle=Summer\nDescription=Six d\xe4ys\n"
                     "Thumbnail%20Width=120\nOutput%20Folder=/w",
                     kTitle, text("Summer"),
                     {"Kept from it: Title, Thumbnail Width.", "Not kept: 2 damaged line(s)"}}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// A settings file of two raw bytes and a list holding a Latin-1 é are both reported together in
// one text, which names each file. An empty problem list gives an empty text.
TEST_F(SettingsFilesTest, BothFilesDamagedAreToldInOneText)
{
    writeBytes(settingsFile(), QByteArray("\x00\x01", 2));
    writeBytes(listFile(), QByteArray("[Albrivo]\nImages=caf\xe9\n"));
    core::OpenedSettingsFiles opened = core::openUserSettings();
    ASSERT_EQ(opened.problems.size(), 2u);
    const QString told = core::settingsProblemsText(opened.problems);
    EXPECT_TRUE(told.contains(QStringLiteral("The settings file ") + settingsFile()));
    EXPECT_TRUE(told.contains(QStringLiteral("The image list file ") + listFile()));
    EXPECT_TRUE(core::settingsProblemsText({}).isEmpty());
}

} // namespace
