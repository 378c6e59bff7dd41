// SPDX-License-Identifier: GPL-3.0-or-later
#include "largeblocks.h"

#include <cstdlib> // brings in __GLIBC__ where there is one

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void releaseLargeBlocksPromptly()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, int(kLargeBlockBytes));
#endif
}

} // namespace platform
