// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// What an answer to the folder command's extension prompt asks for, and what the command
// says when the walk finds nothing. Pure functions; safe on any thread.
namespace imagelist {

// One "*.<extension>" name pattern per extension of the answer. Several extensions may be
// separated by blanks, ";" or "," ("jpg png", "jpg;png", "jpg, png"); each is kept as typed
// ("*" gives "*.*", every file) and taken once whatever its case. An answer
// of separators only is one extension, as typed.
QStringList extensionPatterns(const QString &answer);

// "No files matching *.png were found in <folder>.", the patterns joined by "," and "or".
QString nothingFoundText(const QStringList &patterns, const QString &folder);

} // namespace imagelist
