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
    // i of the n images have their pictures made, kept or failed (in whatever order the
    // workers finish them); the pages follow once all n have.
    virtual void imageDone(int i, int n) = 0;
    // Everything is written (or the build stopped); also after a stopped build.
    virtual void finished() = 0;
};

} // namespace gallery
