// SPDX-License-Identifier: GPL-3.0-or-later
#include "jpegcoefficients.h"

#include "chunkcache.h"

#include <cstring>
#include <new>

#include <jerror.h>

namespace pictures {

ChunkedCoefficients::ChunkedCoefficients(ChunkCache &cache)
    : m_cache(cache)
{}

ChunkedCoefficients::~ChunkedCoefficients()
{
    giveBack();
}

void ChunkedCoefficients::install(jpeg_decompress_struct &cinfo)
{
    m_library = *cinfo.mem;
    cinfo.client_data = this;
    cinfo.mem->request_virt_barray = &request;
    cinfo.mem->realize_virt_arrays = &realize;
    cinfo.mem->access_virt_barray = &access;
}

void ChunkedCoefficients::giveBack()
{
    for (void *chunk : m_chunks)
        m_cache.give(chunk);
    m_chunks.clear();
    m_free = nullptr;
    m_freeBytes = 0;
    for (Array &array : m_arrays)
        array.rowPointers = nullptr;
}

ChunkedCoefficients &ChunkedCoefficients::of(j_common_ptr cinfo)
{
    return *static_cast<ChunkedCoefficients *>(cinfo->client_data);
}

ChunkedCoefficients::Array *ChunkedCoefficients::find(jvirt_barray_ptr handle)
{
    for (int i = 0; i < m_arrayCount; ++i) {
        if (handle == reinterpret_cast<jvirt_barray_ptr>(&m_arrays[i]))
            return &m_arrays[i];
    }
    return nullptr;
}

jvirt_barray_ptr ChunkedCoefficients::request(j_common_ptr cinfo, int pool, boolean preZero,
                                              JDIMENSION blocksPerRow, JDIMENSION rows,
                                              JDIMENSION maxAccess)
{
    ChunkedCoefficients &self = of(cinfo);
    const std::size_t rowBytes = std::size_t(blocksPerRow) * sizeof(JBLOCK);
    // Whatever does not fit the scheme stays with the library, which knows what to do with it.
    if (pool != JPOOL_IMAGE || self.m_arrayCount == int(self.m_arrays.size())
        || rowBytes == 0 || rowBytes > self.m_cache.chunkBytes())
        return self.m_library.request_virt_barray(cinfo, pool, preZero, blocksPerRow, rows,
                                                  maxAccess);
    Array &array = self.m_arrays[self.m_arrayCount++];
    array = Array{bool(preZero), blocksPerRow, rows, maxAccess, 0, nullptr};
    return reinterpret_cast<jvirt_barray_ptr>(&array);
}

void ChunkedCoefficients::realize(j_common_ptr cinfo)
{
    ChunkedCoefficients &self = of(cinfo);
    self.m_library.realize_virt_arrays(cinfo);
    const std::size_t chunkBytes = self.m_cache.chunkBytes();
    std::size_t bytes = 0;
    std::size_t chunks = 0;
    for (int i = 0; i < self.m_arrayCount; ++i) {
        const Array &array = self.m_arrays[i];
        const std::size_t rowsPerChunk = chunkBytes / array.rowBytes();
        bytes += array.rowBytes() * array.rows;
        chunks += (array.rows + rowsPerChunk - 1) / rowsPerChunk;
    }
    const long limit = cinfo->mem->max_memory_to_use; // 0: no limit, as for the library
    if (limit > 0 && bytes > std::size_t(limit))
        ERREXIT(cinfo, JERR_NO_BACKING_STORE);
    // The list of chunks is made as long as it can get here, so that taking a chunk never
    // has to allocate; a C++ exception must not cross the library's C frames.
    bool listed = true;
    try {
        self.m_chunks.reserve(chunks);
    } catch (const std::bad_alloc &) {
        listed = false;
    }
    if (!listed)
        ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
    for (int i = 0; i < self.m_arrayCount; ++i)
        self.lay(cinfo, self.m_arrays[i]);
    // What this picture did not take from the kept chunks may not crowd the others. Every
    // decode comes here, a single-scan one too (with no arrays).
    self.m_cache.trimToRoom();
}

// Places each row of `array` in the newest chunk while it fits, else in a fresh one; rows of
// different arrays share a chunk, so only the last chunk is left part empty.
void ChunkedCoefficients::lay(j_common_ptr cinfo, Array &array)
{
    const std::size_t rowBytes = array.rowBytes();
    array.rowPointers = static_cast<JBLOCKARRAY>(
        cinfo->mem->alloc_small(cinfo, JPOOL_IMAGE, array.rows * sizeof(JBLOCKROW)));
    for (JDIMENSION row = 0; row < array.rows; ++row) {
        if (m_freeBytes < rowBytes) {
            void *chunk = m_cache.take();
            if (!chunk)
                ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
            m_chunks.push_back(chunk); // within the capacity reserved above
            m_free = static_cast<unsigned char *>(chunk);
            m_freeBytes = m_cache.chunkBytes();
        }
        array.rowPointers[row] = reinterpret_cast<JBLOCKROW>(m_free);
        m_free += rowBytes;
        m_freeBytes -= rowBytes;
    }
}

JBLOCKARRAY ChunkedCoefficients::access(j_common_ptr cinfo, jvirt_barray_ptr handle,
                                        JDIMENSION startRow, JDIMENSION rowCount,
                                        boolean writable)
{
    ChunkedCoefficients &self = of(cinfo);
    Array *array = self.find(handle);
    if (!array)
        return self.m_library.access_virt_barray(cinfo, handle, startRow, rowCount, writable);
    const JDIMENSION endRow = startRow + rowCount;
    if (endRow > array->rows || endRow < startRow || rowCount > array->maxAccess
        || !array->rowPointers)
        ERREXIT(cinfo, JERR_BAD_VIRTUAL_ACCESS);
    // Rows never written yet: the first write pass must not skip any, a reader may look
    // ahead (and sees zeros when the array is pre-zeroed).
    if (array->firstUndefinedRow < endRow) {
        JDIMENSION undefined = array->firstUndefinedRow;
        if (undefined < startRow) {
            if (writable)
                ERREXIT(cinfo, JERR_BAD_VIRTUAL_ACCESS);
            undefined = startRow;
        }
        if (writable)
            array->firstUndefinedRow = endRow;
        if (array->preZero) {
            for (; undefined < endRow; ++undefined)
                std::memset(array->rowPointers[undefined], 0, array->rowBytes());
        } else if (!writable) {
            ERREXIT(cinfo, JERR_BAD_VIRTUAL_ACCESS);
        }
    }
    return array->rowPointers + startRow;
}

} // namespace pictures
