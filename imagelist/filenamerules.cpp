// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/filenamerules.h"

#include "imagelist/listtexts.h"
#include "core/pictureextensions.h"

#include <algorithm>

namespace imagelist {
namespace {

bool sameLetter(QChar a, QChar b)
{
    return a == b || a.toCaseFolded() == b.toCaseFolded();
}

// Greedy matching with one backtrack point per "*": linear in practice, never exponential.
bool wildcardMatch(QStringView pattern, QStringView name)
{
    qsizetype p = 0;
    qsizetype n = 0;
    qsizetype starPattern = -1;
    qsizetype starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            starPattern = p++;
            starName = n;
        } else if (p < pattern.size()
                   && (pattern[p] == QLatin1Char('?') || sameLetter(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (starPattern >= 0) {
            p = starPattern + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

} // namespace

bool matchesFilePattern(QStringView pattern, QStringView name)
{
    if (wildcardMatch(pattern, name))
        return true;
    const QLatin1String anyExtension(".*");
    return pattern.endsWith(anyExtension)
           && wildcardMatch(pattern.chopped(anyExtension.size()), name);
}

bool isPictureFileName(QStringView name)
{
    const QStringView extension = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
    for (std::string_view known : core::kPictureExtensions) {
        if (extension.compare(QLatin1String(known.data(), qsizetype(known.size())),
                              Qt::CaseInsensitive)
            == 0)
            return true;
    }
    return false;
}

QString pictureFileFilter()
{
    QString patterns;
    for (std::string_view extension : core::kPictureExtensions) {
        if (!patterns.isEmpty())
            patterns += u';';
        patterns += QLatin1String("*.") + QLatin1String(extension.data(), qsizetype(extension.size()));
    }
    return QLatin1String(kAddFilesPictures) + QLatin1String(" (") + patterns
         + QLatin1String(");;") + QLatin1String(kAddFilesAll);
}

bool isTemporaryFileName(QStringView name)
{
    return name.startsWith(QLatin1Char('~'));
}

QString shownFileName(const QString &path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

} // namespace imagelist
