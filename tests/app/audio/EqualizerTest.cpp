/*
 * Feeds sines and constants through the equalizer's filter types and measures the output level or
 * compares single frames. Signals are written into a frame cache, which the equalizer filters in
 * place, so a test that needs the input again fills a second cache. Begin announces the range
 * before FilterBuffer works on it. Filters keep state from one range to the next, so tests look at
 * late frames when they want the settled response.
 */
#include "app/audio/Equalizer.h"
#include "app/audio/FrameCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace VAudio;

namespace {

constexpr double kRate = 48000.0;

// A cache holding [first, end) with a sine (or a constant when frequency is 0) in both channels.
void FillSine(CFrameCache& cache, SFrmRange range, double frequency, float level = 0.5f) {
    SFrmRange populate;
    // The range has to be claimed in the cache before its frames can be written through At.
    cache.GetPopulateRange(CFrameCache::kFixed, range, populate);
    // The phase comes from the absolute frame number, so separately filled neighbouring ranges
    // join into one continuous wave.
    for (int32_t f = range.m_first; f < range.m_end; ++f) {
        const float v =
            frequency == 0.0
                ? level
                : static_cast<float>(level * std::sin(2.0 * std::numbers::pi * frequency * f / kRate));
        cache.At(f) = SFrameValue{{v, v}};
    }
}

// Peak of channel 0 over the range.
float Peak(const CFrameCache& cache, SFrmRange range) {
    float peak = 0.0f;
    for (int32_t f = range.m_first; f < range.m_end; ++f)
        peak = std::max(peak, std::fabs(cache.At(f).m_ch[0]));
    return peak;
}

// Measures the last 4800 frames, 0.1 s at this rate, when the filter's onset has died away. The
// range must be at least that long.
float Filtered(CEqualizer& eq, CFrameCache& cache, SFrmRange range) {
    eq.Begin(range);
    eq.FilterBuffer(range, cache);
    eq.End();
    return Peak(cache, {range.m_end - 4800, range.m_end});
}

} // namespace

TEST(Equalizer, AZeroDecibelBandPassesTheSignal) {
    CEqualizer eq(kRate, "eq");
    eq.AddBand(1000.0, 0.0, 2.0);
    CFrameCache cache;
    FillSine(cache, {0, 2000}, 997.0);
    CFrameCache original(cache);
    // The copy is emptied and filled anew, so the reference comes from the formula and not from
    // copied frames.
    original.Invalidate();
    FillSine(original, {0, 2000}, 997.0);
    eq.Begin({0, 2000});
    eq.FilterBuffer({0, 2000}, cache);
    for (int32_t f = 0; f < 2000; ++f)
        EXPECT_NEAR(cache.At(f).m_ch[0], original.At(f).m_ch[0], 1e-5);
}

TEST(Equalizer, TwoLowCutSectionsFallTwiceAsSteeply) {
    const SFrmRange range{0, 48000};
    CFrameCache one;
    CFrameCache two;
    FillSine(one, range, 50.0);
    FillSine(two, range, 50.0);
    CEqualizer eq12(kRate, "12");
    eq12.AddLowCut12(200.0);
    CEqualizer eq24(kRate, "24");
    eq24.AddLowCut24(200.0);
    EXPECT_EQ(eq24.GetCount(), 2u);
    // The ratio to the input level 0.5 gives the gain in decibels. Cascaded sections multiply
    // their gains, so their decibels add up and 24 becomes 48.
    const double db12 = 20.0 * std::log10(Filtered(eq12, one, range) / 0.5);
    const double db24 = 20.0 * std::log10(Filtered(eq24, two, range) / 0.5);
    // Two octaves below the cut-off: about 24 dB and 48 dB down.
    EXPECT_NEAR(db12, -24.0, 1.5);
    EXPECT_NEAR(db24, 2 * db12, 0.5);
}

TEST(Equalizer, ATimeVaryingBandRisesFallsAndIsThenBypassed) {
    CEqualizer eq(kRate, "eq");
    eq.AddBandWithTimeVaryingGain(1000.0, 12.0, 1.0, 0.1, 0.2);
    CFrameCache cache;
    const SFrmRange range{0, 20000};
    FillSine(cache, range, 1000.0);
    eq.Begin(range);
    eq.FilterBuffer(range, cache);
    // Full gain (4 x) around frame 4800; unity again by 14400; unchanged after.
    EXPECT_NEAR(Peak(cache, {4700, 4900}), 0.5f * 3.98f, 0.1);
    // Frame 2400 is halfway through the attack. A gain rising linearly in decibels stands at 6 dB
    // there, a factor of 2; a linear rise of the factor would already give 2.5 and fail.
    EXPECT_NEAR(Peak(cache, {2300, 2500}), 0.5f * 2.0f, 0.15);
    CFrameCache clean;
    FillSine(clean, range, 1000.0);
    // Exact equality is meant: after attack and decay, 0.3 s or 14400 frames, the band is skipped,
    // whereas filtering at unity gain could still leave rounding differences.
    for (int32_t f = 14400; f < 20000; f += 7)
        EXPECT_EQ(cache.At(f).m_ch[0], clean.At(f).m_ch[0]);
}

