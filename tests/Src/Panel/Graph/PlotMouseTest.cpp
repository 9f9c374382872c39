/*
 * Feeds simulated mouse, key and wheel input to a plot and compares what it reports: marker drags
 * in markers, curve drags and shifts in curves, other mouse actions in mice. A test loads a curve
 * with ShowFake(10), which gives 10 frames to a pixel, sends its input, lets pending events arrive
 * and then reads those lists. The simulator works in screen coordinates and the plot in client
 * coordinates, so points are converted wherever the two meet.
 */
#include "tests/Src/Panel/Graph/GraphWindow.h"

#include "app/controls/Tooltip.h"

#include <algorithm>

namespace {

using GraphWindow::FlagCentre;
using GraphWindow::GraphWindowTest;
using GraphWindow::Wheel;
using PlotMouseTest = GraphWindowTest;

} // namespace

TEST_F(PlotMouseTest, AClickWithoutMovementOnAStartFlagStartsAndEndsOnly) {
    ShowFake(10);
    plot->Marker_Add(kMarkerStartFlag, 5000);
    plot->Refresh(Plot::CPlotModel::kRefreshAll);
    Settle();
    TestSupport::ClickAndWait(
        *plot, {.at = plot->ScreenToClient(FlagCentre(*plot, kMarkerStartFlag, Plot::kRegionStart))});
    // With no movement there is neither a kDragMove nor a kDragStop: the drag opens on the press
    // and closes on the release.
    EXPECT_EQ(MarkerPhases(), (std::vector<int>{kDragStart, kDragEnd}));
    EXPECT_EQ(markers.front().markerType, kMarkerStartFlag);
    EXPECT_EQ(MouseActions(), (std::vector<int>{CGraphMouseEvent::kLeftDown, CGraphMouseEvent::kLeftUp}));
}

TEST_F(PlotMouseTest, AltAndAClickMovesTheClosestFlagAtOnce) {
    ShowFake(10);
    plot->Marker_Add(kMarkerStartFlag, 5000);
    Settle();
    Alt(true);
    TestSupport::ClickAndWait(*plot, {.at = plot->ScreenToClient(InStrip(200))});
    Alt(false);
    Settle();
    // There is no kDragStart here, because the flag jumps to the click in one step. A receiver
    // must therefore accept a kDragStop that no start came before.
    EXPECT_EQ(MarkerPhases(), (std::vector<int>{kDragStop, kDragEnd}));
    ASSERT_FALSE(markers.empty());
    // The tolerance of 10 frames is one pixel at this zoom.
    EXPECT_NEAR(markers.front().range.m_first, plot->Coord2Frame(200), 10);
    EXPECT_TRUE(markers.front().modifiers.Marker_IsClickSet());
}

TEST_F(PlotMouseTest, AShiftDragCancelsTheOldSelectionAndDragsANewOne) {
    ShowFake(10);
    ASSERT_NE(plot->Mouse_SetSelection({100, 200}), nullptr);
    simulator.MouseMove(InStrip(100));
    simulator.KeyDown(WXK_SHIFT);
    simulator.MouseDown();
    Settle();
    for (int x = 150; x <= 300; x += 50) {
        simulator.MouseMove(InStrip(x));
        Settle();
    }
    simulator.MouseUp();
    simulator.KeyUp(WXK_SHIFT);
    Settle();
    // The shortest sequence is the kDragStop that cancels the old selection, then start, one move,
    // stop and end. The number of moves can vary, so the checks work from both ends of the list.
    ASSERT_GE(markers.size(), 5u);
    EXPECT_EQ(markers[0].markerType, kMarkerSelection);
    EXPECT_EQ(markers[0].phase, kDragStop);
    EXPECT_EQ(markers[0].range, (VAudio::SFrmRange{-1, -1}));
    EXPECT_EQ(markers[1].phase, kDragStart);
    EXPECT_EQ(markers[1].range.m_first, plot->Coord2Frame(100));
    // Written as i + 2 < size() rather than i < size() - 2, because the unsigned subtraction would
    // wrap for a short list.
    for (size_t i = 2; i + 2 < markers.size(); ++i) {
        EXPECT_EQ(markers[i].phase, kDragMove);
        EXPECT_EQ(markers[i].range.m_first, plot->Coord2Frame(100)) << "the selection grows from the press";
    }
    EXPECT_EQ(markers[markers.size() - 2].phase, kDragStop);
    EXPECT_EQ(markers.back().phase, kDragEnd);
    EXPECT_NEAR(markers.back().range.m_end, plot->Coord2Frame(300), 10);
    for (const auto& e : markers)
        EXPECT_EQ(e.markerType, kMarkerSelection);
    EXPECT_EQ(plot->Marker_Find(kMarkerSelection), plot->GetMarkers().end()) << "the owner adds it again";
}

