/*
 * Checks pitch estimation stage by stage on synthetic tones of known frequency: the choice of
 * block, the spectral estimate, the lag search, and the whole chain through PitchEstimate. Small
 * derived structs run a stage in their constructor, so a finished object already holds its pitch
 * and quality. Where nothing can be estimated, both are 0.
 */
#include "app/analysis/EstimatePitch.h"
#include "tests/app/analysis/ToneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Algorithm::CEstimatePitchBase;
using TestSupport::Tone;

struct Estimator : CEstimatePitchBase {
    Estimator(double rate, const std::vector<float>& block) {
        PitchEstimate(rate, block.data(), static_cast<int32_t>(block.size()));
    }
};

using TestSupport::kToneRate;

TEST(PitchBlock, LengthIsLargestPowerOfTwoNotAboveFourTenthsOfRate) {
    // 0.4 * 44100 is 17640, and the largest power of two within it is 16384; 96000 gives 38400 and
    // so 32768.
    EXPECT_EQ(CEstimatePitchBase::S_GetBlockLength(44100.0), 16384);
    EXPECT_EQ(CEstimatePitchBase::S_GetBlockLength(48000.0), 16384);
    EXPECT_EQ(CEstimatePitchBase::S_GetBlockLength(96000.0), 32768);
    // 0.4 * 35002 is 14000.8, short of 16384, so the length drops to 8192.
    EXPECT_EQ(CEstimatePitchBase::S_GetBlockLength(35002.0), 8192);
    EXPECT_EQ(CEstimatePitchBase::S_GetBlockLength(0.0), 0);
    EXPECT_EQ(CEstimatePitchBase::S_GetBlockLength(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(PitchBlock, RangeStartsAQuarterSecondInAndEndsAtTheRegion) {
    // 1000 + 44100 / 4 is 12025, and a block of 16384 ends at 28409. In the next case that would
    // pass the end at 20000, so the block is moved back to 20000 - 16384 = 3616.
    EXPECT_EQ(CEstimatePitchBase::S_GetEstimateRange(kToneRate, 1000, 100000),
              (VAudio::SFrmRange{12025, 28409}));
    EXPECT_EQ(CEstimatePitchBase::S_GetEstimateRange(kToneRate, 1000, 20000),
              (VAudio::SFrmRange{3616, 20000}));
    // A region shorter than the block starts at 0 and reads past its end.
    EXPECT_EQ(CEstimatePitchBase::S_GetEstimateRange(kToneRate, 0, 5000), (VAudio::SFrmRange{0, 16384}));
}

TEST(PitchEstimate, WeakFundamentalIsFoundFromItsHarmonics) {
    const auto block =
        Tone(16384, kToneRate, {{220, 0.02}, {440, 0.4}, {660, 0.35}, {880, 0.3}, {1100, 0.2}});
    const Estimator e(kToneRate, block);
    // The tolerance is 1.1 Hz, so answering with the far stronger 440 Hz partial would fail.
    EXPECT_NEAR(e.GetPitch(), 220.0, 220.0 * 0.005);
    EXPECT_GE(e.GetQuality(), 0.85f);
}

TEST(PitchEstimate, SpectralEstimateIsHalvedWhenItsHalfIsAStrongPeak) {
    // Harmonics 13..16 of 200 Hz agree on 200 Hz; 100 Hz itself is a strong peak.
    const auto block =
        Tone(16384, kToneRate, {{100, 0.2}, {2600, 0.2}, {2800, 0.2}, {3000, 0.2}, {3200, 0.2}});
    double binWidth = 0.0;
    const double f0 = CEstimatePitchBase::SpectralMap(kToneRate, block.data(), 16384, binWidth);
    // A bin is 44100 / 16384, about 2.7 Hz, so the spectral stage must already be finer than one
    // bin.
    EXPECT_NEAR(f0, 100.0, 1.0);
    EXPECT_NEAR(Estimator(kToneRate, block).GetPitch(), 100.0, 0.5);
}

TEST(PitchEstimate, HighFundamentalKeepsTheSpectralEstimate) {
    // 3000 Hz falls between lags 14 and 15; the spectral bin is finer than that.
    const auto block = Tone(16384, kToneRate, {{3000, 0.5}});
    const Estimator e(kToneRate, block);
    const double binWidth = kToneRate / 16384;
    // 44100 / 3000 is 14.7 frames; whole lags would give 3150 or 2940 Hz, both far outside one
    // bin.
    EXPECT_NEAR(e.GetPitch(), 3000.0, binWidth);
    EXPECT_GT(e.GetQuality(), 0.0f);
}

TEST(PitchEstimate, SilenceAndShortBlocksGiveNoPitch) {
    // The short block is not silent, so its length alone must lead to the zeros.
    for (const auto& block : {std::vector<float>(16384, 0.0f), std::vector<float>(2, 0.5f)}) {
        const Estimator e(kToneRate, block);
        EXPECT_EQ(e.GetPitch(), 0.0);
        EXPECT_EQ(e.GetQuality(), 0.0f);
    }
}

TEST(PitchEstimate, NoSpectralEstimateExaminesNoLag) {
    struct Acf : CEstimatePitchBase {
        Acf(double f0, const std::vector<float>& block) {
            ACF(kToneRate, f0, block.data(), static_cast<int32_t>(block.size()), kToneRate / block.size());
        }
    };
    // The block holds a clear tone, so a pitch of 0 can only come from the f0 passed in.
    const auto block = Tone(16384, kToneRate, {{440, 0.5}});
    for (double f0 : {0.0, -5.0, std::numeric_limits<double>::infinity()}) {
        const Acf e(f0, block);
        EXPECT_EQ(e.GetPitch(), 0.0) << f0;
        EXPECT_EQ(e.GetQuality(), 0.0f) << f0;
    }
}

} // namespace
