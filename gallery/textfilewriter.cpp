// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/textfilewriter.h"

#include "gallery/pagefile.h"

namespace gallery {

TextFileWriter::TextFileWriter(const QString &path) : m_file(path)
{
    // Opening in the constructor makes an uncreatable file fail before any line is built.
    openPageFile(m_file);
}

void TextFileWriter::writeLine(const QString &text)
{
    // Lines only accumulate here; nothing reaches the disk until commit().
    m_bytes += encode(text);
    m_bytes += "\r\n";
}

void TextFileWriter::commit()
{
    commitPageFile(m_file, m_bytes);
}

QByteArray TextFileWriter::encode(const QString &text)
{
    QByteArray bytes;
    // The reservation is a lower bound, since references take several bytes per character.
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text.at(i).unicode();
        // Only a matched surrogate pair is combined. A lone surrogate is written as a reference to
        // its own value.
        if (QChar::isHighSurrogate(code) && i + 1 < text.size()
            && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        // "é" (U+00E9) becomes the byte 0xE9, "€" (U+20AC) becomes "&#8364;", and U+1F600 becomes
        // "&#128512;".
        if (code <= 0xFF)
            bytes += static_cast<char>(code);
        else
            bytes += "&#" + QByteArray::number(static_cast<uint>(code)) + ';';
    }
    return bytes;
}

} // namespace gallery
