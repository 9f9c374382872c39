/*
 * Checks the path from a float source to stored integers: the bridge reads frames into a temporary
 * buffer, can run the pre-emphasis filter over it, then scales by the largest positive value of
 * the source bit depth and truncates. The reference peak is measured before the filter and the
 * true peak after it, both with their sign. The stream's length comes from the loop end, which
 * counts samples over all channels. A CFloatBridge is already filled when its constructor returns,
 * so results can be read straight away.
 */
#include "CodecRoundTrip.h"
#include "SampleSources.h"

#include "lib/codec/samples/PreEmphasis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace Quarn::Codec;
using CodecTest::CFloatBridge;
using CodecTest::LoopedAttributes;
using CodecTest::Samples;

// At 16 bits the factor is 32767: 0.5 gives 16383.5, cut to 16383, and -0.75 gives -24575.25, cut
// to -24575.
TEST(SmpStreamBridge, ConvertsTruncatingTowardZeroAndMeasuresTheSignedExtreme) {
    CFloatBridge bridge({0.5f, -0.75f}, LoopedAttributes(1, 16, 0, 2));
    EXPECT_EQ(Samples(bridge), (std::vector<int32_t>{16383, -24575}));
    EXPECT_EQ(bridge.GetSrcPeak_Ref(), -24575);
    EXPECT_EQ(bridge.GetSrcPeak_True(), -24575);
    EXPECT_EQ(bridge.GetLoopEnd(), 2);
    EXPECT_EQ(bridge.GetSampleRate(), 44100);
    EXPECT_EQ(bridge.FramesAsked(), 2u);

    // The source is asked in frames, so four interleaved values in two channels make 2. At 24 bits
    // 0.5 * 8388607 is cut to 4194303.
    CFloatBridge positive({0.25f, -0.25f, 0.5f, -0.5f}, LoopedAttributes(2, 24, 0, 4));
    EXPECT_EQ(positive.GetSrcPeak_Ref(), 4194303) << "ties go to the positive extreme";
    EXPECT_EQ(positive.FramesAsked(), 2u);
}

TEST(SmpStreamBridge, SilentSourceHasZeroPeaks) {
    CFloatBridge bridge(std::vector<float>(64, 0.0f), LoopedAttributes(2, 16, 10, 64),
                        Dufa::VeskSmp::kEmphasis1);
    EXPECT_EQ(bridge.GetSrcPeak_Ref(), 0);
    EXPECT_EQ(bridge.GetSrcPeak_True(), 0);
    EXPECT_EQ(bridge.GetLength(), 64u);
    EXPECT_EQ(bridge.GetLoopBegin(), 10);
}

TEST(SmpStreamBridge, PreEmphasisRaisesTheFirstStepAndKeepsAConstantLevel) {
    // Mode 1: a constant 1.0 becomes 1 / (1 - 0.6857) at the first sample of each channel
    // and 1.0 afterwards; the true peak is measured after the filter.
    const std::vector<float> ones(8, 1.0f);
    CFloatBridge bridge(ones, LoopedAttributes(2, 16, 0, 8), Dufa::VeskSmp::kEmphasis1);
    // The filtered value is held as a float before it is scaled, so the expected one passes
    // through float too; in double alone the truncated result could differ. At about 3.18 times
    // 32767 it lies beyond 16 bits and is stored unclipped.
    const int32_t first =
        static_cast<int32_t>(static_cast<double>(static_cast<float>(1.0 / (1.0 - 0.6857))) * 32767.0);
    EXPECT_EQ(Samples(bridge),
              (std::vector<int32_t>{first, first, 32767, 32767, 32767, 32767, 32767, 32767}));
    EXPECT_EQ(bridge.GetSrcPeak_Ref(), 32767);
    EXPECT_EQ(bridge.GetSrcPeak_True(), first);

    std::vector<float> buffer = {0.5f, 0.25f, 1.0f};
    // Flt works in place, yet each step needs the previous sample as it was before filtering. The
    // second value is (0.25 - 0.5725 * 0.5) / 0.4275, about -0.085; with the filtered 1.17 in
    // place of 0.5 it would be about -0.98.
    CPreEmphasis(buffer.data(), 3, 1, CPreEmphasis::S_GetMu(Dufa::VeskSmp::kEmphasis2)).Flt();
    const double mu = 0.5725;
    EXPECT_FLOAT_EQ(buffer[0], static_cast<float>(0.5 / (1 - mu)));
    EXPECT_FLOAT_EQ(buffer[1], static_cast<float>((0.25 - mu * 0.5) / (1 - mu)))
        << "uses the unfiltered input";
    EXPECT_FLOAT_EQ(buffer[2], static_cast<float>((1.0 - mu * 0.25) / (1 - mu)));
    EXPECT_EQ(CPreEmphasis::S_GetMu(Dufa::VeskSmp::kEmphasisNone), 0.0);
}

