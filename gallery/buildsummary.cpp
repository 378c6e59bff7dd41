// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/buildsummary.h"

#include "core/product.h"
#include "gallery/buildmessages.h"
#include "gallery/gallerybuilder.h"
#include "gallery/othergallery.h"

#include <QDir>
#include <QFileInfo>

namespace gallery {

namespace {

// How many of the foreign files foreignFilesText() names before it ends with ", ..." instead of
// "."; with seven such files, the first five are listed.
constexpr int kNamedFiles = 5;

// The number, a space and the singular word only when n is exactly 1: count(1, "page", "pages")
// gives "1 page", while 0 and 2 give "0 pages" and "2 pages".
QString count(int n, const char *one, const char *many)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

// An empty folder stands for the current one and is made absolute. A trailing "/" is added when
// missing, before the separators become the system's, so "C:/web/hills" is shown on Windows as
// "C:\web\hills\".
QString shownFolder(const QString &folder)
{
    QString absolute = QFileInfo(folder.isEmpty() ? QStringLiteral(".") : folder).absoluteFilePath();
    if (!absolute.endsWith(QLatin1Char('/')))
        absolute += QLatin1Char('/');
    return QDir::toNativeSeparators(absolute);
}

} // namespace

QString buildSummary(const BuildResult &result, SummaryFolder folder)
{
    // The failure clause only appears when at least one picture failed. The unchanged count has no
    // singular form, so it is written with QString::number and not count().
    const qsizetype failed = result.failedPictures.size();
    return count(result.pagesWritten, "page", "pages") + QLatin1String(", ")
           + count(result.picturesMade, "picture made", "pictures made") + QLatin1String(", ")
           + QString::number(result.picturesUnchanged) + QLatin1String(" unchanged, ")
           + (failed > 0 ? count(int(failed), "picture could not be used",
                                 "pictures could not be used")
                               + QLatin1String(", ")
                         : QString())
           + count(result.staleRemoved, "stale file removed", "stale files removed")
           + QLatin1String(folder == SummaryFolder::OnItsOwnLine ? ", in\n" : ", in ")
           + shownFolder(result.folder)
           + QLatin1String(result.recordDamaged
                               ? ". The folder's record of earlier builds was damaged: every "
                                 "picture was made anew and no file was removed."
                               : "");
}

QString folderBusyText(const BuildResult &result)
{
    return QLatin1String("The gallery was not built: another build is writing the folder ")
           + shownFolder(result.folder) + QLatin1String(". Try again when it has finished.");
}

QString foreignFilesText(const BuildResult &result)
{
    // Only the names that will be shown are converted. Exactly five files end with ".", and a
    // sixth switches the ending to ", ...".
    QStringList named = result.foreignFiles.mid(0, kNamedFiles);
    for (QString &file : named)
        file = QDir::toNativeSeparators(file);
    const bool more = result.foreignFiles.size() > kNamedFiles;
    return QLatin1String("The folder ") + shownFolder(result.folder)
           + QLatin1String(" already holds files that ") + QLatin1String(core::kProductName)
           + QLatin1String(" did not make: ") + named.join(QLatin1String(", "))
           + QLatin1String(more ? ", ..." : ".");
}

QString otherGalleryText(const OtherGallery &other)
{
    // One arg() for all three, so a "%3" typed in the title stays as typed.
    return QString::fromLatin1(kOtherGallery)
        .arg(shownFolder(other.folder), other.title, QString::number(other.pages));
}

QString replaceGalleryQuestion(const OtherGallery &other)
{
    // The replacement question's placeholder gets the number of files that would be removed,
    // appended after the sentence naming the other gallery.
    return otherGalleryText(other) + QLatin1Char(' ')
           + QString::fromLatin1(kReplaceOtherGallery).arg(other.files);
}

} // namespace gallery
