// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/galleryplan.h"
#include "gallery/indexpagewriter.h"
#include "gallery/optiontable.h"
#include "gallery/pagecontext.h"
#include "gallery/pagefragments.h"
#include "gallery/photopagewriter.h"
#include "tests/support/qtprinters.h"

#include <gtest/gtest.h>

namespace {

using gallery::IndexPageWriter;

// The same rows as in the context tests: n.jpg files under /p/ with blank titles and captions,
// planned under /out/.
gallery::GalleryPlan images(int n)
{
    std::vector<imagelist::ImageEntry> rows;
    for (int k = 1; k <= n; ++k)
        rows.push_back({QStringLiteral("/p/n%1.jpg").arg(k), QString(), QString()});
    return gallery::planGallery("/out/", rows);
}

// Only the background colour is set; the rest of the options stay at their defaults.
QStringList classicPage(const gallery::GalleryPlan &plan, int i, std::int32_t background)
{
    gallery::GalleryOptions options;
    options.set(gallery::option::backgroundColor, background);
    return gallery::photoPageLines(gallery::photoPageContext(plan, i, options));
}

QStringList indexHeadLines(const gallery::GalleryOptions &options)
{
    return IndexPageWriter::headLines(gallery::indexContext(images(5), options));
}

// The line of the page that starts with the given text; empty when there is none.
QString lineStartingWith(const QStringList &lines, const QString &start)
{
    for (const QString &line : lines) {
        if (line.startsWith(start))
            return line;
    }
    return {};
}

TEST(Fragments, BodyRuleCarriesTheBackground)
{
    // 16777215 is 0xFFFFFF and renders as #FFFFFF. 255 renders as #FF0000, so the lowest byte of
    // the value is red.
    const std::pair<std::int32_t, QString> cases[] = {{16777215, "#FFFFFF"}, {255, "#FF0000"}};
    for (const auto &[background, color] : cases) {
        const QStringList rule{"/* Main Selectors */",
                               "body {",
                               "background-color: " + color + ";",
                               "color: #000000;",
                               "}",
                               ""};
        EXPECT_EQ(gallery::bodyRule(background), rule) << background;
    }
}

// labelText escapes markup only in a label taken from a file name. titleAndAlt treats both kinds
// alike: it encodes '&' and the single quote but leaves '<' and '>' as they are.
TEST(Fragments, LabelsAreEscapedOnlyWhereTheyComeFromFiles)
{
    const gallery::PageName typed{"Tom's <b>&</b>", false};
    const gallery::PageName file{"Tom's <b>&</b>", true};
    EXPECT_EQ(gallery::labelText(typed), "Tom's <b>&</b>");
    EXPECT_EQ(gallery::labelText(file), "Tom's &lt;b&gt;&amp;&lt;/b&gt;");
    EXPECT_EQ(gallery::titleAndAlt(typed),
              "title='Tom&#39;s <b>&amp;</b>' alt='Tom&#39;s <b>&amp;</b>'");
    EXPECT_EQ(gallery::titleAndAlt(file), gallery::titleAndAlt(typed));
}

// The title and description keep their spaces, markup, '&' and CRLF unchanged.
TEST(IndexPage, DescriptionAndTitleGoInAsTyped)
{
    gallery::GalleryOptions options;
    options.set(gallery::option::title, QString("  <i>Trip</i> "));
    options.set(gallery::option::description, QString(" one\r\ntwo & more "));
    const QStringList lines = indexHeadLines(options);

    const QStringList start{"<html>",
                            "<head>",
                            "<meta http-equiv=\"Content-Type\"",
                            "content=\"text/html; charset=iso-8859-1\">",
                            "<meta name=\"GENERATOR\" content=\"Albrivo\">",
                            "<title>  <i>Trip</i> </title>",
                            "<style>"};
    const QStringList header{"</style>",
                             "</head>",
                             "<body>",
                             "<div id='header'>",
                             "<h1>  <i>Trip</i> </h1>",
                             "</div>",
                             "<p class='description'> one\r\ntwo & more </p>",
                             "<p class='description'>&nbsp;</p>",
                             "<div id='index'><table><tr>"};
    EXPECT_EQ(lines.mid(0, start.size()), start);
    EXPECT_EQ(lines.mid(lines.size() - header.size()), header);

    // The style sheet between them does not depend on the title or the description.
    const QStringList plain = indexHeadLines(gallery::GalleryOptions{});
    ASSERT_EQ(lines.size(), plain.size());
    EXPECT_EQ(lines.mid(start.size(), lines.size() - start.size() - header.size()),
              plain.mid(start.size(), plain.size() - start.size() - header.size()));
}

// Of 13 cells, only cells 6 and 12 add the "</tr><tr>" line; cell 13 (13 % 6 = 1) adds none.
TEST(IndexPage, EverySixthCellStartsANewRow)
{
    const auto thirteen = images(13);
    for (int i = 1; i <= 13; ++i)
        EXPECT_EQ(IndexPageWriter::cellLines(gallery::pageImage(thirteen, i)).size(),
                  i % 6 == 0 ? 2 : 1)
            << i;
    EXPECT_EQ(IndexPageWriter::cellLines(gallery::pageImage(thirteen, 12)).last(), "</tr><tr>");
}

// images[2] is the third image, shown on page 3. Only CRLF becomes <br>, while a lone \n or \r
// stays. An empty caption is just &nbsp;, and any other caption follows a leading &nbsp;.
TEST(PhotoPage, CaptionBreaksOnlyAtCrLf)
{
    auto five = images(5);
    const std::pair<QString, QString> cases[] = {
        {"", "<p class='caption'>&nbsp;</p>"},
        {"one\r\ntwo", "<p class='caption'>&nbsp;one<br>two</p>"},
        {"one\ntwo\r", "<p class='caption'>&nbsp;one\ntwo\r</p>"},
        {"a\r\n\r\nb", "<p class='caption'>&nbsp;a<br><br>b</p>"},
        {"<em>as typed</em>", "<p class='caption'>&nbsp;<em>as typed</em></p>"},
    };
    for (const auto &[caption, line] : cases) {
        five.images[2].caption = caption;
        EXPECT_EQ(lineStartingWith(classicPage(five, 3, 0xFFFFFF), "<p class='caption'>"),
                  line);
    }
}

TEST(PhotoPage, EveryPageHasTheSameLengthAndEndsWithTheFooter)
{
    const auto seven = images(7);
    const QStringList first = classicPage(seven, 1, 0);
    // The first and last pages have as many lines as the middle ones, so a missing neighbour does
    // not change the length.
    for (int i = 1; i <= 7; ++i) {
        const QStringList lines = classicPage(seven, i, 0);
        EXPECT_EQ(lines.size(), first.size()) << i;
        EXPECT_EQ(lines.mid(lines.size() - 3), gallery::pageFooter()) << i;
    }
}

// A clip's classic page is a photo's with the preview linked to the clip: every other line
// stays as it is.
TEST(PhotoPage, ClipLinksItsPosterToTheClipAndChangesNothingElse)
{
    auto five = images(5);
    const QStringList photo = classicPage(five, 3, 0xFFFFFF);
    // Giving the third image a clip should change only its preview line on page 3.
    five.images[2].clip = gallery::PlannedClip{".webm", 3'000};
    const QStringList clip = classicPage(five, 3, 0xFFFFFF);
    ASSERT_EQ(clip.size(), photo.size());
    for (qsizetype k = 0; k < photo.size(); ++k) {
        if (photo[k].startsWith("<img src='images/n3.bmp'"))
            EXPECT_EQ(clip[k], "<a href='videos/n3.webm'>" + photo[k] + "</a>");
        else
            EXPECT_EQ(clip[k], photo[k]) << k;
    }
    // This catches the case where no preview line matched and the loop only compared equal lines.
    EXPECT_NE(clip, photo);
}

} // namespace
