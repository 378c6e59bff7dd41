// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/addcommands.h"
#include "imagelist/filenamerules.h"
#include "imagelist/imagelist.h"
#include "imagelist/listhistory.h"
#include "imagelist/listtexts.h"
#include "core/pictureextensions.h"
#include "platform/implementation.h"
#include "tests/fakes/fakefiledialogs.h"
#include "tests/fakes/fakefolderpicker.h"
#include "tests/fakes/fakefolderwalkobserver.h"
#include "tests/fakes/fakemessageboxes.h"
#include "tests/fakes/faketextprompt.h"
#include "tests/fakes/recordingerrorsink.h"
#include "tests/imagelist/filetree.h"
#include "tests/support/qtprinters.h"

#include <QSignalSpy>

#include <fcntl.h>
#include <unistd.h>

namespace {

#ifdef ALBRIVO_HAVE_JXL
// Only builds with JPEG XL support offer *.jxl, so the expected filter strings splice the pattern
// in or leave it out.
#define JXL_PATTERN ";*.jxl"
#else
#define JXL_PATTERN ""
#endif

using imagelist::AddCommands;
using imagelist::ImageEntry;
using imagelist::ImageList;

// Each fake returns the answer a test sets and records what it was asked, so tests both steer the
// dialogs and check their texts.
class AddCommandsTest : public ::testing::Test
{
protected:
    ImageList list;
    FakeFileDialogs fileDialogs;
    FakeTextPrompt prompt;
    FakeFolderPicker picker;
    FakeMessageBoxes boxes;
    RecordingErrorSink errors;
    FakeFolderWalkObserver observer;
    AddCommands commands{list, {&fileDialogs, &prompt, &picker, &boxes, &errors, &observer}};

    // Paths of every row in list order, ignoring titles and comments.
    QStringList paths() const
    {
        QStringList out;
        for (const ImageEntry &e : list.entries())
            out << e.path;
        return out;
    }

