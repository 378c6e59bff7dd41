// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/modernindexwriter.h"

#include "gallery/htmltext.h"
#include "gallery/modernpage.h"
#include "gallery/pagefragments.h"
#include "gallery/utf8pagefile.h"

namespace gallery {

QString ModernIndexWriter::head(const QString &title, const QString &description) const
{
    const QString escapedTitle = escapeHtml(title);
    return modernPageStart(m_language, escapedTitle, "index") + QLatin1String("<header>\n<h1>")
           + escapedTitle + QLatin1String("</h1>\n<p>") + escapeLines(description)
           + QLatin1String("</p>\n</header>\n<main>\n<ul class=\"grid\">\n");
}

QString ModernIndexWriter::cell(const PlannedImage &image) const
{
    // The label is the link's text under the picture, so the picture itself is decoration
    // to a screen reader (empty alt) instead of saying the label twice.
    return QLatin1String("<li><a href=\"") + encodeUrlPart(image.pageFileName)
           + QLatin1String("\"><img src=\"") + thumbnailReference(image) + QLatin1Char('"')
           + sizeAttributes(m_thumbnail) + QLatin1String(" alt=\"\" loading=\"lazy\">")
           + escapeHtml(image.pageName.label) + QLatin1String("</a></li>\n");
}

QString ModernIndexWriter::end()
{
    return QLatin1String("</ul>\n</main>\n") + modernPageEnd();
}

void ModernIndexWriter::begin(const QString &path, const QString &title, const QString &description)
{
    m_path = path;
    m_page = head(title, description);
}

void ModernIndexWriter::addCell(const PlannedImage &image)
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
