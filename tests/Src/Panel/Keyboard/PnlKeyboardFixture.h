#pragma once

#include "Src/Framework/Progress.h"
#include "Src/Panel/Keyboard/PnlKeyboard.h"
#include "Src/Panel/Keyboard/PnlMapView.h"
#include "Src/Panel/Keyboard/PnlNoteAttrGraph.h"
#include "app/audio/MediaCache.h"
#include "app/project/UndoHandler.h"
#include "tests/app/kbd/FlagPress.h"
#include "tests/app/kbd/KbdFixture.h"
#include "tests/lib/foundation/riff/AudioFixtures.h"
#include "tests/support/Click.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/ScratchDir.h"

#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/sstream.h>
#include <wx/uiaction.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

// Runs the event loop for about the given time.
inline void PumpFor(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    RunEventsUntil([&] { return std::chrono::steady_clock::now() >= end; });
}

inline constexpr int kSineFrames = 4410;

// A mono 16-bit file of a sine at the peak amplitude (0 gives silence).
inline std::string WriteSine(const CScratchDir& dir, const std::string& name, double peak) {
    std::string samples;
    for (int i = 0; i < kSineFrames; ++i) {
        const double v = peak * std::sin(i * 2.0 * 3.14159265358979 / 100.0);
        AudioFixtures::PutLE(samples, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767.0))),
                             2);
    }
    const std::string path = dir / name;
    WriteFileBytes(path, AudioFixtures::Wave(1, 1, 44100, 16, samples));
    return path;
}

// The layout of the global progress panel, whose status line tells the user why a
// drop was refused.
inline void LoadProgressLayout() {
    static const bool s_loaded = [] {
        wxXmlResource::Get()->InitAllHandlers();
        wxStringInputStream stream(R"(<?xml version="1.0"?>
<resource version="2.5.3.0">
  <object class="wxPanel" name="ID_DIALOG_PROGRESS">
    <object class="wxBoxSizer"><orient>wxHORIZONTAL</orient>
      <object class="sizeritem"><object class="wxStaticText" name="wxID_TEXT_GLOBAL"><label>Ready</label></object></object>
      <object class="sizeritem"><object class="wxGauge" name="ID_GAUGE_GLOBAL"><range>100</range></object></object>
      <object class="sizeritem"><object class="wxButton" name="ID_BUTTON_GLOBALPROGRESS_CANCEL"><label>Cancel</label></object></object>
      <object class="sizeritem"><object class="wxStaticText" name="wxID_STATIC_CONNECTED"><label>C</label></object></object>
    </object>
  </object>
</resource>)");
        auto* document = new wxXmlDocument;
        return document->Load(stream) && wxXmlResource::Get()->LoadDocument(document, "progress");
    }();
    EXPECT_TRUE(s_loaded);
}

// The keyboard panel in a shown window, over a project with zones at 36, 48,
// 60, 72 and 84, the one at 60 holding three takes and focused alone. Below it
// lie the gain graph and the map view. The window records every keyboard event
// (those the panel sends up and those the engine sends to the view), and every
// change set goes past the undo handler as the main view passes it.
class PnlKeyboardTest : public KbdProjectTest {
protected:
    static constexpr int kWidth = 1280;

