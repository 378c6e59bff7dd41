// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/filenamerules.h"

#include "imagelist/listtexts.h"
#include "core/pictureextensions.h"

#include <algorithm>

namespace imagelist {
namespace {

// Comparing the characters directly first settles most pairs; case folding is needed only when
// they differ, so "A" matches "a".
bool sameLetter(QChar a, QChar b)
{
    return a == b || a.toCaseFolded() == b.toCaseFolded();
}

// Greedy matching with one backtrack point per "*": linear in practice, never exponential.
bool wildcardMatch(QStringView pattern, QStringView name)
{
    // Only the latest "*" is remembered: when a later character fails, the name index moves one
    // past where that star began and the pattern resumes after it. For "a*b" against "axbxb", the
    // final "b" first matches at name index 2, fails at the "x" after it, and is retried until it
    // matches the last "b".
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
    // Stars left at the end of the pattern match the empty rest of the name, so "a*" matches "a".
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

template<size_t N>
bool hasExtension(QStringView name, const std::array<std::string_view, N> &extensions)
{
    // lastIndexOf gives -1 when there is no dot, so mid(0) yields the whole name; "photo.JPG"
    // yields "JPG".
    const QStringView extension = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
    return std::any_of(extensions.begin(), extensions.end(), [&](std::string_view known) {
        // The length is passed explicitly because a string_view need not end in a null character.
        return extension.compare(QLatin1String(known.data(), qsizetype(known.size())),
                                 Qt::CaseInsensitive)
               == 0;
    });
}

template<size_t N>
QString patternsOf(const std::array<std::string_view, N> &extensions)
{
    QString patterns;
    for (std::string_view extension : extensions) {
        // The ";" goes only between patterns, giving "*.a;*.b" with no leading or trailing
        // separator.
        if (!patterns.isEmpty())
            patterns += u';';
        patterns += QLatin1String("*.") + QLatin1String(extension.data(), qsizetype(extension.size()));
    }
    return patterns;
}

} // namespace

bool matchesFilePattern(QStringView pattern, QStringView name)
{
    if (wildcardMatch(pattern, name))
        return true;
    const QLatin1String anyExtension(".*");
    // Only when the plain match fails is ".*" dropped: "*.*" fails on "README", which has no dot,
    // but the remaining "*" matches it.
    return pattern.endsWith(anyExtension)
           && wildcardMatch(pattern.chopped(anyExtension.size()), name);
}

bool isPictureFileName(QStringView name)
{
    return hasExtension(name, core::kPictureExtensions);
}

bool isClipFileName(QStringView name)
{
    return hasExtension(name, core::kClipExtensions);
}

bool isRowFileName(QStringView name)
{
    return isPictureFileName(name) || isClipFileName(name);
}

QString pictureFileFilter()
{
    const QString pictures = patternsOf(core::kPictureExtensions);
    // ";;" separates the dialog's filter entries; the last text is used as it stands, with no
    // pattern list added here.
    return QLatin1String(kAddFilesPictures) + QLatin1String(" (") + pictures
           + QLatin1String(");;") + QLatin1String(kAddFilesPicturesAndClips)
           + QLatin1String(" (") + pictures + u';' + patternsOf(core::kClipExtensions)
           + QLatin1String(");;") + QLatin1String(kAddFilesAll);
}

bool isTemporaryFileName(QStringView name)
{
    // Only the first character is tested.
    return name.startsWith(QLatin1Char('~'));
}

QString shownFileName(const QString &path)
{
    // lastIndexOf gives -1 for a missing separator, so max picks whichever separator comes later,
    // and -1 + 1 keeps the whole path. In "C:\pics/a.jpg" the "/" wins and the result is "a.jpg".
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

} // namespace imagelist
