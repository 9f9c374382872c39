#pragma once

// The running application object for the editor's dialogs: settings in a scratch
// home, and a main frame whose main view records the keys it is handed.
#include "app/controls/PnlCustomBase.h"
#include "app/controls/WidgetBase.h"
#include "app/core/App.h"
#include "app/core/AppShell.h"
#include "app/core/MainFrameBase.h"
#include "resources/catalogue/Layouts.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <wx/panel.h>
#include <wx/xrc/xmlres.h>

#include <filesystem>
#include <vector>

namespace DialogAppFixture {

inline const bool s_app = TestSupport::SetGuiApp([] { return new CApp; });

// The main frame's stand-in, whose main view records the keys it is handed.
class CViewFrame : public CMainFrameBase {
public:
    CViewFrame() : CMainFrameBase(nullptr, wxID_ANY, "main frame") {
        view = new wxPanel(this);
        view->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) { keys.push_back(event.GetKeyCode()); });
        view->Bind(wxEVT_KEY_UP, [this](wxKeyEvent& event) { keys.push_back(-event.GetKeyCode()); });
    }
    void OnCommandLineArgument(const wxString&) override {}
    void PostCreateInit() override {}
    void StealFocus() override {}
    void EnableUserInput(bool) override {}
    bool IsUserInputEnabled() const override { return true; }
    void EnableRecModeInput(bool) override {}
    bool IsRecModeInputEnabled() const override { return false; }
    bool EnableMenuItem(const wxString&, const wxString&, bool) override { return true; }
    bool CheckMenuItem(const wxString&, const wxString&, bool) override { return true; }
    CView* GetMainView() const override { return nullptr; }
    wxWindow* GetMainViewWindow() const override { return view; }

    wxPanel* view;
    std::vector<int> keys;
};

class CTestShell : public IAppShell {
public:
    void RegisterLayouts() override {
        resXML_Init();
        wxXmlResource::Get()->AddHandler(new CPnlCustomBaseXmlHandler);
        wxXmlResource::Get()->AddHandler(new CWidgetBaseXmlHandler);
    }
    void CreateSkin() override { new CSkin; }
    CMainFrameBase* CreateMainFrame() override {
        frame = new CViewFrame;
        return frame;
    }
    CViewFrame* frame = nullptr;
};

// Started once for the whole program: the application object does not start twice.
class CDialogApp : public testing::Environment {
public:
    static CDialogApp& S_Get();
    void SetUp() override {
        for (const char* folder : {"home", "config", "tmp"})
            std::filesystem::create_directories(m_scratch.Path() / folder);
        wxSetEnv("HOME", m_scratch / "home");
        wxSetEnv("XDG_CONFIG_HOME", m_scratch / "config");
        wxSetEnv("TMPDIR", m_scratch / "tmp");
        CApp::S_SetShell(&m_shell);
        ASSERT_TRUE(CApp::S_Get()->OnInit());
    }
    void TearDown() override {
        CApp* app = CApp::S_Get();
        app->GetMainFrame()->Destroy();
        TestSupport::RunEventsUntil([app] { return !app->GetMainFrame(); });
        app->OnExit();
        CApp::S_SetShell(nullptr);
    }
    CViewFrame& Frame() { return *m_shell.frame; }

private:
    TestSupport::CScratchDir m_scratch;
    CTestShell m_shell;
};

inline CDialogApp* const s_dialogApp =
    static_cast<CDialogApp*>(testing::AddGlobalTestEnvironment(new CDialogApp));

inline CDialogApp& CDialogApp::S_Get() {
    return *s_dialogApp;
}

} // namespace DialogAppFixture
