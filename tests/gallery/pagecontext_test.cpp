// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/pagecontext.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

#include <array>

// What a page shows, before any style renders it: both page styles take their navigation,
// references, labels and sizes from here.
namespace {

// Builds n rows /p/n1.jpg to /p/nn.jpg with blank titles and captions, planned under /out/, so
// image k sits at position k.
gallery::GalleryPlan numbered(int n)
{
    std::vector<imagelist::ImageEntry> rows;
    for (int k = 1; k <= n; ++k)
        rows.push_back({QStringLiteral("/p/n%1.jpg").arg(k), QString(), QString()});
    return gallery::planGallery("/out/", rows);
}

// Maps a missing image to 0, matching the 0-for-none convention of the case fields.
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
    // Place 2 is always the current image.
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
    // Every filled place must equal the page image of its own position, and only the middle place
    // may be marked current.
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

// The strip covers positions i-2 to i+2 and never shifts at the ends. For i = 1 of 6 it covers -1
// to 3, giving {0, 0, 1, 2, 3}; for i = 6 it covers 4 to 8, giving {4, 5, 6, 0, 0}; a single image
// gives {0, 0, 1, 0, 0}.
INSTANTIATE_TEST_SUITE_P(
    Pages, PageNavigation,
    testing::Values(NavigationCase{"strip_at_first_image", 6, 1, 0, 2, {0, 0, 1, 2, 3}},
                    NavigationCase{"second_image_leaves_one_place_empty", 6, 2, 1, 3, {0, 1, 2, 3, 4}},
                    NavigationCase{"middle_image_has_two_neighbours", 7, 4, 3, 5, {2, 3, 4, 5, 6}},
                    NavigationCase{"next_to_last_image", 6, 5, 4, 6, {3, 4, 5, 6, 0}},
                    NavigationCase{"strip_at_last_image", 6, 6, 5, 0, {4, 5, 6, 0, 0}},
                    NavigationCase{"single_image_has_no_neighbour", 1, 1, 0, 0, {0, 0, 1, 0, 0}}),
    [](const testing::TestParamInfo<NavigationCase> &row) { return std::string(row.param.name); });

// One image as every page refers to it: its label, with the file name for a blank title,
// and its page and pictures, URL-encoded.
TEST(PageImage, LabelFallsBackToTheFileNameAltToTheCaptionAndReferencesAreEncoded)
{
    // In "Tom's <b>boat</b>", '<', '>' and '/' are dropped, the space becomes '-' and "'" is
    // encoded as %27. In "R&D 50%", '&' becomes %26 and '%' becomes %25. The caption used as alt
    // is trimmed and its CRLF becomes a space. A page named "index" links as index_.html, which
    // keeps it apart from the gallery's index.html, while its pictures keep "index".
    const struct
    {
        const char *name;
        imagelist::ImageEntry row;
        gallery::ExtraPictures extras;
        gallery::PageImage expected;
        std::optional<gallery::PlannedClip> clip = std::nullopt;
    } cases[] = {
        {"typed_title_stays_as_typed_and_is_the_alt",
         {"/p/a.jpg", "Tom's <b>boat</b>", "A caption"},
         {},
         {1, {"Tom's <b>boat</b>", false}, "Tom%27s-bboatb.html", "images/Tom%27s-bboatb_small.bmp",
          "images/Tom%27s-bboatb.bmp", "Tom's <b>boat</b>", "", "", "", 0, "", "", 0}},
        {"title_empty_falls_back_to_file_name_and_an_empty_alt",
         {"/p/R&D 50%.jpg", " \t", ""},
         {},
         {1, {"R&D 50%", true}, "R%26D-50%25.html", "images/R%26D-50%25_small.bmp",
          "images/R%26D-50%25.bmp", "", "", "", "", 0, "", "", 0}},
        {"caption_is_the_alt_without_a_title_on_one_line",
         {"/p/c.jpg", "", "  Harbour at dawn,\r\nfrom the pier "},
         {},
         {1, {"c", true}, "c.html", "images/c_small.bmp", "images/c.bmp",
          "Harbour at dawn, from the pier", "", "", "", 0, "", "", 0}},
        {"page_named_index_is_linked_as_index_underscore",
         {"/p/x.jpg", "index", ""},
         {},
         {1, {"index", false}, "index_.html", "images/index_small.bmp", "images/index.bmp", "index",
          "", "", "", 0, "", "", 0}},
        {"extra_pictures_named_after_the_encoded_name",
         {"/p/a b%.jpg", "", ""},
         {.thumbnail2x = true, .preview2x = true, .large = true},
         {1, {"a b%", true}, "a-b%25.html", "images/a-b%25_small.bmp", "images/a-b%25.bmp", "",
          "images/a-b%25_small@2x.bmp", "images/a-b%25@2x.bmp", "images/a-b%25@large.bmp", 0, "", "",
          0}},
        {"preview_of_its_own_size_has_no_twin",
         {"/p/a.jpg", "", ""},
         {.thumbnail2x = true, .preview2x = false, .large = true},
         {1, {"a", true}, "a.html", "images/a_small.bmp", "images/a.bmp", "",
          "images/a_small@2x.bmp", "", "images/a@large.bmp", 0, "", "", 0}},
        // The viewer leaves a clip out; its page plays the web copy named like its pictures.
        {"clip_plays_its_web_copy_and_is_no_slide",
         {"/p/a b%.MOV", "", ""},
         {},
         {1, {"a b%", true}, "a-b%25.html", "images/a-b%25_small.bmp", "images/a-b%25.bmp", "", "",
          "", "", -1, "videos/a-b%25.webm", "video/webm", 61500},
         gallery::PlannedClip{".webm", 61500}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(gallery::pageImage(gallery::planGallery("/out/", {c.row}, ".bmp", c.extras, {c.clip}),
                                      1),
                  c.expected)
            << c.name;
}

} // namespace
