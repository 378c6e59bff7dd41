// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/modernindexwriter.h"

#include "gallery/modernpage.h"
#include "gallery/pagefile.h"

namespace gallery {

QString ModernIndexWriter::head(const QString &title, const QString &description) const
{
    const QString escapedTitle = escapeHtml(title);
    return modernPageStart(m_language, escapedTitle, "index") + QLatin1String("<header>\n<h1>")
           + escapedTitle + QLatin1String("</h1>\n<p>") + escapeLines(description)
           + QLatin1String("</p>\n</header>\n<main>\n<ul class=\"grid\">\n");
}

QString ModernIndexWriter::cell(const PageImage &image) const
{
    // The label is the link's text under the picture, so the picture itself is decoration
    // to a screen reader (empty alt) instead of saying the label twice.
    const QString picture = QLatin1String("<img src=\"") + image.thumbnailSrc + QLatin1Char('"')
                            + densityAttribute(image.thumbnail2xSrc) + sizeAttributes(m_thumbnail)
                            + QLatin1String(" alt=\"\" loading=\"lazy\">");
    // A clip's link leads to its page, which plays it; the viewer leaves it alone.
    if (!image.clipSrc.isEmpty())
        return QLatin1String("<li><a class=\"clip\" href=\"") + image.pageHref
               + QLatin1String("\"><span class=\"poster\">") + picture + playMark(image)
               + QLatin1String("</span>") + escapeHtml(image.pageName.label)
               + QLatin1String("</a></li>\n");
    return QLatin1String("<li><a href=\"") + image.pageHref + QLatin1String("\">") + picture
           + escapeHtml(image.pageName.label) + QLatin1String("</a></li>\n");
}

QString ModernIndexWriter::end()
{
    return QLatin1String("</ul>\n</main>\n") + modernPageEnd(viewerScript());
}

// Under the description, styled as the photo pages' buttons.
QString ModernIndexWriter::archiveLink(const QString &href)
{
    if (href.isEmpty())
        return {};
    return QLatin1String("<nav class=\"pager\">\n<a class=\"download\" href=\"") + href
           + QLatin1String("\" download>Download all photos (ZIP)</a>\n</nav>\n");
}

void ModernIndexWriter::begin(const IndexContext &index)
{
    m_path = index.path;
    m_page = head(index.title, index.description);
    // head() ends with the grid's opening tags; the link goes before them.
    if (!index.archiveHref.isEmpty())
        m_page.insert(m_page.lastIndexOf(QLatin1String("<main>")), archiveLink(index.archiveHref));
}

void ModernIndexWriter::addCell(const PageImage &image)
{
    m_page += cell(image);
}

void ModernIndexWriter::finish()
{
    if (m_path.isEmpty())
        return;
    writeUtf8Page(m_path, m_page + end());
    m_path.clear();
}

} // namespace gallery