TEST(Equalizer, TheStartDCRemoverZeroesFrameZeroAndRampsOut) {
    CEqualizer eq(kRate, "eq");
    eq.AddStartDCRemover();
    CFrameCache cache;
    // Starting before zero shows that frames ahead of the start point are left alone.
    const SFrmRange range{-10, 12000};
    FillSine(cache, range, 0.0, 0.25f);
    eq.Begin(range);
    eq.FilterBuffer(range, cache);
    EXPECT_EQ(cache.At(-1).m_ch[0], 0.25f);
    EXPECT_EQ(cache.At(0).m_ch[0], 0.0f);
    EXPECT_EQ(cache.At(0).m_ch[1], 0.0f);
    // The value at frame 0 is subtracted with a weight that falls linearly to zero over 11000
    // frames. Halfway, 0.25 - 0.25 * 0.5 = 0.125 remains, and from frame 11000 the input is
    // unchanged.
    EXPECT_NEAR(cache.At(5500).m_ch[0], 0.125f, 1e-6);
    EXPECT_NEAR(cache.At(10999).m_ch[0], 0.25f, 1e-4);
    EXPECT_EQ(cache.At(11000).m_ch[0], 0.25f);
}

TEST(Equalizer, ARangeAfterFrameZeroContinuesTheFilterState) {
    const SFrmRange whole{0, 4000};
    CFrameCache once;
    FillSine(once, whole, 3000.0);
    CEqualizer eq(kRate, "eq");
    eq.AddLowPass24(1000.0);
    eq.Begin(whole);
    eq.FilterBuffer(whole, once);

    CEqualizer split(kRate, "split");
    split.AddLowPass24(1000.0);
    CFrameCache first;
    FillSine(first, {0, 2000}, 3000.0);
    split.Begin({0, 2000});
    split.FilterBuffer({0, 2000}, first);
    CFrameCache second;
    FillSine(second, {2000, 4000}, 3000.0);
    // Begin must not clear the filter memory for a range that starts at 2000. A reset would cause
    // a new onset, and the exact comparison with the single pass would fail.
    split.Begin({2000, 4000});
    split.FilterBuffer({2000, 4000}, second);
    for (int32_t f = 2000; f < 4000; f += 13)
        EXPECT_EQ(second.At(f).m_ch[0], once.At(f).m_ch[0]);
}

TEST(Equalizer, ImagingMixesTheChannels) {
    CEqualizer eq(kRate, "eq");
    eq.AddStereoImaging(0.5, 0.25, 1.0, 0.0);
    CFrameCache cache;
    SFrmRange populate;
    cache.GetPopulateRange(CFrameCache::kFixed, {0, 1}, populate);
    cache.At(0) = SFrameValue{{0.5f, 1.0f}};
    eq.FilterBuffer({0, 1}, cache);
    // Left is 0.5 * 0.5 + 0.25 * 1.0 = 0.5 and right is 1.0 * 0.5 + 0.0 * 1.0 = 0.5, so the
    // arguments are two rows of left and right weights.
    EXPECT_FLOAT_EQ(cache.At(0).m_ch[0], 0.5f);
    EXPECT_FLOAT_EQ(cache.At(0).m_ch[1], 0.5f);
}

TEST(Equalizer, TrackingBandsStayBelowNyquist) {
    CEqualizer eq(kRate, "eq");
    // Harmonic 30 of 1000 Hz would lie at 30000 Hz, above the 24000 Hz limit, and is dropped;
    // harmonic 3 fits.
    eq.AddTrackingBand(1000.0, 30, 1.0, 6.0);
    EXPECT_EQ(eq.GetCount(), 0u);
    eq.AddTrackingBand(1000.0, 3, 1.0, 6.0);
    EXPECT_EQ(eq.GetCount(), 1u);
    CEqualizer tracking(kRate, "eq");
    // Of eight harmonics of 5000 Hz, those at 5, 10, 15 and 20 kHz fit below 24 kHz.
    tracking.AddTrackingEQ(5000.0, 1.0, {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(tracking.GetCount(), 4u);
}

TEST(Equalizer, AGlidingLowCutEndsAtItsEndFrequency) {
    CEqualizer eq(kRate, "eq");
    eq.AddDynamicLowCut(0.1, 400.0);
    CFrameCache cache;
    const SFrmRange range{0, 48000};
    FillSine(cache, range, 100.0);
    // 100 Hz is two octaves below the final 400 Hz, so less than a tenth of the level may remain.
    // The measured stretch lies long after the 0.1 s glide.
    EXPECT_LT(Filtered(eq, cache, range), 0.5f * 0.1f);
}
