#include "lib/codec/LargeArray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

using namespace Quarn::Codec;

// Arrays of every size hold what is written to them; one larger than a large page starts on one.
TEST(LargeArray, ArraysOfEverySizeHoldTheirElements) {
    for (size_t count :
         {size_t{0}, size_t{1}, size_t{1000}, size_t{524288}, size_t{524289}, size_t{3000001}}) {
        CLargeArray<int32_t> array = MakeLargeArray<int32_t>(count);
        ASSERT_NE(array, nullptr);
        std::iota(array.get(), array.get() + count, -7);
        for (size_t i = 0; i < count; i += 4093)
            ASSERT_EQ(array[i], static_cast<int32_t>(i) - 7) << count;
        if (count * sizeof(int32_t) > (size_t{2} << 20)) {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(array.get()) % (uintptr_t{2} << 20), 0u) << count;
        }
    }
}

// Advising memory allocated elsewhere changes nothing in it, wherever it starts.
TEST(LargeArray, AdviceKeepsTheContent) {
    std::vector<uint8_t> bytes(5u << 20);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 31);
    AdviseLargeArray(bytes.data() + 1, bytes.size() - 1);
    AdviseLargeArray(bytes.data(), 100);
    for (size_t i = 0; i < bytes.size(); i += 997)
        ASSERT_EQ(bytes[i], static_cast<uint8_t>(i * 31));
}

// Backing an array's pages at once changes nothing in it, wherever it starts; arrays made for filling hold
// what is written to them.
TEST(LargeArray, PopulatingKeepsTheContent) {
    std::vector<uint8_t> bytes(7u << 20);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 31);
    PopulateLargeArray(bytes.data() + 3, bytes.size() - 3);
    PopulateLargeArray(bytes.data(), 0);
    for (size_t i = 0; i < bytes.size(); i += 997)
        ASSERT_EQ(bytes[i], static_cast<uint8_t>(i * 31));

    for (size_t count : {size_t{0}, size_t{5}, size_t{3000001}}) {
        CLargeArray<int32_t> array = MakeFilledLargeArray<int32_t>(count);
        ASSERT_NE(array, nullptr);
        std::iota(array.get(), array.get() + count, 11);
        for (size_t i = 0; i < count; i += 4093)
            ASSERT_EQ(array[i], static_cast<int32_t>(i) + 11) << count;
    }
}
