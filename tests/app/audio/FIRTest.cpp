/*
 * Checks the resampling filters at two levels: the stored prototypes, by a few telling values, and
 * the per-phase rows built from them. A prototype is one half of a symmetric filter with 512 steps
 * to a tap, and a row picks the values that belong to one fractional position.
 */
#include "app/audio/FIR.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VAudio;

namespace {

// The search starts beside the centre and returns -1 if no used coefficient is negative.
int FirstSignChange(const FIRPrototype& p) {
    for (int d = 1; d < kFIRUsed; ++d)
        if (p[d] < 0.0f)
            return d;
    return -1;
}

} // namespace

TEST(FIR, RegeneratedPrototypesShowTheTellingValues) {
    struct SCase {
        const FIRPrototype* table;
        float p0;
        float p512;
        int signChange;
    };
    // The centre value shrinks as the source rate grows, and the first zero lies near 512 / p0:
    // 512 / 0.8277 = 618.6, so index 619 is the first negative one.
    const SCase cases[] = {
        {&FIR_44100_to_35002::gFIRCoeffs, 0.8277457f, 0.1612628f, 619},
        {&FIR_48000_to_35002::gFIRCoeffs, 0.7604914f, 0.2139490f, 674},
        {&FIR_96000_to_35002::gFIRCoeffs, 0.3802457f, 0.2911609f, 1347},
    };
    for (const SCase& c : cases) {
        EXPECT_NEAR((*c.table)[0], c.p0, 1e-6);
        EXPECT_NEAR((*c.table)[512], c.p512, 2e-6);
        EXPECT_EQ(FirstSignChange(*c.table), c.signChange);
        for (int d = kFIRUsed; d < kFIRStored; ++d)
            EXPECT_EQ((*c.table)[d], 0.0f);
    }
}

TEST(FIR, TheResamplersPrototypeEndsAtZero) {
    EXPECT_NEAR(gFIRCoeffs[0], 0.827748f, 5e-6);
    EXPECT_NEAR(gFIRCoeffs[512], 0.161347f, 2e-4);
    EXPECT_EQ(FirstSignChange(gFIRCoeffs), 619);
    EXPECT_EQ(gFIRCoeffs[kFIRUsed - 1], 0.0f);
}

TEST(FIR, EveryPhaseSumsToOne) {
    for (const CRebuildFIR* fir : {&s_newFir44, &s_newFir48, &s_newFir96})
        for (uint32_t phase = 0; phase < fir->GetPhases(); ++phase) {
            const float* row = fir->GetRow(phase);
            double sum = 0.0;
            for (uint32_t t = 0; t < fir->GetTaps(); ++t)
                sum += row[t];
            // A sum of one keeps a constant signal at its level, whichever phase is used.
            EXPECT_NEAR(sum, 1.0, 2e-4) << phase;
            // Rows carry 30 coefficients; the two after them are zero padding.
            EXPECT_EQ(row[30], 0.0f);
            EXPECT_EQ(row[31], 0.0f);
        }
}

TEST(FIR, PhaseRowsMirrorThePrototype) {
    const float* row0 = s_newFir44.GetRow(0);
    EXPECT_EQ(row0[14], FIR_44100_to_35002::gFIRCoeffs[0]);
    EXPECT_EQ(row0[15], FIR_44100_to_35002::gFIRCoeffs[512]);
    const float* row100 = s_newFir44.GetRow(100);
    EXPECT_EQ(row100[14], FIR_44100_to_35002::gFIRCoeffs[100]);
    // On the other side of the centre the distance is 512 - 100 = 412, and each further tap adds
    // 512.
    EXPECT_EQ(row100[15], FIR_44100_to_35002::gFIRCoeffs[412]);
    EXPECT_EQ(row100[29], FIR_44100_to_35002::gFIRCoeffs[412 + 512 * 14]);
}
