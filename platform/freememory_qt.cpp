// SPDX-License-Identifier: GPL-3.0-or-later
#include "freememory.h"

namespace platform {

// Qt has no say over the C allocator, so this build leaves freed memory with it: on glibc a
// build's peak then grows towards the largest picture each worker thread ever decoded. Where
// the allocator hands large blocks back by itself (Windows, macOS) nothing is lost.
void returnFreeMemoryToSystem() {}

void keepFreedMemoryForReuse() {}

} // namespace platform
