#pragma once

#include <cstddef>
#include <memory>

namespace Quarn::Codec {

// Arrays of a stroke's samples or coded bytes: large, filled front to back and kept a while. Where the
// system has large pages, the whole large pages inside such an array are backed by them, so writing it the
// first time costs far fewer page faults; the array takes no more memory than it holds.
void* AllocateLargeArray(size_t bytes);
void FreeLargeArray(void* data);
// Asks for large pages for an array allocated elsewhere, before it is written; changes nothing in it.
void AdviseLargeArray(void* data, size_t bytes);

struct SFreeLargeArray {
    void operator()(void* data) const { FreeLargeArray(data); }
};

// An array of trivial elements whose content is undefined until written.
template <typename T> using CLargeArray = std::unique_ptr<T[], SFreeLargeArray>;

template <typename T> CLargeArray<T> MakeLargeArray(size_t count) {
    return CLargeArray<T>(static_cast<T*>(AllocateLargeArray(count * sizeof(T))));
}

} // namespace Quarn::Codec
