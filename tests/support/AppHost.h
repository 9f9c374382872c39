#pragma once

// The application object started with the editor's layouts and skin and a test frame of the
// program's own in place of the main frame; its settings and temporary files go to a scratch
// home. The toolkit must already run with a CApp as its application object.
#include "app/controls/PnlCustomBase.h"
#include "app/controls/WidgetBase.h"
#include "app/controls/skin/Skin.h"
#include "app/core/App.h"
#include "app/core/AppShell.h"
#include "app/core/MainFrameBase.h"
#include "resources/catalogue/Layouts.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/ScratchDir.h"

#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <filesystem>

namespace TestSupport {

template <class TFrame> class CAppHost : public IAppShell {
public:
    // The one host of the program.
    static CAppHost& S_Get() {
        static CAppHost s_host;
        return s_host;
    }

    bool Start() {
        for (const char* folder : {"home", "config", "tmp"})
            std::filesystem::create_directories(m_scratch.Path() / folder);
        wxSetEnv("HOME", m_scratch / "home");
        wxSetEnv("XDG_CONFIG_HOME", m_scratch / "config");
        wxSetEnv("TMPDIR", m_scratch / "tmp");
        CApp::S_SetShell(this);
        return CApp::S_Get()->OnInit();
    }
    void Stop() {
        CApp* app = CApp::S_Get();
        app->GetMainFrame()->Destroy();
        RunEventsUntil([app] { return !app->GetMainFrame(); });
        app->OnExit();
        CApp::S_SetShell(nullptr);
    }

    TFrame& Frame() { return *m_frame; }
    const CScratchDir& Scratch() const { return m_scratch; }

    void RegisterLayouts() override {
        resXML_Init();
        wxXmlResource::Get()->AddHandler(new CPnlCustomBaseXmlHandler);
        wxXmlResource::Get()->AddHandler(new CWidgetBaseXmlHandler);
    }
    void CreateSkin() override { new CSkin; }
    CMainFrameBase* CreateMainFrame() override {
        m_frame = new TFrame;
        return m_frame;
    }

private:
    CAppHost() = default;

    CScratchDir m_scratch;
    TFrame* m_frame = nullptr;
};

} // namespace TestSupport