    // Clears the list first so each call shows only what this walk added, and returns the paths
    // relative to the tree's root.
    QStringList addFolder(const FileTree &tree, const char *extension)
    {
        prompt.answer = QString::fromUtf8(extension);
        picker.answer = tree.root();
        list.clear();
        commands.addAllFilesInFolder();
        return tree.relative(paths());
    }
};

TEST_F(AddCommandsTest, AddFilesAppendsEveryChosenPathInOrderAfterExistingRows)
{
    list.append(QStringLiteral("/old.jpg"), QStringLiteral("t"), QStringLiteral("c"));
    list.select(1);
    fileDialogs.answer = {QStringLiteral("/p/b.jpg"), QStringLiteral("/p/a.jpg"),
                          QStringLiteral("/old.jpg")};
    commands.addImageFiles();
    // The existing row keeps first place, and the chosen paths follow it in the dialog's order; a
    // path already in the list is added again.
    EXPECT_EQ(paths(), (QStringList{"/old.jpg", "/p/b.jpg", "/p/a.jpg", "/old.jpg"}));
    // The fourth row is the repeated "/old.jpg" with empty title and comment, so indexes here
    // count from 1 and a re-added path does not inherit the existing row's texts.
    EXPECT_EQ(list.entryAt(4), (ImageEntry{"/old.jpg", "", ""}));
    EXPECT_EQ(fileDialogs.titles,
              QStringList{"Add File(s) - Hold Ctrl or Shift to select multiple files"});
    EXPECT_EQ(fileDialogs.filters,
              QStringList{"Supported Image Files "
                          "(*.jpeg;*.jpg;*.bmp;*.gif;*.dib;*.png;*.wmf;*.emf;*.webp;*.heic;*.heif;"
                          "*.hif;*.avif;*.tif;*.tiff" JXL_PATTERN ");;Photos and videos "
                          "(*.jpeg;*.jpg;*.bmp;*.gif;*.dib;*.png;*.wmf;*.emf;*.webp;*.heic;*.heif;"
                          "*.hif;*.avif;*.tif;*.tiff" JXL_PATTERN ";*.mp4;*.mov;*.m4v;*.3gp;*.webm;"
                          "*.mkv;*.avi);;All files (*)"});
}

TEST(AddFilesFilter, ChoicesOfferThePicturesThenThePicturesAndClipsThenAllFiles)
{
    const QStringList choices = imagelist::pictureFileFilter().split(QStringLiteral(";;"));
    ASSERT_EQ(choices.size(), 3);
    // Takes the text between the last '(' and the closing ')' and splits it on ';', so "All files
    // (*)" yields just "*".
    const auto patterns = [](const QString &choice) {
        return choice.mid(choice.lastIndexOf(u'(') + 1).chopped(1).split(u';');
    };
    QStringList pictures;
    // The first choice must list exactly the picture extensions in their declared order; the
    // second appends the clip extensions after them.
    for (std::string_view extension : core::kPictureExtensions)
        pictures << QStringLiteral("*.")
                        + QLatin1String(extension.data(), qsizetype(extension.size()));
    QStringList both = pictures;
    for (std::string_view extension : core::kClipExtensions)
        both << QStringLiteral("*.") + QLatin1String(extension.data(), qsizetype(extension.size()));
    EXPECT_EQ(patterns(choices[0]), pictures);
    EXPECT_TRUE(choices[1].startsWith(QStringLiteral("Photos and videos (")));
    EXPECT_EQ(patterns(choices[1]), both);
    EXPECT_EQ(choices[2], QStringLiteral("All files (*)"));
}

TEST_F(AddCommandsTest, CancelledFileDialogAddsNothing)
{
    // With no answer set, the fake dialog acts as cancelled: no rows are added and no error is
    // reported.
    commands.addImageFiles();
    EXPECT_EQ(list.count(), 0);
    EXPECT_TRUE(errors.reports.empty());
}

struct FolderCase
{
    std::string_view name;
    const char *extension;
    QStringList expected;
    const char *nothingFound = nullptr; // the patterns the message names, when nothing was added
};

void PrintTo(const FolderCase &c, std::ostream *os)
{
    *os << c.name;
}

class AddFolderTest : public AddCommandsTest, public ::testing::WithParamInterface<FolderCase>
{};

TEST_P(AddFolderTest, AddsThePicturesOfTheTreeThatMatchTheExtension)
{
    // The expectations show that "~temp.jpg" and everything under ".secret" are never added, while
    // the hidden file ".hidden.jpg" in the root still is.
    const FileTree tree({"a.jpg", "b.JPG", "c.jpeg", "d.png", "notes.txt", "~temp.jpg",
                         ".hidden.jpg", "sub/e.jpg", ".secret/s.jpg"});
    EXPECT_EQ(addFolder(tree, GetParam().extension), GetParam().expected);
    // When something was added, no box may appear; otherwise exactly one plain box names the
    // patterns tried and the folder.
    if (!GetParam().nothingFound) {
        EXPECT_TRUE(boxes.shown.empty());
        return;
    }
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, FakeMessageBoxes::Kind::Plain);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Albrivo"));
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("No files matching %1 were found in %2.")
                                       .arg(QString::fromLatin1(GetParam().nothingFound),
                                            tree.root()));
}

// "jpg" matches the whole extension in any case, so it misses "c.jpeg"; answers split on blanks,
// semicolons or commas, "?" is a wildcard, and a file matched by several patterns is added once.
// "*" takes every picture but not notes.txt.
INSTANTIATE_TEST_SUITE_P(
    Extensions, AddFolderTest,
    ::testing::Values(
        FolderCase{"jpg_matches_any_case_not_jpeg", "jpg",
                   {".hidden.jpg", "a.jpg", "b.JPG", "sub/e.jpg"}},
        FolderCase{"star_takes_every_picture", "*",
                   {".hidden.jpg", "a.jpg", "b.JPG", "c.jpeg", "d.png", "sub/e.jpg"}},
        FolderCase{"png_is_a_picture", "png", {"d.png"}},
        FolderCase{"blank_separated", "jpeg png", {"c.jpeg", "d.png"}},
        FolderCase{"semicolon_separated", "jpeg;png", {"c.jpeg", "d.png"}},
        FolderCase{"comma_separated_with_blanks", " jpeg , png ", {"c.jpeg", "d.png"}},
        FolderCase{"overlapping_patterns_add_a_file_once", "jpg;JPG;jp?",
                   {".hidden.jpg", "a.jpg", "b.JPG", "sub/e.jpg"}},
        FolderCase{"txt_adds_nothing_and_says_so", "txt", {}, "*.txt"},
        FolderCase{"none_of_several_names_them_all", "tif gif,webp", {},
                   "*.tif, *.gif or *.webp"},
        FolderCase{"upper_case_answer", "JPEG", {"c.jpeg"}},
        FolderCase{"question_mark_answer", "jp?", {".hidden.jpg", "a.jpg", "b.JPG", "sub/e.jpg"}}),
    [](const ::testing::TestParamInfo<FolderCase> &row) { return std::string(row.param.name); });

