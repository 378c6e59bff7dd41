// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/errorreport.h"

#include "core/product.h"

namespace core {

namespace {

constexpr char kEmailRequest[] = "Please email screenshot of this message to ";

} // namespace

QString errorLocationText(const QString &form, const QString &handler)
{
    // The build date follows the product name with no separator; reports have always
    // looked like this, and users send them to support by screenshot.
    return QLatin1String("in ") + QLatin1String(kProductName) + QLatin1String(kBuildDate)
           + QLatin1Char('.') + form + QLatin1Char('.') + handler + QLatin1Char(' ');
}

namespace {

QString placeText(const QString &location, int statement)
{
    return location + QLatin1String("at line ") + QString::number(statement);
}

} // namespace

QString errorReportPlace(const platform::ErrorContext &where)
{
    return placeText(errorLocationText(where.form, where.handler), where.statement);
}

QString errorReportBody(const QString &description, const QString &location, int statement)
{
    // CR CR after the number, without line feeds: the box shows them as one empty line.
    return description + QLatin1String("\r\n") + placeText(location, statement)
           + QLatin1String("\r\r") + QLatin1String(kEmailRequest)
           + QLatin1String(kSupportAddress);
}

} // namespace core
