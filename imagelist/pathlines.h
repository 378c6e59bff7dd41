// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace imagelist {

// The width of a text as it would be drawn (QFontMetrics::horizontalAdvance).
using TextWidth = std::function<int(const QString &text)>;

// The lines of a path in a cell: the file name's first, then the folder's, if any.
struct PathLines
{
    QStringList lines;
    qsizetype nameLines = 0; // a line holding the name and some of its folder counts here

    friend bool operator==(const PathLines &, const PathLines &) = default;
};

// The lines the list shows for a path in a cell `width` wide with room for `lines` lines, so
// that the file name is never what is cut (paths of one folder differ only at their end):
// - two lines or more: the file name first, whole, broken only where it is wider than a line
//   (after a space, dot, dash or underscore when one is near the line's end), then the folder
//   on one line, its beginning elided ("…") when it is too long; the folder line is left out
//   when the name needs every line;
// - one line: the name with as much of the folder before it as fits, "…" in front.
// Only a name longer than all the lines together loses text: on several lines its middle, so
// its beginning and its extension stay; on one line its beginning. Either separator counts ("/" and "\"), as stored lists hold both.
// Pure function of its arguments.
PathLines pathLines(const QString &path, int width, int lines, const TextWidth &measure);

} // namespace imagelist
