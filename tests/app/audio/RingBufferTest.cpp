/*
 * Checks how many elements the ring accepts and that order survives wrapping. Put and Get move
 * what fits or is held and return that count, so a request may exceed both.
 */
#include "app/audio/RingBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

using Quarn::Audio::CRingBuffer;

namespace {

// Usable room is the capacity less 4: 64 gives 60 and 100 gives 96. Free(0, 59) leaves 64 - 59 - 4
// = 1.
TEST(RingBufferTest, CapacityIsAtLeast64AndFourElementsAreAlwaysKeptFree) {
    struct Case {
        size_t elementSize, capacity, expectedCapacity, accepted;
    } const cases[] = {{3, 10, 64, 60}, {4, 100, 100, 96}, {1, 64, 64, 60}};
    for (const Case& c : cases) {
        CRingBuffer ring(c.elementSize, c.capacity);
        EXPECT_EQ(ring.GetCapacity(), c.expectedCapacity);
        const std::vector<unsigned char> source(c.elementSize * 200, 7);
        EXPECT_EQ(ring.Put(source.data(), 200), c.accepted);
        EXPECT_EQ(ring.AvailForPut(), 0u);
        EXPECT_EQ(ring.AvailForGet(), c.accepted);
    }
    EXPECT_EQ(CRingBuffer(1, 64).Free(0, 59), 1u);
    EXPECT_EQ(CRingBuffer(1, 64).Free(0, 60), 0u);
}

TEST(RingBufferTest, ElementsComeOutInOrderAcrossTheEndOfTheStorage) {
    CRingBuffer ring(sizeof(int32_t), 64);
    std::vector<int32_t> values(100);
    std::iota(values.begin(), values.end(), 1);
    ASSERT_EQ(ring.Put(values.data(), 50), 50u);
    std::vector<int32_t> out(100, -1);
    ASSERT_EQ(ring.Get(out.data(), 30), 30u);
    EXPECT_EQ(ring.Put(values.data() + 50, 50), 40u); // 20 held, 40 free
    EXPECT_EQ(ring.Discard(5), 5u);
    // After 30 of 50 are taken and 40 added, 31 to 90 are held; Discard drops 31 to 35, leaving 36
    // to 90.
    ASSERT_EQ(ring.Get(out.data(), 100), 55u);
    for (int i = 0; i < 55; ++i)
        ASSERT_EQ(out[i], 36 + i) << i;
    EXPECT_EQ(ring.Get(nullptr, 10), 0u);

    // Clear appends zero elements; it does not empty the ring.
    ASSERT_EQ(ring.Clear(10), 10u);
    ASSERT_EQ(ring.Get(out.data(), 10), 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(out[i], 0);
}

} // namespace
