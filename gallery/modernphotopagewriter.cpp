// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/modernphotopagewriter.h"

#include "gallery/captionmarkup.h"
#include "gallery/modernpage.h"
#include "gallery/pagefile.h"

namespace gallery {

namespace {

// Left and Right follow Previous and Next, Up and Escape go to the index; with a modifier
// held the keys keep their browser meaning. On a narrow screen the strip scrolls, and its
// current picture is brought to the middle of it.
constexpr char kKeyScript[]
    = "<script>\n"
      "var strip = document.querySelector(\".strip\"), current = strip && "
      "strip.querySelector(\".current\");\n"
      "if (current) strip.scrollLeft = current.offsetLeft - (strip.clientWidth - "
      "current.offsetWidth) / 2;\n"
      "document.addEventListener(\"keydown\", function (event) {\n"
      "  if (document.querySelector(\".pswp\")) return;\n"
      "  if (event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;\n"
      "  var name = {ArrowLeft: \"previous\", ArrowRight: \"next\", ArrowUp: \"index\", "
      "Escape: \"index\"}[event.key];\n"
      "  var link = name && document.querySelector(\".pager a.\" + name);\n"
      "  if (link) { event.preventDefault(); location.href = link.href; }\n"
      "});\n"
      "</script>\n";

// A missing neighbour keeps its place as plain text, so the three targets never move.
QString pagerLink(const char *name, const std::optional<PageImage> &target, const QString &text)
{
    // Without a neighbour, at the first or last picture, a span takes the link's class and place.
    // The key script looks only for `a.previous` or `a.next`, so the arrow key does nothing there,
    // and the style sheet draws the span with a dashed border.
    if (!target)
        return QLatin1String("<span class=\"") + QLatin1String(name) + QLatin1String("\">") + text
               + QLatin1String("</span>\n");
    return QLatin1String("<a class=\"") + QLatin1String(name) + QLatin1String("\" href=\"")
           + target->pageHref + QLatin1String("\">") + text + QLatin1String("</a>\n");
}

// The Index link is always an anchor, whatever the neighbours are; its class "index" is what Up
// and Escape look for in kKeyScript.
QString pager(const PhotoPageContext &page)
{
    return QLatin1String("<nav class=\"pager\">\n")
           + pagerLink("previous", page.previous, QString::fromUtf8("\u2190 Previous"))
           + QLatin1String("<a class=\"index\" href=\"") + page.indexHref
           + QLatin1String("\">Index</a>\n")
           + pagerLink("next", page.next, QString::fromUtf8("Next \u2192"))
           + QLatin1String("</nav>\n");
}

QString stripItem(const StripPlace &place, const std::optional<QSize> &thumbnail)
{
    // A place without an image still gives an empty item, so the strip keeps its number of places
    // and the current picture keeps its position in it.
    if (!place.image)
        return QStringLiteral("<li class=\"empty\"></li>\n");
    const PageImage &image = *place.image;
    const QString picture = QLatin1String("<img src=\"") + image.thumbnailSrc + QLatin1Char('"')
                            + densityAttribute(image.thumbnail2xSrc)
                            + sizeAttributes(thumbnail) + QLatin1String(" alt=\"")
                            + escapeHtml(image.altText)
                            + QLatin1String("\" loading=\"lazy\">");
    // The current picture is not linked to itself; the key script centres the strip on its
    // "current" class and the style sheet outlines its img.
    if (place.current)
        return QLatin1String("<li class=\"current\" aria-current=\"page\">") + picture
               + QLatin1String("</li>\n");
    return QLatin1String("<li><a href=\"") + image.pageHref + QLatin1String("\">") + picture
           + QLatin1String("</a></li>\n");
}

// Styled as the pager's buttons are, so it costs the style sheet nothing.
QString downloadButton(const PhotoPageContext &page)
{
    // With no original to offer, the page gets no second pager at all.
    if (page.originalHref.isEmpty())
        return {};
    return QLatin1String("<nav class=\"pager\">\n<a class=\"download\" href=\"")
           + page.originalHref + QLatin1String("\" download>Download original</a>\n</nav>\n");
}

// Under the caption, outside the figure (a caption is its first or last part).
QString details(const QStringList &lines)
{
    if (lines.isEmpty())
        return {};
    // Each line is escaped before the join, so the <br> between lines stays markup while a line's
    // own < or & stays text.
    QStringList escaped;
    for (const QString &line : lines)
        escaped << escapeHtml(line);
    return QLatin1String("<p class=\"details\">") + escaped.join(QLatin1String("<br>\n"))
           + QLatin1String("</p>\n");
}

// The poster is the preview, so the page holds its place before anything is fetched; a
// browser without video shows the link instead.
QString clipFigure(const PhotoPageContext &page)
{
    const PageImage &image = page.image;
    // preload="none" fetches nothing of the clip until it is played, and the fallback link inside
    // the element names the clip by its escaped label.
    return QLatin1String("<video class=\"preview\" controls preload=\"none\" poster=\"")
           + image.previewSrc + QLatin1Char('"') + sizeAttributes(page.sizes.shownPreview())
           + QLatin1String(" playsinline>\n<source src=\"") + image.clipSrc
           + QLatin1String("\" type=\"") + image.clipType + QLatin1String("\">\n<a href=\"")
           + image.clipSrc + QLatin1String("\">") + escapeHtml(image.pageName.label)
           + QLatin1String("</a>\n</video>\n");
}

QString pictureFigure(const PhotoPageContext &page)
{
    const PageImage &image = page.image;
    // Without a large picture the link opens the preview itself. viewerAttribute already closes
    // the href's quote, so the literal goes on with ">" alone.
    return QLatin1String("<a class=\"full\" href=\"")
           + (image.largeSrc.isEmpty() ? image.previewSrc : image.largeSrc)
           + viewerAttribute(image) + QLatin1String("><img class=\"preview\" src=\"")
           + image.previewSrc + QLatin1Char('"') + densityAttribute(image.preview2xSrc)
           + sizeAttributes(page.sizes.shownPreview()) + QLatin1String(" alt=\"")
           + escapeHtml(image.altText) + QLatin1String("\"></a>\n");
}

} // namespace

QString modernPhotoPage(const PhotoPageContext &page, const QString &language)
{
    const PageImage &image = page.image;
    // Escaped once, the label serves both as the page title and as the heading.
    const QString label = escapeHtml(image.pageName.label);
    const bool clip = !image.clipSrc.isEmpty();
    QString text = modernPageStart(language, label, "photo") + pager(page)
                   + QLatin1String("<main>\n<h1>") + label + QLatin1String("</h1>\n");
    // A clip whose length is not a positive number of milliseconds, zero for instance, gets no
    // duration line.
    if (clip && image.clipDurationMs > 0)
        text += QLatin1String("<p class=\"duration\">") + clipDuration(image.clipDurationMs)
                + QLatin1String("</p>\n");
    text += QLatin1String("<figure>\n") + (clip ? clipFigure(page) : pictureFigure(page));
    if (!page.caption.isEmpty())
        text += QLatin1String("<figcaption>") + captionHtml(page.caption)
                + QLatin1String("</figcaption>\n");
    // The details and the download button come after </figure>, so the figcaption stays the
    // figure's last part.
    text += QLatin1String("</figure>\n") + details(page.details) + downloadButton(page)
            + QLatin1String("</main>\n<ul class=\"strip\">\n");
    for (const StripPlace &place : page.strip)
        text += stripItem(place, page.sizes.shownThumbnail());
    text += QLatin1String("</ul>\n");
    // kKeyScript goes ahead of the viewer's loader; it returns at once on any key while the page
    // holds an element of class "pswp", so the arrow keys do not change pages then.
    return text + modernPageEnd(QString::fromLatin1(kKeyScript) + viewerScript());
}

void writeModernPhotoPage(const PhotoPageContext &page, const QString &language)
{
    // modernPhotoPage builds the whole text in memory before anything is handed to writeUtf8Page.
    writeUtf8Page(page.path, modernPhotoPage(page, language));
}

} // namespace gallery
