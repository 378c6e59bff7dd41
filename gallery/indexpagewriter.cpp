// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/indexpagewriter.h"

#include "gallery/htmltext.h"
#include "gallery/pagefragments.h"

namespace gallery {

namespace {

QStringList linkRules()
{
    return {QStringLiteral("a, a:visited {"), QStringLiteral("background-color: transparent;"),
            QStringLiteral("color: #808000;"), QStringLiteral("}"), QString(),
            QStringLiteral("a:hover {"), QStringLiteral("background-color: transparent;"),
            QStringLiteral("color: #FF0000;"), QStringLiteral("}"), QString()};
}

QStringList headerAndIndexRules()
{
    const QString font = QStringLiteral("font-family: tahoma, arial, helvetica, sans-serif;");
    return {QStringLiteral("/* Header */"), QStringLiteral("div#header h1 {"), font,
            QStringLiteral("text-align: center;"), QStringLiteral("background-color: transparent;"),
            QStringLiteral("color: #000000;"), QStringLiteral("}"), QString(),
            QStringLiteral("/* Thumbnail Index */"), QStringLiteral("div#index {"),
            QStringLiteral("margin: 1ex 0 1ex 0;"), QStringLiteral("text-align: center;"),
            QStringLiteral("}"), QString(),
            QStringLiteral("div#index table {"), QStringLiteral("text-align: center;"),
            QStringLiteral("margin: 0 auto 0 auto;"), QStringLiteral("}"), QString(),
            QStringLiteral("div#index td.thumbcell {"), QStringLiteral("width: 100px;"),
            QStringLiteral("border-style: solid;"), QStringLiteral("border-color: #D7D3C8;"),
            QStringLiteral("border-width: 1px;"), QStringLiteral("text-align: center;"),
            QStringLiteral("vertical-align: middle;"), QStringLiteral("padding: 10px;"),
            QStringLiteral("}"), QString(),
            QStringLiteral("div#index td.thumbcell img {"), QStringLiteral("border-style: none;"),
            QStringLiteral("}"), QString()};
}

} // namespace

QStringList IndexPageWriter::headLines(const GalleryOptions &options)
{
    QStringList lines = fragments::documentStart(options.title);
    lines += fragments::bodyRule(options.backgroundColor);
    lines += linkRules();
    lines += headerAndIndexRules();
    lines += fragments::captionRule();
    lines += fragments::headToBody();
    lines += {QStringLiteral("<div id='header'>"),
              QLatin1String("<h1>") + options.title + QLatin1String("</h1>"),
              QStringLiteral("</div>"),
              QLatin1String("<p class='description'>") + options.description
                  + QLatin1String("</p>"),
              QStringLiteral("<p class='description'>&nbsp;</p>"),
              QStringLiteral("<div id='index'><table><tr>")};
    return lines;
}

QStringList IndexPageWriter::cellLines(int i, const PlannedImage &image)
{
    QStringList lines{QLatin1String("<td class='thumbcell'><a href='")
                      + encodeUrlPart(image.pageFileName) + QLatin1String("'><img src='")
                      + fragments::thumbnailReference(image.name) + QLatin1String("' ")
                      + fragments::titleAndAlt(image.pageName) + QLatin1String(" /></a></td>")};
    // Six cells to a row; a gallery of a multiple of six ends with an empty row.
    if (i % 6 == 0)
        lines += QStringLiteral("</tr><tr>");
    return lines;
}

QStringList IndexPageWriter::endLines()
{
    return QStringList{QStringLiteral("</tr></table>")} + fragments::footer();
}

void IndexPageWriter::begin(const QString &path, const GalleryOptions &options)
{
    m_file.reset();
    m_file = std::make_unique<TextFileWriter>(path);
    writeLines(headLines(options));
}

void IndexPageWriter::addCell(int i, const PlannedImage &image)
{
    writeLines(cellLines(i, image));
}

void IndexPageWriter::finish()
{
    if (!m_file)
        return;
    writeLines(endLines());
    const std::unique_ptr<TextFileWriter> file = std::move(m_file);
    file->commit();
}

void IndexPageWriter::writeLines(const QStringList &lines)
{
    if (!m_file)
        return;
    for (const QString &line : lines)
        m_file->writeLine(line);
}

} // namespace gallery
