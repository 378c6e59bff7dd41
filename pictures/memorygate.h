// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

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

    // The part of the budget nobody holds now; 0 while one picture alone holds more.
    qint64 room() const;

private:
    void leave(qint64 bytes, bool last);
    int inside() const;

    mutable std::mutex m_mutex;
    std::condition_variable m_freed;
    const qint64 m_capacity;
    qint64 m_held = 0;
    int m_inside = 0;
};

} // namespace pictures
