#include "tests/Src/View/ViewApp.h"

#include "Src/View/View.h"
#include "app/controls/PnlCustomBase.h"
#include "app/controls/WidgetBase.h"
#include "app/controls/skin/Skin.h"
#include "app/core/App.h"
#include "app/core/AppShell.h"
#include "resources/catalogue/Layouts.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <wx/xrc/xmlres.h>

#include <filesystem>

namespace ViewTest {

namespace {

namespace fs = std::filesystem;

const bool s_app = TestSupport::SetGuiApp([] { return new CApp; });

class CTestShell : public IAppShell {
public:
    void RegisterLayouts() override {
        resXML_Init();
        wxXmlResource::Get()->AddHandler(new CPnlCustomBaseXmlHandler);
        wxXmlResource::Get()->AddHandler(new CWidgetBaseXmlHandler);
    }
    void CreateSkin() override { new CSkin; }
    CMainFrameBase* CreateMainFrame() override {
        frame = new CTestFrame;
        return frame;
    }
    CTestFrame* frame = nullptr;
};

CTestShell& Shell() {
    static CTestShell s_shell;
    return s_shell;
}

TestSupport::CScratchDir& Scratch() {
    static TestSupport::CScratchDir s_scratch;
    return s_scratch;
}

// Starts the application once for the program and ends it after the last test.
class CAppEnvironment : public testing::Environment {
public:
    void SetUp() override {
        for (const char* folder : {"home", "config", "tmp"})
            fs::create_directories(Scratch().Path() / folder);
        wxSetEnv("HOME", Scratch() / "home");
        wxSetEnv("XDG_CONFIG_HOME", Scratch() / "config");
        wxSetEnv("TMPDIR", Scratch() / "tmp");
        CApp::S_SetShell(&Shell());
        ASSERT_TRUE(CApp::S_Get()->OnInit());
    }
    void TearDown() override {
        CApp* app = CApp::S_Get();
        app->GetMainFrame()->Destroy();
        TestSupport::RunEventsUntil([app] { return !app->GetMainFrame(); });
        app->OnExit();
        CApp::S_SetShell(nullptr);
    }
};

testing::Environment* const s_environment = testing::AddGlobalTestEnvironment(new CAppEnvironment);

} // namespace

CTestFrame::CTestFrame() : CMainFrameBase(nullptr, wxID_ANY, "main frame") {}

void CTestFrame::StealFocus() {
    if (view)
        view->StealFocus();
}

bool CTestFrame::EnableMenuItem(const wxString& menu, const wxString& item, bool enable) {
    menuItems.push_back((menu + "/" + item + (enable ? " on" : " off")).ToStdString());
    return true;
}

wxWindow* CTestFrame::GetMainViewWindow() const {
    return view;
}

CTestFrame& Frame() {
    return *Shell().frame;
}

void Settle() {
    int turns = 0;
    TestSupport::RunEventsUntil([&] { return ++turns > 20; });
}

std::string NewFolder(const std::string& name) {
    const fs::path folder = Scratch().Path() / name;
    fs::create_directories(folder);
    return folder.string();
}

} // namespace ViewTest
