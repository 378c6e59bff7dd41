// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>

namespace pictures {

// The processors a build's pictures keep busy at once. A worker holds a slot while it works
// on a picture and lends it out while it waits for memory (MemoryGate::enter), so a picture
// that fits beside a large one runs meanwhile instead of every worker waiting behind it.
//
// Thread-safe; a thread holds at most one slot of one WorkSlots at a time.
class WorkSlots
{
public:
    explicit WorkSlots(int count);

    // A slot held by the calling thread from construction (waiting for one to be free) to
    // destruction.
    class Held
    {
    public:
        explicit Held(WorkSlots &slots);
        ~Held();
        Held(const Held &) = delete;
        Held &operator=(const Held &) = delete;

    private:
        friend class WorkSlots;
        WorkSlots &m_slots;
    };

    // Runs `wait` with the calling thread's slot, when it holds one, free for another worker
    // meanwhile, and takes a slot back before returning.
    static void lendWhile(const std::function<void()> &wait);

private:
    void take();
    void give();

    std::mutex m_mutex;
    std::condition_variable m_given;
    int m_free;
};

} // namespace pictures
