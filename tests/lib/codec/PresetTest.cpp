#include "lib/codec/Preset.h"

#include <gtest/gtest.h>

using namespace Dufa::VeskSmp;

TEST(SamplePresets, DefaultsOfTheThreeGenerations) {
    EXPECT_EQ(SPreset5().m_value, (std::array<uint32_t, 9>{}));
    const SPreset7 p7;
    EXPECT_EQ(p7.m_value, (std::array<uint32_t, 24>{0,   127, 127, 0, 0, 0, 59, 127, 30, 0, 0, 0,
                                                    127, 0,   0,   0, 0, 0, 0,  0,   0,  0, 0, 0}));
    const SPreset9 p9;
    for (uint32_t i = 0; i < 24; ++i)
        EXPECT_EQ(p9.m_value[i], p7.m_value[i]);
    EXPECT_EQ(p9.m_value[26], 6u);
    EXPECT_FALSE(p9.m_flagA || p9.m_flagB || p9.m_flagC);
}

TEST(SamplePresets, FirstToThirdGenerationAndBack) {
    SPreset5 p5;
    p5.m_value = {1, 2, 0, 1, 3, 1, 0, 0, 0};
    SPreset7 p7;
    Convert(p5, p7);
    SPreset7 expected;
    expected.m_value[1] = 102;
    expected.m_value[2] = 0;
    expected.m_value[3] = 43;
    expected.m_value[4] = 127;
    expected.m_value[10] = 0;
    expected.m_value[12] = 65;
    expected.m_value[14] = 3;
    expected.m_value[16] = 63;
    EXPECT_EQ(p7.m_value, expected.m_value);

    SPreset5 back;
    Convert(p7, back);
    EXPECT_EQ(back.m_value, (std::array<uint32_t, 9>{1, 2, 0, 1, 2, 1, 0, 0, 0}));
}

TEST(SamplePresets, WithoutResponseFlagOrInRangeTheTargetKeepsItsValues) {
    SPreset5 p5;
    p5.m_value = {7, 9, 0, 0, 3, 1, 0, 0, 0}; // classes out of range, no response flag
    SPreset7 p7;
    p7.m_value[1] = 5;
    Convert(p5, p7);
    EXPECT_EQ(p7.m_value, SPreset7().m_value);

    SPreset9 p9;
    p9.m_value[30] = 44;
    p5.m_value = {2, 3, 0, 1, 0, 2, 0, 0, 0};
    Convert(p5, p9);
    EXPECT_EQ(p9.m_value[1], 75u);
    EXPECT_EQ(p9.m_value[3], 62u);
    EXPECT_EQ(p9.m_value[12], 41u);
    EXPECT_EQ(p9.m_value[30], 44u);
}

TEST(SamplePresets, ThirdToFirstGenerationThresholds) {
    struct Case {
        uint32_t velocity, frequency, sustain, decay, release;
        std::array<uint32_t, 9> expected;
    };
    const Case cases[] = {
        {31, 101, 127, 0, 22, {0, 0, 0, 1, 0, 0, 0, 0, 0}},
        {32, 100, 0, 76, 23, {1, 1, 0, 1, 1, 1, 0, 0, 0}},
        {126, 51, 5, 75, 38, {2, 1, 0, 1, 1, 1, 0, 0, 0}},
        {127, 50, 5, 200, 49, {1, 2, 0, 1, 2, 2, 0, 0, 0}},
        {0xFFFFFFFF, 0, 0, 0, 50, {2, 3, 0, 1, 2, 2, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SPreset7 p7;
        p7.m_value[4] = c.velocity;
        p7.m_value[12] = c.frequency;
        p7.m_value[2] = c.sustain;
        p7.m_value[1] = c.decay;
        p7.m_value[3] = c.release;
        SPreset5 p5;
        p5.m_value.fill(9);
        Convert(p7, p5);
        EXPECT_EQ(p5.m_value, c.expected) << c.velocity;
    }
}

TEST(SamplePresets, ThirdToFourthGenerationDerivesItsValues) {
    SPreset7 p7;
    p7.m_value[14] = 3;
    p7.m_value[12] = 110;
    p7.m_value[10] = 0;
    p7.m_value[11] = 1;
    p7.m_value[4] = 100;
    p7.m_value[2] = 0;
    p7.m_value[3] = 20;
    SPreset9 p9;
    p9.m_flagA = p9.m_flagB = p9.m_flagC = true;
    p9.m_value[77] = p9.m_value[84] = 9;
    Convert(p7, p9);
    for (uint32_t i = 0; i < 24; ++i)
        EXPECT_EQ(p9.m_value[i], p7.m_value[i]);
    EXPECT_EQ(p9.m_value[26], 1u);
    EXPECT_EQ(p9.m_value[25], 3u);
    EXPECT_EQ(p9.m_value[24], 1u);
    EXPECT_EQ(p9.m_value[74], 20u);
    EXPECT_EQ(p9.m_value[76], 20u);
    EXPECT_EQ(p9.m_value[77], 0u);
    EXPECT_EQ(p9.m_value[80], 110u);
    EXPECT_EQ(p9.m_value[81], 127u);
    EXPECT_EQ(p9.m_value[82], 127u);
    EXPECT_FALSE(p9.m_flagA);
    EXPECT_FALSE(p9.m_flagB);
    EXPECT_TRUE(p9.m_flagC);
    EXPECT_EQ(p9.m_value[84], 0u);

    p7.m_value[14] = 1;
    p7.m_value[12] = 80;
    Convert(p7, p9);
    EXPECT_EQ(p9.m_value[81], 88u);
    EXPECT_EQ(p9.m_value[82], 96u);

    SPreset7 back;
    back.m_value.fill(1);
    p9.m_value[50] = 77;
    Convert(p9, back);
    EXPECT_EQ(back.m_value, p7.m_value);
}

TEST(SamplePresets, FourthGenerationFilterTypes) {
    struct Case {
        uint32_t type, slope, frequency, expected;
    };
    const Case cases[] = {{0, 0, 127, 6}, {7, 1, 127, 6}, {0, 0, 80, 2}, {0, 1, 80, 1}, {0, 2, 80, 0},
                          {6, 0, 80, 3},  {7, 0, 80, 5},  {7, 3, 80, 4}, {3, 0, 80, 1}, {9, 1, 0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(S_GetFltType(SPreset7::EFltType(c.type), SPreset7::EFltSlope(c.slope), c.frequency),
                  c.expected)
            << c.type << "/" << c.slope << "/" << c.frequency;
}
