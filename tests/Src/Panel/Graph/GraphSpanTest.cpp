/*
 * Checks the graph's view arithmetic without a window: spans, ranges, zooming, grids, sliders,
 * modifier keys and mouse rules. Nearly all of it is pure functions called with literal numbers,
 * so a failure points at a formula rather than at a widget. The exceptions keep state:
 * S_ResolveRange may rewrite the fraction of the anchor it is given, and the scroll hold-off
 * remembers when scrolling began.
 */
#include "Src/Panel/Graph/GraphSpan.h"
#include "Src/Panel/Graph/GraphModifier.h"
#include "Src/Panel/Graph/PlotMouseMath.h"

#include <gtest/gtest.h>

#include <limits>

using namespace GraphSpan;

TEST(GraphSpanTest, HorizontalSpansFollowTheSelectorTable) {
    // The selector is the index. Entry 0 is the user span handed in as 777, entry 1 the data
    // length, and the rest are times multiplied by the rate, such as 50 s * 44100 = 2205000.
    const int expected[] = {777,   5000, 2205000, 882000, 441000, 220500, 88200, 44100,
                            22050, 8820, 4410,    2205,   882,    441,    44};
    for (int selector = 0; selector <= kSpanX1ms; ++selector)
        EXPECT_EQ(S_SpanX(selector, 44100.0, 5000, 777), expected[selector]) << selector;
    // A selector past the end of the table gives a fixed 10 frames.
    EXPECT_EQ(S_SpanX(15, 44100.0, 5000, 777), 10);
    EXPECT_EQ(S_SpanX(kSpanX1ms, 44100.5, 5000, 777), 44) << "products are truncated";
}

// The arguments are the selector, the user span and the data's peak. Spans are 2.1 times the
// level, which leaves 5 percent above and below: a peak of 0.5 gives 1.05. A negative peak means
// no data and shows full scale, as does the unknown selector 9.
TEST(GraphSpanTest, VerticalSpansFollowTheSelectorTable) {
    EXPECT_DOUBLE_EQ(S_SpanY(kSpanYUser, 0.7, 0.5f), 0.7);
    EXPECT_DOUBLE_EQ(S_SpanY(kSpanYAll, 0.7, 0.5f), 1.05);
    EXPECT_DOUBLE_EQ(S_SpanY(kSpanYVisible, 0.7, 0.0f), 2.1 * 0.001) << "at least 0.001 of full scale";
    EXPECT_DOUBLE_EQ(S_SpanY(kSpanYAll, 0.7, -1.0f), 2.1) << "no data";
    EXPECT_DOUBLE_EQ(S_SpanY(kSpanY1, 0.7, 0.5f), 2.1);
    EXPECT_DOUBLE_EQ(S_SpanY(kSpanY05, 0.7, 0.5f), 1.05);
    EXPECT_DOUBLE_EQ(S_SpanY(kSpanY01, 0.7, 0.5f), 0.21);
    EXPECT_DOUBLE_EQ(S_SpanY(kSpanY001, 0.7, 0.5f), 0.1) << "the 0.01 button shows +-0.05";
    EXPECT_DOUBLE_EQ(S_SpanY(9, 0.7, 0.5f), 2.1);
}

TEST(GraphSpanTest, ShowingAShortRangeWidensItToAboutTenFrames) {
    const SRangeRequest request = S_RangeRequest({100, 104}, false, 44100.0);
    ASSERT_TRUE(request.change);
    EXPECT_EQ(request.anchor, SAnchor(96, 0.0));
    EXPECT_EQ(request.span, 11) << "shows 96 to 107";
    // Reversed ends are swapped before the view is worked out, so the anchor is the smaller frame.
    EXPECT_EQ(S_RangeRequest({500, 200}, false, 44100.0).anchor, SAnchor(200, 0.0)) << "ends are ordered";
}

