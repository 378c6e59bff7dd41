// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/folderwalk.h"

#include "imagelist/filenamerules.h"
#include "platform/directoryreader.h"
#include "platform/folderseparator.h"

#include <QFileInfo>

#include <algorithm>

namespace imagelist {

using platform::DirectoryEntry;
using platform::readDirectory;

namespace {
// What the status line names of the files left out; the count says the rest.
constexpr int kNotPicturesNamed = 3;
} // namespace

FolderWalk::FolderWalk(FolderWalkObserver &observer)
    : m_observer(observer)
{}

bool FolderWalk::report()
{
    return m_observer.walkProgress(m_progress);
}

bool FolderWalk::isFirstVisit(const QString &path)
{
    const QString real = QFileInfo(path).canonicalFilePath();
    if (real.isEmpty() || m_visited.contains(real))
        return false;
    m_visited.insert(real);
    return true;
}

FolderWalk::Outcome FolderWalk::collectSubfolders(QStringList &folders)
{
    for (const QString &folder : std::as_const(folders))
        isFirstVisit(folder);
    // The list grows while it is read: each folder's children go to the end, which gives
    // level order without recursion, however deep the tree.
    for (qsizetype i = 0; i < folders.size(); ++i) {
        const QString folder = folders.at(i);
        ++m_progress.foldersFound;
        if (!report())
            return Outcome::Abandoned;
        std::vector<DirectoryEntry> entries = readDirectory(folder);
        std::erase_if(entries, [this](const DirectoryEntry &entry) {
            if (entry.kind != DirectoryEntry::Kind::Folder || entry.hidden
                || entry.name.contains(QLatin1Char('?')))
                return true;
            m_undecodable += entry.decodable ? 0 : 1;
            return !entry.decodable;
        });
        // Real folders are always taken, and are claimed before the links beside them,
        // so a link to a sibling adds nothing; only links may lead back into the walk.
        for (const DirectoryEntry &entry : entries) {
            if (!entry.symLink)
                isFirstVisit(folder + entry.name);
        }
        for (const DirectoryEntry &entry : entries) {
            if (!report())
                return Outcome::Abandoned;
            const QString path = folder + entry.name;
            if (entry.symLink && !isFirstVisit(path))
                continue;
            folders << path + QLatin1Char('/');
        }
    }
    return Outcome::Completed;
}

QStringList FolderWalk::listMatchingFiles(const QString &folder, const QStringList &patterns,
                                          Filter filter)
{
    const auto matches = [&patterns](const QString &name) {
        return std::any_of(patterns.begin(), patterns.end(), [&name](const QString &pattern) {
            return matchesFilePattern(pattern, name);
        });
    };
    QStringList names;
    for (const DirectoryEntry &entry : readDirectory(folder)) {
        if (entry.kind != DirectoryEntry::Kind::File || !matches(entry.name))
            continue;
        if (!entry.decodable) {
            // Counted only when it would have been added, so that an unrelated file
            // with a strange name does not raise a message.
            if (!isTemporaryFileName(entry.name)
                && (filter == Filter::AllFiles || isRowFileName(entry.name)))
                ++m_undecodable;
            continue;
        }
        names << entry.name;
    }
    return names;
}

FolderWalk::Outcome FolderWalk::collectFiles(const QString &folder, const QString &pattern,
                                             Filter filter, QStringList &paths)
{
    return collectFiles(folder, QStringList{pattern}, filter, paths);
}

FolderWalk::Outcome FolderWalk::collectFiles(const QString &folder, const QStringList &patterns,
                                             Filter filter, QStringList &paths)
{
    QStringList folders{platform::withTrailingSeparator(folder)};
    if (collectSubfolders(folders) == Outcome::Abandoned)
        return Outcome::Abandoned;
    for (const QString &each : std::as_const(folders)) {
        const QStringList names = listMatchingFiles(each, patterns, filter);
        for (const QString &name : names) {
            if (!report())
                return Outcome::Abandoned;
            if (isTemporaryFileName(name))
                continue;
            if (filter == Filter::PicturesOnly && !isRowFileName(name)) {
                if (m_firstNotPictures.size() < kNotPicturesNamed)
                    m_firstNotPictures << name;
                ++m_notPictures;
                continue;
            }
            paths << each + name;
            ++m_progress.filesFound;
        }
    }
    return Outcome::Completed;
}

} // namespace imagelist
