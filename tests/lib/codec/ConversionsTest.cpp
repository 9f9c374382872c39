/*
 * Pins the conversions between musical units and fixed-point DSP values to exact numbers, so that
 * a changed scale, rounding or limit shows up.
 */
#include "lib/codec/vz1/Conversions.h"

#include <gtest/gtest.h>

using namespace Quarn::Codec::VZ1;

TEST(CodecConversions, Levels) {
    // 0 dB is 2^20 and results round to nearest: -6 dB comes to 525532.9, hence 525533.
    EXPECT_EQ(Level2DSP(0.0), 1048576);
    EXPECT_EQ(Level2DSP(-6.0), 525533);
    EXPECT_EQ(Level2DSP(6.0), 2092184);
    EXPECT_EQ(Level2DSP(9.0), 2955289);
    EXPECT_NEAR(DSP2Level(524288), -6.0206, 1e-4);
    EXPECT_DOUBLE_EQ(DSP2Level(1048576), 0.0);
    EXPECT_EQ(Level2DSP(400.0), INT32_MAX);
    EXPECT_DOUBLE_EQ(Get0dB(14), 8192.0);
}

TEST(CodecConversions, Detunes) {
    // 256 units per 100 cents, cut towards zero: -99 cents is -253.44, so -253.
    const std::pair<int32_t, int32_t> toDsp[] = {{50, 128}, {-50, -128}, {1, 2}, {-99, -253}, {0, 0}};
    for (auto [cents, dsp] : toDsp)
        EXPECT_EQ(Detune2DSP(cents), dsp) << cents;
    // The way back rounds to nearest: 2 units are 0.78 cents, so 1.
    const std::pair<int32_t, int32_t> toCents[] = {{128, 50}, {2, 1}, {1, 0}, {-3, -1}, {-128, -50}, {0, 0}};
    for (auto [dsp, cents] : toCents)
        EXPECT_EQ(DSP2Detune(dsp), cents) << dsp;
}

TEST(CodecConversions, Decays) {
    EXPECT_EQ(Decay2DSP(1.0, 21700), -8386827);
    EXPECT_EQ(static_cast<uint32_t>(Decay2DSP(1.0, 21700)) & 0xFFFFFF, 0x8006F5u);
    EXPECT_EQ(Decay2DSP(0.0, 21700), -8388608);
    // Zero and negative times both give the lowest 24-bit value, -2^23.
    EXPECT_EQ(Decay2DSP(-1.0, 100), -8388608);
    EXPECT_EQ(DSP2Decay(0x800000, 21700), 0.0);
    EXPECT_NEAR(DSP2Decay(0x8006F5, 21700), 0.99946, 1e-5);
}

TEST(CodecConversions, NormalizeSplitsIntoMantissaAndPowerOfTwo) {
    struct Case {
        double x;
        int32_t mantissa, exponent;
    };
    // Mantissas are fractions of 2^23, at least 0.5 in magnitude: 3.0 is 0.75 * 2^2, and 0.75 *
    // 2^23 is 6291456.
    const Case cases[] = {{3.0, 6291456, 2},   {0.3, 5033164, -1}, {1.0, 4194304, 1},
                          {-3.0, -6291456, 2}, {0.0, 0, 0},        {1.0 / 0.0, 0, 0}};
    for (const Case& c : cases) {
        int32_t mantissa = -7, exponent = -7;
        GetDSPNormalize(c.x, mantissa, exponent);
        EXPECT_EQ(mantissa, c.mantissa) << c.x;
        EXPECT_EQ(exponent, c.exponent) << c.x;
    }
    EXPECT_DOUBLE_EQ(GetDoubleNormalize(6291456, 2), 3.0);
    EXPECT_DOUBLE_EQ(GetDoubleNormalize(-4194304, -3), -0.0625);
}
