// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/errorreportsink.h"

#include "app/messages.h"
#include "core/errorreport.h"
#include "platform/messageboxes.h"

namespace app {

void ErrorReportSink::report(const platform::ErrorContext &where, const QString &description)
{
    // One box for each report, returning after OK, with no option to keep later reports for the
    // end.
    m_messages.warning(QString::fromLatin1(kApplicationErrorCaption),
                       core::errorReportBody(where, description));
}

} // namespace app
