// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/shell.h"

#include <vector>

namespace fakes {

// Records what would have been opened; opens nothing.
class FakeShell : public platform::Shell
{
public:
    bool openUrl(const QUrl &url) override
    {
        opened.push_back(url);
        return true;
    }

    std::vector<QUrl> opened;
};

} // namespace fakes
