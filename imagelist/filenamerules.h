// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// Rules that decide, by name alone, which files a folder command takes and how paths are
// joined. Pure functions; safe on any thread.
namespace imagelist {

// Matches a file name the way the desktop's directory search does: "*" is any run of
// characters, "?" exactly one, letters match regardless of case, and a pattern ending in
// ".*" also matches names without that dot, so "*.*" matches README.
bool matchesFilePattern(QStringView pattern, QStringView name);

// The part after the last "." (the whole name without a dot), in any case, is one of the
// extensions of the formats the picture output reads (core::kPictureExtensions).
bool isPictureFileName(QStringView name);
// The same rule for the video clips' extensions (core::kClipExtensions).
bool isClipFileName(QStringView name);
// What the folder command takes: a picture or a clip, both of which become rows.
bool isRowFileName(QStringView name);

// The file dialog's filter: "Supported Image Files (*.jpeg;*.jpg;...);;Photos and videos
// (*.jpeg;...;*.mp4;...);;All files (*)", one pattern per extension of
// core::kPictureExtensions, then of core::kClipExtensions, in their order.
QString pictureFileFilter();

// Editors and office programs leave "~" files behind; folder commands never add them.
bool isTemporaryFileName(QStringView name);

// The file name a row is known by in messages: the path after its last "/" or "\\", since
// rows keep paths as added, in either separator.
QString shownFileName(const QString &path);

} // namespace imagelist