TEST(GraphSpanTest, TheRecordViewGrowsOnlyPastTwentySeconds) {
    EXPECT_FALSE(S_RangeRequest({0, 12 * 44100}, true, 44100.0).change);
    // Exactly 20 seconds still counts as fitting; one more frame makes the view grow.
    EXPECT_FALSE(S_RangeRequest({0, 20 * 44100}, true, 44100.0).change);
    const int n = 20 * 44100 + 1;
    const SRangeRequest request = S_RangeRequest({0, n}, true, 44100.0);
    ASSERT_TRUE(request.change);
    EXPECT_EQ(request.anchor, SAnchor(0, 0.0));
    EXPECT_EQ(request.span, static_cast<int>(static_cast<float>(n) * 1.3f));
}

TEST(GraphSpanTest, ZoomingScalesTheLongerSideAroundTheFrame) {
    // The longer side, 750 frames to the right, is scaled to 375 and gives the end, 625. The new
    // length of 500 then gives the start, 125. In the next case the left side is the longer one:
    // 750 - 1500 = -750.
    EXPECT_EQ(S_ZoomFactor({0, 1000}, 250, 0.5, 100000), (VAudio::SFrmRange{125, 625}));
    EXPECT_EQ(S_ZoomFactor({0, 1000}, 750, 2.0, 100000), (VAudio::SFrmRange{-750, 1250}));
    // Zooming out stops at four times the data length, keeping the frame's place.
    const VAudio::SFrmRange capped = S_ZoomFactor({0, 1000}, 250, 10.0, 500);
    // Ten times 1000 would be 10000 frames, but the data has 500, so the limit is 2000.
    EXPECT_EQ(capped.m_end - capped.m_first, 2000);
    EXPECT_EQ(capped.m_first, 250 - 500) << "a quarter of the view lies left of the frame";
    EXPECT_EQ(S_ZoomFactor({0, 2000}, 250, 2.0, 500), (VAudio::SFrmRange{0, 2000})) << "already 4 x the data";
    EXPECT_EQ(S_ZoomFactor({7, 7}, 7, 0.5, 500), (VAudio::SFrmRange{7, 7})) << "an empty view is left alone";
}

TEST(GraphSpanTest, TheViewHangsOnItsAnchor) {
    // Both calls share this anchor, so the first must leave its fraction at 0.5 even though frame
    // 10 lies at 0.1 of the view 0 to 100. The second needs it for 10 - 50 = -40.
    SAnchor anchor(10, 0.5);
    EXPECT_EQ(S_ResolveRange(anchor, 100, false), (VAudio::SFrmRange{0, 100})) << "no pre-roll";
    EXPECT_EQ(S_ResolveRange(anchor, 100, true), (VAudio::SFrmRange{-40, 60}));
    // The start is 1000 - 3 * 100 = 700. Frame 1000 is not within 700 to 800, so there is no place
    // in the view to correct the fraction to.
    SAnchor outside(1000, 3.0);
    EXPECT_EQ(S_ResolveRange(outside, 100, false), (VAudio::SFrmRange{700, 800}));
    EXPECT_DOUBLE_EQ(outside.m_fraction, 3.0) << "an anchor outside the view keeps its fraction";
    // The start would be 50 - 300 = -250 and is moved to 0. Frame 50 is now in view, so the
    // impossible fraction 3.0 becomes 50 / 100.
    SAnchor corrected(50, 3.0);
    EXPECT_EQ(S_ResolveRange(corrected, 100, false), (VAudio::SFrmRange{0, 100}));
    EXPECT_DOUBLE_EQ(corrected.m_fraction, 0.5) << "the fraction is where the anchor lies";
}

