// While user input is off (a generation reads the project), the application's gate refuses the
// presses made in the main window before any of its windows, menus or accelerators sees them;
// the two cancel buttons and the program's other windows keep theirs.
#include "Src/View/View.h"
#include "app/core/App.h"
#include "tests/Src/Main/FrameFixture.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>

namespace MainFrameTest {
namespace {

TEST(BusyTest, TheGateRefusesPressesInTheMainWindowButOnItsCancelButtons) {
    wxDialog dialog(&Frame(), wxID_ANY, "box");
    auto* ok = new wxButton(&dialog, wxID_OK, "OK");
    struct SCase {
        wxWindow* window;
        int result;
    };
    const SCase cases[] = {{&Window("ID_BUTTON_SAMPLE_TRANSFER"), wxApp::Event_Processed},
                           {Frame().GetMainView(), wxApp::Event_Processed},
                           {&Window("ID_BUTTON_CANCEL"), wxApp::Event_Skip},
                           {&Window("ID_BUTTON_GLOBALPROGRESS_CANCEL"), wxApp::Event_Skip},
                           {ok, wxApp::Event_Skip}};
    CApp& app = *CApp::S_Get();
    for (bool enabled : {false, true}) {
        app.EnableUserInput(enabled);
        for (const SCase& c : cases) {
            for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN}) {
                wxMouseEvent press(type);
                press.SetId(c.window->GetId());
                press.SetEventObject(c.window);
                EXPECT_EQ(app.FilterEvent(press), enabled ? wxApp::Event_Skip : c.result)
                    << c.window->GetName() << " " << enabled;
            }
            // Releases pass, so that a press made before ends.
            wxMouseEvent release(wxEVT_LEFT_UP);
            release.SetEventObject(c.window);
            EXPECT_EQ(app.FilterEvent(release), wxApp::Event_Skip);
        }
    }
}

// Ctrl+Q asks for the end while the program is busy, as a close of the window does; other keys,
// and Q alone, are refused.
TEST(BusyTest, TheGatePassesTheQuitKeyOnly) {
    CApp& app = *CApp::S_Get();
    app.EnableUserInput(false);
    struct SKey {
        wxEventType type;
        int code;
        bool control;
        int result;
    };
    const SKey keys[] = {{wxEVT_CHAR_HOOK, 'Q', true, wxApp::Event_Skip},
                         {wxEVT_KEY_DOWN, 'Q', true, wxApp::Event_Skip},
                         {wxEVT_CHAR_HOOK, 'Q', false, wxApp::Event_Processed},
                         {wxEVT_CHAR_HOOK, 'S', true, wxApp::Event_Processed},
                         {wxEVT_CHAR, 'Q', true, wxApp::Event_Processed}};
    for (const SKey& k : keys) {
        wxKeyEvent key(k.type);
        key.m_keyCode = k.code;
        key.SetControlDown(k.control);
        key.SetEventObject(Frame().GetMainView());
        EXPECT_EQ(app.FilterEvent(key), k.result) << k.code << " " << k.control << " " << k.type;
    }
    app.EnableUserInput(true);
}

} // namespace
} // namespace MainFrameTest
