// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/pagecontext.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

// What a page shows, before any style renders it: both page styles take their navigation,
// references, labels and sizes from here.
namespace {

gallery::GalleryPlan numbered(int n)
{
    std::vector<imagelist::ImageEntry> rows;
    for (int k = 1; k <= n; ++k)
        rows.push_back({QStringLiteral("/p/n%1.jpg").arg(k), QString(), QString()});
    return gallery::planGallery("/out/", rows);
}

int positionOf(const std::optional<gallery::PageImage> &image)
{
    return image ? image->position : 0;
}

struct NavigationCase
{
    const char *name;
    int count;
    int i;
    int previous; // 0: none
    int next;     // 0: none
    std::array<int, 5> strip; // 0: an empty place
};

void PrintTo(const NavigationCase &c, std::ostream *os)
{
    *os << c.name;
}

class PageNavigation : public testing::TestWithParam<NavigationCase>
{
};

TEST_P(PageNavigation, NeighboursAndAStripOfFiveCentredOnTheImage)
{
    const NavigationCase &c = GetParam();
    const gallery::GalleryPlan plan = numbered(c.count);
    const gallery::PhotoPageContext page = gallery::photoPageContext(plan, c.i, {});
    EXPECT_EQ(page.image, gallery::pageImage(plan, c.i));
    EXPECT_EQ(positionOf(page.previous), c.previous);
    EXPECT_EQ(positionOf(page.next), c.next);
    std::array<int, 5> strip{};
    for (size_t k = 0; k < strip.size(); ++k) {
        const gallery::StripPlace &place = page.strip[k];
        strip[k] = positionOf(place.image);
        if (place.image) {
            EXPECT_EQ(*place.image, gallery::pageImage(plan, place.image->position)) << k;
        }
        EXPECT_EQ(place.current, k == 2) << k;
    }
    EXPECT_EQ(strip, c.strip);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageNavigation,
    testing::Values(NavigationCase{"strip_at_first_image", 6, 1, 0, 2, {0, 0, 1, 2, 3}},
                    NavigationCase{"second_image_leaves_one_place_empty", 6, 2, 1, 3, {0, 1, 2, 3, 4}},
                    NavigationCase{"middle_image_has_two_neighbours", 7, 4, 3, 5, {2, 3, 4, 5, 6}},
                    NavigationCase{"next_to_last_image", 6, 5, 4, 6, {3, 4, 5, 6, 0}},
                    NavigationCase{"strip_at_last_image", 6, 6, 5, 0, {4, 5, 6, 0, 0}},
                    NavigationCase{"single_image_has_no_neighbour", 1, 1, 0, 0, {0, 0, 1, 0, 0}}),
    [](const testing::TestParamInfo<NavigationCase> &row) { return std::string(row.param.name); });

struct ImageCase
{
    const char *name;
    imagelist::ImageEntry row;
    QString extension;
    gallery::PageImage expected;
};

void PrintTo(const ImageCase &c, std::ostream *os)
{
    *os << c.name;
}

class PageImageOf : public testing::TestWithParam<ImageCase>
{
};

TEST_P(PageImageOf, LabelAndReferences)
{
    const gallery::GalleryPlan plan = gallery::planGallery("/out/", {GetParam().row},
                                                           GetParam().extension);
    EXPECT_EQ(gallery::pageImage(plan, 1), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Images, PageImageOf,
    testing::Values(
        ImageCase{"typed_title_stays_as_typed",
                  {"/p/a.jpg", "Tom's <b>boat</b>", ""},
                  ".bmp",
                  {1, {"Tom's <b>boat</b>", false}, "Tom%27s-bboatb.html",
                   "images/Tom%27s-bboatb_small.bmp", "images/Tom%27s-bboatb.bmp"}},
        ImageCase{"title_empty_falls_back_to_file_name",
                  {"/p/R&D 50%.jpg", " \t", ""},
                  ".bmp",
                  {1, {"R&D 50%", true}, "R%26D-50%25.html", "images/R%26D-50%25_small.bmp",
                   "images/R%26D-50%25.bmp"}},
        ImageCase{"page_named_index_is_linked_as_index_underscore",
                  {"/p/x.jpg", "index", ""},
                  ".bmp",
                  {1, {"index", false}, "index_.html", "images/index_small.bmp",
                   "images/index.bmp"}},
        ImageCase{"pictures_in_the_chosen_format",
                  {QString::fromUtf8("/p/caf\u00e9.png"), "", ""},
                  ".webp",
                  {1, {QString::fromUtf8("caf\u00e9"), true}, "caf%C3%A9.html",
                   "images/caf%C3%A9_small.webp", "images/caf%C3%A9.webp"}}),
    [](const testing::TestParamInfo<ImageCase> &row) { return std::string(row.param.name); });

struct SizesCase
{
    const char *name;
    std::function<void(gallery::GalleryOptions &)> set;
    std::optional<QSize> thumbnail; // as the pages state it
    std::optional<QSize> preview;
};

void PrintTo(const SizesCase &c, std::ostream *os)
{
    *os << c.name;
}

class PageSizes : public testing::TestWithParam<SizesCase>
{
};

// The index and the photo pages state the same sizes, and only sizes every picture has.
TEST_P(PageSizes, PagesStateOnlySizesThePicturesShare)
{
    gallery::GalleryOptions options;
    options.thumbnailWidth = "120";
    options.thumbnailHeight = "90";
    GetParam().set(options);
    const gallery::GalleryPlan plan = numbered(3);
    const gallery::PictureSizes sizes = gallery::photoPageContext(plan, 2, options).sizes;
    EXPECT_EQ(sizes, gallery::indexContext(plan, options).sizes);
    EXPECT_EQ(sizes.thumbnail, QSize(120, 90));
    EXPECT_EQ(sizes.shownThumbnail(), GetParam().thumbnail);
    EXPECT_EQ(sizes.shownPreview(), GetParam().preview);
}

INSTANTIATE_TEST_SUITE_P(
    Options, PageSizes,
    testing::Values(
        SizesCase{"stretched_pictures", [](gallery::GalleryOptions &) {}, QSize(120, 90),
                  QSize(640, 480)},
        SizesCase{"previews_of_their_own_size",
                  [](gallery::GalleryOptions &o) { o.disableImageDimension = true; },
                  QSize(120, 90), std::nullopt},
        SizesCase{"proportions_kept", [](gallery::GalleryOptions &o) { o.keepProportions = true; },
                  std::nullopt, std::nullopt}),
    [](const testing::TestParamInfo<SizesCase> &row) { return std::string(row.param.name); });

} // namespace
