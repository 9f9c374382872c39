#include "lib/codec/LargeArray.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace Quarn::Codec {

namespace {

constexpr uintptr_t kLargePageSize = uintptr_t{2} << 20;

// Older headers lack the request; older systems refuse it, which leaves the pages to their faults.
#ifndef MADV_POPULATE_WRITE
constexpr int MADV_POPULATE_WRITE = 23;
#endif

struct SPageRange {
    uintptr_t m_begin;
    uintptr_t m_end;
    bool IsEmpty() const { return m_end <= m_begin; }
    void Advise(int advice) const {
        if (!IsEmpty())
            madvise(reinterpret_cast<void*>(m_begin), m_end - m_begin, advice);
    }
};

// Only the whole pages of the size inside the array: the pieces before and after may share their pages
// with other memory, which must not be touched.
SPageRange WholePages(void* data, size_t bytes, uintptr_t pageSize) {
    const auto first = reinterpret_cast<uintptr_t>(data);
    return {(first + pageSize - 1) / pageSize * pageSize, (first + bytes) / pageSize * pageSize};
}

// Only the whole large pages inside the array: the pieces before and after stay on small pages, so the
// array never takes more memory than it holds.
SPageRange WholeLargePages(void* data, size_t bytes) {
    return WholePages(data, bytes, kLargePageSize);
}

} // namespace

void* AllocateLargeArray(size_t bytes) {
    void* data = nullptr;
    // An array larger than a large page starts on one, so that all its whole large pages can be advised.
    // A stream's first array is exactly one large page: it stays on small pages, as a short stroke takes
    // only the pages it writes.
    const size_t alignment = bytes > kLargePageSize ? kLargePageSize : alignof(std::max_align_t);
    if (posix_memalign(&data, alignment, bytes ? bytes : 1) != 0)
        throw std::bad_alloc();
    AdviseLargeArray(data, bytes);
    return data;
}

void FreeLargeArray(void* data) {
    std::free(data);
}

void AdviseLargeArray(void* data, size_t bytes) {
    // Advice only: where the system has no large pages the array works the same.
    WholeLargePages(data, bytes).Advise(MADV_HUGEPAGE);
}

void PopulateLargeArray(void* data, size_t bytes) {
    // Every whole page, large or small: an array shorter than a large page is backed in one request too.
    static const auto kPageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    WholePages(data, bytes, kPageSize).Advise(MADV_POPULATE_WRITE);
}

} // namespace Quarn::Codec
