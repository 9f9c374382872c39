#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Quarn::Codec {

// Arrays of a stroke's samples or coded bytes: large, filled front to back and kept a while. Where the
// system has large pages, the whole large pages inside such an array are backed by them, so writing it the
// first time costs far fewer page faults; the array takes no more memory than it holds.
void* AllocateLargeArray(size_t bytes);
// From the first begin to the matching last end, arrays freed are kept and handed out again to requests of
// about their size instead of going back to the system: the workers of a codec run take and free their
// working arrays stroke after stroke, and returning each to the system costs every processor of the
// process a pause. The end frees what was kept. Safe from any thread.
void BeginLargeArrayReuse();
void EndLargeArrayReuse();
void FreeLargeArray(void* data);
// Asks for large pages for an array allocated elsewhere, before it is written; changes nothing in it.
void AdviseLargeArray(void* data, size_t bytes);
// Backs the whole pages inside an array that is about to be written in full, in one request: the first
// touch of fresh memory is the dearest part of filling a stroke, and one request for all of it costs a
// fraction of a fault per page. Changes nothing in the array; only for arrays sized to what they will hold.
void PopulateLargeArray(void* data, size_t bytes);

struct SFreeLargeArray {
    void operator()(void* data) const { FreeLargeArray(data); }
};

// An array of trivial elements whose content is undefined until written.
template <typename T> using CLargeArray = std::unique_ptr<T[], SFreeLargeArray>;

template <typename T> CLargeArray<T> MakeLargeArray(size_t count) {
    return CLargeArray<T>(static_cast<T*>(AllocateLargeArray(count * sizeof(T))));
}

// An array for exactly count elements that will all be written.
template <typename T> CLargeArray<T> MakeFilledLargeArray(size_t count) {
    CLargeArray<T> array = MakeLargeArray<T>(count);
    PopulateLargeArray(array.get(), count * sizeof(T));
    return array;
}

// Storage for standard containers of a stroke's working data, taken from the large arrays.
template <typename T> struct CLargeArrayAllocator {
    using value_type = T;
    CLargeArrayAllocator() = default;
    template <typename U> CLargeArrayAllocator(const CLargeArrayAllocator<U>&) {}
    T* allocate(size_t count) { return static_cast<T*>(AllocateLargeArray(count * sizeof(T))); }
    void deallocate(T* data, size_t) { FreeLargeArray(data); }
    template <typename U> bool operator==(const CLargeArrayAllocator<U>&) const { return true; }
};

template <typename T> using CLargeVector = std::vector<T, CLargeArrayAllocator<T>>;

} // namespace Quarn::Codec
