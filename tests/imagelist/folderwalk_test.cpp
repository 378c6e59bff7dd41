// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/folderwalk.h"
#include "platform/implementation.h"
#include "tests/fakes/fakefolderwalkobserver.h"
#include "tests/imagelist/filetree.h"
#include "tests/support/qtprinters.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using imagelist::FolderWalk;

// Fixture whose FolderWalk reports to a fake observer; a test can set onProgress, and returning
// false from it abandons the walk.
class FolderWalkTest : public ::testing::Test
{
protected:
    FakeFolderWalkObserver observer;
    FolderWalk walk{observer};

    // The root is passed with a trailing slash, and collectSubfolders appends what it finds to the
    // same list. relative() then turns that root entry into "" and every folder into a path ending
    // in "/".
    QStringList subfolders(const FileTree &tree)
    {
        QStringList folders{tree.root() + u'/'};
        EXPECT_EQ(walk.collectSubfolders(folders), FolderWalk::Outcome::Completed);
        return tree.relative(folders);
    }

    // "*.*" with AllFiles collects every file, since that pattern also matches names without a
    // dot.
    QStringList allFiles(const FileTree &tree)
    {
        QStringList paths;
        EXPECT_EQ(walk.collectFiles(tree.root(), QStringLiteral("*.*"),
                                    FolderWalk::Filter::AllFiles, paths),
                  FolderWalk::Outcome::Completed);
        return tree.relative(paths);
    }
};

// Folders are listed level by level. Within a level they are grouped under their parents in the
// parents' order and sorted regardless of case, so "a/A1/" comes before "a/a2/" and "a/A1/x/"
// before "b/b1/b11/".
TEST_F(FolderWalkTest, FoldersComeInLevelOrderGroupedByParent)
{
    const FileTree tree({"b/b1/b11/", "a/a2/", "a/A1/x/", "c/"});
    EXPECT_EQ(subfolders(tree), (QStringList{"", "a/", "b/", "c/", "a/A1/", "a/a2/", "b/b1/",
                                             "a/A1/x/", "b/b1/b11/"}));
}

// A folder whose name starts with a dot or contains "?" is not entered, but a file starting with a
// dot inside a shown folder is still collected.
TEST_F(FolderWalkTest, HiddenFoldersAndFoldersWithQuestionMarksAreNotEntered)
{
    const FileTree tree({".hidden/deep/p.jpg", "what?/q.jpg", "shown/.hidden.jpg"});
    EXPECT_EQ(subfolders(tree), (QStringList{"", "shown/"}));
    EXPECT_EQ(allFiles(tree), (QStringList{"shown/.hidden.jpg"}));
}

// The root gives the same result with or without a trailing slash. Files in a folder come before
// files in its subfolders and are sorted regardless of case, and "c.jpeg" and "d.png" do not match
// "*.jpg".
TEST_F(FolderWalkTest, TakesOnlyMatchingFilesSortedRegardlessOfCase)
{
    const FileTree tree({"b.JPG", "a.jpg", "C.jpg", "c.jpeg", "d.png", "sub/e.jpg"});
    for (const QString &root : {tree.root(), QString(tree.root() + u'/')}) {
        QStringList paths;
        EXPECT_EQ(walk.collectFiles(root, QStringLiteral("*.jpg"), FolderWalk::Filter::AllFiles,
                                    paths),
                  FolderWalk::Outcome::Completed);
        EXPECT_EQ(tree.relative(paths), (QStringList{"a.jpg", "b.JPG", "C.jpg", "sub/e.jpg"}));
    }
    QStringList none;
    // A pattern that matches nothing leaves the list empty.
    walk.collectFiles(tree.root(), QStringLiteral("*.txt"), FolderWalk::Filter::AllFiles, none);
    EXPECT_EQ(none, QStringList());
}

// The links lead to the parent, to a sibling inside the tree and to the folder itself; none of
// them adds a file a second time.
TEST_F(FolderWalkTest, LinksBackIntoTheWalkAreNotFollowed)
{
    const FileTree tree({"a/a.jpg", "b/b.jpg"});
    ASSERT_EQ(::symlink("..", QFile::encodeName(tree.path("a/up")).constData()), 0);
    ASSERT_EQ(::symlink("../a", QFile::encodeName(tree.path("b/toA")).constData()), 0);
    ASSERT_EQ(::symlink(".", QFile::encodeName(tree.path("b/self")).constData()), 0);
    EXPECT_EQ(allFiles(tree), (QStringList{"a/a.jpg", "b/b.jpg"}));
}

// "0link" sorts before "a" and "zlink" after it, so the link is met both before and after the real
// folder. Either way x.jpg appears once, under its real path.
TEST_F(FolderWalkTest, LinkToASiblingAddsNothingWhereverItSorts)
{
    const FileTree tree({"a/x.jpg"});
    ASSERT_EQ(::symlink("a", QFile::encodeName(tree.path("0link")).constData()), 0);
    ASSERT_EQ(::symlink("a", QFile::encodeName(tree.path("zlink")).constData()), 0);
    EXPECT_EQ(allFiles(tree), (QStringList{"a/x.jpg"}));
}

