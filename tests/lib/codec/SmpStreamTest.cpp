/*
 * Checks the growing sample array of CSmpStreamMemory through its position, length and capacity.
 * Length is one past the highest index written, while the position moves with Write, <<, Read and
 * Seek but not with indexed or WriteAt access. Capacity grows when a write needs room or Reserve
 * asks for more.
 */
#include "lib/codec/samples/SmpStream.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

using Quarn::Codec::CSmpStreamMemory;

TEST(SmpStreamMemory, PositionedAndIndexedAccessKeepLengthAsHighestWritePlusOne) {
    CSmpStreamMemory stream;
    const int32_t three[] = {1, 2, 3};
    stream.Write(three, 3);
    EXPECT_EQ(stream.Tell(), 3u);
    EXPECT_EQ(stream.GetLength(), 3u);

    stream << -4;
    // Writing through the index raises the length to 10 and skips 4 to 8, which must read as 0
    // later.
    stream[9] = 10;
    EXPECT_EQ(stream.GetLength(), 10u);
    EXPECT_EQ(stream.Tell(), 4u);

    const int32_t late[] = {7, 8};
    stream.WriteAt(20, late, 2);
    EXPECT_EQ(stream.GetLength(), 22u);
    EXPECT_EQ(stream.Tell(), 4u) << "WriteAt leaves the position alone";

    stream.Seek(1);
    int32_t out[3] = {};
    EXPECT_EQ(stream.Read(out, 3), 3u);
    EXPECT_EQ(std::vector<int32_t>(out, out + 3), (std::vector<int32_t>{2, 3, -4}));
    EXPECT_EQ(stream.Tell(), 4u);
    // The const reference selects the const operator[], because the other one serves writing and
    // can raise the length.
    const CSmpStreamMemory& constant = stream;
    EXPECT_EQ(constant[21], 8);
    for (unsigned gap : {4u, 8u, 10u, 19u})
        EXPECT_EQ(constant[gap], 0) << "samples skipped by a later write read as silence";
}

TEST(SmpStreamMemory, ReadsStopAtTheEndAndNeverBeyondIt) {
    CSmpStreamMemory stream;
    const int32_t five[] = {1, 2, 3, 4, 5};
    stream.Write(five, 5);
    int32_t out[8] = {};
    EXPECT_EQ(stream.ReadAt(out, 8, 3), 2u);
    EXPECT_EQ(out[0], 4);
    EXPECT_EQ(out[1], 5);
    EXPECT_EQ(stream.ReadAt(out, 8, 5), 0u);
    // In unsigned arithmetic 5 - 0xFFFFFFF0 wraps to 21, which would allow all 8 samples, so the
    // start has to be compared with the length first.
    EXPECT_EQ(stream.ReadAt(out, 8, 0xFFFFFFF0u), 0u) << "a start past the end reads nothing";
    // Seek accepts a position past the end, and a read that gets nothing leaves it there.
    stream.Seek(100);
    EXPECT_EQ(stream.Read(out, 8), 0u);
    EXPECT_EQ(stream.Tell(), 100u);
}

TEST(SmpStreamMemory, OneWriteFarLargerThanTheCapacityKeepsEverySample) {
    CSmpStreamMemory stream;
    const int32_t first = 42;
    stream.Write(&first, 1);
    // More than three times the initial capacity in one write, so doubling the array once would
    // not make enough room.
    std::vector<int32_t> big(CSmpStreamMemory::kInitialCapacity * 3 + 17);
    std::iota(big.begin(), big.end(), 1000);
    stream.Write(big.data(), static_cast<unsigned>(big.size()));
    ASSERT_EQ(stream.GetLength(), big.size() + 1);
    EXPECT_GE(stream.GetCapacity(), stream.GetLength());

    std::vector<int32_t> back(big.size() + 1);
    EXPECT_EQ(stream.ReadAt(back.data(), static_cast<unsigned>(back.size()), 0), back.size());
    EXPECT_EQ(back.front(), 42);
    EXPECT_TRUE(std::equal(big.begin(), big.end(), back.begin() + 1));
}

TEST(SmpStreamMemory, ReserveTakesExactlyTheRoomAskedForAndKeepsTheSamples) {
    CSmpStreamMemory stream;
    const int32_t three[] = {7, 8, 9};
    stream.Write(three, 3);
    stream.Reserve(100);
    EXPECT_EQ(stream.GetCapacity(), CSmpStreamMemory::kInitialCapacity) << "never shrinks";
    const unsigned count = CSmpStreamMemory::kInitialCapacity + 5;
    stream.Reserve(count);
    EXPECT_EQ(stream.GetCapacity(), count);
    // Together with the three samples already stored these fill the reserved room to its last
    // place, 3 + (count - 3) = count, so growing one step early would change the capacity.
    std::vector<int32_t> rest(count - 3);
    std::iota(rest.begin(), rest.end(), 10);
    stream.Write(rest.data(), static_cast<unsigned>(rest.size()));
    EXPECT_EQ(stream.GetCapacity(), count) << "filling the reserved room never regrows";
    int32_t back[4] = {};
    ASSERT_EQ(stream.ReadAt(back, 4, 0), 4u);
    EXPECT_EQ(std::vector<int32_t>(back, back + 4), (std::vector<int32_t>{7, 8, 9, 10}));
}
