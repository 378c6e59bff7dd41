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

} // namespace platform
