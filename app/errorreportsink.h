// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/errorsink.h"

namespace platform {
class MessageBoxes;
}

namespace app {

// Shows each failure report as the modal "Application Error" box with the exclamation
// icon and one OK button, and returns when the user has pressed OK. UI thread only.
class ErrorReportSink : public platform::ErrorSink
{
public:
    explicit ErrorReportSink(platform::MessageBoxes &messages)
        : m_messages(messages)
    {}
    void report(const platform::ErrorContext &where, const QString &description) override;

private:
    platform::MessageBoxes &m_messages;
};

} // namespace app
