#pragma once

// The application object running with a test frame in place of the main frame: the frame
// writes down the files it is asked to open and the menu items it is asked to enable,
// holds the record-mode input lock, and hosts the main view when a test gives it one.

#include "app/core/MainFrameBase.h"

#include <string>
#include <vector>

namespace ViewTest {

class CTestFrame : public CMainFrameBase {
public:
    CTestFrame();
    void OnCommandLineArgument(const wxString& path) override { opened.push_back(path.ToStdString()); }
    void PostCreateInit() override {}
    void StealFocus() override;
    void EnableUserInput(bool enable) override { userInput = enable; }
    bool IsUserInputEnabled() const override { return userInput; }
    void EnableRecModeInput(bool enable) override { recModeInput = enable; }
    bool IsRecModeInputEnabled() const override { return recModeInput; }
    bool EnableMenuItem(const wxString& menu, const wxString& item, bool enable) override;
    bool CheckMenuItem(const wxString&, const wxString&, bool) override { return true; }
    CView* GetMainView() const override { return view; }
    wxWindow* GetMainViewWindow() const override;

    std::vector<std::string> opened;
    // "<menu>/<item> on|off"
    std::vector<std::string> menuItems;
    bool userInput = true;
    bool recModeInput = false;
    CView* view = nullptr;
};

// Starts the application (the toolkit runs with a CApp as its application object) with the test
// frame, its home, settings and temporary folders in the program's scratch folder; and ends it.
bool StartApp();
void StopApp();
// The test frame of the running application.
CTestFrame& Frame();
// Lets the event loop run a few turns, so that queued events are handled.
void Settle();
// A fresh folder below the program's scratch folder.
std::string NewFolder(const std::string& name);

} // namespace ViewTest
