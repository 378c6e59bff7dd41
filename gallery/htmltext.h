// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace gallery {

// How the writers put text into the pages. Text the user typed (titles, captions, the
// gallery title and description) is written as typed, markup included; these helpers
// cover the places where that would break the page or a link.

// Plain text (a name taken from a file) as element content: & < > escaped.
QString escapeText(const QString &text);

// Any label inside a single-quoted attribute: & and ' escaped, so an apostrophe in a
// title no longer ends the attribute.
QString escapeAttribute(const QString &text);

// A file name inside href or src: UTF-8 percent-encoded with upper-case digits, except
// ASCII letters, digits and -._~!$()*+,;=@ which stay as they are.
QString encodeUrlPart(const QString &fileName);

} // namespace gallery
