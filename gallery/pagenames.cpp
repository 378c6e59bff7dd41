// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/pagenames.h"

#include <QDir>

namespace gallery {

namespace {

// Only the space character is dropped from the ends of a file name; tabs and other white
// space stay part of it.
QString trimSpaces(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

// "/" separates folders everywhere Qt runs; a backslash does so only where it is the
// system's separator. Elsewhere it is an ordinary character of a file name, so
// "<i>italic<\i>.jpg" keeps its whole name (PageName.BlankTitleFallsBackToTheFileName
// WithoutLastExtension).
QString fileNameWithoutLastExtension(const QString &path)
{
    qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
    if (QDir::separator() == QLatin1Char('\\'))
        cut = std::max(cut, path.lastIndexOf(QLatin1Char('\\')));
    const QString fileName = path.mid(cut + 1);
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

} // namespace

PageName pageName(const imagelist::ImageEntry &row)
{
    if (!row.title.trimmed().isEmpty())
        return {row.title, false};
    return {fileNameWithoutLastExtension(row.path), true};
}

QString safeFileName(QString label)
{
    label = trimSpaces(label);
    label.replace(QLatin1Char(' '), QLatin1Char('-'));
    for (const char removed : {'*', '/', '\\', ':', '"', '<', '>', '?'})
        label.remove(QLatin1Char(removed));
    return label;
}

} // namespace gallery
