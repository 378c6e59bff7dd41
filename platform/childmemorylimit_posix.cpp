// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/childmemorylimit.h"

#include <QProcess>

#include <sys/resource.h>

namespace platform {

void limitChildMemory(QProcess &child, qint64 bytes)
{
    const rlim_t memory = rlim_t(bytes);
    if (memory == 0)
        return;
    // Runs in the child between fork and exec, where only async-signal-safe calls belong.
    child.setChildProcessModifier([memory] {
        const rlimit limit{memory, memory};
        ::setrlimit(RLIMIT_AS, &limit);
    });
}

} // namespace platform
