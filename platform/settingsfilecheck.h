// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

QT_BEGIN_NAMESPACE
class QSettings;
QT_END_NAMESPACE

// What the text of a QSettings INI file tells: whether a file read is damaged, and whether
// a file QSettings saved is whole.
namespace platform {

// Whether a value that ends a file without a final line end is whole. A file cut short
// ends that way, and so does a hand edit whose editor adds no line end; a value with a
// form of its own (the image list ends every row with its separator) can tell them apart.
// Called with the key within the section and the value as read.
using WholeValueCheck = std::function<bool(const QString &key, const QString &value)>;

// The text a stored value gives: QSettings reads an unquoted comma, which it never writes
// itself, as a list; that list reads as the text it was written as.
QString settingsValueText(const QVariant &value);

// Why the INI text `bytes` (valid UTF-8 without NUL) is damaged, or nullopt when every
// value in it reads back as written. Each line must mean, on its own, what it says: its
// value is either plain text, read as it stands once the blanks around it are dropped, or
// exactly what QSettings writes for the value it reads. So a hand edit may add blanks and
// tabs, a byte order mark, a repeated key (the last one counts), keys spelled with spaces
// and a last line without a line end; but an unterminated quote or a trailing backslash
// (which swallow the lines after them), quotes or escapes QSettings drops, a value line
// outside every section, or a last value of `section` that `isWhole` calls cut make the
// file damaged (SettingsFiles/HandEdit).
std::optional<QString> settingsFileDamage(const QByteArray &bytes, const QString &section,
                                          const WholeValueCheck &isWhole);

// The separator that ends each part of the value under `key` (each row of the image list),
// or empty for a value that is kept or lost whole.
using PartEnd = std::function<QByteArray(const QString &key)>;

// What a damaged INI text still holds, to start a fresh file with.
struct SettingsRecovery
{
    std::vector<std::pair<QString, QString>> values; // key within the section, value; in file order
    int lostLines = 0; // lines that set a value and were not kept whole or in part
    int keptParts = 0; // complete parts kept of the values that have parts
    int lostParts = 0; // parts (or the rest after the last whole one) left out
};

// The values of `section` in `bytes` that read back exactly as settingsFileDamage() judges
// them, each line on its own, whatever else is damaged (binary bytes, bytes that are not
// UTF-8, lines that swallow others). A value whose line is damaged keeps the parts that
// `partEnd` names and that read back exactly, before the damage and after it. The last line
// of the text without a line end may have been cut: it is kept only in complete parts.
// A repeated key keeps the last value that reads back.
SettingsRecovery recoverSettings(const QByteArray &bytes, const QString &section,
                                 const PartEnd &partEnd);

// Saves `settings` to its file and returns the bytes it wrote, or nullopt with the reason in
// `why`. QSettings takes no notice of a write that stops short (a full disk, a file size
// limit) and puts the part it wrote in place of its file; so its file is meant to be a
// scratch copy, and these bytes are whole: every key is one line, every section a header and
// a blank line before all but the first, and a cut file lacks at least one line end.
std::optional<QByteArray> saveWhole(QSettings &settings, QString &why);

} // namespace platform
