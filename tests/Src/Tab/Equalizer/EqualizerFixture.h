#pragma once

#include "Src/Framework/Progress.h"
#include "Src/Panel/TopPanel.h"
#include "Src/Tab/Equalizer/TabEqualizer.h"
#include "app/controls/KindOf.h"
#include "app/controls/SpinCtrl.h"
#include "app/controls/SpinCtrlEx.h"
#include "app/controls/SpinCtrldB.h"
#include "app/controls/skin/Skin.h"
#include "app/kbd/Engine.h"
#include "app/project/UndoHandler.h"
#include "tests/Src/Tab/LayoutLoading.h"
#include "tests/app/projectmanager/ManagerFixture.h"
#include "tests/support/Click.h"
#include "tests/support/GuiEnvironment.h"

#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

#include <chrono>
#include <map>

namespace EqualizerTest {

using Project::EParamGlobal;
using Project::EParamZone;
using Project::SValue;

// The main view as the pages meet it: every change set goes past the undo handler and the
// keyboard engine, then reaches the page narrowed to the focus, with the zone class
// refreshed when the focused zone or note moved and the stroke class when the stroke did.
class CMainView : public Project::IView {
public:
    void OnSynchronize(const Project::CProject& project, const Project::CSync& sync) override {
        CUndoHandler::S_Get()->AddUndoPoint(project, sync);
        Kbd::CEngine::S_Get()->OnSynchronize(project, sync);
        if (!page) {
            return;
        }
        Project::CSync narrowed(sync);
        if (project.Focus_IsValid()) {
            narrowed.Flt_Focus(project.Focus_Get());
            if (sync[Project::EParamFocus::m_strokeID]) {
                narrowed.Flt_Invalidate(Project::EClass::kStroke);
            }
            if (sync[Project::EParamFocus::m_zoneID] || sync[Project::EParamFocus::m_noteID]) {
                narrowed.Flt_Invalidate(Project::EClass::kZone);
            }
        }
        page->OnSynchronize(project, narrowed);
    }
    void OnProjectOpen(const Project::CProject& project) override {
        if (page) {
            page->OnProjectOpen(project);
        }
    }
    void OnProjectClose(const Project::CProject& project) override {
        if (page) {
            page->OnProjectClose(project);
        }
    }

    CTabEqualizer* page = nullptr;
};

// The status texts of the global progress, in the order they were shown.
class CLabelRecorder : public wxEvtHandler {
public:
    CLabelRecorder() {
        Bind(wxEVT_APPSTATE, [this](CEventAppState& event) {
            if (event.IsMsg()) {
                labels.push_back(event.GetMsg());
            }
        });
    }
    std::vector<wxString> labels;
};

// The equaliser page, made by its class name from its layout in a shown window, over a
// project whose zones are rooted at 48, 60, 72 (enabled, one take each of a 440 Hz
// sine) and 84 (disabled), plus a second zone on the key 60; the first zone at 60 has
// the focus.
class EqualizerFixture : public TestSupport::ManagerTest {
protected:
    static constexpr int kFocusedRoot = 60;

