// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/galleryplan.h"
#include "gallery/modernindexwriter.h"
#include "gallery/modernpage.h"
#include "gallery/modernphotopagewriter.h"
#include "gallery/modernstyle.h"
#include "gallery/optiontable.h"
#include "gallery/pagecontext.h"
#include "gallery/viewerfiles.h"
#include "tests/support/qtprinters.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Plans every test gallery into "/out/" from the given rows.
gallery::GalleryPlan plan(const std::vector<imagelist::ImageEntry> &rows)
{
    return gallery::planGallery("/out/", rows);
}

gallery::GalleryPlan numbered(int n)
{
    // The rows carry no title or caption, so pages are named from the files, n1.html to nN.html.
    std::vector<imagelist::ImageEntry> rows;
    for (int k = 1; k <= n; ++k)
        rows.push_back({QStringLiteral("/p/n%1.jpg").arg(k), QString(), QString()});
    return plan(rows);
}

// Page i of the plan, with thumbnails of 100x75 and previews of 640x480 unless `options`
// says otherwise.
QString photoPage(const gallery::GalleryPlan &plan, int i, const gallery::GalleryOptions &options = {})
{
    return gallery::modernPhotoPage(gallery::photoPageContext(plan, i, options), "en");
}

// The lines of `page` between the line `from` and the line `to`, both excluded.
QStringList linesBetween(const QString &page, const QString &from, const QString &to)
{
    // indexOf matches whole lines, so from and to must be exact lines of the page.
    const QStringList lines = page.split(QLatin1Char('\n'));
    const qsizetype start = lines.indexOf(from);
    // The end is searched after the start, so from and to may be the same text.
    const qsizetype end = lines.indexOf(to, start + 1);
    // When a marker is missing, a single line naming both markers is returned, so a failed
    // comparison shows which pair was not found rather than an empty list.
    if (start < 0 || end < 0)
        return {QStringLiteral("<%1 .. %2 not found>").arg(from, to)};
    return lines.mid(start + 1, end - start - 1);
}

// One escaping case: name labels the test, and input goes through both functions, whose outputs
// are compared with text and lines.
struct EscapeCase
{
    const char *name;
    QString input;
    QString text;  // escapeHtml
    QString lines; // escapeLines
};

// Prints a case by its name only, so a failure message shows the name rather than the whole
// struct.
void PrintTo(const EscapeCase &c, std::ostream *os)
{
    *os << c.name;
}

class ModernEscaping : public testing::TestWithParam<EscapeCase>
{
};

TEST_P(ModernEscaping, EverythingTypedGoesInAsText)
{
    // escapeHtml leaves line breaks as they are; escapeLines also turns each break into a br tag.
    EXPECT_EQ(gallery::escapeHtml(GetParam().input), GetParam().text);
    EXPECT_EQ(gallery::escapeLines(GetParam().input), GetParam().lines);
}

// Each test is named after its case's name field, so names must be letters, digits and
// underscores. Existing references such as &amp; are escaped again, and CRLF, a lone CR and LF
// each become one br followed by LF.
INSTANTIATE_TEST_SUITE_P(
    Texts, ModernEscaping,
    testing::Values(EscapeCase{"markup", "<b>Tom's</b> \"boat\" & more",
                               "&lt;b&gt;Tom&#39;s&lt;/b&gt; &quot;boat&quot; &amp; more",
                               "&lt;b&gt;Tom&#39;s&lt;/b&gt; &quot;boat&quot; &amp; more"},
                    EscapeCase{"references_stay_text", "&amp;", "&amp;amp;", "&amp;amp;"},
                    EscapeCase{"crlf_cr_and_lf_all_break", "a\r\nb\rc\nd", "a\r\nb\rc\nd",
                               "a<br>\nb<br>\nc<br>\nd"},
                    EscapeCase{"unicode_as_is", QString::fromUtf8("Caf\u00e9 \u20ac \U0001F600"),
                               QString::fromUtf8("Caf\u00e9 \u20ac \U0001F600"),
                               QString::fromUtf8("Caf\u00e9 \u20ac \U0001F600")},
                    EscapeCase{"empty", "", "", ""}),
    [](const testing::TestParamInfo<EscapeCase> &param) { return std::string(param.param.name); });

