// SPDX-License-Identifier: GPL-3.0-or-later
#include "memorygate.h"

#include "workslots.h"

#include <algorithm>
#include <utility>

namespace pictures {

// Nulls the other pass's gate, so only the new pass gives the bytes back.
MemoryGate::Pass::Pass(Pass &&other) noexcept
    : m_gate(std::exchange(other.m_gate, nullptr))
    , m_bytes(other.m_bytes)
{}

MemoryGate::Pass &MemoryGate::Pass::operator=(Pass &&other) noexcept
{
    // The bytes this pass held are released first; without this they would stay counted as held.
    if (this != &other) {
        release();
        m_gate = std::exchange(other.m_gate, nullptr);
        m_bytes = other.m_bytes;
    }
    return *this;
}

MemoryGate::Pass::~Pass()
{
    release();
}

bool MemoryGate::Pass::crowded() const
{
    // m_inside counts this pass too, so more than one means someone else is inside.
    return m_gate && m_gate->inside() > 1;
}

void MemoryGate::Pass::shrinkTo(qint64 bytes)
{
    if (!m_gate || bytes >= m_bytes)
        return;
    // Passes last as false so the pass still counts as inside. Shrinking 100 to 60 frees 40.
    m_gate->leave(m_bytes - bytes, false);
    m_bytes = bytes;
}

void MemoryGate::Pass::release()
{
    if (m_gate)
        std::exchange(m_gate, nullptr)->leave(m_bytes, true);
}

MemoryGate::MemoryGate(qint64 capacityBytes)
    : m_capacity(capacityBytes)
{}

MemoryGate::Pass MemoryGate::enter(qint64 bytes)
{
    std::unique_lock lock(m_mutex);
    // Raised before fits() is tested, so capacity() grows with the request. With a 100 MB budget
    // and a 200 MB picture, capacity becomes 240 MB.
    m_largest = std::max(m_largest, bytes);
    const auto fits = [&] { return m_inside == 0 || m_held + bytes <= capacity(); };
    if (!fits()) {
        // Meanwhile a picture that fits may have this worker's processor.
        lock.unlock();
        WorkSlots::lendWhile([&] {
            std::unique_lock waiting(m_mutex);
            m_freed.wait(waiting, fits);
            // Counted under the same lock as the wait, so no other waiter can claim the same room.
            m_held += bytes;
            ++m_inside;
        });
        return Pass(this, bytes);
    }
    m_held += bytes;
    ++m_inside;
    return Pass(this, bytes);
}

int MemoryGate::inside() const
{
    const std::lock_guard lock(m_mutex);
    return m_inside;
}

qint64 MemoryGate::room() const
{
    const std::lock_guard lock(m_mutex);
    return std::max<qint64>(0, capacity() - m_held);
}

void MemoryGate::leave(qint64 bytes, bool last)
{
    {
        const std::lock_guard lock(m_mutex);
        m_held -= bytes;
        if (last)
            --m_inside;
    }
    // Notifies every waiter because requests differ in size and any of them may now fit.
    m_freed.notify_all();
}

} // namespace pictures
