/*
 * Tests the number handling of a spin field: the text of a value, the parsing of typed text, and
 * TSpinValue, which holds a value with its limits and step. Accept, AcceptTyped and Step return
 * whether the request was taken, and a number outside the limits is not stored. Limits and step
 * are set before a value is offered, since both decide what becomes of it.
 */
#include "app/controls/SpinCtrlModel.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace {

using SpinCtrlModel::GetValueText;
using SpinCtrlModel::ParseWholeNumber;
using SpinCtrlModel::TSpinValue;

TEST(SpinCtrlModelTest, ValueTextPerTypeAndSeparation) {
    EXPECT_EQ(GetValueText(-12, "cent", true), "-12 cent");
    EXPECT_EQ(GetValueText(0, "%", true), "0 %");
    EXPECT_EQ(GetValueText(7, "", false), "7");
    // A float is shown without decimals and a double with one. The last argument puts a blank
    // between number and unit.
    EXPECT_EQ(GetValueText(2.5f, "x", false), "2x");
    EXPECT_EQ(GetValueText(3.0, "dB", true), "3.0 dB");
    EXPECT_EQ(GetValueText(-0.25, "", false), "-0.2");
}

TEST(SpinCtrlModelTest, TypedTextIsAWholeNumberWithoutBlanksAndUnit) {
    // Blanks and the unit are ignored, so a 4 and a 0 with a blank between them read as 40. What
    // remains must be a whole number: 5 cents fails for the unit cent because an s is left over,
    // and twenty nines do not fit a long.
    const struct {
        const char* text;
        const char* unit;
        std::optional<long> number;
    } cases[] = {
        {"-12", "cent", -12}, {"-12 cent", "cent", -12},
        {" 4 0 ", "", 40},    {"5 cents", "cent", {}},
        {"2.5", "dB", {}},    {"3 dB", "dB", 3},
        {"", "ms", {}},       {"ms", "ms", {}},
        {"1e3", "", {}},      {"99999999999999999999", "", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseWholeNumber(c.text, c.unit), c.number) << c.text;
    }
}

TEST(SpinCtrlModelTest, AcceptRefusesOutsideLimitsAndZeroesBelowOneStep) {
    TSpinValue<int> ms;
    ms.SetLimits(0, 1000);
    ms.SetStep(5);
    // 3 is smaller than the step of 5 and becomes 0, while 7 below is kept and not pulled to 5.
    EXPECT_TRUE(ms.Accept(3));
    EXPECT_EQ(ms.GetValue(), 0);
    EXPECT_TRUE(ms.Accept(7));
    EXPECT_EQ(ms.GetValue(), 7);
    EXPECT_FALSE(ms.Accept(1001));
    EXPECT_FALSE(ms.Accept(-1));
    EXPECT_EQ(ms.GetValue(), 7);

    TSpinValue<double> gain;
    gain.SetLimits(-9.0, 9.0);
    gain.SetStep(0.5);
    EXPECT_FALSE(gain.Accept(std::nan("")));
    EXPECT_TRUE(gain.Accept(-0.4));
    EXPECT_EQ(gain.GetValue(), 0.0);
}

// Whole-number steps first fall back toward zero onto the step grid.
TEST(SpinCtrlModelTest, WholeNumberStepsSnapTowardZeroFirst) {
    // 7 by 5 first falls to 5, then moves to 10 or 0. 999 by 7 falls to 994, and since 994 + 7 =
    // 1001 is over the limit the step is refused, but the 994 stays. A step of 0 leaves 3 as it
    // is.
    const struct {
        int value;
        int step;
        bool up;
        bool accepted;
        int after;
    } cases[] = {
        {7, 5, true, true, 10},     {7, 5, false, true, 0},       {-7, 5, false, true, -10},
        {-7, 5, true, true, 0},     {1000, 5, true, false, 1000}, {998, 5, true, true, 1000},
        {999, 7, true, false, 994}, {3, 0, true, true, 3},
    };
    for (const auto& c : cases) {
        TSpinValue<int> value;
        value.SetLimits(-1000, 1000);
        // With a step of 1, Accept keeps each start value as given; a larger step would turn
        // values below it into 0.
        value.SetStep(1);
        ASSERT_TRUE(value.Accept(c.value));
        value.SetStep(c.step);
        EXPECT_EQ(value.Step(c.up), c.accepted) << c.value << " by " << c.step;
        EXPECT_EQ(value.GetValue(), c.after) << c.value << " by " << c.step;
    }
}

TEST(SpinCtrlModelTest, DecimalStepsMoveFromTheValueAsItIs) {
    TSpinValue<double> value;
    value.SetLimits(-9.0, 9.0);
    value.SetStep(0.5);
    ASSERT_TRUE(value.Accept(8.7));
    // 8.7 + 0.5 = 9.2 is over the limit, so the value stays 8.7, and the step down starts from
    // there and not from 8.5.
    EXPECT_FALSE(value.Step(true));
    EXPECT_TRUE(value.Step(false));
    EXPECT_DOUBLE_EQ(value.GetValue(), 8.2);
}

TEST(SpinCtrlModelTest, TypedNumbersBeyondTheLimitsAreRefusedBeforeConversion) {
    TSpinValue<int> value;
    value.SetLimits(-50, 50);
    // Where long has 64 bits, this number fits a long but not an int, so the limits have to be
    // compared before it is narrowed.
    EXPECT_FALSE(value.AcceptTyped(long(INT_MAX) + 10));
    EXPECT_FALSE(value.AcceptTyped(51));
    EXPECT_TRUE(value.AcceptTyped(-12));
    EXPECT_EQ(value.GetValue(), -12);
}

} // namespace