TEST(GraphSpanTest, FrameGridPicksItsSpacingAndLabels) {
    const SFrameGrid seconds = S_FrameGrid({0, 2 * 44100}, 44100.0);
    EXPECT_DOUBLE_EQ(seconds.spacing, 0.2 * 44100);
    ASSERT_GE(seconds.lines.size(), 2u);
    EXPECT_EQ(seconds.lines[0].label, "200 ms");
    EXPECT_EQ(seconds.lines[1].label, "400 ms");
    EXPECT_EQ(seconds.lines.back().label, "1800 ms");

    const SFrameGrid frames = S_FrameGrid({0, 30}, 44100.0);
    EXPECT_DOUBLE_EQ(frames.spacing, 5.0);
    ASSERT_EQ(frames.lines.size(), 5u);
    EXPECT_EQ(frames.lines[0].label, "5 smp");
    EXPECT_EQ(frames.lines[4].label, "25 smp");

    struct SCase {
        VAudio::SFrmRange shown;
        wxString first;
    } const cases[] = {{{0, 44100 * 2000}, "5 min"},
                       {{0, 44100 * 60}, "10 s"},
                       {{0, 44100 * 3}, "0.5 s"},
                       {{0, 441}, "1 ms"},
                       {{-30, 30}, "-0.6 ms"}};
    for (const SCase& c : cases) {
        const SFrameGrid grid = S_FrameGrid(c.shown, 44100.0);
        ASSERT_FALSE(grid.lines.empty());
        EXPECT_EQ(grid.lines[0].label, c.first) << c.shown.m_end;
    }
    EXPECT_FALSE(S_FrameGrid({0, 100}, 0.0).lines.empty()) << "no rate: frame labels";
}

TEST(GraphSpanTest, LevelGridSteps) {
    struct SCase {
        double span;
        double step;
    } const cases[] = {{2.1, 0.2}, {0.5, 0.1}, {0.21, 0.05}, {0.1, 0.02}, {0.05, 0.01}, {0.003, 0.001}};
    for (const SCase& c : cases) {
        const auto half = static_cast<float>(c.span / 2);
        const std::vector<SGridLine> lines = S_LevelGrid(c.span, -half, half);
        ASSERT_GE(lines.size(), 2u) << c.span;
        EXPECT_NEAR(lines[1].value - lines[0].value, c.step, 1e-9) << c.span;
    }
    // A step of 0.2 from -1.0 to 1.0 gives 11 lines; the edges at 1.05 get none.
    const std::vector<SGridLine> full = S_LevelGrid(2.1, -1.05f, 1.05f);
    EXPECT_EQ(full.front().label, "-1.0");
    EXPECT_EQ(full.size(), 11u);
}

TEST(GraphSpanTest, SlidersAndLineStepsStayInRange) {
    EXPECT_EQ(S_XSliderSpan(0), 20);
    EXPECT_EQ(S_XSliderSpan(100), 1000020);
    EXPECT_EQ(S_XSliderValue(19), 0) << "spans under 20 frames show the lowest value";
    EXPECT_EQ(S_XSliderValue(1000020), 100);
    EXPECT_DOUBLE_EQ(S_YSliderSpan(0), 0.01);
    EXPECT_DOUBLE_EQ(S_YSliderSpan(100), 2.2);
    // The vertical slider is linear: halfway between 0.01 and 2.2 is 1.105.
    EXPECT_EQ(S_YSliderValue(1.105), 50);
    EXPECT_EQ(S_LineStep(500, 501, 99, 10000), 500) << "a span under 100 frames does not move";
    // The position from the event, 501 against 500, gives the direction. The distance is a
    // hundredth of the span, here 10 frames, and the next two cases are held at 0 and at the
    // length.
    EXPECT_EQ(S_LineStep(500, 501, 1000, 10000), 510);
    EXPECT_EQ(S_LineStep(5, 4, 1000, 10000), 0);
    EXPECT_EQ(S_LineStep(9995, 9996, 1000, 10000), 10000);
}

