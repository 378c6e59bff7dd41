// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/pagenames.h"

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

QString fileNameWithoutLastExtension(const QString &path)
{
    const qsizetype cut
        = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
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
