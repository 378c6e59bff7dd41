// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/buildsummary.h"
#include "gallery/gallerybuilder.h"
#include "tests/support/qtprinters.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Builds a result in which only the folder is set; each test fills in the counts it checks.
gallery::BuildResult resultIn(const QString &folder)
{
    gallery::BuildResult result;
    result.folder = folder;
    return result;
}

TEST(BuildSummary, CountsInTheirOwnNumberAndTheFolderInFull)
{
    gallery::BuildResult result = resultIn("/home/u/Web/hills/");
    result.pagesWritten = 57;
    result.picturesMade = 52;
    result.picturesUnchanged = 61;
    result.staleRemoved = 3;
    EXPECT_EQ(gallery::buildSummary(result),
              "57 pages, 52 pictures made, 61 unchanged, 3 stale files removed, in "
                  + QDir::toNativeSeparators("/home/u/Web/hills/"));
    // With every count at one, "page", "picture" and "file" lose their s, while "unchanged" reads
    // the same.
    result.pagesWritten = 1;
    result.picturesMade = 1;
    result.picturesUnchanged = 1;
    result.staleRemoved = 1;
    result.folder = "/tmp/g/";
    EXPECT_EQ(gallery::buildSummary(result),
              "1 page, 1 picture made, 1 unchanged, 1 stale file removed, in "
                  + QDir::toNativeSeparators("/tmp/g/"));
    // An empty folder is shown as the current directory in native form, with a closing separator.
    result.folder = "";
    EXPECT_TRUE(gallery::buildSummary(result).endsWith(
        QDir::toNativeSeparators(QDir::currentPath() + "/")));
    // With the folder still empty, the damaged-record sentence comes after that closing separator
    // and a full stop.
    result.recordDamaged = true;
    EXPECT_TRUE(gallery::buildSummary(result).endsWith(
        "/. The folder's record of earlier builds was damaged: every picture was made anew and no "
        "file was removed."));
}

TEST(ForeignFilesText, NamesUpToFiveFiles)
{
    gallery::BuildResult result = resultIn("/home/u/");
    result.foreignFiles = QStringList{"index.html"};
    EXPECT_EQ(gallery::foreignFilesText(result),
              "The folder " + QDir::toNativeSeparators("/home/u/")
                  + " already holds files that Albrivo did not make: index.html.");
    // Given six files, the text names the first five, with native separators inside their paths,
    // and puts "..." in place of the sixth.
    result.foreignFiles = QStringList{"index.html", "a.html", "images/a.bmp", "images/a_small.bmp",
                                      "b.html", "images/b.bmp"};
    EXPECT_TRUE(gallery::foreignFilesText(result).endsWith(
        ": index.html, a.html, " + QDir::toNativeSeparators("images/a.bmp") + ", "
        + QDir::toNativeSeparators("images/a_small.bmp") + ", b.html, ..."));
}

} // namespace