// What the status line under the list says after the folder command: the files left out
// because they are not pictures, counted and the first few named; nothing when none were.
TEST_F(AddCommandsTest, AddFolderTellsWhatItSkippedAsNotPictures)
{
    // The history watches the list and emits noticeChanged with the status text; the spy keeps
    // each emitted value.
    const imagelist::ListHistory history(list);
    QSignalSpy notices(&history, &imagelist::ListHistory::noticeChanged);
    const FileTree tree({"a.jpg", "b.HEIC", "c.pdf", "clip.mov", "d.mp4", "IMG_1.xmp",
                         "notes.txt", "~temp.mov", "sub/e.webp"});
    // With "*", the clips are added but c.pdf, IMG_1.xmp and notes.txt are counted as skipped,
    // while "~temp.mov" is counted nowhere. With "mov pdf jpg", c.pdf matches a pattern yet is
    // still skipped and counted.
    const struct
    {
        const char *answer;
        QStringList added;
        QString notice;
    } cases[] = {
        {"*", {"a.jpg", "b.HEIC", "clip.mov", "d.mp4", "sub/e.webp"},
         QStringLiteral("Skipped 3 file(s) that are not pictures: c.pdf, IMG_1.xmp, notes.txt")},
        {"heic", {"b.HEIC"}, QString()},
        {"mov pdf jpg", {"a.jpg", "clip.mov"},
         QStringLiteral("Skipped 1 file(s) that are not pictures: c.pdf")},
    };
    for (const auto &c : cases) {
        notices.clear();
        EXPECT_EQ(addFolder(tree, c.answer), c.added) << c.answer;
        // A notice is emitted after every run, even an empty one as in the "heic" case.
        ASSERT_FALSE(notices.isEmpty()) << c.answer;
        EXPECT_EQ(notices.last().at(0).toString(), c.notice) << c.answer;
    }
}

TEST_F(AddCommandsTest, AddFolderAsksWithTheExactTextsAndWalksInLevelOrder)
{
    const FileTree tree({"z.jpg", "a/a.jpg", "b/b.jpg", "a/deep/d.jpg", "b/deep/deeper/x.jpg"});
    // All files of one level come before any of the next, so the root's z.jpg precedes a/a.jpg,
    // and a/deep/d.jpg precedes the two-levels-deeper x.jpg.
    EXPECT_EQ(addFolder(tree, "jpg"),
              (QStringList{"z.jpg", "a/a.jpg", "b/b.jpg", "a/deep/d.jpg", "b/deep/deeper/x.jpg"}));
    EXPECT_EQ(prompt.captions, QStringList{"Albrivo"});
    // The prompt separates its lines with bare carriage returns, and its field starts as "jpg".
    EXPECT_EQ(prompt.messages, QStringList{"Enter file extension to load:\r\r(* for all files, "
                                           "txt for all txt files, doc for all doc files, etc.)"});
    EXPECT_EQ(prompt.initialTexts, QStringList{"jpg"});
    EXPECT_EQ(picker.instructions, QStringList{"Please select folder:"});
    // One walk means exactly one start and one finish report to the observer.
    EXPECT_EQ(observer.started, 1);
    EXPECT_EQ(observer.finished, 1);
}

TEST_F(AddCommandsTest, SameFolderTwiceAddsEveryFileTwice)
{
    const FileTree tree({"a.jpg", "sub/b.jpg"});
    prompt.answer = QStringLiteral("jpg");
    // A trailing separator on the chosen folder changes nothing, and a second run adds the same
    // files again without removing duplicates.
    picker.answer = tree.root() + u'/';
    commands.addAllFilesInFolder();
    commands.addAllFilesInFolder();
    EXPECT_EQ(tree.relative(paths()), (QStringList{"a.jpg", "sub/b.jpg", "a.jpg", "sub/b.jpg"}));
}

TEST_F(AddCommandsTest, CancelAtPromptOrPickerEndsWithoutChange)
{
    // With no prompt answer, the command ends before the picker is even asked.
    picker.answer = QStringLiteral("/somewhere");
    commands.addAllFilesInFolder();
    EXPECT_TRUE(picker.instructions.isEmpty());

    prompt.answer = QStringLiteral("jpg");
    picker.answer.clear();
    commands.addAllFilesInFolder();
    // Cancelling the picker ends the command after it was asked once, before any walk starts.
    EXPECT_EQ(picker.instructions.size(), 1);
    EXPECT_EQ(observer.started, 0);
    EXPECT_EQ(list.count(), 0);
}

