// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/largeblocks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

void *volatile g_keep; // stops the compiler from dropping a malloc/free pair

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizedAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitizedAllocator = true;
#else
constexpr bool kSanitizedAllocator = false;
#endif
#else
constexpr bool kSanitizedAllocator = false;
#endif

} // namespace

// A worker that frees one large block and then asks for a smaller one that is still large: by
// default glibc would serve the second from the worker's own heap (and keep it there for good).
TEST(LargeBlocks, ALargeBlockOnAWorkerThreadIsMappedOnItsOwn)
{
#if !defined(__GLIBC__)
    GTEST_SKIP() << "only glibc keeps freed large blocks in per-thread heaps";
#else
    if (kSanitizedAllocator)
        GTEST_SKIP() << "the sanitizer's allocator replaces glibc's";
    platform::releaseLargeBlocksPromptly();
    const std::size_t second = std::size_t(platform::kLargeBlockBytes) + (2 << 20);
    std::size_t mappedForSecond = 0;
    std::thread worker([&] {
        void *first = std::malloc(second * 2);
        g_keep = first;
        std::memset(first, 1, 4096);
        std::free(first);
        const std::size_t before = mallinfo2().hblkhd;
        void *block = std::malloc(second);
        g_keep = block;
        mappedForSecond = mallinfo2().hblkhd - before;
        std::free(block);
    });
    worker.join();
    EXPECT_GE(mappedForSecond, second);
#endif
}
