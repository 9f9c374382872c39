#pragma once

// The running application object for the editor's dialogs, with a main frame whose
// main view records the keys it is handed.
#include "app/core/MainFrameBase.h"
#include "tests/support/TestApp.h"

#include <wx/panel.h>

#include <vector>

namespace DialogAppFixture {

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

inline TestSupport::CAppHost<CViewFrame>& App() {
    return TestSupport::CTestApp<CViewFrame>::S_Install();
}

// Installed before the tests run.
[[maybe_unused]] inline TestSupport::CAppHost<CViewFrame>& s_installed = App();

} // namespace DialogAppFixture