TEST_F(PlotMouseTest, AWaveformDragShiftsByFramesAndZoomsPastTheDeadZone) {
    ShowFake(10);
    const wxRect& lower = plot->Strip_GetInnerArea(1);
    const int y0 = lower.y + lower.height - 5;
    simulator.MouseMove(Screen(400, y0));
    simulator.MouseDown();
    Settle();
    simulator.MouseMove(Screen(425, y0));
    Settle();
    ASSERT_FALSE(curves.empty());
    // 25 pixels to the right at 10 frames a pixel give 250 frames.
    EXPECT_EQ(curves.back().frameShift, 250);
    std::vector<int> steps;
    // Offsets are measured from the press at y0. Up to 40 pixels nothing zooms; -41 then reports
    // only the pixel gained since -40, and -45 the four gained since -41, so the 40 pixels of the
    // dead zone are not made up in one jump.
    for (int dy : {-30, -40, -41, -45}) {
        simulator.MouseMove(Screen(425, y0 + dy));
        Settle();
        steps.push_back(curves.back().yStep);
    }
    EXPECT_EQ(steps, (std::vector<int>{0, 0, -1, -4})) << "then the movement since the last event";
    simulator.MouseUp();
    Settle();
    EXPECT_EQ(curves.front().phase, kDragStart);
    EXPECT_EQ(curves[curves.size() - 2].phase, kDragStop);
    EXPECT_EQ(curves.back().phase, kDragEnd);
}

TEST_F(PlotMouseTest, ALostCaptureEndsADragWithoutStopping) {
    ShowFake(10);
    simulator.MouseMove(InStrip(400));
    simulator.MouseDown();
    Settle();
    simulator.MouseMove(InStrip(440));
    Settle();
    wxMouseCaptureLostEvent lost(plot->GetId());
    // ProcessEvent runs the handlers before it returns, so the result can be checked without
    // Settle.
    plot->GetEventHandler()->ProcessEvent(lost);
    EXPECT_EQ(curves.back().phase, kDragEnd);
    EXPECT_TRUE(
        std::none_of(curves.begin(), curves.end(), [](const auto& e) { return e.phase == kDragStop; }));
    const size_t count = curves.size();
    simulator.MouseUp();
    Settle();
    EXPECT_EQ(curves.size(), count) << "the release ends nothing more";
}

TEST_F(PlotMouseTest, ARightReleaseWhosePressWasNotReportedSendsNothing) {
    ShowFake(10);
    simulator.MouseMove(InStrip(400));
    simulator.MouseDown();
    // The right button goes down while the left one is held, so its press is not reported. Its
    // release comes after the left button is up and must still be dropped, or a receiver would see
    // an up without a down.
    simulator.MouseDown(wxMOUSE_BTN_RIGHT);
    simulator.MouseUp();
    simulator.MouseUp(wxMOUSE_BTN_RIGHT);
    Settle();
    for (int action : MouseActions())
        EXPECT_TRUE(action != CGraphMouseEvent::kRightDown && action != CGraphMouseEvent::kRightUp) << action;
    ClearEvents();
    Settle(600); // not a double click with the presses above
    TestSupport::ClickAndWait(*plot, {.at = plot->ScreenToClient(InStrip(400)), .button = wxMOUSE_BTN_RIGHT});
    EXPECT_EQ(MouseActions(), (std::vector<int>{CGraphMouseEvent::kRightDown, CGraphMouseEvent::kRightUp}));
}