TEST(ModernPage, LanguageComesFromTheDefaultLocale)
{
    // The default locale is saved and restored at the end, since setDefault changes it for every
    // later test in the process.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Austria));
    // The language is the locale's language and country joined by a hyphen, so German in Austria
    // gives de-AT; the C locale gives plain en.
    EXPECT_EQ(gallery::pageLanguage(), "de-AT");
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(gallery::pageLanguage(), "en");
    QLocale::setDefault(before);
}

TEST(ModernIndex, HeadIsHtml5WithViewportLanguageAndSharedStyleSheet)
{
    // The writer takes the page language and the thumbnail size; head takes the title and the
    // description.
    const gallery::ModernIndexWriter index("fr-CA", QSize(100, 75));
    const QString head = index.head(" <i>Trip</i> ", "one\r\ntwo & more");
    // The title is escaped but keeps its outer spaces, and the style sheet is linked as style.css
    // beside the pages.
    EXPECT_TRUE(
        head.startsWith("<!DOCTYPE html>\n<html lang=\"fr-CA\">\n<head>\n<meta charset=\"utf-8\">\n"
                        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                        "<meta name=\"generator\" content=\"Albrivo\">\n"
                        "<title> &lt;i&gt;Trip&lt;/i&gt; </title>\n"
                        "<link rel=\"stylesheet\" href=\"style.css\">\n</head>\n"))
        << head.toStdString();
    // The description's CRLF becomes one br and LF and its ampersand is escaped. The head ends by
    // opening the grid list that the cells fill.
    EXPECT_TRUE(head.endsWith("<h1> &lt;i&gt;Trip&lt;/i&gt; </h1>\n<p>one<br>\ntwo &amp; more</p>\n"
                              "</header>\n<main>\n<ul class=\"grid\">\n"))
        << head.toStdString();
    // No CR from the input survives anywhere in the head.
    EXPECT_FALSE(head.contains('\r'));
}

TEST(ModernIndex, CellIsALazyThumbnailOfKnownSizeWithItsLabel)
{
    // The first title gives the page name: the space becomes a hyphen and the brackets and slash
    // are dropped, giving Tom's-bboatb, URL-encoded as Tom%27s-bboatb. The second row has no
    // title, so its name and label come from the file name "R&D 50%".
    const gallery::GalleryPlan images
        = plan({{"/p/a.jpg", "Tom's <b>boat</b>", ""}, {"/p/R&D 50%.jpg", "", ""}});
    const gallery::ModernIndexWriter index("en", QSize(96, 64));
    // The thumbnail takes the writer's size, 96 by 64, an empty alt and lazy loading. The label is
    // HTML-escaped, while the references are URL-encoded.
    EXPECT_EQ(
        index.cell(gallery::pageImage(images, 1)),
        "<li><a href=\"Tom%27s-bboatb.html\"><img src=\"images/Tom%27s-bboatb_small.bmp\" "
        "width=\"96\" "
        "height=\"64\" alt=\"\" loading=\"lazy\">Tom&#39;s &lt;b&gt;boat&lt;/b&gt;</a></li>\n");
    EXPECT_EQ(
        index.cell(gallery::pageImage(images, 2)),
        "<li><a href=\"R%26D-50%25.html\"><img src=\"images/R%26D-50%25_small.bmp\" width=\"96\" "
        "height=\"64\" alt=\"\" loading=\"lazy\">R&amp;D 50%</a></li>\n");
}

TEST(ModernPhotoPage, NavigationKeepsItsThreePlacesAtBothEnds)
{
    const gallery::GalleryPlan images = numbered(6);
    // On the first page the previous place is a plain span, not a link, so the pager still has its
    // three entries.
    const QString first = photoPage(images, 1);
    EXPECT_EQ(
        linesBetween(first, "<nav class=\"pager\">", "</nav>"),
        (QStringList{QString::fromUtf8("<span class=\"previous\">\u2190 Previous</span>"),
                     "<a class=\"index\" href=\"index.html\">Index</a>",
                     QString::fromUtf8("<a class=\"next\" href=\"n2.html\">Next \u2192</a>")}));
    // On the last page the next place becomes the span instead.
    const QString last = photoPage(images, 6);
    EXPECT_EQ(linesBetween(last, "<nav class=\"pager\">", "</nav>"),
              (QStringList{
                  QString::fromUtf8("<a class=\"previous\" href=\"n5.html\">\u2190 Previous</a>"),
                  "<a class=\"index\" href=\"index.html\">Index</a>",
                  QString::fromUtf8("<span class=\"next\">Next \u2192</span>")}));
}

