// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/errorsink.h"

#include <vector>

namespace fakes {

// Keeps every failure report in order.
class RecordingErrorSink : public platform::ErrorSink
{
public:
    struct Report
    {
        platform::ErrorContext where;
        QString description;
    };
    std::vector<Report> reports;

    void report(const platform::ErrorContext &where, const QString &description) override
    {
        reports.push_back({where, description});
    }
};

} // namespace fakes