TEST_F(PlotMouseTest, TheHorizontalWheelShiftsAndPhasedScrollingIsHeldOff) {
    ShowFake(10);
    bool phased = false;
    std::chrono::milliseconds now{5000};
    // Both lambdas read locals by reference, so the test switches the phase and moves the time
    // just by assigning to phased and now, without real waiting.
    plot->SetWheelPhase([&phased](const wxMouseEvent&) { return phased; });
    plot->GetScrollHoldOff().SetClock([&now] { return now; });
    wxMouseEvent horizontal = Wheel(wxMOUSE_WHEEL_HORIZONTAL, 3);
    plot->GetEventHandler()->ProcessEvent(horizontal);
    ASSERT_EQ(curves.size(), 1u);
    // The same wheel event shifts by 150 frames when unphased and by only 60 when phased, and in
    // both cases a positive rotation gives a negative shift.
    EXPECT_EQ(curves[0].frameShift, -150);
    EXPECT_EQ(curves[0].phase, kDragStop);
    phased = true;
    plot->GetEventHandler()->ProcessEvent(horizontal);
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_EQ(curves[1].frameShift, -60);

    wxMouseEvent vertical = Wheel(wxMOUSE_WHEEL_VERTICAL, 1);
    now += std::chrono::milliseconds(50);
    plot->GetEventHandler()->ProcessEvent(vertical);
    Settle();
    EXPECT_TRUE(mice.empty()) << "50 ms after a phased horizontal event";
    // The clock is now 100 ms past the horizontal event and 50 ms past the vertical one that was
    // dropped. That this one gets through shows that a dropped event does not start the wait
    // again.
    now += std::chrono::milliseconds(50);
    plot->GetEventHandler()->ProcessEvent(vertical);
    Settle();
    ASSERT_EQ(mice.size(), 1u);
    EXPECT_EQ(mice[0].action, CGraphMouseEvent::kWheelUp);
    EXPECT_TRUE(mice[0].phased);
}

TEST_F(PlotMouseTest, HelpIdsFollowTheMarkerUnderThePointer) {
    graph->SetConfig(Config());
    wxPoint anchor;
    EXPECT_EQ(plot->GetHelpTextId(wxPoint(300, 200), anchor), 16000) << "no curves";
    ShowFake(10);
    plot->Marker_Add(kMarkerStartStop, VAudio::SFrmRange{1000, 2500});
    plot->Marker_Add(kMarkerLoopStop, VAudio::SFrmRange{4000, 6000});
    plot->Refresh(Plot::CPlotModel::kRefreshAll);
    Settle();
    // Takes a screen point, as the simulator does, and converts it to the client coordinates that
    // GetHelpTextId expects.
    const auto at = [this](wxPoint screen) {
        wxPoint where;
        return plot->GetHelpTextId(plot->ScreenToClient(screen), where);
    };
    EXPECT_EQ(at(FlagCentre(*plot, kMarkerStartStop, Plot::kRegionStart)), 16001);
    EXPECT_EQ(at(FlagCentre(*plot, kMarkerStartStop, Plot::kRegionStop)), 16003);
    EXPECT_EQ(at(FlagCentre(*plot, kMarkerLoopStop, Plot::kRegionStart)), 16005);
    const wxRect& strip = plot->Strip_GetInnerArea(0);
    EXPECT_EQ(at(Screen(plot->Frame2Coord(5000), strip.y - 10)), 16009) << "the loop's body in the ruler";
    // Frame 3200 lies in the gap between the two markers, which end at 2500 and begin at 4000, so
    // the strip's own id is returned.
    EXPECT_EQ(at(InStrip(plot->Frame2Coord(3200))), 16007);
    EXPECT_EQ(at(Screen(plot->Frame2Coord(3200), 5)), 16000) << "above the strips";

    Tooltip::CTooltip tooltip;
    tooltip.Init(nullptr, graph, nullptr);
    tooltip.CreateHelpMap();
    // The same flag is now looked up through the tooltip, which has to find the plot under the
    // real pointer, ask it for the id and map that id to a text.
    simulator.MouseMove(FlagCentre(*plot, kMarkerStartStop, Plot::kRegionStart));
    Settle();
    wxPoint pointer;
    tooltip.Update(pointer);
    EXPECT_EQ(tooltip.GetCurrentId(), 16001);
    EXPECT_EQ(tooltip.GetTextLabel(), "Start Marker");
}
