// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/errorsink.h"

#include <vector>

// Keeps every report in the order it arrived.
class RecordingErrorSink : public platform::ErrorSink
{
public:
    // One captured call to report, holding its two arguments as they were given.
    struct Report
    {
        platform::ErrorContext where;
        QString description;
    };

    void report(const platform::ErrorContext &where, const QString &description) override
    {
        reports.push_back({where, description});
    }

    // Gives each report's statement number in arrival order, so a test can compare the whole
    // sequence of failing statements against one vector.
    std::vector<int> statements() const
    {
        std::vector<int> numbers;
        for (const Report &r : reports)
            numbers.push_back(r.where.statement);
        return numbers;
    }

    // Public so that tests can read the descriptions and clear the list between builds.
    std::vector<Report> reports;
};
