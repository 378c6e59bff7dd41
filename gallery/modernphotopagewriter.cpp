// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/modernphotopagewriter.h"

#include "gallery/htmltext.h"
#include "gallery/modernpage.h"
#include "gallery/pagefragments.h"
#include "gallery/utf8pagefile.h"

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
      "  if (event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;\n"
      "  var name = {ArrowLeft: \"previous\", ArrowRight: \"next\", ArrowUp: \"index\", "
      "Escape: \"index\"}[event.key];\n"
      "  var link = name && document.querySelector(\".pager a.\" + name);\n"
      "  if (link) { event.preventDefault(); location.href = link.href; }\n"
      "});\n"
      "</script>\n";

QString pageHref(const PlannedImage &image)
{
    return encodeUrlPart(image.pageFileName);
}

// A missing neighbour keeps its place as plain text, so the three targets never move.
QString pagerLink(const char *name, const PlannedImage *target, const QString &text)
{
    if (!target)
        return QLatin1String("<span class=\"") + QLatin1String(name) + QLatin1String("\">") + text
               + QLatin1String("</span>\n");
    return QLatin1String("<a class=\"") + QLatin1String(name) + QLatin1String("\" href=\"")
           + pageHref(*target) + QLatin1String("\">") + text + QLatin1String("</a>\n");
}

QString pager(const std::vector<PlannedImage> &images, int i)
{
    const int n = static_cast<int>(images.size());
    const PlannedImage *previous = i > 1 ? &images[size_t(i - 2)] : nullptr;
    const PlannedImage *next = i < n ? &images[size_t(i)] : nullptr;
    return QLatin1String("<nav class=\"pager\">\n")
           + pagerLink("previous", previous, QString::fromUtf8("\u2190 Previous"))
           + QLatin1String("<a class=\"index\" href=\"index.html\">Index</a>\n")
           + pagerLink("next", next, QString::fromUtf8("Next \u2192")) + QLatin1String("</nav>\n");
}

QString stripItem(const std::vector<PlannedImage> &images, int k, int i,
                  const std::optional<QSize> &thumbnail)
{
    const int n = static_cast<int>(images.size());
    if (k < 1 || k > n)
        return QStringLiteral("<li class=\"empty\"></li>\n");
    const PlannedImage &image = images[size_t(k - 1)];
    const QString picture = QLatin1String("<img src=\"") + thumbnailReference(image)
                            + QLatin1Char('"') + sizeAttributes(thumbnail)
                            + QLatin1String(" alt=\"") + escapeHtml(image.pageName.label)
                            + QLatin1String("\" loading=\"lazy\">");
    if (k == i)
        return QLatin1String("<li class=\"current\" aria-current=\"page\">") + picture
               + QLatin1String("</li>\n");
    return QLatin1String("<li><a href=\"") + pageHref(image) + QLatin1String("\">") + picture
           + QLatin1String("</a></li>\n");
}

} // namespace

QString modernPhotoPage(const std::vector<PlannedImage> &images, int i, const QString &language,
                        const ModernPageSizes &sizes)
{
    const PlannedImage &image = images.at(size_t(i - 1));
    const QString label = escapeHtml(image.pageName.label);
    QString page = modernPageStart(language, label, "photo") + pager(images, i)
                   + QLatin1String("<main>\n<h1>") + label
                   + QLatin1String("</h1>\n<figure>\n<img class=\"preview\" src=\"")
                   + previewReference(image) + QLatin1Char('"') + sizeAttributes(sizes.shownPreview())
                   + QLatin1String(" alt=\"") + label + QLatin1String("\">\n");
    if (!image.caption.isEmpty())
        page += QLatin1String("<figcaption>") + escapeLines(image.caption)
                + QLatin1String("</figcaption>\n");
    page += QLatin1String("</figure>\n</main>\n<ul class=\"strip\">\n");
    for (int k = i - 2; k <= i + 2; ++k)
        page += stripItem(images, k, i, sizes.shownThumbnail());
    page += QLatin1String("</ul>\n");
    return page + modernPageEnd(QString::fromLatin1(kKeyScript));
}

void writeModernPhotoPage(const QString &pagePath, const std::vector<PlannedImage> &images, int i,
                          const QString &language, const ModernPageSizes &sizes)
{
    writeUtf8Page(pagePath, modernPhotoPage(images, i, language, sizes));
}

} // namespace gallery
