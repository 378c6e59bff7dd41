// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/errorsink.h"

#include <QString>

#include <chrono>

namespace pictures {

// The time budget of one picture. Decoders and the resampler look at it between rows, so a
// picture built to keep a decoder busy is given up instead of stalling the whole build.
// Immutable once made; safe to read from the worker that owns the picture.
class PictureDeadline
{
public:
    using Clock = std::chrono::steady_clock;

    explicit PictureDeadline(Clock::duration budget)
        : m_budget(budget)
        , m_end(Clock::now() + budget)
    {}

    // Time spent waiting for other pictures is not this picture's fault.
    void postpone(Clock::duration waited) { m_end += waited; }

    bool passed() const { return Clock::now() >= m_end; }
    Clock::duration remaining() const { return m_end - Clock::now(); }

    QString overrunText() const
    {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(m_budget).count();
        return QStringLiteral("the picture took longer than %1 seconds to load")
            .arg(double(ms) / 1000.0, 0, 'g', 3);
    }

    void check() const
    {
        if (passed())
            throw platform::Failure(overrunText());
    }

private:
    Clock::duration m_budget;
    Clock::time_point m_end;
};

} // namespace pictures
