// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imagelist/listcontrol.h"

#include <vector>

// Records which rows were scrolled into view and how often the list took the focus.
class FakeListControl : public imagelist::ListControl
{
public:
    std::vector<int> shown;
    int focused = 0;

    void ensureVisible(int position) override { shown.push_back(position); }
    void focusList() override { ++focused; }
};
