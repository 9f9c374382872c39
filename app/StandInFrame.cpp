// Temporary stand-in for the main frame and the embedded layouts, which do not
// exist yet: a plain window that says so, keeps its placement and closes cleanly.
// The real main frame replaces this file.

#include "Src/Framework/Progress.h"
#include "app/controls/EmbeddedLayouts.h"
#include "app/controls/PnlCustomBase.h"
#include "app/controls/WidgetBase.h"
#include "app/controls/skin/Skin.h"
#include "app/core/App.h"
#include "app/core/AppShell.h"
#include "app/core/MainFrameBase.h"
#include "app/project/Settings.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

class CStandInFrame : public CMainFrameBase {
public:
    CStandInFrame() : CMainFrameBase(nullptr, wxID_ANY, CApp::S_Get()->GetAppVersionString()) {
        Progress::CProgress::S_Init();
        const CApp& app = *CApp::S_Get();
        CSettings::Create(app.GetName(), static_cast<int32_t>(app.GetVersion()),
                          static_cast<int32_t>(app.GetBuild()));
        auto* panel = new wxPanel(this);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(new wxStaticText(panel, wxID_ANY, CApp::S_Get()->GetAppVersionString()), 0, wxALL, 20);
        sizer->Add(new wxStaticText(panel, wxID_ANY, "The editor's main window is not built yet."), 0,
                   wxLEFT | wxRIGHT, 20);
        panel->SetSizer(sizer);
        Bind(wxEVT_CLOSE_WINDOW, &CStandInFrame::OnCloseWindow, this);
    }

    void OnCommandLineArgument(const wxString& path) override { m_openedPath = path; }

    void PostCreateInit() override {
        wxPoint pos;
        wxSize size;
        bool maximized = false;
        CApp::S_Get()->LoadWindowState(pos, size, &maximized);
        SetSize(wxRect(pos, size));
        if (maximized) {
            Maximize();
        }
    }

    void StealFocus() override { SetFocus(); }
    void EnableUserInput(bool enable) override {
        m_userInputEnabled = enable;
        SetCursor(enable ? *wxSTANDARD_CURSOR : *wxHOURGLASS_CURSOR);
    }
    bool IsUserInputEnabled() const override { return m_userInputEnabled; }
    void EnableRecModeInput(bool enable) override { m_recModeInputEnabled = enable; }
    bool IsRecModeInputEnabled() const override { return m_recModeInputEnabled; }
    bool EnableMenuItem(const wxString&, const wxString&, bool) override { return false; }
    bool CheckMenuItem(const wxString&, const wxString&, bool) override { return false; }
    CView* GetMainView() const override { return nullptr; }

private:
    void OnCloseWindow(wxCloseEvent&) {
        CApp::S_Get()->SaveWindowState(GetPosition(), GetSize(), IsMaximized());
        CSettings::Destroy();
        Destroy();
    }

    wxString m_openedPath;
    bool m_userInputEnabled = true;
    bool m_recModeInputEnabled = true;
};

class CStandInShell : public IAppShell {
public:
    void RegisterLayouts() override {
        LoadEmbeddedLayouts(EmbeddedLayouts());
        wxXmlResource::Get()->AddHandler(new CPnlCustomBaseXmlHandler);
        wxXmlResource::Get()->AddHandler(new CWidgetBaseXmlHandler);
    }
    // The skin owns itself and goes at program exit.
    void CreateSkin() override { new CSkin; }
    CMainFrameBase* CreateMainFrame() override { return new CStandInFrame; }
};

} // namespace

IAppShell& StandInShell() {
    static CStandInShell s_shell;
    return s_shell;
}