// Which places the strip has is the page context's (PageNavigation); this is how each kind
// of place looks.
TEST(ModernPhotoPage, StripShowsEmptyLinkedAndCurrentPlaces)
{
    // Untitled and without captions, the pictures are decoration (PageImage sets the alt).
    const QString thumb = " width=\"100\" height=\"75\" alt=\"\" loading=\"lazy\">";
    // The strip entry for page k, linking both its page and its thumbnail.
    auto linked = [&](int k) -> QString {
        return QStringLiteral("<li><a href=\"n%1.html\"><img src=\"images/n%1_small.bmp\"").arg(k)
               + thumb + "</a></li>";
    };
    // On page 2 of 6 the strip has five places: an empty one where page 0 would be, and a link to
    // page 1. Then comes the current page 2, unlinked and marked aria-current, followed by links
    // to pages 3 and 4.
    EXPECT_EQ(
        linesBetween(photoPage(numbered(6), 2), "<ul class=\"strip\">", "</ul>"),
        (QStringList{"<li class=\"empty\"></li>", linked(1),
                     "<li class=\"current\" aria-current=\"page\"><img src=\"images/n2_small.bmp\""
                         + thumb + "</li>",
                     linked(3), linked(4)}));
}

TEST(ModernPhotoPage, PreviewCaptionAndTitleAreText)
{
    // Five rows give page 1 neighbours. The first row has a title with quotes and markup and a
    // two-line caption.
    const gallery::GalleryPlan images
        = plan({{"/p/a.jpg", "A \"quoted\" <title>", "Line one\r\nline <two>"},
                {"/p/b.jpg", "", ""},
                {"/p/c.jpg", "", ""},
                {"/p/d.jpg", "", ""},
                {"/p/e.jpg", "", ""}});
    const QString page = photoPage(images, 1);
    // The title is escaped the same way in the title element, the h1 and the preview's alt.
    EXPECT_TRUE(page.contains("<title>A &quot;quoted&quot; &lt;title&gt;</title>\n"));
    EXPECT_TRUE(page.contains("<h1>A &quot;quoted&quot; &lt;title&gt;</h1>\n"));
    // The preview links to the full picture with data-photo 0, its place in the viewer's list, and
    // takes the default 640x480 size; the caption's CRLF becomes a br.
    EXPECT_TRUE(
        page.contains("<a class=\"full\" href=\"images/A-quoted-title.bmp\" data-photo=\"0\">"
                      "<img class=\"preview\" src=\"images/A-quoted-title.bmp\" width=\"640\" "
                      "height=\"480\" alt=\"A &quot;quoted&quot; &lt;title&gt;\"></a>\n"
                      "<figcaption>Line one<br>\nline &lt;two&gt;</figcaption>\n"))
        << page.toStdString();
    // Without a caption there is no empty caption box, and a preview of its own size has
    // no size attributes to squeeze it.
    gallery::GalleryOptions ownSize;
    ownSize.set(gallery::option::disableImageDimension, true);
    const QString plain = photoPage(images, 2, ownSize);
    EXPECT_FALSE(plain.contains("<figcaption>"));
    EXPECT_TRUE(plain.contains("<img class=\"preview\" src=\"images/b.bmp\" alt=\"\"></a>\n"));
    // No details block appears on this page either.
    EXPECT_FALSE(plain.contains("class=\"details\""));
}

