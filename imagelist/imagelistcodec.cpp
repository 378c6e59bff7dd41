// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/imagelistcodec.h"

#include <QList>
#include <QStringView>

namespace imagelist {

// Every row, the last included, ends with the row separator, so the text always ends with one when
// the list is not empty.
QString encodeImageList(const std::vector<ImageEntry> &rows)
{
    const QLatin1String field(kFieldSeparator);
    const QLatin1String row(kRowSeparator);
    // Exact length of the result, so the single reserve below is the only allocation: each row
    // counts its three values, two field separators and one row separator.
    qsizetype size = 0;
    for (const ImageEntry &e : rows)
        size += e.path.size() + e.title.size() + e.caption.size() + 2 * field.size() + row.size();
    QString text;
    text.reserve(size);
    for (const ImageEntry &e : rows) {
        text.append(e.path).append(field).append(e.title).append(field).append(e.caption);
        text.append(row);
    }
    return text;
}

std::vector<ImageEntry> decodeImageList(const QString &text)
{
    std::vector<ImageEntry> rows;
    if (text.isEmpty())
        return rows;
    const QString fieldSeparator = QString::fromLatin1(kFieldSeparator);
    const QString rowSeparator = QString::fromLatin1(kRowSeparator);
    const QStringView all(text);
    for (QStringView rowText : all.split(rowSeparator, Qt::KeepEmptyParts, Qt::CaseSensitive)) {
        // Skips the empty piece after the final row separator; a row whose values are all empty
        // still holds two field separators and so is kept.
        if (rowText.isEmpty())
            continue;
        const QList<QStringView> fields = rowText.split(fieldSeparator, Qt::KeepEmptyParts,
                                                        Qt::CaseSensitive);
        ImageEntry entry;
        entry.path = fields.value(0).toString();
        if (fields.size() > 1)
            entry.title = fields[1].toString();
        if (fields.size() > 2)
            entry.caption = fields[2].toString();
        rows.push_back(std::move(entry));
    }
    return rows;
}

} // namespace imagelist
