// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/escapedfields.h"

namespace gallery::escapedfields {

namespace {

// Lenient keeps an unknown escape's character and a trailing lone backslash as typed; Strict makes
// either one reject the whole field.
enum class Escapes { Lenient, Strict };

std::optional<QByteArray> unescapedBytes(QByteArrayView field, Escapes escapes)
{
    QByteArray bytes;
    bytes.reserve(field.size());
    for (qsizetype k = 0; k < field.size(); ++k) {
        char c = field[k];
        // A backslash in the last position fails this test and falls to the branch below: Lenient
        // appends it as is, Strict returns nullopt.
        if (c == '\\' && k + 1 < field.size()) {
            switch (field[++k]) {
            case 't': c = '\t'; break;
            case 'n': c = '\n'; break;
            case 'r': c = '\r'; break;
            case '\\': c = '\\'; break;
            default:
                if (escapes == Escapes::Strict)
                    return std::nullopt;
                // Lenient reading: "\x" becomes "x", the backslash dropped.
                c = field[k];
            }
        } else if (c == '\\' && escapes == Escapes::Strict) {
            return std::nullopt;
        }
        bytes += c;
    }
    return bytes;
}

} // namespace

void append(QByteArray &out, const QString &text)
{
    appendBytes(out, text.toUtf8());
}

void appendBytes(QByteArray &out, QByteArrayView bytes)
{
    for (const char c : bytes) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
}

QString unescaped(QByteArrayView field)
{
    // Without a backslash there is nothing to undo; fromUtf8 turns bytes that are not UTF-8 into
    // replacement characters.
    if (!field.contains('\\'))
        return QString::fromUtf8(field);
    // The Lenient mode has no nullopt return, so the dereference always has a value.
    return QString::fromUtf8(*unescapedBytes(field, Escapes::Lenient));
}

QByteArray unescapedBytes(QByteArrayView field)
{
    return *unescapedBytes(field, Escapes::Lenient);
}

std::optional<QString> strictlyUnescaped(QByteArrayView field)
{
    if (!field.isValidUtf8())
        return std::nullopt;
    if (!field.contains('\\'))
        return QString::fromUtf8(field);
    const std::optional<QByteArray> bytes = unescapedBytes(field, Escapes::Strict);
    return bytes ? std::optional<QString>(QString::fromUtf8(*bytes)) : std::nullopt;
}

} // namespace gallery::escapedfields
