// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>

#include <ostream>

// Lets EXPECT_EQ print Qt strings readably, with CR and LF made visible.
inline std::string visibleLineBreaks(const QByteArray &bytes)
{
    // Works on raw bytes, so multibyte UTF-8 sequences pass through untouched and only single CR
    // and LF bytes change; "a\r\nb" comes out as a, backslash, r, backslash, n, b.
    std::string out;
    for (char c : bytes) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// The printers sit in Qt's namespace beside the types they print, so googletest finds them by
// argument-dependent lookup.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << visibleLineBreaks(text.toUtf8()) << '"';
}
inline void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << '"' << visibleLineBreaks(bytes) << '"';
}
// QRect(10, 20, 30, 40) prints as "10,20 30x40".
inline void PrintTo(const QRect &rect, std::ostream *os)
{
    *os << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height();
}
QT_END_NAMESPACE
