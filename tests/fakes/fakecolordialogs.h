// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/colordialogs.h"

#include <vector>

namespace fakes {

// Answers with a prepared colour (empty = the user cancelled) and records what each
// request was opened with.
class FakeColorDialogs : public platform::ColorDialogs
{
public:
    std::optional<QColor> answer;
    std::vector<QColor> openedWith;

    std::optional<QColor> chooseColor(const QColor &initial) override
    {
        openedWith.push_back(initial);
        return answer;
    }
};

} // namespace fakes
