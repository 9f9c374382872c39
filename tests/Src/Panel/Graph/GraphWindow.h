#pragma once

#include "tests/Src/Panel/Graph/PlotFakes.h"

#include "Src/Panel/Graph/PnlGraphAxisManager.h"
#include "Src/Panel/Graph/PnlWaveGraph.h"
#include "app/controls/EmbeddedLayouts.h"
#include "lib/foundation/riff/WaveFile.h"
#include "tests/support/Click.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/ScratchDir.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

// The layouts of the graph and its axis managers, compiled into the test program.
std::span<const SEmbeddedFile> GraphLayouts();

namespace GraphWindow {

// A stereo take of the length: a decaying chord on the left, a softer tone on the right.
inline std::string WriteStereoFile(const std::string& path, unsigned rate, int frames) {
    std::vector<float> samples;
    samples.reserve(2 * static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double envelope = std::min(1.0, t * 30) * std::exp(-0.9 * t);
        const double tone =
            std::sin(2 * std::numbers::pi * 98 * t) + 0.4 * std::sin(2 * std::numbers::pi * 247 * t);
        samples.push_back(static_cast<float>(0.6 * envelope * tone));
        samples.push_back(static_cast<float>(0.4 * envelope * std::sin(2 * std::numbers::pi * 147 * t)));
    }
    Quarn::RIFF::CWaveFile file(path, 2, 2, rate, Quarn::RIFF::FormatCode_kPCM);
    file.WriteSamples(samples.data(), frames);
    return path;
}

// The middle of a marker region's flag, in screen coordinates.
inline wxPoint FlagCentre(const CPnlWavePlot& plot, EMarkerType type, Plot::ERegionType region) {
    const auto marker = plot.Marker_Find(type);
    EXPECT_NE(marker, plot.GetMarkers().end());
    const wxRect flag = (*marker)->Get(region).GetFlagRect();
    return plot.ClientToScreen(flag.GetPosition() + wxPoint(flag.width / 2, flag.height / 2));
}

// A wheel step over the plot as the toolkit sends it.
inline wxMouseEvent Wheel(wxMouseWheelAxis axis, int rotation) {
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelAxis = axis;
    wheel.m_wheelRotation = rotation;
    wheel.m_wheelDelta = 1;
    wheel.m_x = 300;
    wheel.m_y = 100;
    return wheel;
}

// A shown frame holding a graph with both axis managers, made from the program's
// layouts, with the graph events that reach the frame recorded.
class CGraphWindow {
public:
    void Open() {
        static bool s_once = [] {
            PlotFakes::EnsureSkin();
            wxXmlResource::Get()->InitAllHandlers();
            wxXmlResource::Get()->AddHandler(new CPnlCustomBaseXmlHandler);
            return LoadEmbeddedLayouts(GraphLayouts());
        }();
        EXPECT_TRUE(s_once);
        frame = new wxFrame(nullptr, wxID_ANY, "waveform graph", wxPoint(0, 0), wxSize(1000, 640));
        auto* rows = new wxBoxSizer(wxVERTICAL);
        auto* top = new wxBoxSizer(wxHORIZONTAL);
        graph = new CPnlWaveGraph;
        graph->CreateFromXML(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
        graph->SetBackgroundColour(CSkin::GetColor(kColorSurface1));
        yAxis = new CPnlGraphYAxisManager;
        yAxis->Create(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
        xAxis = new CPnlGraphXAxisManager;
        xAxis->Create(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
        top->Add(graph, 1, wxEXPAND);
        top->Add(yAxis, 0, wxALL, 4);
        rows->Add(top, 1, wxEXPAND);
        rows->Add(xAxis, 0, wxALL, 4);
        frame->SetSizer(rows);
        graph->ConnectXAxisManager(xAxis);
        graph->ConnectYAxisManager(yAxis);
        graph->SetEventID(0);
        plot = graph->GetPlot();
        frame->Bind(wxEVT_GRAPH_MARKER, [this](CGraphMarkerEvent& e) { markers.push_back(e); });
        frame->Bind(wxEVT_GRAPH_CURVE, [this](CGraphCurveEvent& e) { curves.push_back(e); });
        frame->Bind(wxEVT_GRAPH_MOUSE, [this](CGraphMouseEvent& e) { mice.push_back(e); });
        frame->Show();
        frame->Raise();
        TestSupport::RunEventsUntil([this] { return plot->IsShownOnScreen() && plot->GetWidth() > 500; });
    }
    void Close() {
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }

    SGraphConfig Config() const {
        SGraphConfig config;
        config.m_xZoomWidgets = true;
        config.m_yZoomWidgets = true;
        config.m_mouseSelection = true;
        return config;
    }

    // Fake stereo data shown at exactly framesPerPixel frames a pixel from frame 0.
    std::shared_ptr<PlotFakes::CFakeData> ShowFake(int framesPerPixel, int length = 1'000'000) {
        auto data = std::make_shared<PlotFakes::CFakeData>(PlotFakes::CFakeData::kSine, 2, length, 0.5f);
        graph->SetConfig(Config());
        graph->PlotCurve(data);
        graph->SetXSpanUser(SAnchor(0, 0.0), framesPerPixel * plot->Strip_GetInnerArea(0).width);
        Settle();
        return data;
    }

    // Lets the display deliver what was simulated and every queued event and paint run.
    static void Settle(int ms = 150) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        TestSupport::RunEventsUntil([until] { return std::chrono::steady_clock::now() >= until; });
    }
    // Holds or lets go of the left Alt key on the display (the toolkit's simulator
    // presses a key that this display does not count as Alt).
    static void Alt(bool down) {
        Display* display = XOpenDisplay(nullptr);
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Alt_L), down ? True : False, CurrentTime);
        XCloseDisplay(display);
    }

    wxPoint Screen(int x, int y) const { return plot->ClientToScreen(wxPoint(x, y)); }
    // The middle of the first strip's height at x.
    wxPoint InStrip(int x) const {
        const wxRect& strip = plot->Strip_GetInnerArea(0);
        return Screen(x, strip.y + strip.height / 2);
    }
    void ClearEvents() {
        markers.clear();
        curves.clear();
        mice.clear();
    }
    std::vector<int> MarkerPhases() const {
        std::vector<int> phases;
        for (const auto& e : markers)
            phases.push_back(e.phase);
        return phases;
    }
    // The pixel of the play line last painted, -2 for none.
    int Drawn() const { return plot->PlayPosition_Get().drawnPos.load(); }
    std::vector<int> MouseActions() const {
        std::vector<int> actions;
        for (const auto& e : mice)
            actions.push_back(e.action);
        return actions;
    }

    wxFrame* frame = nullptr;
    CPnlWaveGraph* graph = nullptr;
    CPnlWavePlot* plot = nullptr;
    CPnlGraphXAxisManager* xAxis = nullptr;
    CPnlGraphYAxisManager* yAxis = nullptr;
    wxUIActionSimulator simulator;
    std::vector<CGraphMarkerEvent> markers;
    std::vector<CGraphCurveEvent> curves;
    std::vector<CGraphMouseEvent> mice;
};

class GraphWindowTest : public testing::Test, public CGraphWindow {
protected:
    void SetUp() override { Open(); }
    void TearDown() override { Close(); }

    TestSupport::CScratchDir dir;
};

} // namespace GraphWindow
