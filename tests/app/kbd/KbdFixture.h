#pragma once

#include "app/controls/skin/Skin.h"
#include "app/kbd/Engine.h"
#include "app/kbd/KeyboardPnl.h"
#include "app/kbd/PnlKbdEvent.h"
#include "app/kbd/ZoneStatus.h"
#include "app/project/ProjectOwner.h"
#include "tests/app/project/OpsFixture.h"

#include <vector>

namespace TestSupport {

// The main view as the keyboard sees it: it keeps every keyboard event it is given.
class CRecordingReceiver : public wxEvtHandler {
public:
    CRecordingReceiver() {
        Bind(wxEVT_PNL_KEYBOARD, [this](CPnlKbdEvent& event) { events.push_back(event); });
    }
    std::vector<CPnlKbdEvent> events;
};

// A panel that counts how often the engine asks it to repaint.
class CCountingPanel : public Kbd::IKeyboardPnl {
public:
    void Kbd_Refresh() override { ++refreshes; }
    void Kbd_Freeze() override {}
    void Kbd_Thaw() override {}
    void Kbd_DnD_Update() override {}
    int refreshes = 0;
};

// A real project as the current project, a keyboard engine whose events go to a
// recording receiver, and the zone status; both are told of every change set,
// as the main view and the shell tell them.
class KbdProjectTest : public ProjectOpsTest, public Project::IProjectOwner, public Project::IView {
protected:
    void SetUp() override {
        ProjectOpsTest::SetUp();
        static CSkin* s_skin = new CSkin;
        (void)s_skin;
        Project::IProjectOwner::S_Register(this);
        Kbd::CEngine::S_Init(receiver);
        CZoneStatus::S_Create();
        project.View_Attach(this);
        Engine().Register(&panel);
    }
    void TearDown() override {
        project.View_Detach(this);
        CZoneStatus::S_Destroy();
        Kbd::CEngine::S_Destroy();
        Project::IProjectOwner::S_Register(nullptr);
        ProjectOpsTest::TearDown();
    }

    Project::CProject* GetProject() override { return &project; }
    void SetProject(const Project::CProject&) override {}
    void OnSynchronize(const Project::CProject& p, const Project::CSync& sync) override {
        Kbd::CEngine::S_Get()->OnSynchronize(p, sync);
        CZoneStatus::S_Get()->OnSynchronize(p, sync);
    }
    void OnProjectOpen(const Project::CProject&) override {}
    void OnProjectClose(const Project::CProject&) override {}

    Kbd::CEngine& Engine() { return *Kbd::CEngine::S_Get(); }
    const Kbd::CVisualState& State() { return Engine().GetVisualState(); }

    // Delivers what is pending and focuses the zone rooted at the key alone.
    void FocusNote(int key) {
        project.Focus_SetNote(key, Project::EMultiSel::kSingle);
        Delivered();
    }

    CRecordingReceiver receiver;
    CCountingPanel panel;
};

} // namespace TestSupport
