#include "lib/codec/LargeArray.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace Quarn::Codec {

namespace {

constexpr uintptr_t kLargePageSize = uintptr_t{2} << 20;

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
    // Only the whole large pages inside the array: the pieces before and after stay on small pages, so
    // the array never takes more memory than it holds.
    const auto first = reinterpret_cast<uintptr_t>(data);
    const uintptr_t begin = (first + kLargePageSize - 1) / kLargePageSize * kLargePageSize;
    const uintptr_t end = (first + bytes) / kLargePageSize * kLargePageSize;
    // Advice only: where the system has no large pages the array works the same.
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

} // namespace Quarn::Codec
