// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// Gives the memory the C allocator keeps free for reuse back to the system. glibc keeps what
// a thread frees in that thread's own heap for the rest of the run, so with pictures decoded
// on several threads each holds on to about as much as the largest picture it ever decoded.
// Calling it after a very large picture keeps a build's peak near that picture's own; calling
// it after every picture would cost fresh pages for each of them. Does nothing without glibc,
// and nothing in the portable build (freememory_qt.cpp).
void returnFreeMemoryToSystem();

} // namespace platform