TEST(SmpStreamBridge, OutOfRangeAndBrokenSourcesConvertWithoutOverflow) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Casting a NaN or an out-of-range floating value to an integer is undefined in C++, so the
    // limits and the 0 for NaN must be chosen before the cast. 1.0 lands exactly on INT32_MAX.
    CFloatBridge loud({4.0f, -4.0f, nan, 1.0f}, LoopedAttributes(1, 32, 0, 4));
    EXPECT_EQ(Samples(loud), (std::vector<int32_t>{INT32_MAX, INT32_MIN, 0, INT32_MAX}));

    // No channels: nothing is read, the stream only takes the given length.
    CFloatBridge empty({1.0f}, LoopedAttributes(0, 16, 0, 3));
    EXPECT_EQ(empty.FramesAsked(), 0u);
    EXPECT_EQ(Samples(empty), (std::vector<int32_t>{0, 0, 0}));
}

// A long source is held once: the samples take the floats' place, in an array of exactly its length.
TEST(SmpStreamBridge, LongSourceFillsAnArrayOfItsLength) {
    // An even count divides into whole stereo frames, and being above the initial capacity it
    // proves that the array was sized for this source.
    const unsigned count = CSmpStreamMemory::kInitialCapacity * 2 + 6;
    std::vector<float> source(count);
    for (unsigned i = 0; i < count; ++i)
        source[i] = static_cast<float>(static_cast<int>(i % 2001) - 1000) / 1024.0f;
    CFloatBridge bridge(source, LoopedAttributes(2, 16, 0, static_cast<int32_t>(count)),
                        Dufa::VeskSmp::kEmphasis2);
    EXPECT_EQ(bridge.GetLength(), count);
    EXPECT_EQ(bridge.GetCapacity(), count);

    // The bridge is filled by now, so the source can be filtered in place to give the expected
    // values.
    CPreEmphasis(source.data(), count / 2, 2, CPreEmphasis::S_GetMu(Dufa::VeskSmp::kEmphasis2)).Flt();
    const std::vector<int32_t> samples = Samples(bridge);
    // The odd step alternates between the two channels.
    for (unsigned i = 0; i < count; i += 4099)
        ASSERT_EQ(samples[i], static_cast<int32_t>(static_cast<double>(source[i]) * 32767.0)) << i;
}

// A source that reads short leaves silence behind what it read.
TEST(SmpStreamBridge, ShortReadLeavesSilence) {
    class CShort : public CFloatBridge {
    public:
        using CFloatBridge::CFloatBridge;
        bool Bridge_Read(float* buffer, unsigned) const override {
            buffer[0] = 0.5f;
            return false;
        }
    };
    CShort bridge({}, LoopedAttributes(1, 16, 0, 3));
    // While a base constructor runs, virtual calls do not reach the derived class, so Populate is
    // called again to use CShort's read. The false result does not discard the sample that was
    // read, and the two untouched ones must come out as 0.
    bridge.Populate();
    EXPECT_EQ(Samples(bridge), (std::vector<int32_t>{16383, 0, 0}));
}

TEST(SmpStreamBridge, VarianceIsTheMeanRootOfAbsoluteDeviations) {
    // The buffer lives only while the stream is filled, so measure it from inside.
    class CProbe : public CFloatBridge {
    public:
        using CFloatBridge::CFloatBridge;
        void Populate() override {
            CreateBuffer();
            m_variance = GetBufferVariance();
            DestroyBuffer();
        }
        // Starts negative, which a mean of roots cannot be, so a measurement that never ran would
        // show.
        double m_variance = -1.0;
    };
    CProbe probe({1.0f, -1.0f, 0.0f, 0.0f}, LoopedAttributes(1, 16, 0, 4));
    probe.Populate();
    // The mean is 0, the absolute deviations are 1, 1, 0, 0, their roots are the same, and the
    // average is 0.5.
    EXPECT_DOUBLE_EQ(probe.m_variance, 0.5);
}

// With zero channels and a loop end of 0 there is nothing to read or store, so Populate must leave
// the stream empty.
TEST(SmpStreamBridgeDecode, HasNoSource) {
    CSmpStreamBridgeDecode decode;
    decode.Populate();
    const SSmpAttributes props = decode.Bridge_GetProps();
    EXPECT_EQ(props.m_channelCnt, 0);
    EXPECT_EQ(props.m_loopEnd, 0);
    EXPECT_FALSE(decode.Bridge_Read(nullptr, 0));
    EXPECT_EQ(decode.GetLength(), 0u);
    EXPECT_EQ(decode.GetEmphasisMode(), Dufa::VeskSmp::kEmphasisNone);
}
