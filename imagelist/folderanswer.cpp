// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/folderanswer.h"

#include "imagelist/listtexts.h"

#include <QDir>
#include <QRegularExpression>

namespace imagelist {

QStringList extensionPatterns(const QString &answer)
{
    // The expression is static, so it is built only once. Any run of blanks, ";" or "," counts as
    // one separator.
    static const QRegularExpression separators(QStringLiteral("[\\s;,]+"));
    QStringList extensions = answer.split(separators, Qt::SkipEmptyParts);
    // An answer made only of separators splits into nothing, so it is kept whole as a single
    // extension.
    if (extensions.isEmpty())
        extensions << answer;
    QStringList patterns;
    for (const QString &extension : std::as_const(extensions)) {
        const QString pattern = QLatin1String("*.") + extension;
        // "jpg JPG" gives only "*.jpg", keeping the first spelling.
        if (!patterns.contains(pattern, Qt::CaseInsensitive))
            patterns << pattern;
    }
    return patterns;
}

QString nothingFoundText(const QStringList &patterns, const QString &folder)
{
    QString named = patterns.value(0);
    // For "*.a", "*.b" and "*.c" this gives "*.a, *.b or *.c". An empty list gives an empty name,
    // since value(0) returns an empty string.
    for (qsizetype i = 1; i < patterns.size(); ++i)
        named += (i + 1 == patterns.size() ? QLatin1String(" or ") : QLatin1String(", "))
                 + patterns[i];
    return QString::fromLatin1(kNoFilesFound).arg(named, QDir::toNativeSeparators(folder));
}

} // namespace imagelist
