// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace imagelist {

// What the list commands need from the view that shows the list, beyond the model:
// scrolling a row into view and taking the keyboard focus. ImageListView implements it.
class ListControl
{
public:
    virtual ~ListControl() = default;
    virtual void ensureVisible(int position) = 0;
    virtual void focusList() = 0;
};

} // namespace imagelist
