// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/consoleerrorsink.h"

#include "core/errorreport.h"

namespace cli {

ConsoleErrorSink::ConsoleErrorSink(std::FILE *stream) : m_stream(stream) {}

void ConsoleErrorSink::report(const platform::ErrorContext &where, const QString &description)
{
    // The body's lone CRs would make a terminal overwrite the location line.
    QString body = core::errorReportBody(where, description);
    body.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    body.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::fprintf(m_stream, "Application Error\n%s\n\n", body.toLocal8Bit().constData());
    std::fflush(m_stream);
}

} // namespace cli
