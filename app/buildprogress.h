// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <chrono>
#include <deque>
#include <optional>
#include <utility>

namespace app {

// The line under the progress bar while a build makes its pictures: "Making 12 of 2,030 —
// about 30 s left", numbers with thousands separators. The time left follows the pace of
// the last half minute or so, not of the whole build, because pictures kept from the last
// build go by in a blink and a run of large photos is slow. It shows once the build has run
// 2 s and made a picture. Used on one thread.
class BuildProgress
{
public:
    using Clock = std::chrono::steady_clock;

    void start(Clock::time_point now);
    QString line(int done, int total, Clock::time_point now);

private:
    Clock::time_point m_started;
    std::deque<std::pair<Clock::time_point, int>> m_samples; // when, how many were done
};

// The words of the line: "about 30 s left" rounded up to 5 s under a minute, then to
// minutes ("about 4 min left"), past an hour "about 2 h 5 min left".
QString progressLine(int done, int total, std::optional<std::chrono::seconds> left);

} // namespace app
