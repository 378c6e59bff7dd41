// SPDX-License-Identifier: GPL-3.0-or-later
#include "workslots.h"

namespace pictures {

namespace {

// The calling thread's Held, or null; lendWhile reaches the slot through it.
thread_local WorkSlots::Held *t_held = nullptr;

} // namespace

WorkSlots::WorkSlots(int count)
    : m_free(count)
{}

WorkSlots::Held::Held(WorkSlots &slots)
    : m_slots(slots)
{
    m_slots.take();
    t_held = this;
}

WorkSlots::Held::~Held()
{
    t_held = nullptr;
    m_slots.give();
}

void WorkSlots::lendWhile(const std::function<void()> &wait)
{
    Held *const held = t_held;
    if (!held) {
        wait();
        return;
    }
    held->m_slots.give();
    try {
        wait();
    } catch (...) {
        // Taken back on a throw too, so that ~Held's give stays matched with one take.
        held->m_slots.take();
        throw;
    }
    held->m_slots.take();
}

void WorkSlots::take()
{
    std::unique_lock lock(m_mutex);
    // Blocks until a slot is free; the predicate covers spurious wakeups.
    m_given.wait(lock, [this] { return m_free > 0; });
    --m_free;
}

void WorkSlots::give()
{
    {
        const std::lock_guard lock(m_mutex);
        ++m_free;
    }
    // Notified after unlocking; one freed slot wakes one waiter.
    m_given.notify_one();
}

} // namespace pictures
