/*
 * Checks the number and text rules behind the gain and frequency controls without making a window.
 * Tables and a few direct calls feed inputs to the functions, and an empty optional stands for
 * input that gives no value.
 */
#include "app/controls/GainFreqModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace {

using namespace GainFreqModel;

// Widened from float, the step is about 0.1000000015, a little above 0.1, so the 0.1 in the table
// below still lies in the dead zone and becomes 0.
constexpr double kStep = double(0.1f);

TEST(GainFreqModelTest, GainIsHeldWithinTheLimitsWithADeadZoneAroundZero) {
    const struct {
        double x;
        std::optional<double> stored;
        const char* text;
    } cases[] = {
        {0.05, 0.0, "0.0 dB"},
        {-0.2, -0.2, "-0.2 dB"},
        {12, 9.0, "9.0 dB"},
        {-40, -9.0, "-9.0 dB"},
        {0.1, 0.0, "0.0 dB"},
        {0.2, 0.2, "0.2 dB"},
        {std::numeric_limits<double>::quiet_NaN(), {}, ""},
    };
    for (const auto& c : cases) {
        const std::optional<double> stored = LimitGaindB(c.x, -9, 9, kStep);
        EXPECT_EQ(stored, c.stored) << c.x;
        if (stored) {
            EXPECT_EQ(GetGainText(*stored), c.text);
        }
    }
    // Limits in reverse order yield no value, as NaN does.
    EXPECT_EQ(LimitGaindB(0, 3, -3, kStep), std::nullopt);
    EXPECT_EQ(GetGainText(20 * std::log10(0.5)), "-6.0 dB");
}

TEST(GainFreqModelTest, TypedGainIgnoresBlanksAndTheUnit) {
    const struct {
        const char* text;
        std::optional<double> number;
    } cases[] = {
        {"-3 dB", -3.0}, {"- 3dB", -3.0}, {"2.5", 2.5}, {"abc", {}},
        {"", {}},        {"dB", {}},      {"nan", {}},  {"1x", {}},
    };
    // A unit without a number, a spelled nan and trailing letters all count as no number.
    for (const auto& c : cases) {
        EXPECT_EQ(ParseGaindB(c.text), c.number) << c.text;
    }
}

TEST(GainFreqModelTest, AdjustTable) {
    const struct {
        int ctrl;
        int adjust;
        double value;
        double after;
    } cases[] = {
        {kCtrlStep, kAdjustUp, 75, 100},
        {kCtrlStep, kAdjustUp, 100, 200},
        {kCtrlStep, kAdjustUp, 1000, 2000},
        {kCtrlStep, kAdjustDown, 100, 75},
        {kCtrlStep, kAdjustDown, 200, 100},
        {kCtrlStep, kAdjustDown, 2000, 1000},
        {kCtrlStep, kAdjustDown, 1000, 900},
        {kCtrlSemitone, kAdjustUp, 1000, 1059.4630943592953},
        {kCtrlFine, kAdjustDown, 1000, 994.0888401496658},
        {7, kAdjustUp, 1000, 0},
        {kCtrlStep, 5, 1000, 0},
    };
    // The new value is value * factor + add, so one result can carry a ratio or a distance: a
    // semitone up turns 1000 into about 1059.46. An unknown control or direction must bring the
    // sum to 0.
    for (const auto& c : cases) {
        const SAdjust adjust = GetAdjust(c.ctrl, c.adjust, c.value);
        EXPECT_DOUBLE_EQ(c.value * adjust.factor + adjust.add, c.after)
            << c.ctrl << "/" << c.adjust << " " << c.value;
    }
}

// The flag puts a blank between number and unit.
TEST(GainFreqModelTest, FrequencyText) {
    EXPECT_EQ(GetFreqText(1059.463, "Hz", false), "1059Hz");
    EXPECT_EQ(GetFreqText(20, "Hz", true), "20 Hz");
}

} // namespace
