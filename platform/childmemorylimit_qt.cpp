// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/childmemorylimit.h"

namespace platform {

// QProcess offers no resource limits, so the child may use all the memory the system gives
// it; its time limit (the caller's deadline and kill) still holds.
void limitChildMemory(QProcess &, qint64) {}

} // namespace platform
