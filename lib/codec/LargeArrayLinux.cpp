#include "lib/codec/LargeArray.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace Quarn::Codec {

namespace {

constexpr size_t kLargePageSize = size_t{2} << 20;

} // namespace

void* AllocateLargeArray(size_t bytes) {
    // Up to one large page the rounding would cost more than the faults it saves.
    if (bytes <= kLargePageSize) {
        void* data = std::malloc(bytes ? bytes : 1);
        if (!data)
            throw std::bad_alloc();
        return data;
    }
    if (bytes > SIZE_MAX - kLargePageSize)
        throw std::bad_alloc();
    // The whole array on large pages: it starts on one and its size is rounded up to whole ones.
    const size_t rounded = (bytes + kLargePageSize - 1) / kLargePageSize * kLargePageSize;
    void* data = std::aligned_alloc(kLargePageSize, rounded);
    if (!data)
        throw std::bad_alloc();
    AdviseLargeArray(data, rounded);
    return data;
}

void FreeLargeArray(void* data) {
    std::free(data);
}

void AdviseLargeArray(void* data, size_t bytes) {
    if (bytes < kLargePageSize)
        return;
    // Only whole pages inside the array may be advised.
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = (reinterpret_cast<uintptr_t>(data) + page - 1) / page * page;
    const auto end = (reinterpret_cast<uintptr_t>(data) + bytes) / page * page;
    // Advice only: where the system has no large pages the array works the same.
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

} // namespace Quarn::Codec
