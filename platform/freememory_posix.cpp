// SPDX-License-Identifier: GPL-3.0-or-later
#include "freememory.h"

#include <cstdlib> // brings in __GLIBC__ where there is one

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void returnFreeMemoryToSystem()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void keepFreedMemoryForReuse()
{
#if defined(__GLIBC__)
    // Each setting also stops glibc from moving the two thresholds by itself.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_ARENA_MAX, 1);
#endif
}

} // namespace platform
