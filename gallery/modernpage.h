// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/pagecontext.h"

#include <QSize>
#include <QString>

#include <optional>

namespace gallery {

// What the modern index and photo pages share: the head, the footer and the rule for
// putting any text into them. Unlike the classic pages, every text goes in as text,
// typed markup included, so a title can never break the page.

// & < > " ' escaped; fits both element content and double-quoted attributes.
QString escapeHtml(const QString &text);
// Escaped, with each line break (CR LF, CR or LF) written as <br>.
QString escapeLines(const QString &text);

// The language of the pages, from the default locale: "en" when it names none.
QString pageLanguage();

// <!DOCTYPE html> to <body>, with the page title already escaped.
QString modernPageStart(const QString &language, const QString &escapedTitle,
                        const char *bodyClass);
// The footer line, </body> and </html>; `script` goes just before </body>.
QString modernPageEnd(const QString &script = {});

// The end of a link's start tag (`"` included) that opens `image` in the full-screen viewer
// (viewerfiles.h) instead of following the link, where script runs. The index's cells go
// without: the viewer counts them, which saves the index the bytes.
QString viewerAttribute(const PageImage &image);
// The script element that loads the viewer, for modernPageEnd().
QString viewerScript();

// srcset="SRC2X 2x" for a picture that has a twice as large twin (its src stays the 1x
// candidate, which keeps the index light); empty otherwise.
QString densityAttribute(const QString &src2x);

// width="W" height="H" for a picture whose size is known, so the page keeps its place
// while it loads; empty when the size is not known.
QString sizeAttributes(const std::optional<QSize> &size);

// A clip's length as "m:ss" (minutes past 59 stay minutes: "75:00"), to the nearest second.
QString clipDuration(qint64 milliseconds);
// The mark drawn over a clip's thumbnail, with what it says to a screen reader; drawn by
// the style sheet (clipStyleRules()), so it is sharp at any density.
QString playMark(const PageImage &image);

} // namespace gallery
