#pragma once

// The main view as the main frame makes it: in the test frame above the global progress
// panel, with the shared services the frame creates (settings limits, stroke and thumbnail
// caches, undo, zone status) and the project manager with the view as its project view,
// switched to simple mode and post-created. Needs the application started (ViewApp.h).

#include "Src/View/View.h"
#include "app/audio/StrokeCache.h"
#include "app/audio/ThumbCache.h"
#include "app/projectmanager/AppProjectHost.h"
#include "app/projectmanager/ProjectManager.h"
#include "tests/support/ScriptedDialogs.h"

#include <memory>

class CProgressPnl;

namespace ViewTest {

class CViewHost {
protected:
    // Answers false when the view could not be made from its layout.
    bool CreateView();
    void DestroyView();

    Project::CProject& Project() { return manager->GetProjectRef(); }

    // Answers the audio handler's word that there is no sound device.
    TestSupport::CScriptedDialogs boxes;
    CView* view = nullptr;
    CProgressPnl* progressPanel = nullptr;
    std::unique_ptr<VAudio::CStrokeCache> strokeCache;
    std::unique_ptr<VAudio::CThumbCache> thumbCache;
    CAppProjectHost host{[](const wxString&) {}};
    std::unique_ptr<CProjectManager> manager;
};

} // namespace ViewTest
