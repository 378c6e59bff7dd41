// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

class QProcess;

namespace platform {

// Caps the address space of the process `child` starts next, so that a hostile input can
// exhaust only that child; call it before QProcess::start. No cap when bytes is 0.
// The portable build (childmemorylimit_qt.cpp) sets no cap: Qt cannot limit a child's memory.
void limitChildMemory(QProcess &child, qint64 bytes);

// The cap a child gets by default: `bytes`, or none in a build under AddressSanitizer, whose
// shadow memory alone reserves terabytes of address space.
constexpr qint64 childMemoryCap([[maybe_unused]] qint64 bytes)
{
#if defined(__SANITIZE_ADDRESS__)
    return 0;
#else
    return bytes;
#endif
}

} // namespace platform