TEST(ModernPhotoPage, ArrowKeysFollowThePagerLinksAndThePageEndsOnce)
{
    // Page 3 of 5 has both neighbours, so both pager links exist for the arrow keys.
    const QString page = photoPage(numbered(5), 3);
    EXPECT_TRUE(page.contains("ArrowRight: \"next\""));
    // The script finds the pager link by its class name, so the arrow keys depend on the pager
    // keeping the previous and next classes.
    EXPECT_TRUE(page.contains("document.querySelector(\".pager a.\" + name)"));
    // The inline key script comes before viewer.js, and the document is closed exactly once.
    EXPECT_TRUE(page.endsWith("</script>\n<script src=\"viewer.js\"></script>\n</body>\n</html>\n"));
    EXPECT_EQ(page.count("<body"), 1);
    EXPECT_FALSE(page.contains('\r'));
}

TEST(ModernStyle, SheetCarriesTheBackgroundItsColoursAndTheThumbnailWidth)
{
    // A dark background of 0x2B2B2B gets light text, #EEEEEE, and a light link colour. Thumbnails
    // 120 wide give a grid minimum of 168px and strip items of 120px.
    const QString dark = gallery::modernStyleSheet(0x2B2B2B, QSize(120, 90));
    EXPECT_TRUE(dark.contains("  background-color: #2B2B2B;\n  color: #EEEEEE;\n"));
    EXPECT_TRUE(dark.contains("a { color: #9CCBFF;"));
    EXPECT_TRUE(dark.contains("minmax(min(168px, 100%), 1fr)"));
    EXPECT_TRUE(dark.contains(".strip li { flex: 0 0 auto; width: 120px; }"));
    // No "%1" is left, so every placeholder in the sheet was filled.
    EXPECT_FALSE(dark.contains(QLatin1Char('%') + QString::number(1)));
    const QString light = gallery::modernStyleSheet(0xFFFFFF, QSize(100, 75));
    // A white background gets dark text, #222222, instead.
    EXPECT_TRUE(light.contains("  background-color: #FFFFFF;\n  color: #222222;\n"));
}

} // namespace

