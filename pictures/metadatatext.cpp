// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/metadatatext.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace pictures {

namespace {

// Far more than any real caption, but bounded: a 1 MB field is cut before it is decoded.
constexpr qsizetype kMaxRawBytes = 4 * kMaxMetadataTextBytes;

QByteArrayView bounded(QByteArrayView bytes)
{
    return bytes.first(std::min(bytes.size(), kMaxRawBytes));
}

// Invalid sequences decode to U+FFFD; valid text holds it only where its bytes are there.
bool isValidUtf8(QByteArrayView bytes)
{
    return !QString::fromUtf8(bytes).contains(QChar::ReplacementCharacter)
           || bytes.contains("\xEF\xBF\xBD");
}

// The text up to its first NUL: every C-side writer terminates its strings, and what follows a
// terminator is padding or garbage.
QString upToNul(QString text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
    return text;
}

QString ucs2Text(QByteArrayView bytes, bool bigEndian)
{
    bytes = bounded(bytes);
    QString text;
    text.reserve(bytes.size() / 2);
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
        const auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
        const char16_t unit = char16_t((hi << 8) | lo);
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    // Drop unpaired surrogates: they are not text and would not survive UTF-8.
    QString paired;
    paired.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            paired.append(c);
            paired.append(text[++i]);
        } else if (!c.isSurrogate()) {
            paired.append(c);
        }
    }
    return cleanMetadataText(paired);
}

} // namespace

QString utf8MetadataText(QByteArrayView bytes)
{
    // QString::fromUtf8 puts U+FFFD for each invalid sequence; those carry nothing.
    QString text = QString::fromUtf8(bounded(bytes));
    text.remove(QChar::ReplacementCharacter);
    return cleanMetadataText(text);
}

QString undeclaredMetadataText(QByteArrayView bytes)
{
    bytes = bounded(bytes);
    if (isValidUtf8(bytes))
        return utf8MetadataText(bytes);
    return cleanMetadataText(QString::fromLatin1(bytes));
}

QString ucs2MetadataText(QByteArrayView bytes)
{
    return ucs2Text(bytes, false);
}

QString userCommentText(QByteArrayView bytes, bool bigEndian)
{
    if (bytes.size() < 8)
        return {};
    const QByteArrayView header = bytes.first(8);
    const QByteArrayView text = bytes.sliced(8);
    if (header == QByteArrayView("UNICODE\0", 8))
        return ucs2Text(text, bigEndian);
    if (header == QByteArrayView("ASCII\0\0\0", 8) || header == QByteArrayView("\0\0\0\0\0\0\0\0", 8))
        return undeclaredMetadataText(text);
    // JIS and unknown headers: no decoder worth trusting here.
    return {};
}

QString cleanMetadataText(const QString &text)
{
    const QString terminated = upToNul(text);
    QString clean;
    clean.reserve(terminated.size());
    for (qsizetype i = 0; i < terminated.size(); ++i) {
        const QChar c = terminated[i];
        if (c == u'\r') {
            if (i + 1 < terminated.size() && terminated[i + 1] == u'\n')
                continue;
            clean.append(u'\n');
        } else if (c == u'\n' || c == u'\t' || (c.category() != QChar::Other_Control
                                                 && c.category() != QChar::Other_Format
                                                 && c != QChar::ReplacementCharacter)) {
            clean.append(c);
        }
    }
    clean = clean.trimmed();
    // Cut by UTF-8 length, never inside a surrogate pair.
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < clean.size(); ++i) {
        const char16_t u = clean[i].unicode();
        const int width = u < 0x80 ? 1 : u < 0x800 ? 2 : QChar::isSurrogate(u) ? 2 : 3;
        if (bytes + width > kMaxMetadataTextBytes) {
            if (QChar::isLowSurrogate(u) && i > 0)
                --i;
            clean.truncate(i);
            return clean.trimmed();
        }
        bytes += width;
    }
    return clean;
}

bool isCameraPlaceholder(const QString &text)
{
    static const std::array<QString, 10> placeholders = {
        QStringLiteral("OLYMPUS DIGITAL CAMERA"),
        QStringLiteral("SONY DSC"),
        QStringLiteral("DIGITAL CAMERA"),
        QStringLiteral("KONICA MINOLTA DIGITAL CAMERA"),
        QStringLiteral("MINOLTA DIGITAL CAMERA"),
        QStringLiteral("SAMSUNG DIGITAL CAMERA"),
        QStringLiteral("DCIM"),
        QStringLiteral("Default"),
        QStringLiteral("Picasa"),
        QStringLiteral("SAMSUNG"),
    };
    const QString simplified = text.simplified();
    if (simplified.isEmpty())
        return true;
    return std::any_of(placeholders.begin(), placeholders.end(), [&](const QString &p) {
        return simplified.compare(p, Qt::CaseInsensitive) == 0;
    });
}

} // namespace pictures
