#pragma once

#include "Src/Tab/Simple/GraphHandler.h"
#include "tests/Src/Panel/Graph/GraphWindow.h"
#include "tests/app/singlepage/StrokeEditFixture.h"

#include "Src/Panel/Graph/GraphEvents.h"
#include "app/singlepage/XFadeHandler.h"

#include <memory>
#include <string>
#include <vector>

namespace SimpleGraph {

// Plays the single page for the graph handler: shows the data it is given, records the
// callbacks, toggles strokes in the selection as the page does, and passes every change set
// to the handler with the focused stroke.
class CPageStandIn : public TabSimple::IGraphHandler, public Project::IView {
public:
    CPnlWaveGraph* GraphHandler_GetGraph() override { return graph; }
    std::shared_ptr<const VAudio::CAData> GraphHandler_GetData() override {
        ++dataReads;
        return data;
    }
    bool GraphHandler_IsDataValid() override { return data != nullptr; }
    bool GraphHandler_IsAudioPlaying() override { return false; }
    void GraphHandler_ShowContextMenu(double frame) override { menus.push_back(frame); }
    void GraphHandler_MarkerUpdated() override { ++markerUpdates; }
    void GraphHandler_OnSelectionToggle(int32_t strokeId) override {
        toggles.push_back(strokeId);
        Project::CProject& project = *Project::IProjectOwner::S_GetProject();
        if (project.Focus_Selection_Contains(Project::CFocus::kStrokes, strokeId))
            project.Focus_Selection_Remove(Project::CFocus::kStrokes, strokeId);
        else
            project.Focus_Selection_Add(Project::CFocus::kStrokes, strokeId);
    }

    void OnSynchronize(const Project::CProject& project, const Project::CSync& sync) override {
        syncs.push_back(sync);
        if (handler)
            handler->OnSynchronize(project.Focus_IsValid() ? project.Focus_GetStroke() : nullptr, sync);
    }
    void OnProjectOpen(const Project::CProject&) override {}
    void OnProjectClose(const Project::CProject&) override {}

    CPnlWaveGraph* graph = nullptr;
    std::shared_ptr<PlotFakes::CFakeData> data;
    TabSimple::CGraphHandler* handler = nullptr;
    int dataReads = 0;
    int markerUpdates = 0;
    std::vector<double> menus;
    std::vector<int32_t> toggles;
    std::vector<Project::CSync> syncs;
};

// A ten-second stereo file at 44.1 kHz on a real graph, with the page stand-in and a graph
// handler whose events come from the graph. The project holds, cut from that file, strokes A
// (20000 to 30000, loop off) and B (80000 to 120000, loop 100000 to the stop) on C4, and on E4
// the third of three strokes, C (200000 to 240000); A is focused.
class SimpleGraphTest : public testing::Test, public GraphWindow::CGraphWindow {
protected:
    static constexpr int32_t kLength = 441000;

    void SetUp() override {
        Open();
        CUndoHandler::S_Create();
        CXFadeHandler::S_Create();
        auto project = std::make_unique<Project::CProject>("Graph");
        Project::CMediaFile& media = TestSupport::AddMedia(*project, "/takes/long.wav");
        Project::CMediaFile& other = TestSupport::AddMedia(*project, "/takes/other.wav");
        Project::CZone& c4 = TestSupport::AddZone(*project, 60, 55, 62);
        Project::CZone& e4 = TestSupport::AddZone(*project, 64, 63, 70);
        a = AddStroke(*project, c4, media.GetId(), {20000, 26000, 4000, 30000, false}).GetId();
        b = AddStroke(*project, c4, media.GetId(), {80000, 100000, 20000, 120000, true}).GetId();
        AddStroke(*project, e4, other.GetId(), {1000, 5000, 1000, 6000, false});
        AddStroke(*project, e4, other.GetId(), {7000, 9000, 1000, 10000, false});
        c = AddStroke(*project, e4, media.GetId(), {200000, 236000, 4000, 240000, false}).GetId();
        editor.Adopt(std::move(project));
        Current().View_Attach(&page);
        CUndoHandler::S_Get()->AddUndoPoint();

        page.graph = graph;
        page.data = std::make_shared<PlotFakes::CFakeData>(PlotFakes::CFakeData::kSine, 2, kLength, 0.5f);
        page.data->rate = 44100.0;
        SGraphConfig config = Config();
        config.m_mouseSelection = false;
        graph->SetConfig(config);
        handler = std::make_unique<TabSimple::CGraphHandler>(page);
        page.handler = handler.get();
        graph->Bind(wxEVT_GRAPH_MOUSE, [this](CGraphMouseEvent& e) {
            handler->OnEvent(e);
            e.Skip();
        });
        graph->Bind(wxEVT_GRAPH_MARKER, [this](CGraphMarkerEvent& e) {
            handler->OnEvent(e);
            e.Skip();
        });
        graph->Bind(wxEVT_GRAPH_CURVE, [this](CGraphCurveEvent& e) {
            handler->OnEvent(e);
            e.Skip();
        });
        handler->Pre();
        handler->SetGraphData(page.data);
        handler->Post();
        Focus(a);
    }
    void TearDown() override {
        Current().View_Detach(&page);
        page.handler = nullptr;
        handler.reset();
        CXFadeHandler::S_Destroy();
        CUndoHandler::S_Destroy();
        Close();
    }

    Project::CStroke& AddStroke(Project::CProject& project, Project::CZone& zone, int32_t mediaId,
                                const TestSupport::SStrokeMarks& marks) {
        Project::CStroke& stroke = TestSupport::AddStroke(project, zone, mediaId);
        TestSupport::PutMarks(stroke, marks, 44100.0, kLength);
        return stroke;
    }
    Project::CProject& Current() { return *editor.GetProject(); }
    void Focus(int32_t strokeId) {
        Current().Focus_SetStroke(strokeId, Project::CProject::kNonExclusive);
        Deliver();
    }
    // Lets the queued change sets and the display's events run.
    void Deliver() {
        TestSupport::CEditor::RunEventLoop();
        Settle();
    }
    const Plot::CMarker* Marker(EMarkerType type) const {
        const auto found = plot->Marker_Find(type);
        return found == plot->GetMarkers().end() ? nullptr : found->get();
    }
    std::vector<const Plot::CMarker*> Regions() const {
        std::vector<const Plot::CMarker*> regions;
        for (const auto& marker : plot->GetMarkers())
            if (marker->GetType() == kMarkerStroke)
                regions.push_back(marker.get());
        return regions;
    }
    std::vector<int32_t> SelectedStrokes() {
        return Current().Focus_Selection_Get(Project::CFocus::kStrokes).GetIds();
    }
    // The screen point in the first strip at a frame of the data.
    wxPoint AtFrame(int32_t frame) const { return InStrip(plot->Frame2Coord(frame)); }
    void ClickAt(int32_t frame) {
        simulator.MouseMove(AtFrame(frame));
        Settle(50);
        simulator.MouseClick();
        Deliver();
    }

    TestSupport::CEditor editor;
    CPageStandIn page;
    std::unique_ptr<TabSimple::CGraphHandler> handler;
    int32_t a = -1;
    int32_t b = -1;
    int32_t c = -1;
};

} // namespace SimpleGraph
