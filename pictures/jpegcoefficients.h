// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdio> // jpeglib.h needs FILE and size_t declared first
#include <vector>

#include <jpeglib.h>

namespace pictures {

class ChunkCache;

// Holds the whole-picture coefficient arrays of a multi-scan (progressive) JPEG in chunks of
// a ChunkCache instead of memory the library asks the heap for and frees again for every
// picture. Each block row lies whole inside one chunk; the library reaches the rows through
// its own memory manager interface, whose array methods this replaces for one decoder.
//
// The arrays behave as the library's own do on a machine with virtual memory: pre-zeroed
// rows are cleared when first reached, the first write pass runs top to bottom, and a
// request larger than the decoder's max_memory_to_use fails as the library fails it.
class ChunkedCoefficients
{
public:
    explicit ChunkedCoefficients(ChunkCache &cache);
    ~ChunkedCoefficients();
    ChunkedCoefficients(const ChunkedCoefficients &) = delete;
    ChunkedCoefficients &operator=(const ChunkedCoefficients &) = delete;

    // Call once, right after jpeg_CreateDecompress. Uses cinfo.client_data.
    void install(jpeg_decompress_struct &cinfo);
    // Gives the chunks back to the cache; the decoder must not read its coefficients again.
    void giveBack();

private:
    struct Array
    {
        bool preZero = false;
        JDIMENSION blocksPerRow = 0;
        JDIMENSION rows = 0;
        JDIMENSION maxAccess = 0;
        JDIMENSION firstUndefinedRow = 0;
        JBLOCKARRAY rowPointers = nullptr;

        std::size_t rowBytes() const { return std::size_t(blocksPerRow) * sizeof(JBLOCK); }
    };

    static ChunkedCoefficients &of(j_common_ptr cinfo);
    static jvirt_barray_ptr request(j_common_ptr cinfo, int pool, boolean preZero,
                                    JDIMENSION blocksPerRow, JDIMENSION rows,
                                    JDIMENSION maxAccess);
    static void realize(j_common_ptr cinfo);
    static JBLOCKARRAY access(j_common_ptr cinfo, jvirt_barray_ptr handle, JDIMENSION startRow,
                              JDIMENSION rowCount, boolean writable);
    Array *find(jvirt_barray_ptr handle);
    void lay(j_common_ptr cinfo, Array &array);

    ChunkCache &m_cache;
    jpeg_memory_mgr m_library{}; // the library's own methods, for what is not ours
    std::array<Array, MAX_COMPONENTS> m_arrays;
    int m_arrayCount = 0;
    std::vector<void *> m_chunks;
    unsigned char *m_free = nullptr; // the unused end of the newest chunk
    std::size_t m_freeBytes = 0;
};

} // namespace pictures
