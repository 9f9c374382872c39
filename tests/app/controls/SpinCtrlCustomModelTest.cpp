/*
 * Tests the value model of the spin control alone, with no window or event loop. Tests of a
 * model's state build it with Configured. A step adds or subtracts the step size, rounds to a
 * multiple of it and then clamps to the limits, and the tables cover the points where these meet.
 * The helpers for rounding, wheel and drag are static and depend on their arguments alone.
 */
#include "app/controls/SpinCtrlCustomModel.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using SpinModel = CSpinCtrlCustomModel;

SpinModel Configured(SpinModel::EType type, double value, double minimum = -1e6, double maximum = 1e6,
                     double step = 1.0, SpinModel::EIndeterminateDisplay display = SpinModel::kShowDashes) {
    // Config has to come first, because SetValue clamps to the limits in force at that moment.
    SpinModel model;
    model.Config(type, minimum, maximum, step, display);
    model.SetValue(value);
    return model;
}

TEST(SpinCtrlCustomModelTest, TextPerType) {
    // Milliseconds, seconds, cents, notes and percent round halves away from zero: 12.5 ms reads
    // 13, -2.5 s reads -3 and note 59.5 becomes 60, C4. Semitones drop the fraction, so -2.7 reads
    // -2, and dB keeps one decimal. Milliseconds still read as ms at 1000 but turn into seconds by
    // 1100.
    const struct {
        SpinModel::EType type;
        double value;
        const char* text;
    } cases[] = {
        {SpinModel::kTypeMs, 1000, "1000 ms"},
        {SpinModel::kTypeMs, 1100, "1.1 s"},
        {SpinModel::kTypeMs, 12.5, "13 ms"},
        {SpinModel::kTypeSeconds, 2.5, "3 s"},
        {SpinModel::kTypeSeconds, -2.5, "-3 s"},
        {SpinModel::kTypedB, -3.25, "-3.2 dB"},
        {SpinModel::kTypeCent, -0.5, "-1 cent"},
        {SpinModel::kTypeNote, 59.5, "C4"},
        {SpinModel::kTypeSemitone, -2.7, "-2 semi"},
        {SpinModel::kTypePercent, 49.5, "50 %"},
        {SpinModel::kTypeNone, 4.4, "4"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Configured(c.type, c.value).FormatValue(), c.text) << c.type << " " << c.value;
    }
}

TEST(SpinCtrlCustomModelTest, IndeterminateShowsDashesOrAMarkedValue) {
    SpinModel dashes = Configured(SpinModel::kTypedB, 0, -9, 9, 0.1, SpinModel::kShowDashes);
    dashes.SetIndeterminate();
    EXPECT_EQ(dashes.FormatValue(), "-----");
    SpinModel marked = Configured(SpinModel::kTypedB, 0, -9, 9, 0.1, SpinModel::kShowValueMarked);
    marked.SetIndeterminate();
    EXPECT_EQ(marked.FormatValue(), "0.0 dB *");
    SpinModel percent = Configured(SpinModel::kTypePercent, 5, 0, 100, 1, SpinModel::kShowValueMarked);
    // The value 5 survives under the mark; the next SetValue ends the state and the mark goes.
    percent.SetIndeterminate();
    EXPECT_EQ(percent.FormatValue(), "5 % *");
    percent.SetValue(6);
    EXPECT_EQ(percent.FormatValue(), "6 %");
}

TEST(SpinCtrlCustomModelTest, MillisecondStepsGrowWithTheValue) {
    // The step follows from the value before the move, not from the configured 1. From 103 down,
    // 103 - 25 = 78 is rounded to 75. From 99 up, 104 becomes 105. From 2 down, -3 rounds to -5
    // and the limit of 0 holds it.
    const struct {
        double value;
        bool up;
        double step;
        double after;
    } cases[] = {
        {950, true, 50, 1000},    {1000, true, 100, 1100},   {103, false, 25, 75},        {99, true, 5, 105},
        {9990, true, 100, 10100}, {10000, true, 500, 10500}, {20000, false, 1000, 19000}, {2, false, 5, 0},
    };
    for (const auto& c : cases) {
        SpinModel model = Configured(SpinModel::kTypeMs, c.value, 0, 60000);
        EXPECT_EQ(model.GetIncSize(), c.step) << c.value;
        c.up ? model.Inc() : model.Dec();
        EXPECT_EQ(model.GetValue(), c.after) << c.value;
    }
}

