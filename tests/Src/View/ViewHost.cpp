/*
 * Builds the main view inside the shared test frame and takes it down again, so that each test
 * gets a fresh view. CreateView sets up the settings, caches and singletons first, then the
 * windows, then the project manager that joins view and host. DestroyView goes roughly the
 * opposite way, with the settings last.
 */
#include "tests/Src/View/ViewHost.h"

#include "Src/Framework/Progress.h"
#include "Src/Framework/ProgressPnl.h"
#include "app/kbd/ZoneStatus.h"
#include "app/project/Project.h"
#include "app/project/Settings.h"
#include "app/project/UndoHandler.h"
#include "tests/Src/View/ViewApp.h"
#include "tests/support/GuiEnvironment.h"

#include <wx/sizer.h>

namespace ViewTest {

bool CViewHost::CreateView() {
    CSettings::Create("Vesk Sample Editor", 436, 1616);
    Progress::CProgress::S_Init();
    strokeCache = std::make_unique<VAudio::CStrokeCache>();
    thumbCache = std::make_unique<VAudio::CThumbCache>();
    CUndoHandler::S_Create();
    CZoneStatus::S_Create();

    CTestFrame& frame = Frame();
    // The frame outlives a single test, so entries recorded by an earlier one are dropped.
    frame.menuItems.clear();
    frame.SetSize(1280, 800);
    view = wxStaticCast(wxCreateDynamicObject("CView"), CView);
    if (!view->CreateFromXML(&frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0))
        return false;
    frame.view = view;
    progressPanel = new CProgressPnl(&frame, wxID_ANY);
    Progress::CProgress::S_Get()->ConnectPnl(progressPanel);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Proportion 1 gives the view all spare height; the progress panel keeps its own.
    sizer->Add(view, 1, wxEXPAND);
    sizer->Add(progressPanel, 0, wxEXPAND);
    frame.SetSizer(sizer, true);

    manager = std::make_unique<CProjectManager>(view, host);
    view->EnableAdvancedMode(false);
    view->PostCreateInit();
    frame.Layout();
    return true;
}

void CViewHost::DestroyView() {
    CTestFrame& frame = Frame();
    frame.Hide();
    manager.reset();
    frame.view = nullptr;
    frame.SetSizer(nullptr, true);
    view->Destroy();
    progressPanel->Destroy();
    // Events still queued are handled while the singletons and caches exist.
    Settle();
    CZoneStatus::S_Destroy();
    CUndoHandler::S_Destroy();
    thumbCache.reset();
    strokeCache.reset();
    CSettings::Destroy();
}

} // namespace ViewTest