TEST(GraphSpanTest, ZoomHintAndPinchFactor) {
    // The hint is the reciprocal of the range factor: half the range is shown twice as large.
    EXPECT_EQ(S_ZoomHint(0.5), "2.0x");
    EXPECT_EQ(S_ZoomHint(1.0), "");
    EXPECT_DOUBLE_EQ(S_PinchFactor(0.0), 0.01);
    EXPECT_DOUBLE_EQ(S_PinchFactor(1000.0), 100.0);
    // A NaN compares false with every number, so a plain comparison against the limits would let
    // it through.
    EXPECT_DOUBLE_EQ(S_PinchFactor(std::numeric_limits<double>::quiet_NaN()), 0.01);
}

TEST(GraphModifierTest, QuestionsAskWhetherTheirKeyIsHeld) {
    // Two keys held at once show that a question tests for its own key and does not compare the
    // whole mask.
    const CKbdModifier_Graph both(CKbdModifier_Graph::kShift | CKbdModifier_Graph::kAlt);
    EXPECT_TRUE(both.Selection_IsRange());
    EXPECT_TRUE(both.Marker_IsClickSet());
    EXPECT_TRUE(both.Selection_User());
    EXPECT_TRUE(both.ScrollWheel_IsYZoom());
    EXPECT_TRUE(both.Marker_IsLoopModeExact());
    EXPECT_FALSE(both.Selection_IsToggle());
    const CKbdModifier_Graph none(CKbdModifier_Graph::kNone);
    EXPECT_FALSE(none.Marker_IsClickSet() || none.Marker_IsLoopModeExact() || none.Selection_IsToggle() ||
                 none.Selection_IsRange() || none.Selection_User() || none.ScrollWheel_IsYZoom());
    EXPECT_TRUE(CKbdModifier_Graph(CKbdModifier_Graph::kCtrl).Selection_IsToggle());
}

TEST(PlotMouseMathTest, SnappingDeadZoneAndDataRange) {
    // One frame is four pixels wide here, so pixel 7 snaps to the nearest frame edge, 8.
    EXPECT_EQ(Plot::S_SnapX(7, 0.25), 8) << "a pixel holds a quarter frame";
    EXPECT_EQ(Plot::S_SnapX(7, 2.0), 7);
    // A vertical drag has to pass 40 pixels before it counts, and then counts from there: 41 gives
    // 1. Once engaged, the distance is used as it is, small values included.
    struct SStep {
        int dy;
        bool engaged;
        int step;
    } const steps[] = {{-30, false, 0}, {40, false, 0}, {-40, false, 0}, {-41, false, -1},
                       {41, false, 1},  {-3, true, -3}, {0, true, 0}};
    for (const SStep& s : steps)
        EXPECT_EQ(Plot::S_VerticalStep(s.dy, s.engaged), s.step) << s.dy;
    EXPECT_EQ(Plot::S_DataRange({900, 1200}, 1000), (VAudio::SFrmRange{900, 1000}));
    // A length of -1 sets no upper limit; the ends are still ordered and the start is held at 0.
    EXPECT_EQ(Plot::S_DataRange({300, -20}, -1), (VAudio::SFrmRange{0, 300}));
}

TEST(PlotMouseMathTest, PhasedScrollingIsHeldOffForAHundredMilliseconds) {
    Plot::CScrollHoldOff holdOff;
    std::chrono::milliseconds now{1000};
    // The clock reads now by reference, so the test moves time on by changing the variable and
    // needs no waiting.
    holdOff.SetClock([&now] { return now; });
    EXPECT_FALSE(holdOff.IsHoldOff(Plot::CScrollHoldOff::kVertical)) << "nothing recorded";
    holdOff.Start(Plot::CScrollHoldOff::kHorizontal);
    now += std::chrono::milliseconds(50);
    EXPECT_TRUE(holdOff.IsHoldOff(Plot::CScrollHoldOff::kVertical));
    EXPECT_FALSE(holdOff.IsHoldOff(Plot::CScrollHoldOff::kHorizontal));
    // At exactly 100 ms the hold-off is over. Until then it blocked only the axis that was not
    // being scrolled.
    now += std::chrono::milliseconds(50);
    EXPECT_FALSE(holdOff.IsHoldOff(Plot::CScrollHoldOff::kVertical));
}