// Both links lead to the same outside folder. Its file is collected once, under l1: l1 is at the
// root level, which the level order reaches before x/l2.
TEST_F(FolderWalkTest, LinkToAFolderOutsideTheTreeIsFollowedOnce)
{
    const FileTree outside({"o.jpg"});
    const FileTree tree({"x/"});
    ASSERT_EQ(::symlink(QFile::encodeName(outside.root()).constData(),
                        QFile::encodeName(tree.path("l1")).constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(outside.root()).constData(),
                        QFile::encodeName(tree.path("x/l2")).constData()), 0);
    EXPECT_EQ(allFiles(tree), (QStringList{"l1/o.jpg"}));
}

// One link without a target is named like a picture and one like a folder; neither shows up or
// stops the walk.
TEST_F(FolderWalkTest, DanglingLinksAreSkipped)
{
    const FileTree tree({"a.jpg"});
    ASSERT_EQ(::symlink("gone.jpg", QFile::encodeName(tree.path("b.jpg")).constData()), 0);
    ASSERT_EQ(::symlink("gone", QFile::encodeName(tree.path("c")).constData()), 0);
    EXPECT_EQ(allFiles(tree), (QStringList{"a.jpg"}));
}

TEST_F(FolderWalkTest, FolderThatVanishesDuringTheWalkIsSkipped)
{
    const FileTree tree({"a/a.jpg", "b/b.jpg", "c/c.jpg"});
    // Deletes folder b at every progress report, so b is gone before its files can be read.
    observer.onProgress = [&](const imagelist::WalkProgress &) {
        QDir(tree.path("b")).removeRecursively();
        return true;
    };
    EXPECT_EQ(allFiles(tree), (QStringList{"a/a.jpg", "c/c.jpg"}));
}

TEST_F(FolderWalkTest, UnreadableFolderIsSkipped)
{
    // The root user can read a folder without permissions, so the locked folder would not be
    // skipped.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every folder; FolderThatVanishesDuringTheWalkIsSkipped "
                        "covers a folder that cannot be read";
    const FileTree tree({"a/a.jpg", "locked/l.jpg", "z.jpg"});
    // An empty permission set makes the folder unreadable. It is restored after the walk so the
    // temporary folder can still be deleted.
    QFile::setPermissions(tree.path("locked"), QFileDevice::Permissions());
    const QStringList files = allFiles(tree);
    QFile::setPermissions(tree.path("locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                   | QFileDevice::ExeOwner);
    // z.jpg comes first because files at the root are collected before those in subfolders.
    EXPECT_EQ(files, (QStringList{"z.jpg", "a/a.jpg"}));
}

TEST_F(FolderWalkTest, NamesNotInTheSystemEncodingAreCountedAndSkipped)
{
    const FileTree tree({"good.jpg", "sub/"});
    const QByteArray root = QFile::encodeName(tree.root());
    for (const QByteArray &name : {QByteArray("/bad\xff.jpg"), QByteArray("/bad\xfe.txt"),
                                   QByteArray("/sub/\xff.gif")}) {
        // Raw open and mkdir create names from bytes that a QString path could not carry
        // unchanged.
        const int fd = ::open(QByteArray(root + name).constData(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    ASSERT_EQ(::mkdir(QByteArray(root + "/dir\xff").constData(), 0755), 0);
    QStringList paths;
    // PicturesOnly leaves out the .txt, which is why it is not counted below.
    walk.collectFiles(tree.root(), QStringLiteral("*.*"), FolderWalk::Filter::PicturesOnly,
                      paths);
    EXPECT_EQ(tree.relative(paths), (QStringList{"good.jpg"}));
    if (platform::implementation() == platform::Implementation::Portable)
        GTEST_SKIP() << "Qt's directory iterator drops such names unseen, so the portable "
                        "build cannot count them";
    // bad\xff.jpg, the folder dir\xff and sub/\xff.gif; the .txt would not have been added.
    EXPECT_EQ(walk.undecodableNames(), 3);
}

TEST_F(FolderWalkTest, ReportsProgressAndStopsWhenAbandoned)
{
    const FileTree tree({"a.jpg", "b.jpg", "sub/c.jpg"});
    int calls = 0;
    // The callback returns true on calls 1 to 3 and false on call 4, so the walk must stop at the
    // fourth report and say Abandoned.
    observer.onProgress = [&](const imagelist::WalkProgress &) { return ++calls < 4; };
    QStringList paths;
    EXPECT_EQ(walk.collectFiles(tree.root(), QStringLiteral("*.*"),
                                FolderWalk::Filter::AllFiles, paths),
              FolderWalk::Outcome::Abandoned);
    EXPECT_EQ(calls, 4);

    // A new walk without a callback runs to the end. Its last report counts two folders, the root
    // and sub.
    FolderWalk full(observer);
    observer.onProgress = nullptr;
    paths.clear();
    full.collectFiles(tree.root(), QStringLiteral("*.*"), FolderWalk::Filter::AllFiles, paths);
    EXPECT_EQ(observer.last.foldersFound, 2);
}

} // namespace
