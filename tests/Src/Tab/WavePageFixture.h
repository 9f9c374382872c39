#pragma once

#include "Src/Framework/AppState.h"
#include "Src/Panel/Graph/GraphEvents.h"
#include "app/controls/PnlCustomBase.h"
#include "app/controls/WidgetBase.h"
#include "app/kbd/Engine.h"
#include "app/kbd/ZoneStatus.h"
#include "resources/catalogue/Layouts.h"
#include "tests/Src/Tab/TabFixture.h"
#include "tests/support/Click.h"
#include "tests/support/GuiEnvironment.h"

#include <gtk/gtk.h>

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <chrono>
#include <memory>
#include <vector>

namespace TestSupport {

// Records the global progress as the status line hears it: labels and values.
class CProgressRecorder : public wxEvtHandler {
public:
    CProgressRecorder() { Bind(wxEVT_APPSTATE, &CProgressRecorder::OnAppState, this); }
    std::vector<wxString> labels;
    std::vector<int> values;

private:
    void OnAppState(CEventAppState& event) {
        if (event.IsMsg()) {
            labels.push_back(event.GetMsg());
        }
        if (event.IsProgress()) {
            values.push_back(event.GetProgress());
        }
    }
};

// Passes the project's change sets to the keyboard engine that the pages' top panels show.
class CKeyboardRelay : public Project::IView {
public:
    void OnSynchronize(const Project::CProject& project, const Project::CSync& sync) override {
        Kbd::CEngine::S_Get()->OnSynchronize(project, sync);
    }
    void OnProjectOpen(const Project::CProject&) override {}
    void OnProjectClose(const Project::CProject&) override {}
};

// A page of the program created from its layout in a shown frame over the tab fixture's
// project, with the keyboard engine its top panel needs; the page follows the project
// as the main view would pass it on.
template <class TPage> class WavePageTest : public TabTest {
protected:
    void SetUp() override {
        TabTest::SetUp();
        static const bool s_loaded = [] {
            wxInitAllImageHandlers();
            wxXmlResource::Get()->InitAllHandlers();
            resXML_Init();
            wxXmlResource::Get()->AddHandler(new CPnlCustomBaseXmlHandler);
            wxXmlResource::Get()->AddHandler(new CWidgetBaseXmlHandler);
            return true;
        }();
        (void)s_loaded;
        Kbd::CEngine::S_Init(engineEvents);
        CZoneStatus::S_Create();
        Progress::CProgress::S_Get()->AddEvtHandler(true, &progress);
        frame->SetSize(1280, 960);
        page = new TPage;
        page->CreateFromXML(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(page, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Layout();
        relay = std::make_unique<CPageRelay>(*page);
        Project().View_Attach(&keyboard);
        Project().View_Attach(relay.get());
        page->Tab_SetShown(true);
        page->OnProjectOpen(Project());
        Focus(strokes[1]);
        Focus(strokes[0]);
        EXPECT_TRUE(RunEventsUntil([this] { return LaidOut(); }))
            << "the page was not laid out at the frame's size";
        Deliver();
    }
    void TearDown() override {
        Project().View_Detach(relay.get());
        Project().View_Detach(&keyboard);
        Progress::CProgress::S_Get()->AddEvtHandler(false, nullptr);
        TabTest::TearDown();
        CZoneStatus::S_Destroy();
        Kbd::CEngine::S_Destroy();
    }

    void Focus(int32_t stroke) {
        Project().Focus_SetStroke(stroke, Project::CProject::kNonExclusive);
        Deliver();
    }
    template <class T> T* Find(const char* name) const {
        return wxDynamicCast(page->FindWindow(wxXmlResource::GetXRCID(name)), T);
    }
    // Lets the display catch up, then delivers what the project queued.
    void Settle(int milliseconds = 100) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        RunEventsUntil([until] { return std::chrono::steady_clock::now() >= until; });
        Deliver();
    }
    // A left click on a check box or radio button, as the user gives it, and the wait until
    // the control shows it; then what the project queued is delivered.
    void Click(wxCheckBox& box) {
        const bool before = box.GetValue();
        ClickOn(box);
        EXPECT_TRUE(RunEventsUntil([&box, before] { return box.GetValue() != before; })) << "not toggled";
        Deliver();
    }
    void Click(wxRadioButton& button) {
        ClickOn(button);
        EXPECT_TRUE(RunEventsUntil([&button] { return button.GetValue(); })) << "not chosen";
        Deliver();
    }
    // On the control's mark, left of its label.
    void ClickOn(wxWindow& control) {
        const wxSize size = control.GetClientSize();
        ClickAndWait(control, {.at = wxPoint(std::min(8, size.x / 2), size.y / 2)});
    }
    // The frame's size reached the display (on a loaded machine it comes late), and the
    // page was laid out in the frame's allocation.
    bool LaidOut() const {
        GdkWindow* window = gtk_widget_get_window(frame->GetHandle());
        GtkAllocation allocation;
        gtk_widget_get_allocation(page->GetHandle(), &allocation);
        return page->IsShownOnScreen() && window && gdk_window_get_width(window) == frame->GetSize().x &&
               gdk_window_get_height(window) == frame->GetSize().y &&
               page->GetSize() == frame->GetClientSize() &&
               page->GetSize() == wxSize(allocation.width, allocation.height);
    }
    // The event a control sends, posted as the control would.
    void Send(wxWindow& control, wxEventType type, int position = 0) {
        wxCommandEvent event(type, control.GetId());
        event.SetEventObject(&control);
        event.SetInt(position);
        control.GetEventHandler()->ProcessEvent(event);
        Deliver();
    }
    void Scroll(wxWindow& control, int position) {
        wxScrollEvent event(wxEVT_SCROLL_THUMBTRACK, control.GetId(), position);
        event.SetEventObject(&control);
        control.GetEventHandler()->ProcessEvent(event);
        Deliver();
    }
    void Spin(wxWindow& control, bool up) {
        wxSpinEvent event(up ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, control.GetId());
        event.SetEventObject(&control);
        control.GetEventHandler()->ProcessEvent(event);
        Deliver();
    }
    // A value typed into a text field, then Enter.
    void Type(const char* name, const wxString& text) {
        auto* field = Find<wxTextCtrl>(name);
        ASSERT_TRUE(field) << name;
        field->ChangeValue(text);
        Send(*field, wxEVT_TEXT_ENTER);
    }
    // A mouse action on the main graph at a frame of the page's rendering.
    void GraphMouse(int action, int frame) {
        CPnlWaveGraph* graph = page->GetGraph(CWaveViewBase::kGraph1);
        CGraphMouseEvent event(wxEVT_GRAPH_MOUSE, graph->GetEventID());
        event.SetEventObject(graph);
        event.action = action;
        event.frame = frame;
        graph->GetEventHandler()->ProcessEvent(event);
        Deliver();
    }
    void SetStroke(int32_t id, EParamStroke param, double value) {
        const Project::CStroke& stroke = *Project().Stroke_Get(id);
        Project().Stroke_Set(stroke, param, SValue(stroke.Get(param).GetType(), value),
                             Project::EStrokeSet::kNormal);
        Deliver();
    }
    double Get(int32_t id, EParamStroke param) { return Project().Stroke_Get(id)->Get(param).GetNumber(); }

    wxEvtHandler engineEvents;
    CKeyboardRelay keyboard;
    CProgressRecorder progress;
    TPage* page = nullptr;
    std::unique_ptr<CPageRelay> relay;
};

} // namespace TestSupport
