// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The values the settings writer process stores, so that a test can tell a whole value
// from a torn one: each names its key and generation, and its body follows from both.
#include "core/settingskeys.h"
#include "imagelist/imageentry.h"

#include <QString>

#include <optional>
#include <vector>

namespace settingswriter {

inline QString valueFor(const QString &key, int generation, int size)
{
    QString value = key + QLatin1Char('#') + QString::number(generation) + QLatin1Char('#');
    // Characters the INI format has to escape or quote, and some that are not Latin.
    const QString pattern = QStringLiteral("a,b;\"q\" =[x]\r\n\u00fc\u65e5 %1|").arg(generation);
    const int length = size + generation % 97;
    while (value.size() < length)
        value += pattern;
    value.truncate(length);
    return value;
}

inline std::vector<imagelist::ImageEntry> rowsFor(int generation, int count)
{
    std::vector<imagelist::ImageEntry> rows;
    for (int r = 0; r < count; ++r)
        rows.push_back({QStringLiteral("/pictures/%1/img_%2.jpg").arg(generation).arg(r),
                        r % 3 ? QStringLiteral("Title %1").arg(r) : QString(),
                        QStringLiteral("line 1, \"%1\"\r\nline 2").arg(generation)});
    return rows;
}

inline bool isImages(const QString &key)
{
    return key == QLatin1String(core::kKeyImages);
}

// The generation a stored text claims to be, or nullopt when it is not one of ours.
inline std::optional<int> generationOf(const QString &key, const QString &stored)
{
    const QString head = isImages(key) ? stored.section(QLatin1Char('/'), 2, 2)
                                       : stored.section(QLatin1Char('#'), 1, 1);
    bool ok = false;
    const int generation = head.toInt(&ok);
    return ok ? std::optional(generation) : std::nullopt;
}

} // namespace settingswriter
