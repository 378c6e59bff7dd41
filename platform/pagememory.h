// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace platform {

// Memory in whole pages straight from the system, outside the C allocator's heap: freeing it
// gives it back to the system at once and leaves no hole that the heap would keep or grow
// around. Not zeroed for the caller's sake (the system may zero it anyway).
//
// takePages() returns nullptr when the system has no memory to give. Thread-safe.
void *takePages(std::size_t bytes);
void givePagesBack(void *pages, std::size_t bytes);

} // namespace platform
