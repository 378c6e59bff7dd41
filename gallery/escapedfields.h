// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// The one escaping rule of the tab-separated files this program keeps (the gallery record and
// the gallery document): a field's UTF-8 with a backslash, tab, line feed and carriage return
// written as \\, \t, \n and \r, so a field never holds the characters that end it.
namespace gallery::escapedfields {

void append(QByteArray &out, const QString &text);
// The same for bytes that are already UTF-8, or a piece of them.
void appendBytes(QByteArray &out, QByteArrayView bytes);

// The record's lenient reading: any other character after a backslash stands for itself, a
// backslash at the end for itself, and bytes that are not UTF-8 become replacement characters.
QString unescaped(QByteArrayView field);
QByteArray unescapedBytes(QByteArrayView field);

// Only what append() writes: nullopt for an unknown escape, a lone backslash at the end or
// bytes that are not UTF-8.
std::optional<QString> strictlyUnescaped(QByteArrayView field);

} // namespace gallery::escapedfields
