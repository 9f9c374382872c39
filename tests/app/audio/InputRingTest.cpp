/*
 * Checks that CInputRing stores whole frames only and accounts for each sample it has to drop.
 * Push takes frames, while AvailForGet, Pop and TakeLost count samples, and TakeLost also resets
 * its count. One test overfills the ring on a single thread, the other runs a producer against a
 * consumer and adds up both sides.
 */
#include "app/audio/InputRing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

using Quarn::Audio::CInputRing;

namespace {

TEST(InputRingTest, AFullRingTakesWholeFramesAndCountsTheRestAsLost) {
    struct Case {
        int channels;
        size_t frames;
        int pushed;
        size_t kept;
    } const cases[] = {
        // 90 places, 86 usable: 28 frames of three channels, not 86 samples.
        {3, 30, 40, 84},
        {2, 100, 150, 196},
        {1, 100, 20, 20},
    };
    for (const Case& c : cases) {
        CInputRing ring(c.channels, 2, c.frames);
        const std::vector<int16_t> block(size_t(c.pushed) * size_t(c.channels), 5);
        // In the first case 40 frames are 120 samples, of which 84 are kept and 36 counted as
        // lost.
        ring.Push(block.data(), c.pushed);
        EXPECT_EQ(ring.AvailForGet(), c.kept) << c.channels;
        EXPECT_EQ(ring.TakeLost(), int64_t(block.size() - c.kept)) << c.channels;
        EXPECT_EQ(ring.TakeLost(), 0) << c.channels;
        // A push without data or without frames is ignored and must not count as a loss.
        ring.Push(nullptr, 10);
        ring.Push(block.data(), 0);
        EXPECT_EQ(ring.TakeLost(), 0) << c.channels;
    }
}

// The audio thread pushes numbered frames as fast as it can while the main thread pops: every frame
// arrives whole and in order, and what is missing is exactly what was counted as lost.
TEST(InputRingTest, AProducerAndAConsumerOnTwoThreadsLoseNothingUncounted) {
    constexpr int kChannels = 3;
    constexpr int kBlockFrames = 37;
    constexpr int kBlocks = 4000;
    CInputRing ring(kChannels, sizeof(int32_t), 256);
    std::atomic<bool> done{false};
    std::thread audio([&] {
        std::vector<int32_t> block(kBlockFrames * kChannels);
        for (int b = 0; b < kBlocks; ++b) {
            for (int f = 0; f < kBlockFrames; ++f)
                for (int c = 0; c < kChannels; ++c)
                    block[size_t(f * kChannels + c)] = (b * kBlockFrames + f) * kChannels + c;
            ring.Push(block.data(), kBlockFrames);
        }
        done.store(true);
    });

    std::vector<int32_t> received;
    int64_t lost = 0;
    // As large as the whole ring, so that a single Pop can empty it.
    std::vector<int32_t> step(256 * kChannels);
    for (bool last = false; !last;) {
        // The flag is read before the ring is emptied. Once it is seen set, the producer has
        // finished, and this last round collects all that is left; read afterwards, it could end
        // the loop with samples still in the ring.
        last = done.load();
        lost += ring.TakeLost();
        const size_t count = ring.Pop(step.data(), step.size());
        received.insert(received.end(), step.begin(), step.begin() + long(count));
    }
    audio.join();

    ASSERT_EQ(received.size() % kChannels, 0u);
    EXPECT_EQ(int64_t(received.size()) + lost, int64_t(kBlocks) * kBlockFrames * kChannels);
    // Without this, a ring that dropped everything and counted it would pass.
    EXPECT_GT(received.size(), 0u);
    int32_t previous = -1;
    for (size_t i = 0; i < received.size(); i += kChannels) {
        const int32_t first = received[i];
        ASSERT_EQ(first % kChannels, 0) << i;
        // Dropped frames leave gaps, so the numbers need only rise, not follow one another.
        // Starting from -1 admits frame 0.
        ASSERT_GT(first, previous) << i;
        for (int c = 1; c < kChannels; ++c)
            ASSERT_EQ(received[i + size_t(c)], first + c) << i;
        previous = first;
    }
}

} // namespace
