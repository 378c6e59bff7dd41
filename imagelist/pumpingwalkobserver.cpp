// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/pumpingwalkobserver.h"

#include <QCoreApplication>

namespace imagelist {

// Counts nested walks so that the busy hook runs at the first start and the idle hook at the last
// finish. Events are pumped from walkProgress at most once per interval, measured from
// construction or from the last pump.
PumpingWalkObserver::PumpingWalkObserver(Hooks hooks, int intervalMs)
    : m_hooks(std::move(hooks))
    , m_intervalMs(intervalMs)
{
    m_sincePump.start();
}

void PumpingWalkObserver::walkStarted()
{
    if (m_depth++ == 0 && m_hooks.busy)
        m_hooks.busy();
}

bool PumpingWalkObserver::walkProgress(const WalkProgress &progress)
{
    if (m_abandoned)
        return false;
    if (m_sincePump.elapsed() < m_intervalMs)
        return true;
    if (m_hooks.progress)
        m_hooks.progress(progress);
    QCoreApplication::processEvents();
    m_sincePump.restart();
    // Checked again because abandon() may have run in an event handled by the pump.
    return !m_abandoned;
}

void PumpingWalkObserver::walkFinished()
{
    if (m_depth > 0 && --m_depth == 0 && m_hooks.idle)
        m_hooks.idle();
}

} // namespace imagelist
