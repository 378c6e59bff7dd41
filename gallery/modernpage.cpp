// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/modernpage.h"

#include "core/product.h"
#include "gallery/viewerfiles.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace gallery {

QString escapeHtml(const QString &text)
{
    // Qt's escape covers & < > "; the apostrophe is added so single-quoted attributes fit too.
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&#39;"));
}

QString escapeLines(const QString &text)
{
    // "\r\n" is tried before "\r" and "\n", so a Windows line end counts as one break, not two.
    // The expression is static, so it is built only once.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    for (QString &line : lines)
        line = escapeHtml(line);
    // Each line is escaped before the join, so the <br> tags themselves stay markup: "a\r\nb"
    // gives "a<br>\nb".
    return lines.join(QLatin1String("<br>\n"));
}

QString pageLanguage()
{
    const QString name = QLocale().bcp47Name();
    // The C locale has no language of its own.
    if (name.isEmpty() || name == QLatin1String("C"))
        return QStringLiteral("en");
    return name;
}

QString modernPageStart(const QString &language, const QString &escapedTitle, const char *bodyClass)
{
    // The language is escaped because it sits in a double-quoted attribute. The title must already
    // be escaped by the caller, and bodyClass goes in as given.
    return QLatin1String("<!DOCTYPE html>\n<html lang=\"") + escapeHtml(language)
           + QLatin1String(
               "\">\n<head>\n<meta charset=\"utf-8\">\n"
               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
               "<meta name=\"generator\" content=\"")
           + QLatin1String(core::kProductName) + QLatin1String("\">\n<title>") + escapedTitle
           + QLatin1String("</title>\n<link rel=\"stylesheet\" href=\"style.css\">\n</head>\n"
                           "<body class=\"")
           + QLatin1String(bodyClass) + QLatin1String("\">\n");
}

QString modernPageEnd(const QString &script)
{
    return QLatin1String("<footer>Photo gallery created with <a href=\"")
           + QLatin1String(core::kProductPageAddress) + QLatin1String("\">")
           + QLatin1String(core::kProductName) + QLatin1String("</a></footer>\n") + script
           + QLatin1String("</body>\n</html>\n");
}

QString viewerAttribute(const PageImage &image)
{
    return QStringLiteral("\" data-photo=\"%1\"").arg(image.slide);
}

QString densityAttribute(const QString &src2x)
{
    // Without a 2x picture there is no srcset, and the browser uses src alone.
    if (src2x.isEmpty())
        return {};
    return QLatin1String(" srcset=\"") + src2x + QLatin1String(" 2x\"");
}

QString viewerScript()
{
    return QLatin1String("<script src=\"") + QLatin1String(kViewerScriptName)
           + QLatin1String("\"></script>\n");
}

QString sizeAttributes(const std::optional<QSize> &size)
{
    // Without a size no width or height is written, and the browser lays out the picture at its
    // own size.
    if (!size)
        return {};
    return QStringLiteral(" width=\"%1\" height=\"%2\"").arg(size->width()).arg(size->height());
}

QString clipDuration(qint64 milliseconds)
{
    // The length is rounded to the nearest second, and a negative length counts as zero. So 59,500
    // ms gives 60 s, shown as "1:00", and 1,499 ms gives "0:01". Minutes are not split into hours:
    // 3,725,000 ms gives "62:05".
    const qint64 seconds = (std::max<qint64>(milliseconds, 0) + 500) / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString playMark(const PageImage &image)
{
    // A clip whose container states no length is just a video.
    const QString length = image.clipDurationMs > 0
                               ? QLatin1String(", ") + clipDuration(image.clipDurationMs)
                               : QString();
    // The span has no text, so the aria-label gives a screen reader something to read, such as
    // "Video, 1:05", or just "Video" when the length is unknown.
    return QLatin1String("<span class=\"play\" role=\"img\" aria-label=\"Video")
           + length + QLatin1String("\"></span>");
}

} // namespace gallery
