#include "lib/codec/LargeArray.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <numeric>
#include <thread>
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

// While a reuse period lasts, a freed array comes back for a request of about its size, also one made in
// another period nested inside; large arrays come back only on a large page. Outside a period nothing is
// kept, so nothing can come back.
TEST(LargeArray, FreedArraysComeBackWhileAReusePeriodLasts) {
    constexpr size_t kCount = 100000;
    BeginLargeArrayReuse();
    const int32_t* first = nullptr;
    {
        CLargeArray<int32_t> array = MakeLargeArray<int32_t>(kCount);
        first = array.get();
    }
    BeginLargeArrayReuse();
    EndLargeArrayReuse();
    {
        CLargeArray<int32_t> again = MakeLargeArray<int32_t>(kCount - 1000);
        EXPECT_EQ(again.get(), first);
        // Far smaller requests get arrays of their own.
        CLargeArray<int32_t> small = MakeLargeArray<int32_t>(kCount / 4);
        EXPECT_NE(small.get(), first);
    }
    {
        MakeLargeArray<uint8_t>(size_t{5} << 20);
        CLargeArray<uint8_t> large = MakeFilledLargeArray<uint8_t>(size_t{3} << 20);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(large.get()) % (uintptr_t{2} << 20), 0u);
        large[(size_t{3} << 20) - 1] = 7;
    }
    EndLargeArrayReuse();
}

// Workers of a run take and free arrays side by side; each keeps what it wrote.
TEST(LargeArray, WorkersShareTheReusePeriod) {
    BeginLargeArrayReuse();
    std::vector<std::thread> workers;
    std::atomic<int> failures{0};
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([w, &failures] {
            for (int round = 0; round < 50; ++round) {
                const size_t count = 20000 + static_cast<size_t>((w * 7 + round) % 5) * 10000;
                CLargeVector<int32_t> values(count);
                std::iota(values.begin(), values.end(), w * 1000 + round);
                std::this_thread::yield();
                if (values[count - 1] != static_cast<int32_t>(count - 1) + w * 1000 + round)
                    ++failures;
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    EndLargeArrayReuse();
    EXPECT_EQ(failures, 0);
}
