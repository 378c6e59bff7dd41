// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/pagenames.h"

#include <QStringList>

#include <cstdint>

namespace gallery {

// The lines that the classic index page and photo pages share, word for word, and the
// classic rules for putting a label into a page. Each function returns whole lines without
// line ends; TextFileWriter adds them.

// "<html>" to "<style>", with the page title as given (already in its page form).
QStringList pageStart(const QString &pageTitle);
// The font line that many style blocks share.
constexpr char kFontFamily[] = "font-family: tahoma, arial, helvetica, sans-serif;";

// One style block: the selector line, one property per line, "}" and an empty line.
QStringList styleBlock(const QString &selector, const QStringList &properties);

// "/* Main Selectors */" and the body block, with its empty line.
QStringList bodyRule(std::int32_t background);
// The last style block; no empty line after it.
QStringList captionRule();
// "</style>", "</head>", "<body>".
QStringList headToBody();
// The footer line, "</body>" and "</html>".
QStringList pageFooter();

// The label as element content: typed titles as typed, names from files escaped.
QString labelText(const PageName &name);
// The label inside a single-quoted attribute.
QString labelAttribute(const PageName &name);
// 'title='..' alt='..'' for an image of that label.
QString titleAndAlt(const PageName &name);

} // namespace gallery