    void SetUp() override {
        ManagerTest::SetUp();
        manager.reset();
        manager = std::make_unique<CProjectManager>(&mainView, host);
        static CSkin* s_skin = new CSkin;
        (void)s_skin;
        wxInitAllImageHandlers();
        TestSupport::LoadLayouts();
        Progress::CProgress::S_Init();
        Progress::CProgress::S_Get()->AddEvtHandler(true, &labels);
        CUndoHandler::S_Create();
        Kbd::CEngine::S_Init(keyboardEvents);

        const int32_t media = TestSupport::AddMedia(Project(), WriteAudio(dir.Path() / "A4.wav")).GetId();
        for (const auto& [root, enabled] : {std::pair{48, true}, {60, true}, {72, true}, {84, false}}) {
            zones[root] = TestSupport::AddZone(Project(), root, root - 5, root + 6, enabled).GetId();
            AddTake(root, media);
        }
        Project().SortDocument();
        Project().Focus_SetStroke(takes[kFocusedRoot], Project::CProject::kExclusive);
        // Not a state the editor makes: a second zone on the focused root key.
        sharedRoot = TestSupport::AddZone(Project(), kFocusedRoot, kFocusedRoot, kFocusedRoot).GetId();
        Deliver();

        frame = new wxFrame(nullptr, wxID_ANY, "equaliser", wxPoint(0, 0), wxDefaultSize);
        page = KindOf<CTabEqualizer>(wxCreateDynamicObject("CTabEqualizer"));
        ASSERT_TRUE(page);
        ASSERT_TRUE(page->CreateFromXML(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(page, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Fit();
        frame->Show();
        mainView.page = page;
        page->Tab_SetShown(true);
        // As a page is told when the notebook shows it: everything changed.
        page->OnProjectOpen(Project());
        page->OnSynchronize(Project(), Project::CSync(Project::ESync::kAll));
        ASSERT_TRUE(TestSupport::RunEventsUntil([this] { return page->IsShownOnScreen(); }));
        Settle();
        CUndoHandler::S_Get()->AddUndoPoint();
        labels.labels.clear();
    }
    void TearDown() override {
        mainView.page = nullptr;
        frame->Hide();
        frame->Destroy();
        wxTheApp->ProcessIdle();
        Kbd::CEngine::S_Destroy();
        CUndoHandler::S_Destroy();
        Progress::CProgress::S_Get()->AddEvtHandler(false, nullptr);
        ManagerTest::TearDown();
    }

    void AddTake(int root, int32_t media) {
        Project::CStroke& take =
            TestSupport::AddStroke(Project(), *Project().Zone_GetFromIdX(zones[root]), media);
        for (const auto& [p, value] : {std::pair{EParamStroke::m_end, 44100.0},
                                       {EParamStroke::m_stop, 40000.0},
                                       {EParamStroke::m_loopStart, 20000.0}}) {
            take.SetDirect(p, SValue(take.Get(p).GetType(), value));
        }
        takes[root] = take.GetId();
    }

    static void Deliver() { wxTheApp->ProcessPendingEvents(); }
    // Lets the toolkit and the project deliver what the last action started.
    static void Settle(int milliseconds = 120) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        TestSupport::RunEventsUntil([until] { return std::chrono::steady_clock::now() >= until; });
        Deliver();
    }

    template <class T = wxWindow> T* Control(const wxString& name) const {
        return KindOf<T>(page->FindWindow(wxXmlResource::GetXRCID(name)));
    }
    template <class T = wxWindow> T* BandControl(const char* format, int band) const {
        return Control<T>(wxString::Format(format, band));
    }

    const Project::CZone& Zone(int root) { return *Project().Zone_GetFromId(zones[root]); }
    const Project::CZone& Focused() { return *Project().Focus_GetZone(); }
    double ZoneValue(int root, EParamZone param) { return Zone(root).Get(param).GetNumber(); }
    double FocusedValue(EParamZone param) { return Focused().Get(param).GetNumber(); }
    void SetFocused(EParamZone param, const SValue& value) {
        Project().Zone_Set(Focused(), param, value);
        Settle(30);
    }

    // The user's mouse and keyboard on the test display; each click waits until it was handled.
    void ClickAt(wxWindow& window, wxPoint offset) {
        TestSupport::ClickAndWait(window, {.at = offset});
        Deliver();
    }
    void Click(wxWindow& window) {
        TestSupport::ClickAndWait(window);
        Deliver();
    }
    void Type(wxTextCtrl& field, const wxString& text) {
        Click(field);
        field.SelectAll();
        user.Text(text.utf8_str());
        user.Char(WXK_RETURN);
        Settle();
    }

    // Whether the control takes input: the value field of a composite control, else the control.
    static bool Usable(wxWindow* control) {
        if (auto* freq = KindOf<CSpinCtrlFreq>(control)) {
            return freq->GetTextCtrl()->IsEnabled() &&
                   freq->GetSpinButton(CSpinCtrlFreq::kCtrlStep)->IsEnabled();
        }
        if (auto* gain = KindOf<CSpinCtrldB>(control)) {
            return gain->GetTextCtrl()->IsEnabled() && gain->GetSpinButton()->IsEnabled();
        }
        if (auto* number = KindOf<CSpinCtrlDouble>(control)) {
            return number->GetTextCtrl()->IsEnabled() && number->GetSpinButton()->IsEnabled();
        }
        return control->IsEnabled();
    }

    CMainView mainView;
    CLabelRecorder labels;
    wxEvtHandler keyboardEvents;
    wxUIActionSimulator user;
    std::map<int, int32_t> zones; // by root key
    std::map<int, int32_t> takes; // by root key
    int32_t sharedRoot = -1;
    wxFrame* frame = nullptr;
    CTabEqualizer* page = nullptr;
};

} // namespace EqualizerTest
