// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/photopagewriter.h"

#include "gallery/htmltext.h"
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

QString pageHref(const PlannedImage &image)
{
    return encodeUrlPart(image.pageFileName);
}

QStringList textNavigation(const std::vector<PlannedImage> &images, int i)
{
    const int n = static_cast<int>(images.size());
    QString previous = QStringLiteral(
        "<td class='previous'><span class='previous'>&lt;&lt; Previous</span></td>");
    if (i > 1)
        previous
            = QLatin1String("<td class='previous'><span class='previous'><a href='")
              + pageHref(images[size_t(i - 2)])
              + QLatin1String("' title='Previous Photograph'>&lt;&lt; Previous</a></span></td>");
    QString next = QStringLiteral("<td class='next'><span class='next'>Next &gt;&gt;</span></td>");
    if (i < n)
        next = QLatin1String("<td class='next'><span class='next'><a href='")
               + pageHref(images[size_t(i)])
               + QLatin1String("' title='Next Photograph'>Next &gt;&gt;</a></span></td>");
    return {QStringLiteral("<tr class='textnavigation'>"), previous,
            QStringLiteral("<td class='index' colspan='3'><span class='index'><a href='index.html' "
                           "title='Return to Index'>Index</a></span></td>"),
            next, QStringLiteral("</tr>")};
}

QString stripCell(const std::vector<PlannedImage> &images, int k, int i)
{
    const int n = static_cast<int>(images.size());
    if (k < 1 || k > n)
        return QStringLiteral("<td class='thumbcell'>&nbsp;</td>");
    const PlannedImage &image = images[size_t(k - 1)];
    const QString picture = QLatin1String("<img src='") + thumbnailReference(image)
                            + QLatin1String("' ") + titleAndAlt(image.pageName)
                            + QLatin1String(" />");
    if (k == i)
        return QLatin1String("<td class='thumbcell selected'>") + picture + QLatin1String("</td>");
    return QLatin1String("<td class='thumbcell'><a href='") + pageHref(image) + QLatin1String("'>")
           + picture + QLatin1String("</a></td>");
}

QString captionParagraph(QString caption)
{
    // Only CR LF pairs are line breaks of a caption; a lone LF is written as it is.
    caption.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    return QLatin1String("<p class='caption'>&nbsp;") + caption + QLatin1String("</p>");
}

} // namespace

QStringList photoPageLines(const std::vector<PlannedImage> &images, int i, std::int32_t background)
{
    const PlannedImage &image = images.at(size_t(i - 1));
    QStringList lines = pageStart(labelText(image.pageName));
    lines += styleSheet(background);
    lines += headToBody();
    lines += {QStringLiteral("<div id='navigation'>"), QStringLiteral("<table>")};
    lines += textNavigation(images, i);
    lines += QStringLiteral("<tr>");
    // The window i-2..i+2 is never shifted at the ends of the list; positions outside
    // the list are empty cells.
    for (int k = i - 2; k <= i + 2; ++k)
        lines += stripCell(images, k, i);
    lines += {QStringLiteral("</tr></table></div>"),
              QLatin1String("<h1 class='title'>") + labelText(image.pageName)
                  + QLatin1String("</h1>"),
              QStringLiteral("<div id='photograph'>"),
              QLatin1String("<img src='") + previewReference(image) + QLatin1String("' ")
                  + titleAndAlt(image.pageName) + QLatin1String(" />"),
              QStringLiteral("</div>"),
              captionParagraph(image.caption)};
    lines += pageFooter();
    return lines;
}

void writePhotoPage(const QString &pagePath, int i, const std::vector<PlannedImage> &images,
                    std::int32_t background)
{
    TextFileWriter file(pagePath);
    for (const QString &line : photoPageLines(images, i, background))
        file.writeLine(line);
    file.commit();
}

} // namespace gallery