TEST_F(AddCommandsTest, AbandonedWalkAddsNothingAndResetsThePointer)
{
    const FileTree tree({"a.jpg", "b/b.jpg"});
    // Returning false as soon as one file has been found abandons the walk; nothing is added, yet
    // the finish is still reported once.
    observer.onProgress = [](const imagelist::WalkProgress &p) { return p.filesFound < 1; };
    EXPECT_EQ(addFolder(tree, "jpg"), QStringList());
    EXPECT_EQ(observer.finished, 1);
}

TEST_F(AddCommandsTest, RowsAddedDuringTheWalkStayBeforeTheWalksRows)
{
    const FileTree tree({"a.jpg", "b/b.jpg"});
    bool once = true;
    // A row appended during the first progress report stays in front, because the walk's rows are
    // appended only when it ends.
    observer.onProgress = [&](const imagelist::WalkProgress &) {
        if (std::exchange(once, false))
            list.append(QStringLiteral("/dropped.gif"));
        return true;
    };
    EXPECT_EQ(addFolder(tree, "jpg"), (QStringList{"/dropped.gif", "a.jpg", "b/b.jpg"}));
}

TEST_F(AddCommandsTest, UndecodableNamesGiveOneMessageAtTheEnd)
{
    const FileTree tree({"a.jpg", "sub/"});
    const QByteArray root = QFile::encodeName(tree.root());
    // The files are created from raw byte names with POSIX open so that the names stay
    // undecodable.
    for (const QByteArray &name : {QByteArray("/x\xff.jpg"), QByteArray("/sub/y\xfe.jpg")})
        ::close(::open(QByteArray(root + name).constData(), O_CREAT | O_WRONLY, 0644));
    EXPECT_EQ(addFolder(tree, "jpg"), QStringList{"a.jpg"});
    if (platform::implementation() == platform::Implementation::Portable)
        GTEST_SKIP() << "Qt's directory iterator drops such names unseen, so the portable "
                        "build cannot count them";
    // Both unreadable names, one in the root and one in a subfolder, are counted in a single
    // message shown after the walk.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Albrivo"));
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("2 file name(s) could not be read in this "
                                                  "system's encoding and were skipped."));
}

TEST_F(AddCommandsTest, DropAddsFilesAndFolderTreesInTheDroppedOrder)
{
    const FileTree a({"A/a.jpg", "A/~b.jpg", "A/notes.txt", "A/sub/c.gif", "A/.h/x.jpg"});
    const FileTree b({"B/README", "loose.txt", "~kept.jpg"});
    list.append(QStringLiteral("/first.jpg"));
    // A dropped folder is walked without an extension filter, so notes.txt and README are added,
    // but "~" files and hidden folders inside it are skipped. A dropped file is added as is, even
    // "~kept.jpg", and the progress observer is not involved.
    commands.addDropped({a.path("A"), b.path("loose.txt"), b.path("B/"), b.path("~kept.jpg")});
    EXPECT_EQ(paths(), (QStringList{"/first.jpg", a.path("A/a.jpg"), a.path("A/notes.txt"),
                                    a.path("A/sub/c.gif"), b.path("loose.txt"),
                                    b.path("B/README"), b.path("~kept.jpg")}));
    EXPECT_EQ(observer.started, 0);
}

TEST_F(AddCommandsTest, DropOfTwoFoldersAddsEachTreeOncePerDrop)
{
    const FileTree tree({"A/a.jpg", "A/in/b.jpg", "B/c.jpg"});
    // Each dropped folder is walked in full, so A/in dropped after A adds b.jpg a second time;
    // repeating a dropped file also adds a row each time, taking the count from 4 to 6.
    commands.addDropped({tree.path("A"), tree.path("B"), tree.path("A/in")});
    EXPECT_EQ(tree.relative(paths()), (QStringList{"A/a.jpg", "A/in/b.jpg", "B/c.jpg",
                                                   "A/in/b.jpg"}));
    commands.addDropped({tree.path("B/c.jpg")});
    commands.addDropped({tree.path("B/c.jpg")});
    EXPECT_EQ(list.count(), 6);
}

TEST_F(AddCommandsTest, DroppedHiddenFolderAndMissingPathAreAddedAsFiles)
{
    const FileTree tree({".h/x.jpg"});
    // A dropped hidden folder is not walked but added as one row with its own path, and a path
    // that does not exist is added just as given.
    commands.addDropped({tree.path(".h"), QStringLiteral("/no/such/file.jpg")});
    EXPECT_EQ(paths(), (QStringList{tree.path(".h"), "/no/such/file.jpg"}));
}

} // namespace
