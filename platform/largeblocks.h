// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// Blocks of this size and more are given back to the system as soon as they are freed.
inline constexpr long kLargeBlockBytes = 8L << 20;

// Makes the C allocator map every block of kLargeBlockBytes or more on its own and unmap it
// when freed. By default glibc raises that threshold after each such block is freed, so the
// next ones come from the heap of the freeing thread and stay there; with several pictures
// decoded at once each worker thread would keep the largest JPEG coefficient arrays it ever
// held (tens of megabytes each) for the rest of the run. The price is fresh pages for each
// large block, a few percent of a build. Process-wide; does nothing without glibc.
void releaseLargeBlocksPromptly();

} // namespace platform
