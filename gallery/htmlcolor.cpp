// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/htmlcolor.h"

#include <cctype>

namespace gallery {

QString htmlColor(std::int32_t color)
{
    // Negative values are written as their eight-digit two's complement, and only the
    // last six digits are used, swapped in pairs (HtmlColor.Examples).
    QString hex = QString::number(static_cast<std::uint32_t>(color), 16).toUpper();
    if (hex.size() < 6)
        hex = QString(6 - hex.size(), QLatin1Char('0')) + hex;
    const qsizetype n = hex.size();
    return QLatin1Char('#') + hex.mid(n - 2, 2) + hex.mid(2, 2) + hex.left(2);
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
    const uint red = (rgb >> 16) & 0xFF;
    const uint green = (rgb >> 8) & 0xFF;
    const uint blue = rgb & 0xFF;
    return static_cast<std::int32_t>(red | (green << 8) | (blue << 16));
}

} // namespace gallery
