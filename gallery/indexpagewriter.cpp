// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/indexpagewriter.h"

#include "gallery/pagefragments.h"

namespace gallery {

namespace {

QStringList linkRules()
{
    QStringList lines
        = styleBlock("a, a:visited {", {"background-color: transparent;", "color: #808000;"});
    lines += styleBlock("a:hover {", {"background-color: transparent;", "color: #FF0000;"});
    return lines;
}

QStringList headerAndIndexRules()
{
    QStringList lines{QStringLiteral("/* Header */")};
    lines += styleBlock("div#header h1 {", {kFontFamily, "text-align: center;",
                                            "background-color: transparent;", "color: #000000;"});
    lines += QStringLiteral("/* Thumbnail Index */");
    lines += styleBlock("div#index {", {"margin: 1ex 0 1ex 0;", "text-align: center;"});
    lines += styleBlock("div#index table {", {"text-align: center;", "margin: 0 auto 0 auto;"});
    // The cell width is fixed; it does not follow the thumbnail width option.
    lines += styleBlock("div#index td.thumbcell {",
                        {"width: 100px;", "border-style: solid;", "border-color: #D7D3C8;",
                         "border-width: 1px;", "text-align: center;", "vertical-align: middle;",
                         "padding: 10px;"});
    lines += styleBlock("div#index td.thumbcell img {", {"border-style: none;"});
    return lines;
}

} // namespace

// The style rules must all come before headToBody(), which closes the head. The title and
// description go in as typed, unescaped. The table row opened in the last line stays open, and
// cellLines() and endLines() close it.
QStringList IndexPageWriter::headLines(const IndexContext &index)
{
    QStringList lines = pageStart(index.title);
    lines += bodyRule(index.background);
    lines += linkRules();
    lines += headerAndIndexRules();
    lines += captionRule();
    lines += headToBody();
    lines
        += {QStringLiteral("<div id='header'>"),
            QLatin1String("<h1>") + index.title + QLatin1String("</h1>"),
            QStringLiteral("</div>"),
            QLatin1String("<p class='description'>") + index.description + QLatin1String("</p>"),
            QStringLiteral("<p class='description'>&nbsp;</p>"),
            QStringLiteral("<div id='index'><table><tr>")};
    return lines;
}

QStringList IndexPageWriter::cellLines(const PageImage &image)
{
    QStringList lines{QLatin1String("<td class='thumbcell'><a href='") + image.pageHref
                      + QLatin1String("'><img src='") + image.thumbnailSrc + QLatin1String("' ")
                      + titleAndAlt(image.pageName) + QLatin1String(" /></a></td>")};
    // Six cells to a row; a gallery of a multiple of six ends with an empty row.
    if (image.position % 6 == 0)
        lines += QStringLiteral("</tr><tr>");
    return lines;
}

QStringList IndexPageWriter::endLines()
{
    // This closes the row left open by headLines() or by the last cellLines(), even when that row
    // is empty.
    return QStringList{QStringLiteral("</tr></table>")} + pageFooter();
}

void IndexPageWriter::begin(const IndexContext &index)
{
    // The old writer is dropped before the new one is built. If TextFileWriter's constructor
    // throws, m_file stays null rather than keeping the previous page, and addCell() and finish()
    // then do nothing.
    m_file.reset();
    m_file = std::make_unique<TextFileWriter>(index.path);
    writeLines(headLines(index));
}

void IndexPageWriter::addCell(const PageImage &image)
{
    writeLines(cellLines(image));
}

void IndexPageWriter::finish()
{
    // A finish() without a successful begin(), or a second finish(), writes nothing.
    if (!m_file)
        return;
    writeLines(endLines());
    // m_file is moved out before commit(). If commit() throws, m_file is already null, so another
    // finish() cannot append the footer again.
    const std::unique_ptr<TextFileWriter> file = std::move(m_file);
    file->commit();
}

void IndexPageWriter::writeLines(const QStringList &lines)
{
    // Lines are dropped while there is no open file, such as after a failed begin().
    if (!m_file)
        return;
    for (const QString &line : lines)
        m_file->writeLine(line);
}

} // namespace gallery
