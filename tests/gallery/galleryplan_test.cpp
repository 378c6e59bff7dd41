// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/galleryplan.h"
#include "tests/support/qtprinters.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

TEST(OutputFolderPrefix, AddsOneTrailingSeparator)
{
    EXPECT_EQ(gallery::outputFolderPrefix("/home/me/Desktop/"), "/home/me/Desktop/");
    EXPECT_EQ(gallery::outputFolderPrefix("/home/me/gallery"), "/home/me/gallery/");
    EXPECT_EQ(gallery::outputFolderPrefix(""), "");
    EXPECT_EQ(gallery::outputFolderPrefix(QDir::toNativeSeparators("/tmp/x")), "/tmp/x/");
}

TEST(PageFileName, OnlyTheNameIndexIsRenamed)
{
    EXPECT_EQ(gallery::pageFileName("index"), "index_.html");
    EXPECT_EQ(gallery::pageFileName("Index"), "Index.html");
    EXPECT_EQ(gallery::pageFileName("index2"), "index2.html");
    EXPECT_EQ(gallery::pageFileName(""), ".html");
}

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
    EXPECT_EQ(plan.image(2).pageName.label, "  Sunset / Beach?  ");
    EXPECT_EQ(plan.pagePath(2), "/out/Sunset--Beach.html");
    EXPECT_EQ(plan.pagePath(3), "/out/index_.html");
    EXPECT_EQ(plan.previewPath(3), "/out/images/index.bmp");
}

} // namespace
