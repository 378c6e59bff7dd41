// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/newgallery.h"

#include <QDir>

namespace app {

QString galleryFolderName(const QString &title)
{
    QString name;
    // Each character is checked on its own: control characters and the nine reserved characters
    // are dropped, and letters of any script are kept.
    for (const QChar c : title) {
        if (c.category() == QChar::Other_Control || QStringView(u"*/\\:\"<>?|").contains(c))
            continue;
        name += c;
    }
    // Only the ends are trimmed, so " .My.Trip. " gives "My.Trip".
    const auto outer = [](QChar c) { return c.isSpace() || c == QLatin1Char('.'); };
    qsizetype from = 0;
    qsizetype to = name.size();
    while (from < to && outer(name.at(from)))
        ++from;
    while (to > from && outer(name.at(to - 1)))
        --to;
    return name.mid(from, to - from);
}

QString newGalleryFolder(const QString &picturesFolder, const QString &title,
                         const QString &untitled)
{
    QString name = galleryFolderName(title);
    // A title made only of reserved characters, spaces or dots also falls back to `untitled`.
    if (name.isEmpty())
        name = untitled;
    return QDir(picturesFolder).filePath(name) + QLatin1Char('/');
}

QStringList withRecentGallery(const QStringList &recent, const QString &path)
{
    // With 12 recent entries and a new path, the result is the path followed by the first 9 other
    // non-empty entries. Empty entries and earlier copies of the path are skipped.
    QStringList out{path};
    for (const QString &earlier : recent) {
        if (out.size() == kMostRecentGalleries)
            break;
        if (!earlier.isEmpty() && earlier != path)
            out << earlier;
    }
    return out;
}

} // namespace app
