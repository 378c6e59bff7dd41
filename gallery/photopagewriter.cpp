// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/photopagewriter.h"

#include "gallery/pagefragments.h"
#include "gallery/textfilewriter.h"

namespace gallery {

namespace {

QStringList navigationRules()
{
    const QString small = QStringLiteral("font-size: 0.8em;");
    const QString width = QStringLiteral("width: 100px;");
    QStringList lines{QStringLiteral("/* Photo Navigation */")};
    lines += styleBlock("div#navigation {",
                        {"text-align: center;", kFontFamily, small, "margin: 1ex 0 1ex 0;"});
    lines
        += styleBlock("div#navigation table {", {"text-align: center;", "margin: 0 auto 0 auto;"});
    lines += styleBlock("div#navigation td.previous {",
                        {"text-align: left;", kFontFamily, small, width});
    lines += styleBlock("div#navigation td.index {", {"text-align: center;", kFontFamily, small});
    lines += styleBlock("div#navigation td.next {",
                        {"text-align: right;", kFontFamily, small, width});
    lines += styleBlock("div#navigation td.thumbcell {",
                        {width, "border-style: solid;", "border-color: #D7D3C8;",
                         "border-width: 1px;", "text-align: center;", "vertical-align: middle;",
                         "padding: 10px;"});
    lines += styleBlock("div#navigation td.thumbcell img {", {"border-style: none;"});
    lines += styleBlock("div#navigation td.selected {",
                        {"border-style: outset;", "border-width: 2px;"});
    lines += styleBlock("div#navigation span.home {", {"display: block;", "padding-bottom: 1em;"});
    return lines;
}

// Blocks come in a fixed order: body, link colours, navigation, photograph, title, and last the
// caption block. captionRule must stay last because it ends without the empty line that headToBody
// would otherwise follow.
QStringList styleSheet(std::int32_t background)
{
    QStringList lines = bodyRule(background);
    lines += styleBlock("a, a:visited {",
                        {"background-color: transparent;", kFontFamily, "color: #808000;"});
    lines += styleBlock("a:hover {",
                        {"background-color: transparent;", kFontFamily, "color: #FF0000;"});
    lines += navigationRules();
    lines += QStringLiteral("/* Photograph */");
    lines += styleBlock("div#photograph {", {"text-align: center;", "margin: 1ex 0 1ex 0;"});
    lines += styleBlock("div#photograph img {", {"margin: 0 auto 0 auto;", "border-style: solid;",
                                                 "border-color: #800000;", "border-width: 1px;"});
    lines += QStringLiteral("/* Photograph Title */");
    lines += styleBlock("h1.title {", {"text-align: center;", kFontFamily, "font-size: 0.8em;",
                                       "font-weight: bold;", "margin: 0px;"});
    lines += captionRule();
    return lines;
}

// Previous and Next are always written. Without a neighbour their text stays but is unlinked, so
// the row keeps its layout on the first and last pages.
QStringList textNavigation(const PhotoPageContext &page)
{
    QString previous = QStringLiteral(
        "<td class='previous'><span class='previous'>&lt;&lt; Previous</span></td>");
    if (page.previous)
        previous
            = QLatin1String("<td class='previous'><span class='previous'><a href='")
              + page.previous->pageHref
              + QLatin1String("' title='Previous Photograph'>&lt;&lt; Previous</a></span></td>");
    QString next = QStringLiteral("<td class='next'><span class='next'>Next &gt;&gt;</span></td>");
    if (page.next)
        next = QLatin1String("<td class='next'><span class='next'><a href='")
               + page.next->pageHref
               + QLatin1String("' title='Next Photograph'>Next &gt;&gt;</a></span></td>");
    // The index cell spans three columns; together with previous and next, the row has five
    // columns, matching the five strip cells below it.
    return {QStringLiteral("<tr class='textnavigation'>"), previous,
            QLatin1String("<td class='index' colspan='3'><span class='index'><a href='")
                + page.indexHref
                + QLatin1String("' title='Return to Index'>Index</a></span></td>"),
            next, QStringLiteral("</tr>")};
}

// A place past either end of the list becomes a blank cell, which keeps the current image in the
// middle column. The current image is shown without a link; every other one links to its page.
QString stripCell(const StripPlace &place)
{
    if (!place.image)
        return QStringLiteral("<td class='thumbcell'>&nbsp;</td>");
    const PageImage &image = *place.image;
    const QString picture = QLatin1String("<img src='") + image.thumbnailSrc
                            + QLatin1String("' ") + titleAndAlt(image.pageName)
                            + QLatin1String(" />");
    if (place.current)
        return QLatin1String("<td class='thumbcell selected'>") + picture + QLatin1String("</td>");
    return QLatin1String("<td class='thumbcell'><a href='") + image.pageHref + QLatin1String("'>")
           + picture + QLatin1String("</a></td>");
}

QString captionParagraph(QString caption)
{
    // Only CR LF pairs are line breaks of a caption; a lone LF is written as it is.
    caption.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    // The caption goes in unescaped, after a non-breaking space that is always written, so even an
    // empty caption gives a paragraph. For example, "a\r\nb" becomes "&nbsp;a<br>b".
    return QLatin1String("<p class='caption'>&nbsp;") + caption + QLatin1String("</p>");
}

// A clip's poster leads to the clip, which the browser plays by itself.
QString clipLink(const PageImage &image, const QString &picture)
{
    // A picture comes back bare; only a non-empty clipSrc wraps it in a link.
    if (image.clipSrc.isEmpty())
        return picture;
    return QLatin1String("<a href='") + image.clipSrc + QLatin1String("'>") + picture
           + QLatin1String("</a>");
}

} // namespace

// Builds the page in order: the head with its style sheet, the navigation table (text row, then
// strip row), the title, the photograph, the caption and the footer. The label appears through
// labelText in both <title> and <h1>.
QStringList photoPageLines(const PhotoPageContext &page)
{
    const PageImage &image = page.image;
    QStringList lines = pageStart(labelText(image.pageName));
    lines += styleSheet(page.background);
    lines += headToBody();
    lines += {QStringLiteral("<div id='navigation'>"), QStringLiteral("<table>")};
    lines += textNavigation(page);
    lines += QStringLiteral("<tr>");
    // Writes five cells every time, because the strip array has a fixed size.
    for (const StripPlace &place : page.strip)
        lines += stripCell(place);
    lines += {QStringLiteral("</tr></table></div>"),
              QLatin1String("<h1 class='title'>") + labelText(image.pageName)
                  + QLatin1String("</h1>"),
              QStringLiteral("<div id='photograph'>"),
              clipLink(image,
                       QLatin1String("<img src='") + image.previewSrc + QLatin1String("' ")
                           + titleAndAlt(image.pageName) + QLatin1String(" />")),
              QStringLiteral("</div>"),
              captionParagraph(page.caption)};
    lines += pageFooter();
    return lines;
}

// Each line goes to TextFileWriter, which adds the line ends; commit follows the last line.
void writePhotoPage(const PhotoPageContext &page)
{
    TextFileWriter file(page.path);
    for (const QString &line : photoPageLines(page))
        file.writeLine(line);
    file.commit();
}

} // namespace gallery
