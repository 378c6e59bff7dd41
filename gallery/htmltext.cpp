// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/htmltext.h"

#include <QByteArray>

#include <cstring>

namespace gallery {

QString escapeText(const QString &text)
{
    QString escaped;
    // The reserve is only a lower bound, since each escape adds characters. The ampersand is
    // escaped as well, so text that already holds an entity such as "&amp;" becomes "&amp;amp;"
    // and shows on the page exactly as typed.
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('&'))
            escaped += QLatin1String("&amp;");
        else if (c == QLatin1Char('<'))
            escaped += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            escaped += QLatin1String("&gt;");
        else
            escaped += c;
    }
    return escaped;
}

// Only & and ' are escaped, and <, > and " pass through unchanged, which is enough only inside
// single-quoted attributes. For example, "Tom's & Jerry" becomes "Tom&#39;s &amp; Jerry".
QString escapeAttribute(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('&'))
            escaped += QLatin1String("&amp;");
        else if (c == QLatin1Char('\''))
            escaped += QLatin1String("&#39;");
        else
            escaped += c;
    }
    return escaped;
}

QString encodeUrlPart(const QString &fileName)
{
    static constexpr char kKept[] = "-._~!$()*+,;=@";
    const QByteArray utf8 = fileName.toUtf8();
    QString encoded;
    encoded.reserve(utf8.size());
    // The loop works on UTF-8 bytes, so a non-ASCII character becomes one %XX per byte: "é" is C3
    // A9, giving "%C3%A9". A space gives "%20" and "/" gives "%2F".
    for (const char byte : utf8) {
        const auto u = static_cast<unsigned char>(byte);
        const bool kept = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')
                          || (u != 0 && std::strchr(kKept, u));
        if (kept) {
            encoded += QLatin1Char(byte);
        } else {
            encoded += QLatin1Char('%');
            // The padding keeps codes below 16 at two digits: a tab, 0x9, becomes "%09".
            encoded += QString::number(u, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        }
    }
    return encoded;
}

} // namespace gallery
