/*
 * Checks NormalizeGains on plain numbers: stroke peaks and the peak of what plays go in, and one
 * optional gain per stroke and an instrument gain come out, or nothing at all.
 */
#include "Src/Tab/Instrument/GainNormalize.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The limits are -9 dB and +9 dB as amplitude factors.
constexpr double kMin = 0.35481338923357547;
constexpr double kMax = 2.8183829312644537;

TEST(GainNormalizeTest, StrokesGoToTheAverageAndTheInstrumentBackToTheLoudestPeak) {
    // The average is 0.375, so the gains are 0.375 / 0.5 = 0.75 and 0.375 / 0.25 = 1.5. The
    // instrument gets 0.5 / 0.375.
    const std::optional<SGainNormalize> result = NormalizeGains({0.5f, 0.25f}, 0.5, kMin, kMax);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->strokeGains.size(), 2u);
    EXPECT_DOUBLE_EQ(*result->strokeGains[0], 0.75);
    EXPECT_DOUBLE_EQ(*result->strokeGains[1], 1.5);
    EXPECT_NEAR(result->instrumentGain, 1.3333333, 1e-6);
}

TEST(GainNormalizeTest, GainsStayWithinNineDecibels) {
    const std::optional<SGainNormalize> result =
        NormalizeGains({0.5f, 0.05f, 0.05f, 0.05f, 2.0f}, 2.0, kMin, kMax);
    ASSERT_TRUE(result);
    EXPECT_DOUBLE_EQ(*result->strokeGains[1], kMax); // a tenth of the average
    EXPECT_DOUBLE_EQ(*result->strokeGains[4], kMin);
}

TEST(GainNormalizeTest, ASilentStrokeKeepsItsGainAndADisabledLoudOneCountsInTheAverageOnly) {
    // The third stroke is loud but does not play: it is in the average, not in the loudest peak.
    const std::optional<SGainNormalize> result = NormalizeGains({0.5f, 0.0f, 1.0f}, 0.5, kMin, kMax);
    // The silent stroke counts in the average too: 1.5 / 3 = 0.5.
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->strokeGains[1]);
    EXPECT_DOUBLE_EQ(*result->strokeGains[0], 1.0);
    EXPECT_DOUBLE_EQ(result->instrumentGain, 1.0);
}

TEST(GainNormalizeTest, NothingToNormaliseWhenNothingPlaysAboveSilence) {
    struct SCase {
        std::vector<float> peaks;
        double globalPeak;
    };
    // The third case has audible peaks but none that plays; NaN must be refused as well.
    for (const SCase& c : {SCase{{}, 0.0}, {{0.0f, 0.0f}, 0.0}, {{0.5f, 0.25f}, 0.0}, {{0.5f}, std::nan("")}})
        EXPECT_FALSE(NormalizeGains(c.peaks, c.globalPeak, kMin, kMax))
            << c.peaks.size() << " " << c.globalPeak;
}

} // namespace
