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

// Makes the C allocator keep the large blocks a program frees and hand them to the next
// request, in one heap for all threads. A picture decoder frees and asks again for tens of
// megabytes per picture; by default glibc gives blocks above 32 MB back at once, shrinks its
// heap whenever 64 MB lie free at its top and gives every busy thread a heap of its own, so
// each picture would pay fresh pages for memory the one before it had just freed, and each
// worker would keep the largest picture it ever decoded. Process-wide; call it before the
// worker threads start. Does nothing without glibc, and nothing in the portable build.
void keepFreedMemoryForReuse();

} // namespace platform
