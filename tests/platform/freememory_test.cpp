// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/freememory.h"
#include "platform/implementation.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

void *volatile g_keep; // stops the compiler from dropping a malloc/free pair

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizedAllocator = true;
#else
constexpr bool kSanitizedAllocator = false;
#endif

long residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * 4096 : -1;
}

} // namespace

// What a picture thread freed must leave the resident set when asked: 48 MB freed on a worker
// that glibc would otherwise keep in that thread's heap.
TEST(FreeMemory, MemoryFreedOnAWorkerThreadGoesBackToTheSystem)
{
#if !defined(__GLIBC__)
    GTEST_SKIP() << "only glibc keeps freed memory in per-thread heaps";
#else
    if (platform::implementation() == platform::Implementation::Portable)
        GTEST_SKIP() << "the portable build leaves freed memory with the allocator";
    if (kSanitizedAllocator)
        GTEST_SKIP() << "the sanitizer's allocator replaces glibc's";
    if (residentBytes() < 0)
        GTEST_SKIP() << "no /proc/self/statm";
    constexpr std::size_t kBlock = 1 << 20;
    constexpr int kBlocks = 48;
    long before = 0;
    long after = 0;
    std::thread worker([&] {
        // As after a large picture: freeing a mapped block makes glibc keep smaller ones.
        void *large = std::malloc(30 << 20);
        g_keep = large;
        std::free(large);
        std::vector<void *> blocks;
        for (int i = 0; i < kBlocks; ++i) {
            blocks.push_back(std::malloc(kBlock));
            std::memset(blocks.back(), 1, kBlock);
        }
        // A later block keeps the freed ones off the top of the heap, as a picture's own
        // output does with its decoder's coefficients.
        void *pin = std::malloc(kBlock);
        std::memset(pin, 1, kBlock);
        g_keep = pin;
        for (void *block : blocks)
            std::free(block);
        before = residentBytes();
        platform::returnFreeMemoryToSystem();
        after = residentBytes();
        std::free(pin);
    });
    worker.join();
    EXPECT_GT(before - after, long(kBlocks - 2) * long(kBlock))
        << "resident before " << before << ", after " << after;
#endif
}
