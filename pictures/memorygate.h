// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <algorithm>

#include <condition_variable>
#include <functional>
#include <mutex>

namespace pictures {

// Called by a decoder once it knows from the header how many bytes it will hold, and again
// with a smaller figure when it has freed part of them.
using MemoryReservation = std::function<void(qint64 bytes)>;

// Lets the pictures of a build take turns when together they would need too much memory. A
// picture asks for the bytes its decoder will hold before the decoder allocates them and waits
// while others hold too much. A picture is always let in when nothing else is inside, however
// large, so the gate bounds memory without ever refusing a picture.
//
// Beside a picture larger than the budget, others may hold up to a fifth more than that
// picture asked for: the build has needed its bytes alone anyway, so sharing as much raises
// the peak little, while making everyone wait behind each large picture would leave all but
// one worker idle through a build of large photos.
//
// Thread-safe. Memory figures are estimates made from the picture's header (a progressive JPEG
// keeps all its coefficients until its last scan, 2 to 6 bytes per pixel at full size).
class MemoryGate
{
public:
    // The bytes held between enter() and the pass's end.
    class Pass
    {
    public:
        Pass() = default;
        Pass(Pass &&other) noexcept;
        Pass &operator=(Pass &&other) noexcept;
        ~Pass();

        bool isInside() const { return m_gate != nullptr; }
        // True while another picture holds bytes beside this one.
        bool crowded() const;
        // Lowers what the pass holds to `bytes` (never raises it) and lets waiting pictures
        // in that now fit.
        void shrinkTo(qint64 bytes);

    private:
        friend class MemoryGate;
        Pass(MemoryGate *gate, qint64 bytes)
            : m_gate(gate)
            , m_bytes(bytes)
        {}
        void release();

        MemoryGate *m_gate = nullptr;
        qint64 m_bytes = 0;
    };

    explicit MemoryGate(qint64 capacityBytes);

    // Waits until `bytes` fit beside what the others hold, or nobody else is inside.
    Pass enter(qint64 bytes);

    // The part of the budget nobody holds now.
    qint64 room() const;

private:
    void leave(qint64 bytes, bool last);
    int inside() const;
    qint64 capacity() const { return std::max(m_capacity, m_largest + m_largest / 5); }

    mutable std::mutex m_mutex;
    std::condition_variable m_freed;
    const qint64 m_capacity;
    qint64 m_held = 0;
    qint64 m_largest = 0; // the most any one picture has asked for
    int m_inside = 0;
};

} // namespace pictures