TEST(SpinCtrlCustomModelTest, StepsSnapToTheGridAndStayWithinTheLimits) {
    SpinModel model = Configured(SpinModel::kTypeCent, 0.4, -50, 50, 1);
    model.Inc();
    EXPECT_EQ(model.GetValue(), 1);
    // 49.6 + 1 = 50.6 rounds to 51, so the clamp to 50 has to follow the rounding.
    model.SetValue(49.6);
    model.Inc();
    EXPECT_EQ(model.GetValue(), 50);
    model.SetValue(-50);
    model.Dec();
    EXPECT_EQ(model.GetValue(), -50);
    model.SetIndeterminate();
    // A step ends the indeterminate state, just as SetValue does.
    model.Inc();
    EXPECT_FALSE(model.IsIndeterminate());
}

TEST(SpinCtrlCustomModelTest, SetValueClampsAndTakesTheMinimumForNotANumber) {
    SpinModel model = Configured(SpinModel::kTypeNone, 0, 10, 20);
    EXPECT_EQ(model.GetValue(), 10);
    model.SetValue(25);
    EXPECT_EQ(model.GetValue(), 20);
    // NaN compares false with both limits, so a plain comparison would let it pass.
    model.SetValue(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(model.GetValue(), 10);
}

// Huge values from a file must not overflow the conversion to a whole number.
TEST(SpinCtrlCustomModelTest, HugeValuesFormatWithoutOverflow) {
    // These limits let 1e300 through SetValue, so the cap at the largest int has to come from
    // FormatValue.
    SpinModel model = Configured(SpinModel::kTypeNone, 1e300, -1e308, 1e308);
    EXPECT_EQ(model.FormatValue(), wxString::Format("%d", std::numeric_limits<int>::max()));
}

TEST(SpinCtrlCustomModelTest, QuantizeRoundsHalfAwayFromZeroAndKeepsAZeroStep) {
    EXPECT_EQ(SpinModel::Quantize(2.5, 1), 3);
    EXPECT_EQ(SpinModel::Quantize(-2.5, 1), -3);
    // 78 / 25 = 3.12 rounds to 3, and 3 * 25 = 75. A step of 0 has no grid to round to, so the
    // value comes back unchanged.
    EXPECT_EQ(SpinModel::Quantize(78, 25), 75);
    EXPECT_EQ(SpinModel::Quantize(7.3, 0), 7.3);
}

TEST(SpinCtrlCustomModelTest, WheelSteps) {
    // The result is half the notches, cut to a whole number and at least 1, whatever the sign: 480
    // / 120 = 4 gives 2, and 600 / 120 = 5 gives 2 as well. A delta of 0 also gives 1.
    const struct {
        int rotation;
        int delta;
        int steps;
    } cases[] = {{0, 120, 1},   {120, 120, 1},  {-360, 120, 1}, {-480, 120, 2},
                 {600, 120, 2}, {1200, 120, 5}, {120, 0, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(SpinModel::WheelSteps(c.rotation, c.delta), c.steps) << c.rotation << "/" << c.delta;
    }
}

TEST(SpinCtrlCustomModelTest, DragStepsAndAxisLock) {
    // The count is the distance along the axis divided by the threshold, cut to whole steps. An
    // undecided axis locks to the longer side once a step is reached, and a tie such as 5,5 goes
    // to vertical. A locked axis ignores the other direction: 30,10 on vertical gives 10 / 5 = 2.
    // A positive dy steps up, and a threshold of 0 acts as 1.
    const struct {
        int dx;
        int dy;
        int axis;
        int threshold;
        int count;
        bool down;
        int axisAfter;
    } cases[] = {
        {12, 0, SpinModel::kAxisUndecided, 5, 2, false, SpinModel::kAxisHorizontal},
        {-12, 0, SpinModel::kAxisUndecided, 5, 2, true, SpinModel::kAxisHorizontal},
        {4, 0, SpinModel::kAxisUndecided, 5, 0, false, SpinModel::kAxisUndecided},
        {5, 5, SpinModel::kAxisUndecided, 5, 1, false, SpinModel::kAxisVertical},
        {-6, -6, SpinModel::kAxisUndecided, 5, 1, true, SpinModel::kAxisVertical},
        {30, 10, SpinModel::kAxisVertical, 5, 2, false, SpinModel::kAxisVertical},
        {30, -10, SpinModel::kAxisHorizontal, 5, 6, false, SpinModel::kAxisHorizontal},
        {7, 0, SpinModel::kAxisUndecided, 0, 7, false, SpinModel::kAxisHorizontal},
    };
    for (const auto& c : cases) {
        const SpinModel::SDragSteps steps = SpinModel::DragSteps(c.dx, c.dy, c.axis, c.threshold);
        EXPECT_EQ(steps.count, c.count) << c.dx << "," << c.dy;
        EXPECT_EQ(steps.down, c.down) << c.dx << "," << c.dy;
        EXPECT_EQ(steps.axis, c.axisAfter) << c.dx << "," << c.dy;
    }
}

} // namespace
