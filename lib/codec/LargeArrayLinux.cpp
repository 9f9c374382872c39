#include "lib/codec/LargeArray.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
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

// Arrays freed while a reuse period lasts, kept for the next requests of about their size.
class CArrayPool {
public:
    // A kept array of at least bytes, at most twice as many, on the alignment; null when there is none.
    void* Take(size_t bytes, size_t alignment) {
        const std::lock_guard lock(m_lock);
        for (auto it = m_kept.lower_bound(bytes); it != m_kept.end() && it->first <= 2 * bytes; ++it) {
            if (reinterpret_cast<uintptr_t>(it->second) % alignment != 0)
                continue;
            void* const data = it->second;
            m_keptBytes -= it->first;
            m_kept.erase(it);
            return data;
        }
        return nullptr;
    }
    // Keeps the array when a period lasts, it is large enough to be worth it and the pool has room.
    bool Keep(void* data) {
        const size_t bytes = malloc_usable_size(data);
        const std::lock_guard lock(m_lock);
        if (m_periods == 0 || bytes < kLeastBytes || m_keptBytes + bytes > kMostBytes)
            return false;
        try {
            m_kept.emplace(bytes, data);
        } catch (const std::bad_alloc&) {
            return false;
        }
        m_keptBytes += bytes;
        return true;
    }
    void Begin() {
        const std::lock_guard lock(m_lock);
        ++m_periods;
    }
    void End() {
        std::multimap<size_t, void*> kept;
        {
            const std::lock_guard lock(m_lock);
            if (m_periods > 0 && --m_periods > 0)
                return;
            kept.swap(m_kept);
            m_keptBytes = 0;
        }
        for (const auto& [bytes, data] : kept)
            std::free(data);
    }

private:
    // Smaller arrays come from the ordinary allocator's own free lists; a cap bounds what a run keeps.
    static constexpr size_t kLeastBytes = size_t{64} << 10;
    static constexpr size_t kMostBytes = size_t{256} << 20;

    std::mutex m_lock;
    unsigned m_periods = 0;
    size_t m_keptBytes = 0;
    std::multimap<size_t, void*> m_kept;
};

// Never destroyed: an array may still be freed while the process ends.
CArrayPool& Pool() {
    static CArrayPool* const s_pool = new CArrayPool;
    return *s_pool;
}

} // namespace

void BeginLargeArrayReuse() {
    Pool().Begin();
}

void EndLargeArrayReuse() {
    Pool().End();
}

void* AllocateLargeArray(size_t bytes) {
    // An array larger than a large page starts on one, so that all its whole large pages can be advised.
    // A stream's first array is exactly one large page: it stays on small pages, as a short stroke takes
    // only the pages it writes.
    const size_t alignment = bytes > kLargePageSize ? kLargePageSize : alignof(std::max_align_t);
    if (void* kept = Pool().Take(bytes, alignment)) {
        AdviseLargeArray(kept, bytes);
        return kept;
    }
    void* data = nullptr;
    if (posix_memalign(&data, alignment, bytes ? bytes : 1) != 0)
        throw std::bad_alloc();
    AdviseLargeArray(data, bytes);
    return data;
}

void FreeLargeArray(void* data) {
    if (data && Pool().Keep(data))
        return;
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
