// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/galleryplan.h"
#include "tests/support/qtprinters.h"

#include <QDir>

#include <cctype>

#include <gtest/gtest.h>

namespace {

// An empty folder stays empty instead of becoming "/", and a path written with native separators
// comes back with forward slashes.
TEST(OutputFolderPrefix, AddsOneTrailingSeparator)
{
    EXPECT_EQ(gallery::outputFolderPrefix("/home/me/Desktop/"), "/home/me/Desktop/");
    EXPECT_EQ(gallery::outputFolderPrefix("/home/me/gallery"), "/home/me/gallery/");
    EXPECT_EQ(gallery::outputFolderPrefix(""), "");
    EXPECT_EQ(gallery::outputFolderPrefix(QDir::toNativeSeparators("/tmp/x")), "/tmp/x/");
}

// Only "index" in any letter case gets the underscore, so the name cannot clash with index.html;
// an empty name gives just ".html".
TEST(PageFileName, OnlyTheNameIndexIsRenamedInAnyCase)
{
    EXPECT_EQ(gallery::pageFileName("index"), "index_.html");
    EXPECT_EQ(gallery::pageFileName("Index"), "Index_.html");
    EXPECT_EQ(gallery::pageFileName("INDEX"), "INDEX_.html");
    EXPECT_EQ(gallery::pageFileName("index2"), "index2.html");
    EXPECT_EQ(gallery::pageFileName(""), ".html");
}

// Images are numbered from 1. With an empty title the name comes from the file name minus its last
// extension, so "holiday.2013.jpg" gives "holiday.2013". Thumbnails get "_small.bmp" and previews
// get ".bmp".
TEST(GalleryPlan, NamesAndPathsOfEveryImage)
{
    const gallery::GalleryPlan plan
        = gallery::planGallery("/out", {{QDir::toNativeSeparators("/pics/holiday.2013.jpg"), "", "c1"},
                                        {"/p/x.jpg", "  Sunset / Beach?  ", ""},
                                        {"/p/y.jpg", "index", ""}});
    EXPECT_EQ(plan.indexPath(), "/out/index.html");
    EXPECT_EQ(plan.imagesFolder(), "/out/images");
    ASSERT_EQ(plan.count(), 3);
    EXPECT_EQ(plan.image(1).pageName.label, "holiday.2013");
    EXPECT_TRUE(plan.image(1).pageName.fromFileName);
    EXPECT_EQ(plan.image(1).caption, "c1");
    EXPECT_EQ(plan.pagePath(1), "/out/holiday.2013.html");
    EXPECT_EQ(plan.thumbnailPath(1), "/out/images/holiday.2013_small.bmp");
    EXPECT_EQ(plan.previewPath(1), "/out/images/holiday.2013.bmp");
    // The label keeps its spaces and slash, but its page file is "Sunset--Beach": outer blanks
    // trimmed, inner spaces turned into '-', '/' and '?' removed.
    EXPECT_EQ(plan.image(2).pageName.label, "  Sunset / Beach?  ");
    EXPECT_EQ(plan.pagePath(2), "/out/Sunset--Beach.html");
    EXPECT_EQ(plan.pagePath(3), "/out/index_.html");
    // A row labelled "index" has its page renamed to index_.html, while its preview keeps the
    // plain name index.bmp.
    EXPECT_EQ(plan.previewPath(3), "/out/images/index.bmp");
}

// Rows together with the file names and page names they must get, in row order.
struct SharedNamesCase
{
    const char *what;
    std::vector<imagelist::ImageEntry> rows;
    QStringList names;
    QStringList pages;
};

class SharedNames : public testing::TestWithParam<SharedNamesCase>
{
};

TEST_P(SharedNames, EveryRowGetsFilesOfItsOwn)
{
    const gallery::GalleryPlan plan = gallery::planGallery("/out/", GetParam().rows);
    QStringList names;
    QStringList pages;
    for (const gallery::PlannedImage &image : plan.images) {
        names << image.name;
        pages << image.pageFileName;
    }
    EXPECT_EQ(names, GetParam().names);
    EXPECT_EQ(pages, GetParam().pages);
    // plan.image counts from 1 while rows counts from 0, hence i - 1.
    for (int i = 1; i <= plan.count(); ++i) {
        const imagelist::ImageEntry &row = GetParam().rows[size_t(i - 1)];
        // Making names unique changes file names only; each row's page name stays what pageName
        // gives for that row alone.
        EXPECT_EQ(plan.image(i).pageName, gallery::pageName(row)) << "labels stay as they are";
    }
}

// Names clash regardless of case: "same", "same-2", "Same-3". A suffix already used by a row is
// skipped, as with b-2 leading to b-3. The renamed index page takes "index_", so the label
// "index_" becomes "index_-2". "x_small" would clash with x's thumbnail, so it becomes
// "x_small-2".
INSTANTIATE_TEST_SUITE_P(
    Plan, SharedNames,
    testing::Values(
        SharedNamesCase{"unique names stay",
                        {{"/a/one.jpg", "", ""}, {"/a/two.jpg", "", ""}, {"/a/x.jpg", "three", ""}},
                        {"one", "two", "three"},
                        {"one.html", "two.html", "three.html"}},
        SharedNamesCase{"same file name in two folders and in another case",
                        {{"/2019/same.jpg", "", ""}, {"/2020/same.jpg", "", ""}, {"/c/Same.JPG", "", ""}},
                        {"same", "same-2", "Same-3"},
                        {"same.html", "same-2.html", "Same-3.html"}},
        SharedNamesCase{"a picture listed twice",
                        {{"/a/x.jpg", "", ""}, {"/a/x.jpg", "", ""}},
                        {"x", "x-2"},
                        {"x.html", "x-2.html"}},
        SharedNamesCase{"the renamed index page counts as taken",
                        {{"/a/index.jpg", "", ""}, {"/b/index.png", "", ""}, {"/c/q.jpg", "index_", ""}},
                        {"index", "index-2", "index_-2"},
                        {"index_.html", "index-2.html", "index_-2.html"}},
        SharedNamesCase{"a preview named like a thumbnail",
                        {{"/a/x.jpg", "", ""}, {"/a/x_small.jpg", "", ""}},
                        {"x", "x_small-2"},
                        {"x.html", "x_small-2.html"}},
        SharedNamesCase{"a taken suffix is skipped",
                        {{"/a/b-2.jpg", "", ""}, {"/a/b.jpg", "", ""}, {"/c/b.jpg", "", ""}},
                        {"b-2", "b", "b-3"},
                        {"b-2.html", "b.html", "b-3.html"}},
        SharedNamesCase{"a suffix taken after its name was last used",
                        {{"/a/a.jpg", "", ""}, {"/b/A.jpg", "", ""}, {"/c/a-3.jpg", "", ""},
                         {"/d/a.jpg", "", ""}},
                        {"a", "A-2", "a-3", "a-4"},
                        {"a.html", "A-2.html", "a-3.html", "a-4.html"}},
        SharedNamesCase{"titles that make the same file name",
                        {{"/a/1.jpg", "Sunset?", ""}, {"/a/2.jpg", " sunset ", ""}, {"/a/3.jpg", "", ""}},
                        {"Sunset", "sunset-2", "3"},
                        {"Sunset.html", "sunset-2.html", "3.html"}}),
    [](const testing::TestParamInfo<SharedNamesCase> &row) {
        // gtest test names may hold only letters, digits and '_', so every other character of the
        // description becomes '_'.
        std::string name;
        for (const char *c = row.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

} // namespace
