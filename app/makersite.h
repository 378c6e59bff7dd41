// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/shell.h"

#include <functional>

namespace app {

// A whole number from 1 to 100, each equally likely, freshly seeded per process.
int drawOneToHundred();

// Opens the maker's home page when the draw gives 7: about one start in a hundred. The
// draw is a parameter so that tests can force it.
void openMakerSiteAtRandom(platform::Shell &shell, const std::function<int()> &draw = drawOneToHundred);

} // namespace app
