// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace gallery {

// Follows a running build. Called on the thread that runs the build; the window moves
// its progress bar, the command line prints, tests record.
class BuildObserver
{
public:
    virtual ~BuildObserver() = default;
    // After the input checks passed, before anything is written; n images follow.
    virtual void started(int n) = 0;
    // Image i (1-based) of n has its page; its bitmaps may still be in the making.
    virtual void imageDone(int i, int n) = 0;
    // Everything is written (or the build stopped); also after a stopped build.
    virtual void finished() = 0;
};

} // namespace gallery