namespace {

// The Download button and the ZIP link: styled as pager buttons, present only when offered,
// their references URL-encoded like every other.
TEST(ModernDownloads, OfferedOnlyWhenThePlanHasThemAndEncodedLikeEveryReference)
{
    // The plan offers neither originals nor an archive yet, so nothing sits between the figure and
    // main.
    gallery::GalleryPlan images = plan({{"/p/R&D 50%.HEIC", "", ""}, {"/p/b.JPG", "", ""}});
    EXPECT_EQ(linesBetween(photoPage(images, 1), "</figure>", "</main>"), QStringList{});
    // With originals offered, each page gains a download link in its own pager. The HEIC original
    // is offered as .png, and b.JPG as a lower-case .jpg.
    images.originals = true;
    EXPECT_EQ(linesBetween(photoPage(images, 1), "</figure>", "</main>"),
              (QStringList{"<nav class=\"pager\">",
                           "<a class=\"download\" href=\"originals/R%26D-50%25.png\" "
                           "download>Download original</a>",
                           "</nav>"}));
    EXPECT_TRUE(photoPage(images, 2).contains("href=\"originals/b.jpg\" download>"));

    // Without an archive name the index gets no archive reference.
    EXPECT_EQ(gallery::indexContext(images, {}).archiveHref, QString());
    images.archiveName = "R&D 50%.zip";
    // The archive name keeps its space, encoded as %20, unlike page names, where a space becomes a
    // hyphen.
    EXPECT_EQ(gallery::indexContext(images, {}).archiveHref, "R%26D%2050%25.zip");
    EXPECT_EQ(gallery::ModernIndexWriter::archiveLink("a.zip"),
              "<nav class=\"pager\">\n<a class=\"download\" href=\"a.zip\" download>Download all "
              "photos (ZIP)</a>\n</nav>\n");
    // An empty reference gives an empty string, so no pager is written for it.
    EXPECT_EQ(gallery::ModernIndexWriter::archiveLink({}), QString());
}

// A clip plays on its page with its preview as poster; the viewer's photos skip it, so the
// photos after it keep their places in the viewer's list, and only a gallery with clips
// carries their style.
TEST(ModernClips, PagePlaysTheClipIndexMarksItAndTheViewerLeavesItOut)
{
    const std::vector<imagelist::ImageEntry> rows{
        {"/p/a.jpg", "", ""}, {"/p/IMG 1.MOV", "", ""}, {"/p/b.jpg", "", ""}};
    // The per-row list plans row 1 as a picture (std::nullopt) and row 2 as a clip with an ".mp4"
    // video of 75400 ms. Row 3 has no entry and stays a picture; pictures come out as .jpg.
    const gallery::GalleryPlan images = gallery::planGallery(
        "/out/", rows, ".jpg", {}, {std::nullopt, gallery::PlannedClip{".mp4", 75'400}});
    // 75400 ms rounds to 75 s, shown as 1:15. The poster is the clip's preview picture, the source
    // is the planned video, and a plain link sits inside the video element.
    EXPECT_EQ(linesBetween(photoPage(images, 2), "<main>", "</main>"),
              (QStringList{"<h1>IMG 1</h1>", "<p class=\"duration\">1:15</p>", "<figure>",
                           "<video class=\"preview\" controls preload=\"none\" "
                           "poster=\"images/IMG-1.jpg\" width=\"640\" height=\"480\" playsinline>",
                           "<source src=\"videos/IMG-1.mp4\" type=\"video/mp4\">",
                           "<a href=\"videos/IMG-1.mp4\">IMG 1</a>", "</video>", "</figure>"}));
    // The clip is left out of the viewer's list, so b.jpg, the third row, has data-photo 1.
    EXPECT_TRUE(photoPage(images, 3).contains("data-photo=\"1\""));
    const gallery::ModernIndexWriter index("en", QSize(96, 64));
    // The clip's index cell carries the clip class, plus a play mark over the thumbnail labelled
    // with the duration.
    EXPECT_EQ(index.cell(gallery::pageImage(images, 2)),
              "<li><a class=\"clip\" href=\"IMG-1.html\"><span class=\"poster\"><img "
              "src=\"images/IMG-1_small.jpg\" width=\"96\" height=\"64\" alt=\"\" "
              "loading=\"lazy\"><span class=\"play\" role=\"img\" aria-label=\"Video, "
              "1:15\"></span></span>IMG 1</a></li>\n");
    const std::vector<gallery::PageImage> cells{gallery::pageImage(images, 1),
                                                gallery::pageImage(images, 2),
                                                gallery::pageImage(images, 3)};
    // The photo list holds only the two pictures, each with the preview size and its page name.
    EXPECT_EQ(gallery::photoListScript(cells, QSize(640, 480)),
              "window.albrivoPhotos = [[\"images/a.jpg\",640,480,\"a\"],"
              "[\"images/b.jpg\",640,480,\"b\"]];\n");
    // Without the clip flag, the fourth argument, the sheet has no play-mark style.
    EXPECT_FALSE(gallery::modernStyleSheet(0xFFFFFF, {100, 75}).contains(".play"));
    EXPECT_TRUE(gallery::modernStyleSheet(0xFFFFFF, {100, 75}, false, true).contains(".play::after"));
}

TEST(ModernClips, DurationIsMinutesAndSecondsToTheNearestSecond)
{
    const struct
    {
        qint64 milliseconds;
        const char *text;
    } cases[] = {{0, "0:00"},       {499, "0:00"},       {500, "0:01"},      {59'499, "0:59"},
                 {59'500, "1:00"},  {61'000, "1:01"},    {4'500'000, "75:00"}, {-5, "0:00"}};
    // Halves round up: 499 ms is 0:00, 500 ms is 0:01 and 59500 ms is 1:00. Minutes do not wrap,
    // so 4500000 ms is 75:00, and a negative length gives 0:00.
    for (const auto &c : cases)
        EXPECT_EQ(gallery::clipDuration(c.milliseconds), c.text) << c.milliseconds;

    // A clip whose container states no length shows none, rather than "0:00".
    const gallery::GalleryPlan images = gallery::planGallery(
        "/out/", {{"/p/a.webm", "", ""}}, ".jpg", {}, {gallery::PlannedClip{".mp4", 0}});
    // A clip of length 0 gets no duration line on its page, and its index label is just Video.
    EXPECT_FALSE(photoPage(images, 1).contains("class=\"duration\""));
    EXPECT_TRUE(gallery::ModernIndexWriter("en", QSize(96, 64))
                    .cell(gallery::pageImage(images, 1))
                    .contains("aria-label=\"Video\""));
}

} // namespace
