/*
 * Checks LoopDecay's arithmetic alone, without a page or a project: the slider scale, the shown
 * text and the spread of decay times over the keys.
 */
#include "Src/Tab/Loop/LoopDecay.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(LoopDecayTest, TheScaleRunsFromFiftyMillisecondsToFortySecondsInFiftySteps) {
    EXPECT_NEAR(LoopDecay::StepRatio(), 1.143041, 1e-6);
    // Steps round down: 20 s lies at ln(400) / ln(1.143041) = 44.8, so 44. Times outside the scale
    // are clamped.
    for (const auto& [seconds, step] : {std::pair{0.05, 0}, {20.0, 44}, {40.0, 50}, {0.01, 0}, {100.0, 50}}) {
        EXPECT_EQ(LoopDecay::StepOf(seconds), step) << seconds;
    }
    EXPECT_DOUBLE_EQ(LoopDecay::TimeOf(0), 0.05);
    EXPECT_NEAR(LoopDecay::TimeOf(50), 40.0, 1e-9);
}

TEST(LoopDecayTest, TimesBelowOneSecondAreShownInWholeMilliseconds) {
    for (const auto& [seconds, text] :
         {std::pair{0.9, "900ms"}, {0.05, "50ms"}, {1.0, "1.0s"}, {20.0, "20.0s"}}) {
        EXPECT_EQ(LoopDecay::Text(seconds), text) << seconds;
    }
}

TEST(LoopDecayTest, TheDecayRunsGeometricallyFromC1ToC8) {
    // Key 66 is halfway from 24 to 108.
    EXPECT_NEAR(LoopDecay::ForKey(66, 40.0, 0.05), std::sqrt(40.0 * 0.05), 1e-9);
    for (const auto& [key, decay] : {std::pair{23, 0.05}, {24, 0.05}, {108, 40.0}, {109, 40.0}, {0, 0.05}}) {
        EXPECT_NEAR(LoopDecay::ForKey(key, 40.0, 0.05), decay, 1e-9) << key;
    }
}

} // namespace
