// SPDX-License-Identifier: GPL-3.0-or-later
#include "pagememory.h"

#include <cstdlib>

namespace platform {

// The C allocator serves blocks of this size straight from the system on every common
// platform, which is all the callers need.
void *takePages(std::size_t bytes)
{
    return std::malloc(bytes);
}

void givePagesBack(void *pages, std::size_t)
{
    std::free(pages);
}

} // namespace platform
