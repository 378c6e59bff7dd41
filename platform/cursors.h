// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// The three states of the main window's mouse pointer. The numbers are the ones users and
// support know (0 default, 11 hourglass, 99 custom hand).
enum class Pointer { Default = 0, Busy = 11, Hand = 99 };

// The main window's pointer. Long operations set Busy and reset Default; the pointer
// feedback sets Default or Hand as the mouse moves, and leaves Busy alone.
// UI thread only.
class Cursors
{
public:
    virtual ~Cursors() = default;
    virtual Pointer pointer() const = 0;
    virtual void setPointer(Pointer pointer) = 0;
};

} // namespace platform
