// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/textfilewriter.h"

#include "platform/errorsink.h"
#include "platform/wholefile.h"

#include <QDir>

namespace gallery {

namespace {

QString describe(const QString &action, const QString &path, const QString &reason)
{
    return action + QLatin1String(" \"") + QDir::toNativeSeparators(path) + QLatin1String("\": ")
           + reason;
}

} // namespace

TextFileWriter::TextFileWriter(const QString &path) : m_file(path)
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw platform::Failure(
            describe(QStringLiteral("Cannot create"), path, m_file.errorString()));
}

void TextFileWriter::writeLine(const QString &text)
{
    m_bytes += encode(text);
    m_bytes += "\r\n";
}

void TextFileWriter::commit()
{
    // A rebuild rewrites every page, and most come out byte for byte as they are: those
    // stay, so a rebuild with nothing changed costs a read per page, not a wait for the disk.
    if (platform::holdsExactly(m_file.fileName(), m_bytes)) {
        m_file.cancelWriting();
        return;
    }
    if (const std::optional<QString> failure = platform::commitWholeFile(m_file, m_bytes))
        throw platform::Failure(describe(QStringLiteral("Cannot save"), m_file.fileName(), *failure));
}

QByteArray TextFileWriter::encode(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text.at(i).unicode();
        if (QChar::isHighSurrogate(code) && i + 1 < text.size()
            && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        if (code <= 0xFF)
            bytes += static_cast<char>(code);
        else
            bytes += "&#" + QByteArray::number(static_cast<uint>(code)) + ';';
    }
    return bytes;
}

} // namespace gallery
