// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/pagefragments.h"

#include "core/colorvalue.h"
#include "core/product.h"
#include "gallery/htmltext.h"

namespace gallery {

// The title is inserted as given, so callers pass it already in page form, as labelText gives it.
// The declared charset is iso-8859-1, which matches the classic pages' encoding.
QStringList pageStart(const QString &pageTitle)
{
    // The Content-Type tag is split over two lines on every page; pages have always
    // looked like this and the golden pages pin it.
    return {QStringLiteral("<html>"),
            QStringLiteral("<head>"),
            QStringLiteral("<meta http-equiv=\"Content-Type\""),
            QStringLiteral("content=\"text/html; charset=iso-8859-1\">"),
            QLatin1String("<meta name=\"GENERATOR\" content=\"") + QLatin1String(core::kProductName)
                + QLatin1String("\">"),
            QLatin1String("<title>") + pageTitle + QLatin1String("</title>"),
            QStringLiteral("<style>")};
}

QStringList styleBlock(const QString &selector, const QStringList &properties)
{
    // For example, styleBlock("h1 {", {"a;", "b;"}) gives "h1 {", "a;", "b;", "}", "". The
    // trailing empty line keeps blocks apart.
    return QStringList{selector} + properties + QStringList{QStringLiteral("}"), QString()};
}

// The background colour is written through core::htmlColor; the text colour is always black.
QStringList bodyRule(std::int32_t background)
{
    return QStringList{QStringLiteral("/* Main Selectors */")}
           + styleBlock("body {", {QString(QLatin1String("background-color: ")
                                           + core::htmlColor(background) + QLatin1Char(';')),
                                   "color: #000000;"});
}

// Unlike styleBlock, this ends at "}" with no empty line after it, because it is meant to be the
// last block before "</style>".
QStringList captionRule()
{
    return {QStringLiteral("/* Photograph Caption */"),
            QStringLiteral("p.caption, p.description {"),
            QString::fromLatin1(kFontFamily),
            QStringLiteral("text-align: center;"),
            QStringLiteral("font-size: 0.8em;"),
            QStringLiteral("display: block;"),
            QStringLiteral("width: 640px;"),
            QStringLiteral("margin: auto;"),
            QStringLiteral("}")};
}

QStringList headToBody()
{
    return {QStringLiteral("</style>"), QStringLiteral("</head>"), QStringLiteral("<body>")};
}

QStringList pageFooter()
{
    // The closing </div> belongs to the index's thumbnail division; photo pages write it
    // too, with nothing left to close, because both pages share this line.
    return {QLatin1String("<br><p style='font-family: tahoma;font-size: 0.8em' align='right'>"
                          "Photo gallery created with <a href='")
                + QLatin1String(core::kProductPageAddress) + QLatin1String("'>")
                + QLatin1String(core::kProductName) + QLatin1String("</a></p></div>"),
            QStringLiteral("</body>"), QStringLiteral("</html>")};
}

// Typed titles go in unescaped, so markup the user typed takes effect. Names taken from files are
// escaped as plain text.
QString labelText(const PageName &name)
{
    return name.fromFileName ? escapeText(name.label) : name.label;
}

// Inside an attribute the label always goes through escapeAttribute, whether it was typed or taken
// from a file.
QString labelAttribute(const PageName &name)
{
    return escapeAttribute(name.label);
}

// Both attributes get the same escaped value; a label "Sea" gives title='Sea' alt='Sea'.
QString titleAndAlt(const PageName &name)
{
    const QString value = labelAttribute(name);
    return QLatin1String("title='") + value + QLatin1String("' alt='") + value + QLatin1Char('\'');
}

} // namespace gallery
