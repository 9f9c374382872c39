/*
 * Checks the zero crossing searches and the period estimate built on crossings, using fake
 * renderings whose crossings are known exactly. Square-like signals put single crossings at chosen
 * places, and sines supply regular chains of them. The low sample rate keeps the search window at
 * 200 frames, so a few hundred frames are enough to place a crossing outside it.
 */
#include "app/analysis/ZeroCrossing.h"
#include "tests/app/analysis/FakeRendering.h"
#include "tests/app/analysis/ToneFixture.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace Algorithm;
using TestSupport::CFakeRendering;

constexpr double kWindowRate = 1000.0; // a 200-frame search window

// +1 and -1 alternating, changing sign between frames c and c + 1 of every
// listed c so that the crossing lies at c + 0.25.
std::vector<float> SignFlips(int frames, const std::vector<int>& crossings) {
    std::vector<float> x(static_cast<size_t>(frames));
    float sign = 1.0f;
    size_t next = 0;
    for (int i = 0; i < frames; ++i) {
        x[static_cast<size_t>(i)] = sign;
        if (next < crossings.size() && crossings[next] == i) {
            // The step from 0.25 to -0.75 meets zero a quarter of the way along, so c = 500 gives
            // 500.25.
            x[static_cast<size_t>(i)] = 0.25f * sign;
            sign = -sign;
            ++next;
            if (i + 1 < frames)
                x[static_cast<size_t>(++i)] = 0.75f * sign;
        }
    }
    return x;
}

TEST(ZeroCrossing, InterpolatesBetweenNeighbouringFrames) {
    CFakeRendering r(SignFlips(1000, {500}), kWindowRate);
    EXPECT_DOUBLE_EQ(FindNextZeroCrossing(r, 450, 1), 500.25);
    EXPECT_DOUBLE_EQ(FindPreviousZeroCrossing(r, 550, 1), 500.25);
    // Three crossings are asked for but one exists; the last one found is returned.
    EXPECT_DOUBLE_EQ(FindPreviousZeroCrossing(r, 550, 3), 500.25);
    EXPECT_DOUBLE_EQ(FindClosestZeroCrossing(r, 502), 500.25);
}

TEST(ZeroCrossing, ExactZeroIsTheCrossingItself) {
    std::vector<float> x(1000, 0.5f);
    // The signal touches zero without changing sign, and this still counts as a crossing.
    x[300] = 0.0f;
    CFakeRendering r(x, kWindowRate);
    EXPECT_DOUBLE_EQ(FindNextZeroCrossing(r, 250, 1), 300.0);
    EXPECT_DOUBLE_EQ(FindPreviousZeroCrossing(r, 350, 1), 300.0);
}

TEST(ZeroCrossing, NoneInTheWindowOrCountZeroGivesThePosition) {
    CFakeRendering r(SignFlips(1000, {500}), kWindowRate);
    // The window from 100 ends at 300 and the one back from 800 ends at 600, so neither reaches
    // 500 and the start position comes back.
    EXPECT_DOUBLE_EQ(FindNextZeroCrossing(r, 100, 1), 100.0);
    EXPECT_DOUBLE_EQ(FindPreviousZeroCrossing(r, 800, 1), 800.0);
    EXPECT_DOUBLE_EQ(FindNextZeroCrossing(r, 450, 0), 450.0);
}

TEST(ZeroCrossing, AfterTheEndThereIsNoClosestCrossing) {
    CFakeRendering r(SignFlips(1000, {500}), kWindowRate);
    // -1 marks failure here, unlike the directional searches, which return the start position.
    EXPECT_EQ(FindClosestZeroCrossing(r, 1001), -1.0);
}

TEST(ZeroCrossing, SearchesRunSideBySide) {
    CFakeRendering a(TestSupport::Tone(20000, 44100.0, {{441.0, 0.5}}), 44100.0);
    CFakeRendering b(SignFlips(1000, {500}), kWindowRate);
    double fromA = 0.0;
    double fromB = 0.0;
    // Each thread has its own rendering and result variable, so a wrong value would point to state
    // shared inside the search. The results are read after the join, which makes the other
    // thread's write visible.
    std::thread t([&] {
        for (int i = 0; i < 50; ++i)
            fromA = FindNextZeroCrossing(a, 10, 1);
    });
    for (int i = 0; i < 50; ++i)
        fromB = FindNextZeroCrossing(b, 450, 1);
    t.join();
    EXPECT_NEAR(fromA, 50.0, 0.01);
    EXPECT_DOUBLE_EQ(fromB, 500.25);
}

struct PeriodCase {
    double cycle; // the tone's period as a multiple of the expected period
    bool accepted;
};

TEST(EstimatePeriod, IntervalsWithin99CentsAreAveraged) {
    const double expected = 100.0;
    // In cents the four ratios are about 84, -89, 101 and -107, which brackets the 99 cent limit
    // from both sides. A rejected interval leaves the expected 100.
    const PeriodCase cases[] = {{1.05, true}, {0.95, true}, {1.06, false}, {0.94, false}};
    for (const auto& c : cases) {
        CFakeRendering r(TestSupport::Tone(6000, kWindowRate, {{kWindowRate / (c.cycle * expected), 0.5}}),
                         kWindowRate);
        double period = 0.0;
        EstimatePeriod(r, expected, 0.0, period);
        EXPECT_NEAR(period, c.accepted ? c.cycle * expected : expected, 0.05) << c.cycle;
    }
}

TEST(EstimatePeriod, ChainBrokenAfterTheFirstCrossingKeepsTheExpectedPeriod) {
    // One crossing gives no interval to measure, so the expected period must come back exactly.
    CFakeRendering r(SignFlips(150, {98}), kWindowRate);
    double period = 0.0;
    EstimatePeriod(r, 100.0, 0.0, period);
    EXPECT_EQ(period, 100.0);
}

TEST(EstimatePeriod, SineGivesItsPeriod) {
    CFakeRendering r(TestSupport::Tone(44100, 44100.0, {{440.0, 0.5}}), 44100.0);
    double period = 0.0;
    // The expected period is 102.56 frames, about 40 cents from the true 100.23, so the narrow
    // tolerance rules out an unchanged input.
    EstimatePeriod(r, 44100.0 / 430.0, 0.0, period);
    EXPECT_NEAR(period, 44100.0 / 440.0, 0.01);
}

} // namespace
