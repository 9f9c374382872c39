#pragma once

#include "Src/Tab/Simple/TabSimple.h"
#include "app/core/Registry.h"
#include "app/kbd/Engine.h"
#include "app/kbd/ZoneStatus.h"
#include "tests/Src/Tab/TabFixture.h"
#include "tests/app/controls/ScriptedDesktop.h"

#include <wx/frame.h>
#include <wx/memconf.h>
#include <wx/menu.h>
#include <wx/xrc/xmlres.h>

#include <vector>

namespace SimplePage {

// Stands in for the main frame: records the menu commands that reach it.
class CCommandFrame : public wxFrame {
public:
    CCommandFrame() : wxFrame(nullptr, wxID_ANY, "simple page", wxPoint(0, 0), wxSize(1400, 860)) {
        Bind(wxEVT_MENU, [this](wxCommandEvent& event) { commands.push_back(event.GetId()); });
    }
    std::vector<int> commands;
};

// One entry of a shown menu, submenus flattened behind their entry.
struct SShownItem {
    int id;
    wxString label;
    bool enabled;
    int depth;
};

// The page with its drop-down and pop-up menus recorded instead of shown, and the files it
// would show in the file browser recorded instead.
class CRecordingPage : public CTabSimple {
public:
    CRecordingPage(Tooltip::IDesktop* desktop, CRegistry* registry) : CTabSimple(desktop, registry) {}

    void ShowToolbarMenu(wxMenu& menu, const wxPoint& at) override {
        shownAt.push_back(at);
        shown.emplace_back();
        Collect(menu, 0);
    }

    void ShowPopupMenu(wxMenu& menu) override {
        shownAt.push_back(wxDefaultPosition);
        shown.emplace_back();
        Collect(menu, 0);
    }
    void RevealFile(const wxString& path) override { revealed.push_back(path); }

    std::vector<wxPoint> shownAt;
    std::vector<std::vector<SShownItem>> shown;
    std::vector<wxString> revealed;

private:
    void Collect(const wxMenu& menu, int depth) {
        for (const wxMenuItem* item : menu.GetMenuItems()) {
            shown.back().push_back({item->GetId(), item->GetItemLabelText(), item->IsEnabled(), depth});
            if (item->GetSubMenu()) {
                Collect(*item->GetSubMenu(), depth + 1);
            }
        }
    }
};

// The simple page as the view places it, filling a frame that records the commands sent up,
// over the tab fixture's project (three takes of one file at middle C, the first focused);
// the help tooltips ask a scripted desktop and the settings live in memory.
class PageTest : public TestSupport::TabTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the page from the registered layouts.
    void CreatePage();
    template <class T = wxWindow> T* Find(const char* name) const {
        return wxDynamicCast(page->FindWindow(wxXmlResource::GetXRCID(name)), T);
    }
    // Lets the events run for a while.
    static void Settle(int ms = 120);
    // A real click at the middle of the window.
    static void Click(wxWindow& window);

    wxMemoryConfig config;
    CRegistry registry{config};
    TestSupport::CScriptedDesktop desktop;
    wxEvtHandler kbdEvents;
    CCommandFrame* host = nullptr;
    CRecordingPage* page = nullptr;
};

} // namespace SimplePage
