// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/errorsink.h"

#include <QStringList>

namespace platform {
class MessageBoxes;
}

namespace app {

// The reports of the window's builds. Each shows the "Application Error" box as every report
// does, with a check box "Show the other failures of this build at the end"; once it is
// ticked, the build's later reports are kept and shown together in one box when the build
// ends, so a folder of unreadable photos costs one click, not one per photo.
// UI thread only; BuildRunner delivers the reports there.
class BuildReports : public platform::ErrorSink
{
public:
    explicit BuildReports(platform::MessageBoxes &messages)
        : m_messages(messages)
    {}

    // A build starts: its reports are shown until the box is ticked again.
    void begin();
    // The build has ended: shows the reports kept since the box was ticked, if any.
    void finish();
    void report(const platform::ErrorContext &where, const QString &description) override;

private:
    platform::MessageBoxes &m_messages;
    bool m_keeping = false;
    QStringList m_kept; // description and place of each
};

} // namespace app
