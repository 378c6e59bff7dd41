// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace imagelist {

// What the list commands need from the view that shows the list, beyond the model:
// scrolling a row into view, taking the keyboard focus and how high a row stands on
// screen. ImageListView implements it.
class ListControl
{
public:
    virtual ~ListControl() = default;
    virtual void ensureVisible(int position) = 0;
    virtual void focusList() = 0;
    // In pixels; 0 when unknown, and then a drag swaps as soon as the pointer is over a row.
    virtual int rowHeight(int position) const
    {
        (void)position;
        return 0;
    }
};

} // namespace imagelist
