// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace app {

// Rules for a gallery kept as a document: where a new one goes and which documents the File
// menu offers again. Pure functions.

// A gallery title as a folder name: the characters no desktop file system takes in a name
// (* / \ : " < > ? | and control characters) left out, spaces and dots at either end
// dropped, so "Trip: Porto 2025" gives "Trip Porto 2025". Empty when nothing is left.
QString galleryFolderName(const QString &title);

// "<pictures>/<folder name>/": a gallery of its own, never the pictures folder itself, the
// home or the desktop folder (an empty name becomes `untitled`).
QString newGalleryFolder(const QString &picturesFolder, const QString &title,
                         const QString &untitled);

// `path` first, then `recent` without it, at most kMostRecentGalleries in all.
constexpr int kMostRecentGalleries = 10;
QStringList withRecentGallery(const QStringList &recent, const QString &path);

} // namespace app
