// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace gallery {

// Writes one generated page. It is the single place that decides the bytes of the
// pages: every line ends with CR LF, every character is one ISO-8859-1 byte, and a
// character outside ISO-8859-1 becomes a decimal character reference (one for the whole
// code point) instead of being lost. The lines are kept in memory and the page replaces
// the file under its name only on commit(), when every byte has been written: a full disk
// or a failed build never leaves a half-written page behind a finished-looking name, and
// the old page stays (TextFileWriterTest.FullDiskKeepsTheOldPage). A file that already
// holds exactly these bytes is left untouched (pagefile.h).
//
// Not thread-safe; one writer per file. Throws platform::Failure when the file cannot be
// created (at construction) or written (at commit).
class TextFileWriter
{
public:
    explicit TextFileWriter(const QString &path);

    // Writes the text and CR LF. Line breaks inside the text are written as they are.
    void writeLine(const QString &text);
    void commit();

    static QByteArray encode(const QString &text);

private:
    QSaveFile m_file;
    QByteArray m_bytes;
};

} // namespace gallery
