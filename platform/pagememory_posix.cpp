// SPDX-License-Identifier: GPL-3.0-or-later
#include "pagememory.h"

#include <sys/mman.h>

namespace platform {

void *takePages(std::size_t bytes)
{
    void *pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap reports failure as MAP_FAILED, not null, so it is turned into the nullptr the header
    // promises.
    return pages == MAP_FAILED ? nullptr : pages;
}

void givePagesBack(void *pages, std::size_t bytes)
{
    // A failed takePages leaves nothing to unmap.
    if (pages)
        munmap(pages, bytes);
}

} // namespace platform
