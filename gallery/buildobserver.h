// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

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
    // The whole build's work, in pictures' worth, where a clip's web copy weighs like the
    // pictures that take as long to write (clipWeight() in galleryclips.h): `done` of `total`.
    // Told before each imageDone() and while each clip is written, so the pace it gives keeps
    // the time left honest; a gallery without clips tells (i, n). The default ignores it.
    virtual void workDone(qint64 done, qint64 total)
    {
        static_cast<void>(done);
        static_cast<void>(total);
    }
    // Everything is written (or the build stopped); also after a stopped build.
    virtual void finished() = 0;
};

} // namespace gallery
