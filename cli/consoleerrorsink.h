// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/errorsink.h"

#include <cstdio>

namespace cli {

// Prints each error report's body, as the window's box would show it, to a stream
// (standard error for the command line). The box's CR line breaks become newlines.
class ConsoleErrorSink : public platform::ErrorSink
{
public:
    explicit ConsoleErrorSink(std::FILE *stream);
    void report(const platform::ErrorContext &where, const QString &description) override;

private:
    std::FILE *m_stream;
};

} // namespace cli
