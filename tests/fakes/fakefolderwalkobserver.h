// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imagelist/folderwalkobserver.h"

#include <functional>

// Counts the calls; onProgress stands for the events the window would process meanwhile
// and decides whether the walk goes on.
class FakeFolderWalkObserver : public imagelist::FolderWalkObserver
{
public:
    int started = 0;
    int finished = 0;
    int progressCalls = 0;
    imagelist::WalkProgress last;
    std::function<bool(const imagelist::WalkProgress &)> onProgress;

    void walkStarted() override { ++started; }
    bool walkProgress(const imagelist::WalkProgress &progress) override
    {
        ++progressCalls;
        last = progress;
        return onProgress ? onProgress(progress) : true;
    }
    void walkFinished() override { ++finished; }
};
