// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/buildreports.h"

#include "app/messages.h"
#include "core/errorreport.h"
#include "platform/messageboxes.h"

namespace app {

void BuildReports::begin()
{
    // Clears the previous build's choice, so each build shows its first report in a box again.
    m_keeping = false;
    m_kept.clear();
}

void BuildReports::report(const platform::ErrorContext &where, const QString &description)
{
    if (m_keeping) {
        // Each kept report holds its description and its place, for the box shown at the end.
        m_kept << description + QLatin1Char('\n') + core::errorReportPlace(where);
        return;
    }
    // The box returns whether the check box was ticked; that answer decides whether later reports
    // are kept.
    m_keeping = m_messages.warningWithCheck(QString::fromLatin1(kApplicationErrorCaption),
                                            core::errorReportBody(where, description),
                                            QString::fromLatin1(kShowOtherFailuresAtEnd));
}

void BuildReports::finish()
{
    // The list is emptied and keeping is switched off before the box shows, so the next build
    // starts clean.
    const QStringList kept = std::exchange(m_kept, {});
    m_keeping = false;
    if (kept.isEmpty())
        return;
    // The count comes first, followed by the singular text for one report or the plural otherwise.
    m_messages.warningWithDetails(QString::fromLatin1(kApplicationErrorCaption),
                                  QString::number(kept.size()) + QLatin1Char(' ')
                                      + QLatin1String(kept.size() == 1 ? kOtherFailure
                                                                       : kOtherFailures),
                                  QString(), kept.join(QLatin1String("\n\n")));
}

} // namespace app
