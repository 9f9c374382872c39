#pragma once

#include "Src/Framework/ProgressPnl.h"
#include "app/kbd/Engine.h"
#include "tests/Src/Tab/LayoutLoading.h"
#include "tests/Src/Tab/TabFixture.h"
#include "tests/support/Click.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/Screenshot.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include <chrono>

namespace TestSupport {

// Shared by the tests of the expert pages. An expert page made by its class name from its
// layout, as the notebook makes it, in a frame above the progress panel, over the project of
// TabTest. The keyboard engine and the page are told of every change set, as the main view
// tells them.
class PageTest : public TabTest, public Project::IView {
protected:
    void SetUp() override {
        TabTest::SetUp();
        LoadLayouts();
        Kbd::CEngine::S_Init(keyboardEvents);
        frame->SetSize(1100, 760);
        progressPanel = new CProgressPnl(frame, wxID_ANY);
        Progress::CProgress::S_Get()->ConnectPnl(progressPanel);
    }
    void TearDown() override {
        Project().View_Detach(this);
        if (relay)
            Project().View_Detach(relay.get());
        // The keyboard panels go before the engine does.
        frame->Hide();
        frame->Destroy();
        wxTheApp->ProcessIdle();
        Kbd::CEngine::S_Destroy();
        ManagerTest::TearDown();
    }

    // Makes the page of the class, lays it out above the progress panel, opens the project
    // on it and shows every parameter once.
    template <class T> T* MakePage(const char* className) {
        T* page = wxDynamicCast(wxCreateDynamicObject(className), T);
        if (!page)
            return nullptr;
        page->CreateFromXML(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(page, 1, wxEXPAND);
        sizer->Add(progressPanel, 0, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Layout();
        Project().View_Attach(this);
        relay = std::make_unique<CPageRelay>(*page);
        Project().View_Attach(relay.get());
        page->Tab_SetShown(true);
        page->OnProjectOpen(Project());
        Project::CSync all;
        all.Flt_Invalidate();
        page->OnSynchronize(Project(), all);
        return page;
    }

    // MakePage, then the frame shown and settled.
    template <class T> T* ShowPage(const char* className) {
        T* page = MakePage<T>(className);
        frame->Show();
        Settle();
        return page;
    }

    void OnSynchronize(const Project::CProject& project, const Project::CSync& sync) override {
        Kbd::CEngine::S_Get()->OnSynchronize(project, sync);
        ++changeSets;
    }
    void OnProjectOpen(const Project::CProject&) override {}
    void OnProjectClose(const Project::CProject&) override {}

    // Lets the windows settle, then keeps a screenshot of the frame.
    void Screenshot(const char* name) {
        RunEventsUntil([this] { return frame->IsShownOnScreen(); });
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        RunEventsUntil([until] { return std::chrono::steady_clock::now() >= until; });
        EXPECT_FALSE(SaveScreenshot(*frame, name).empty());
    }

    // Lets the event loop run a while, then delivers what the project queued.
    void Settle() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
        RunEventsUntil([until] { return std::chrono::steady_clock::now() >= until; });
        Deliver();
    }
    // A mouse click at the point of the control, given as fractions of its size, until it was handled.
    void Click(wxWindow& control, double x = 0.5, double y = 0.5) {
        const wxSize size = control.GetSize();
        ClickAndWait(control, {.at = wxPoint(static_cast<int>(size.x * x), static_cast<int>(size.y * y))});
        Deliver();
    }

    wxString StatusText() const { return progressPanel->GetStatusText()->GetLabel(); }

    wxEvtHandler keyboardEvents;
    CProgressPnl* progressPanel = nullptr;
    std::unique_ptr<CPageRelay> relay;
    int changeSets = 0; // delivered to the views
};

} // namespace TestSupport
