// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imagelist/folderwalkobserver.h"

#include <QElapsedTimer>

#include <functional>

namespace imagelist {

// The window's side of a folder walk: keeps the UI thread's events flowing while the walk
// runs, shows the figures, and lets the window abandon the walk when it closes.
//
// Events are processed at most once per interval, so that pumping costs nothing next to
// reading 100,000 names. A command started from inside the pump (a second folder added
// while the first is still walked) nests: the busy hook runs when the first walk starts
// and the idle hook when the last one ends. After abandon() every walk in progress and
// every later one stops and adds nothing. UI thread only.
class PumpingWalkObserver : public FolderWalkObserver
{
public:
    struct Hooks
    {
        std::function<void()> busy;  // hourglass on
        std::function<void()> idle;  // hourglass off
        std::function<void(const WalkProgress &)> progress;
    };

    explicit PumpingWalkObserver(Hooks hooks, int intervalMs = 30);

    // For the window's close handler.
    void abandon() { m_abandoned = true; }
    bool isWalking() const { return m_depth > 0; }

    void walkStarted() override;
    bool walkProgress(const WalkProgress &progress) override;
    void walkFinished() override;

private:
    Hooks m_hooks;
    int m_intervalMs;
    int m_depth = 0;
    bool m_abandoned = false;
    QElapsedTimer m_sincePump;
};

} // namespace imagelist
