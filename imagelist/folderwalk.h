// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imagelist/folderwalkobserver.h"

#include <QSet>
#include <QStringList>

namespace imagelist {

// One walk through a folder tree: the folders in level order, then the matching files of
// each. A walk remembers the real folders it has reached, so a symbolic link back into
// one of them is not followed and a looping tree still ends; a new walk starts afresh, so
// adding the same folder twice adds its files twice.
//
// Folders and files that cannot be read are skipped silently. Names that this system's
// encoding cannot represent (bytes that are not UTF-8) cannot be opened again through a
// QString path: such folders, and such files that would have been added, are skipped and
// counted in undecodableNames(). Names are taken in case-insensitive order, so results
// do not change from run to run.
// UI thread only; the observer runs pending events between entries.
class FolderWalk
{
public:
    enum class Outcome { Completed, Abandoned };
    enum class Filter { AllFiles, PicturesOnly };

    explicit FolderWalk(FolderWalkObserver &observer);

    // Appends to folders, each ending with "/", every folder below its entries in level
    // order. Hidden folders (a name beginning with ".") and everything below them are
    // never reached; neither are folders whose names contain "?".
    Outcome collectSubfolders(QStringList &folders);

    // The whole command body: the folder and all folders below it, then the full paths
    // of their matching files, skipping "~" files and, with PicturesOnly, files that are
    // neither pictures nor clips (isRowFileName()).
    Outcome collectFiles(const QString &folder, const QString &pattern, Filter filter,
                         QStringList &paths);
    // The same for names matching any of the patterns; each file is taken once, in the
    // folder's order.
    Outcome collectFiles(const QString &folder, const QStringList &patterns, Filter filter,
                         QStringList &paths);

    int undecodableNames() const { return m_undecodable; }
    // Files that matched a pattern but are neither pictures nor clips by their name
    // (sidecars, documents), left out by PicturesOnly; temporary files are not counted.
    int notPictures() const { return m_notPictures; }
    // The first few of them, by file name, in the walk's order.
    const QStringList &firstNotPictures() const { return m_firstNotPictures; }

private:
    bool report();
    bool isFirstVisit(const QString &path);
    // Names (without folder) of the files in folder that match, hidden files included.
    QStringList listMatchingFiles(const QString &folder, const QStringList &patterns,
                                  Filter filter);

    FolderWalkObserver &m_observer;
    WalkProgress m_progress;
    QSet<QString> m_visited;
    int m_undecodable = 0;
    int m_notPictures = 0;
    QStringList m_firstNotPictures;
};

} // namespace imagelist
