/*
 * Drives a real graph window with both axis managers attached and checks that clicks, slider and
 * scroll events, pinches and direct calls lead to the right view. A test shows data, mostly
 * through Show44k, acts through the controls or the graph, and reads the result back from the
 * graph, the plot or a screenshot. Some expected ranges come from the GraphSpan functions, so
 * those checks cover the wiring between widget and arithmetic. The frame, graph and plot belong to
 * the base fixture, which opens them before a test and closes them after it.
 */
#include "tests/Src/Panel/Graph/GraphWindow.h"

#include "Src/Panel/Graph/PlotPainter.h"
#include "app/audio/AThumb.h"
#include "app/audio/MediaCache.h"
#include "app/audio/ThumbCache.h"
#include "app/project/MediaFile.h"
#include "tests/support/Screenshot.h"

#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/slider.h>

namespace {

using GraphWindow::GraphWindowTest;

class GraphPanelTest : public GraphWindowTest {
protected:
    // Looks the child up by its layout name through the XRC ID table. The result is null both when
    // there is no such child and when it is not a T, so a wrong template argument looks like a
    // missing control.
    template <class T> T* Control(wxWindow& manager, const char* name) {
        return wxDynamicCast(manager.FindWindow(wxXmlResource::GetXRCID(name)), T);
    }
    void Click(wxWindow& control) {
        TestSupport::ClickAndWait(control, {.at = wxPoint(6, control.GetClientSize().y / 2)});
    }
    // A scroll bar or slider event as the control sends it.
    template <class E> void Send(wxWindow& control, wxEventType type, int position) {
        E event(type, control.GetId());
        // A command event carries no position from here, so a caller that simulates a slider has
        // to set the slider's own value first.
        if constexpr (std::is_same_v<E, wxScrollEvent>)
            event.SetPosition(position);
        event.SetEventObject(&control);
        // ProcessEvent runs the handlers before it returns, so the caller can check the graph on
        // its next line without waiting for the event loop.
        control.GetEventHandler()->ProcessEvent(event);
    }
    // Shows fake stereo data at 44100 Hz, where 1 s is 44100 frames and 1 ms is 44. The rate is
    // set before the data goes to the graph, and the wait at the end lets queued events and paints
    // run.
    std::shared_ptr<PlotFakes::CFakeData> Show44k(int length) {
        auto data = std::make_shared<PlotFakes::CFakeData>(PlotFakes::CFakeData::kSine, 2, length, 0.5f);
        data->rate = 44100.0;
        graph->SetConfig(Config());
        graph->PlotCurve(data);
        Settle();
        return data;
    }
    std::vector<wxString> FrameLabels() const {
        std::vector<wxString> labels;
        for (const auto& grid : plot->GetFrmGrids())
            labels.push_back(grid->GetLabel());
        return labels;
    }
};

// The order matters: entry i must belong to selector kSpanXAll + i. Entry 6, the 1 s button, goes
// with kSpanXAll + 6, which is 44100 frames at 44100 Hz.
const char* const kXButtons[] = {"ID_TOGGLEBUTTON_ALL",   "ID_TOGGLEBUTTON_50s",   "ID_TOGGLEBUTTON_20s",
                                 "ID_TOGGLEBUTTON_10s",   "ID_TOGGLEBUTTON_5s",    "ID_TOGGLEBUTTON_2s",
                                 "ID_TOGGLEBUTTON_1s",    "ID_TOGGLEBUTTON_500ms", "ID_TOGGLEBUTTON_200ms",
                                 "ID_TOGGLEBUTTON_100ms", "ID_TOGGLEBUTTON_50ms",  "ID_TOGGLEBUTTON_20ms",
                                 "ID_TOGGLEBUTTON_10ms",  "ID_TOGGLEBUTTON_1ms"};

TEST_F(GraphPanelTest, EachSpanButtonSelectsItsSpan) {
    Show44k(10 * 44100);
    for (int i = 13; i >= 0; --i) {
        auto* button = Control<wxRadioButton>(*xAxis, kXButtons[i]);
        ASSERT_NE(button, nullptr) << kXButtons[i];
        Click(*button);
        EXPECT_EQ(graph->GetXSpanSelector(), kSpanXAll + i) << kXButtons[i];
        // The last argument is the user span, which none of these selectors reads, so 0 will do.
        EXPECT_EQ(graph->GetFrmRange().Length(), GraphSpan::S_SpanX(kSpanXAll + i, 44100.0, 10 * 44100, 0));
        // Reading all the buttons after a click also catches one that stayed down beside the new
        // one.
        for (int other = 0; other < 14; ++other)
            EXPECT_EQ(Control<wxRadioButton>(*xAxis, kXButtons[other])->GetValue(), other == i)
                << kXButtons[other];
    }
    const struct {
        const char* name;
        ESpanY span;
        // Half the span the button selects, since the view is centred on level 0: a span of 0.21
        // shows -0.105 to 0.105.
        float half;
    } yButtons[] = {{"ID_TOGGLEBUTTON_Y001", kSpanY001, 0.05f},
                    {"ID_TOGGLEBUTTON_Y01", kSpanY01, 0.105f},
                    {"ID_TOGGLEBUTTON_Y05", kSpanY05, 0.525f},
                    {"ID_TOGGLEBUTTON_Y1", kSpanY1, 1.05f},
                    {"ID_TOGGLEBUTTON_YALL", kSpanYAll, 1.05f}};
    for (const auto& y : yButtons) {
        Click(*Control<wxRadioButton>(*yAxis, y.name));
        EXPECT_EQ(graph->GetYSpanSelector(), y.span) << y.name;
        EXPECT_FLOAT_EQ(plot->GetLvlRange().m_max, y.half) << y.name;
        EXPECT_FLOAT_EQ(plot->GetLvlRange().m_min, -y.half) << y.name;
    }
}

TEST_F(GraphPanelTest, AllRemovesTheCursorDisablesTheScrollBarAndReturnsToTheStart) {
    Show44k(10 * 44100);
    Click(*Control<wxRadioButton>(*xAxis, "ID_TOGGLEBUTTON_1s"));
    // Fraction 0.0 puts frame 176400 at the left edge of the one-second view, and the scroll bar's
    // thumb stands at that first frame.
    graph->SetXSpan(SAnchor(4 * 44100, 0.0));
    graph->Cursor_Set(4 * 44100 + 100);
    // The cursor has to be there first, or its absence after the click on ALL would prove nothing.
    ASSERT_TRUE(graph->Cursor_IsActive());
    auto* scroll = Control<wxScrollBar>(*xAxis, "ID_XSCROLL");
    EXPECT_TRUE(scroll->IsEnabled());
    EXPECT_EQ(scroll->GetThumbPosition(), 4 * 44100);
    Click(*Control<wxRadioButton>(*xAxis, "ID_TOGGLEBUTTON_ALL"));
    EXPECT_FALSE(graph->Cursor_IsActive());
    EXPECT_FALSE(scroll->IsEnabled());
    EXPECT_EQ(graph->GetFrmRange(), (VAudio::SFrmRange{0, 10 * 44100}));
}

TEST_F(GraphPanelTest, SliderAndLineStepsSelectAndMoveTheView) {
    Show44k(10 * 44100);
    auto* slider = Control<wxSlider>(*xAxis, "ID_XSLIDE");
    // The high end gives 1000020 frames although the data has 441000: a user span is not cut to
    // the data length.
    for (const auto& [value, span] : {std::pair{0, 20}, std::pair{100, 1000020}}) {
        slider->SetValue(value);
        Send<wxCommandEvent>(*slider, wxEVT_SLIDER, value);
        EXPECT_EQ(graph->GetXSpan(), span);
        EXPECT_EQ(graph->GetXSpanSelector(), kSpanXUser);
        for (const char* name : kXButtons)
            EXPECT_FALSE(Control<wxRadioButton>(*xAxis, name)->GetValue()) << "a user span has no button";
    }
    graph->SetYSpan(kSpanY001, false);
    graph->EnableYZoomWidgets(false);
    auto* hundredth = Control<wxRadioButton>(*yAxis, "ID_TOGGLEBUTTON_Y001");
    EXPECT_FALSE(hundredth->GetValue());
    EXPECT_FALSE(hundredth->IsEnabled());
    auto* scroll = Control<wxScrollBar>(*xAxis, "ID_XSCROLL");
    // A line step is a hundredth of the span in whole frames, so a span of 99 gives a step of 0.
    graph->SetXSpanUser(SAnchor(1000, 0.0), 99);
    Send<wxScrollEvent>(*scroll, wxEVT_SCROLL_LINEDOWN, 1001);
    EXPECT_EQ(graph->GetFrmRange().m_first, 1000) << "a span under 100 frames does not move";
    // With 10000 frames shown, one step covers at least the 50 frames left before the start, so
    // the limit at 0 decides the result.
    graph->SetXSpanUser(SAnchor(50, 0.0), 10000);
    Send<wxScrollEvent>(*scroll, wxEVT_SCROLL_LINEUP, 49);
    EXPECT_EQ(graph->GetFrmRange().m_first, 0) << "stops at frame 0";
    // The limit applies to the first frame shown, not the last, so the view may start at 441000,
    // where the data ends.
    graph->SetXSpanUser(SAnchor(10 * 44100 - 50, 0.0), 10000);
    Send<wxScrollEvent>(*scroll, wxEVT_SCROLL_LINEDOWN, 10 * 44100 - 49);
    EXPECT_EQ(graph->GetFrmRange().m_first, 10 * 44100) << "stops at the data length";
}

TEST_F(GraphPanelTest, ZoomRecordModeAndGridLabels) {
    Show44k(44100);
    graph->ZoomRange({100, 104});
    EXPECT_EQ(graph->GetFrmRange(), (VAudio::SFrmRange{96, 107}));
    // Thirty frames are few enough for labels that count samples. Neither frame 0 nor the view's
    // end at 30 gets a line.
    graph->ZoomRange({0, 30});
    EXPECT_EQ(FrameLabels(), (std::vector<wxString>{"5 smp", "10 smp", "15 smp", "20 smp", "25 smp"}));
    graph->ZoomRange({0, 2 * 44100});
    ASSERT_GE(FrameLabels().size(), 2u);
    EXPECT_EQ(FrameLabels()[0], "200 ms");
    EXPECT_EQ(FrameLabels()[1], "400 ms");
    EXPECT_DOUBLE_EQ(graph->GetXGridSpacing(), 0.2 * 44100);

    // Doubling 2000 frames six times gives 128000, and the seventh doubling would pass the cap of
    // 176400. The remaining rounds check that the view stays there.
    graph->ZoomRange({1000, 3000});
    for (int i = 0; i < 20; ++i)
        graph->ZoomOutFactor(2.0, 1500);
    EXPECT_NEAR(graph->GetFrmRange().Length(), 4 * 44100, 1) << "zooming out stops at 4 x the data";

    graph->EnablePreRolling(false);
    // Centred on frame 100, the view would start at 100 - 500 = -400. Without pre-roll it is moved
    // to start at 0 and keeps its length.
    graph->SetXSpanUser(SAnchor(100, 0.5), 1000);
    EXPECT_EQ(graph->GetFrmRange(), (VAudio::SFrmRange{0, 1000}));

    graph->SetRecordMode(Plot::CPlotModel::kRecording, -1);
    const VAudio::SFrmRange before = graph->GetFrmRange();
    // While recording, a range of up to 20 seconds leaves the view as it is, and this one has 12.
    graph->ZoomRange({0, 12 * 44100});
    EXPECT_EQ(graph->GetFrmRange(), before);
    // One frame past 20 seconds is the smallest range that makes the view grow. It gets 1.3 times
    // the room, 1146601 frames, computed in float here as well so that the rounding agrees.
    const int n = 20 * 44100 + 1;
    graph->ZoomRange({0, n});
    EXPECT_EQ(graph->GetFrmRange(), (VAudio::SFrmRange{0, static_cast<int>(static_cast<float>(n) * 1.3f)}));
    graph->SetRecordMode(Plot::CPlotModel::kRecordNone, -1);
}

TEST_F(GraphPanelTest, PinchFactorsAreHeldWithinLimits) {
    Show44k(44100);
    graph->ZoomRange({10000, 20000});
    // The rounds build on each other. Factor 0 widens 10000 frames a hundredfold, cut to 4 x 44100
    // = 176400, and factor 1000 then narrows that by 100 to about 1764.
    for (double factor : {0.0, 1000.0}) {
        const VAudio::SFrmRange start = graph->GetFrmRange();
        wxZoomGestureEvent pinch(graph->GetId());
        pinch.SetGestureStart();
        pinch.SetZoomFactor(factor);
        // The pinch works around the frame under the pointer. The pointer is placed anew in each
        // round because the last zoom moved frame 15000 to another pixel.
        simulator.MouseMove(InStrip(plot->Frame2Coord(15000)));
        Settle();
        graph->GetEventHandler()->ProcessEvent(pinch);
        const double held = factor == 0.0 ? 0.01 : 100.0;
        const int frame = plot->Coord2Frame(plot->ScreenToClient(wxGetMousePosition()).x);
        // A larger pinch factor means a shorter range, hence the reciprocal.
        const VAudio::SFrmRange expected = GraphSpan::S_ZoomFactor(start, frame, 1.0 / held, 44100);
        EXPECT_NEAR(graph->GetFrmRange().Length(), GraphSpan::S_RangeRequest(expected, false, 44100).span, 1)
            << factor;
    }
}

TEST_F(GraphPanelTest, GraphEventsOfASecondGraphPassThrough) {
    struct CListener : IGraphResize {
        void GraphUpdateSizeNofity() override { ++told; }
        int told = 0;
    } first, second;
    // The window is a child of the frame but in no sizer, so its size changes only when the test
    // sets it. Event ID 1 tells its events from those of the fixture's graph, which has ID 0.
    auto* other = new CPnlWaveGraph;
    other->CreateFromXML(frame, wxID_ANY, wxDefaultPosition, wxSize(300, 200), 0);
    other->SetEventID(1);
    graph->SetResizeListener(&first);
    other->SetResizeListener(&second);
    int passed = 0;
    frame->Bind(wxEVT_GRAPH_SIZE, [&passed](CGraphSizeEvent& e) { passed += e.GetId() == 1; });
    other->SetSize(wxSize(320, 240));
    // The sizer passes the new frame size on to the fixture's graph, which is what the first
    // listener should hear about.
    frame->SetSize(wxSize(1010, 650));
    Settle(300);
    EXPECT_GT(first.told, 0);
    EXPECT_EQ(second.told, 0) << "the second graph's size events are the page's";
    EXPECT_GT(passed, 0);
    other->Destroy();
}

TEST_F(GraphPanelTest, ShowsAStereoFileWithMarkersSelectionPlayLineAndAxisManagers) {
    VAudio::CThumbCache thumbs;
    const Project::CMediaFile media(GraphWindow::WriteStereoFile(dir / "take.wav", 48000, 3 * 48000));
    const auto thumb = thumbs.Get(media);
    ASSERT_TRUE(thumb->IsReadable());
    graph->SetConfig(Config());
    graph->PlotCurve(thumb);
    graph->ShowYGrid(true);
    graph->SetYSpan(kSpanY1, true);
    graph->Freeze_();
    graph->GetPlot()->Marker_Add(kMarkerStartFlag, 14400);
    graph->GetPlot()->Marker_Add(kMarkerLoopStop, VAudio::SFrmRange{84000, 132000});
    graph->Mouse_SetSelection(30000, 60000);
    graph->Thaw_();
    graph->ZoomY(0.5);
    graph->PlayPosition_Enable(true);
    graph->PlayPosition_Draw(100000);
    // Drawn gives the pixel last painted, not the one last asked for, so the wait ends only once
    // the play line is on the screen and can appear in the screenshot.
    ASSERT_TRUE(TestSupport::RunEventsUntil([this] { return Drawn() == plot->Frame2Coord(100000); }));
    EXPECT_FALSE(TestSupport::SaveScreenshot(*frame, "graph-panel").empty());
    VAudio::Media_ClearCache();
}

TEST_F(GraphPanelTest, TheLastRulerLabelAtTheRightEdgeIsLeftOutNotCut) {
    Show44k(44100);
    // One second of data, its end 20 pixels before the strip's right edge: the ruler's
    // last line, "1000 ms", has no room for its label.
    const wxRect strip = plot->Strip_GetInnerArea(plot->Strip_GetCount() - 1);
    // The data then covers width - 20 pixels. For a strip 900 pixels wide the span is 44100 * 900
    // / 880 = 45102 frames. Multiplying first keeps the integer division from losing the fraction.
    graph->SetXSpanUser(SAnchor(0, 0.0), 44100 * strip.width / (strip.width - 20));
    ASSERT_EQ(FrameLabels().back(), "1000 ms");
    const int lastX = plot->Frame2Coord(44100);
    const int previousX = plot->Frame2Coord(4 * 44100 / 5);
    const wxRect band =
        Plot::CPlotPainter::S_RulerLabelBand(strip, wxSize(plot->GetWidth(), plot->GetHeight()));
    const wxString path = TestSupport::SaveScreenshot(*plot, "graph-ruler-right-edge");
    ASSERT_FALSE(path.empty());
    const wxImage shot(path, wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(shot.IsOk());
    const auto ink = [&](int x, int y) {
        return wxColour(shot.GetRed(x, y), shot.GetGreen(x, y), shot.GetBlue(x, y)) != plot->GetBackground();
    };
    // Where the first pixel of text lies inside the band's columns from..to, empty for
    // none; rows that a line crosses from one end of the band to the other are no text.
    const auto firstText = [&](int from, int to) -> std::string {
        // The band's top and bottom rows are left out of the search.
        for (int y = band.y + 1; y < band.GetBottom(); ++y) {
            bool line = true;
            for (int x = band.x; line && x <= band.GetRight(); ++x)
                line = ink(x, y);
            for (int x = from; !line && x <= to; ++x)
                if (ink(x, y))
                    return std::to_string(x) + "," + std::to_string(y);
        }
        return "";
    };
    // Finding the 800 ms label shows that the search can see text; without that, the empty result
    // for 1000 ms would prove nothing. Both searches start one pixel past a grid line, so its tick
    // is not taken for a label.
    EXPECT_NE(firstText(previousX + 1, lastX - 1), "") << "800 ms is drawn";
    EXPECT_EQ(firstText(lastX + 1, band.GetRight() - 1), "") << "no part of 1000 ms is drawn";
}

} // namespace