    void SetUp() override {
        KbdProjectTest::SetUp();
        CUndoHandler::S_Create();
        Progress::CProgress::S_Init();
        LoadProgressLayout();
        loud = AddMedia(WriteSine(dir, "loud.wav", 0.5).c_str());
        quiet = AddMedia(WriteSine(dir, "quiet.wav", 0.125).c_str());
        for (int root : {36, 48, 60, 72, 84})
            AddWholeTake(root, loud);
        AddWholeTake(60, quiet);
        AddWholeTake(60, loud);
        AddWholeTake(84, quiet);
        FocusNote(60);

        frame = new wxFrame(nullptr, wxID_ANY, "keyboard panel", wxPoint(0, 0), wxSize(kWidth, 720));
        progressPanel = new CProgressPnl(frame, wxID_ANY);
        progressPanel->Hide();
        Progress::CProgress::S_Get()->ConnectPnl(progressPanel);
        frame->Bind(wxEVT_PNL_KEYBOARD, [this](CPnlKbdEvent& event) { receiver.events.push_back(event); });
        keyboard = new CPnlKeyboard(frame, wxXmlResource::GetXRCID("ID_CPNLKEYBOARD"));
        gainGraph = new CPnlNoteAttrGraph(frame, wxID_ANY);
        mapView = new CPnlMapView(frame, wxID_ANY, wxDefaultPosition, wxSize(kWidth, 68));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(keyboard, 0, wxEXPAND);
        sizer->Add(gainGraph, 0, wxEXPAND);
        sizer->Add(mapView, 0, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();

        // Sized as the top panel sizes it.
        wxSize panelSize(kWidth, 80);
        keyboard->GetBase().CalcPanelSize(wxSize(frame->GetClientSize().x, 0), &size, &panelSize);
        keyboard->SetMinSize(panelSize);
        keyboard->GetBase().SetKbdSize(size);
        gainGraph->SetMinSize(wxSize(kWidth, 50));
        mapView->SetMinSize(wxSize(kWidth, 68));
        frame->Layout();
        gainGraph->Init(CPnlNoteAttrGraph::kModeGain, &keyboard->GetBase());
        mapView->Init(&keyboard->GetBase());
        mapView->OnSynchronize(project, Project::CSync());
        ASSERT_TRUE(RunEventsUntil([&] { return keyboard->IsShownOnScreen() && keyboard->GetSize().y > 0; }));
        PumpFor(50);
        receiver.events.clear();
    }
    void TearDown() override {
        if (keyboard->HasCapture())
            keyboard->ReleaseMouse();
        frame->Hide();
        frame->Destroy();
        wxTheApp->ProcessIdle();
        Progress::CProgress::S_Get()->ConnectPnl(nullptr);
        CUndoHandler::S_Destroy();
        VAudio::Media_ClearCache();
        KbdProjectTest::TearDown();
    }
    void OnSynchronize(const Project::CProject& p, const Project::CSync& sync) override {
        CUndoHandler::S_Get()->AddUndoPoint(p, sync);
        KbdProjectTest::OnSynchronize(p, sync);
    }

    // A take over the whole of a file written by WriteSine.
    int32_t AddWholeTake(int key, int mediaId) {
        const int32_t id = AddTake(key, mediaId, 0.0);
        project.Stroke_GetX(id)->SetDirect(Project::EParamStroke::m_end,
                                           Project::SValue(double{kSineFrames}));
        return id;
    }

    // ---- Places on the keyboard, in panel coordinates ----
    int KeysTop() const { return size.takeRowHeight + size.headerHeight; }
    // Low on a white key, below the black keys.
    wxPoint OnKey(int key) const {
        return wxPoint(keyboard->GetKeyCentreX(key), KeysTop() + size.whiteHeight - 6);
    }
    // In the header strip over the key.
    wxPoint OnHeader(int key) const {
        return wxPoint(keyboard->GetKeyCentreX(key), size.takeRowHeight + size.headerHeight / 2);
    }
    Kbd::CTakeArea Takes() const {
        Kbd::CTakeArea area;
        keyboard->GetBase().GetPainter().GetTakeArea(Engine().GetVisualState(), area);
        return area;
    }
    Kbd::CZoneBorder Border() const {
        Kbd::CZoneBorder border;
        keyboard->GetBase().GetPainter().GetFocusedZoneBorder(Engine().GetVisualState(), border);
        return border;
    }
    wxPoint OnFlag(Kbd::EFlag flag) const { return FlagPress(Border(), flag); }
    int Param(int root, Project::EParamZone param) { return Zone(root).Get(param).ToInt(); }
    Kbd::CEngine& Engine() const { return *Kbd::CEngine::S_Get(); }

    // ---- The user's hand, through the display server ----
    void MoveTo(const wxPoint& point) {
        simulator.MouseMove(keyboard->ClientToScreen(point));
        PumpFor(40);
    }
    void Press(const wxPoint& point) {
        MoveTo(point);
        simulator.MouseDown();
        PumpFor(40);
    }
    void Release() {
        simulator.MouseUp();
        PumpFor(40);
    }
    // Waits until the click was handled.
    void Click(const wxPoint& point, int button = wxMOUSE_BTN_LEFT) {
        ClickAndWait(*keyboard, {.at = point, .button = static_cast<wxMouseButton>(button)});
    }
    // Presses at one place, moves through the others and releases at the last.
    void Drag(const wxPoint& from, const std::vector<wxPoint>& through) {
        Press(from);
        for (const wxPoint& point : through)
            MoveTo(point);
        Release();
    }

    std::unique_ptr<Project::CProject> Snapshot() const {
        return std::unique_ptr<Project::CProject>(project.Clone());
    }

    CScratchDir dir;
    int loud = 0;
    int quiet = 0;
    wxFrame* frame = nullptr;
    CProgressPnl* progressPanel = nullptr;
    CPnlKeyboard* keyboard = nullptr;
    CPnlNoteAttrGraph* gainGraph = nullptr;
    CPnlMapView* mapView = nullptr;
    Kbd::SSize size;
    wxUIActionSimulator simulator;
};

} // namespace TestSupport
