// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/colorvalue.h"

#include <cctype>

namespace core {

QString htmlColor(std::int32_t value)
{
    // Read as unsigned, a negative value has eight digits. The pairs are picked by position
    // in the digit text rather than by byte, which for six digits is the same thing.
    QString hex = QString::number(static_cast<std::uint32_t>(value), 16).toUpper();
    if (hex.size() < 6)
        hex = QString(6 - hex.size(), QLatin1Char('0')) + hex;
    const qsizetype n = hex.size();
    return QLatin1Char('#') + hex.mid(n - 2, 2) + hex.mid(2, 2) + hex.left(2);
}

std::uint32_t shownRgb(std::int32_t value)
{
    return QStringView(htmlColor(value)).mid(1).toUInt(nullptr, 16);
}

std::int32_t colorFromHtml(const QString &text)
{
    if (text.size() != 7 || text.at(0) != QLatin1Char('#'))
        return -1;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (!std::isxdigit(text.at(i).toLatin1()))
            return -1;
    }
    const uint rgb = QStringView(text).mid(1).toUInt(nullptr, 16);
    return colorValue(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

} // namespace core
