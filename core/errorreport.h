// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/errorsink.h"

#include <QString>

namespace core {

// "in Albrivo11/7/2013.Form1.PushButton4_Click " — the exact location text of a report.
QString errorLocationText(const QString &form, const QString &handler);

// Where a report happened as its box states it: the location text, "at line " and the
// statement number.
QString errorReportPlace(const platform::ErrorContext &where);

// The exact body of the "Application Error" box: the description, CR LF, the location
// text, "at line " and the statement number, two lone CRs, and the e-mail request.
QString errorReportBody(const QString &description, const QString &location, int statement);

inline QString errorReportBody(const platform::ErrorContext &where, const QString &description)
{
    return errorReportBody(description, errorLocationText(where.form, where.handler),
                           where.statement);
}

} // namespace core
