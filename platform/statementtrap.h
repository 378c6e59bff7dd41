// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/errorsink.h"

#include <utility>

namespace platform {

// Runs a command handler statement by statement: a statement that throws a Failure, or
// any other exception (memory run out, a file name the file system library cannot
// convert), is reported with its number and the handler goes on with the next statement:
// an exception that left the handler would end the program. Nothing done before the
// failure is undone. A trap with no sink continues silently, as the
// move and remove commands of the list do.
class StatementTrap
{
public:
    StatementTrap(ErrorSink *sink, QString form, QString handler)
        : m_sink(sink)
        , m_form(std::move(form))
        , m_handler(std::move(handler))
    {}

    // Returns true when the statement completed.
    template<typename Statement>
    bool run(int number, Statement &&statement)
    {
        try {
            std::forward<Statement>(statement)();
            return true;
        } catch (...) {
            ++m_failures;
            if (m_sink)
                m_sink->report({m_form, m_handler, number},
                               exceptionDescription(std::current_exception()));
            return false;
        }
    }

    int failures() const { return m_failures; }

private:
    ErrorSink *m_sink;
    QString m_form;
    QString m_handler;
    int m_failures = 0;
};

} // namespace platform
