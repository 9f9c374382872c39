/*
 * Drives the flat button and its tab variant with synthetic mouse and key events and checks
 * clicks, colours, font and help text. Events go straight to the window's handlers, so no real
 * pointer or keyboard focus is needed. The fixture records the integer of each button event in a
 * list, and the tests read the number of clicks from it. Colours are looked up by state number,
 * where 2 is pressed and 3 is disabled.
 */
#include "lib/widget/TabBarButton.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/cshelp.h>
#include <wx/frame.h>

#include <vector>

namespace {

using Quarn::Widget::CButton;
using Quarn::Widget::CTabBarButton;

class ButtonTest : public testing::Test {
protected:
    void SetUp() override {
        // Help texts are kept by the global help provider, so one must be installed before
        // GetHelpText() can answer. The static makes this happen once per run; Set() returns the
        // previous provider, which the caller has to delete.
        static bool s_help = [] {
            delete wxHelpProvider::Set(new wxSimpleHelpProvider);
            return true;
        }();
        (void)s_help;
        frame = new wxFrame(nullptr, wxID_ANY, "buttons");
        frame->Show();
    }
    void TearDown() override {
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }

    void Track(wxWindow& button) {
        // The handler captures the fixture, so the button must not send events after the fixture
        // is gone; TearDown() destroys the frame and its children first.
        button.Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { clicks.push_back(event.GetInt()); });
    }
    static void Send(wxWindow& button, wxEventType type) {
        wxMouseEvent event(type);
        // A point inside the button, so that a release there counts as a click.
        event.SetPosition(wxPoint(3, 3));
        button.ProcessWindowEvent(event);
    }
    static void Key(wxWindow& button, int code) {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = code;
        button.ProcessWindowEvent(event);
    }

    wxFrame* frame = nullptr;
    std::vector<int> clicks;
};

TEST_F(ButtonTest, SpaceClicksReturnDoesNot) {
    auto* button = new CButton(frame, 7, "Go");
    Track(*button);
    Key(*button, WXK_RETURN);
    EXPECT_TRUE(clicks.empty());
    Key(*button, WXK_SPACE);
    // One click, whose event carries the integer 0.
    EXPECT_EQ(clicks, std::vector<int>{0});
}

TEST_F(ButtonTest, ClicksOnReleaseOnlyWhileEnabled) {
    auto* button = new CButton(frame, 7, "Go");
    Track(*button);
    Send(*button, wxEVT_LEFT_DOWN);
    EXPECT_EQ(button->GetColorState(), 2);
    Send(*button, wxEVT_LEFT_UP);
    EXPECT_EQ(clicks.size(), 1u);
    button->Enable(false);
    EXPECT_EQ(button->GetColorState(), 3);
    Send(*button, wxEVT_LEFT_DOWN);
    // The count stays at 1: a disabled button ignores the press and release even when they reach
    // its handlers directly.
    Send(*button, wxEVT_LEFT_UP);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ButtonTest, DefaultLookAndFont) {
    auto* button = new CButton(frame, 7, "Go");
    const wxColour black(0, 0, 0);
    // Indexed by state, so the pressed button looks like state 0 and the disabled one like state
    // 1.
    const wxColour backgrounds[4] = {wxColour(140, 140, 140), wxColour(200, 200, 200),
                                     wxColour(140, 140, 140), wxColour(200, 200, 200)};
    for (int state = 0; state < 4; ++state) {
        const auto& colors = button->GetColors(state);
        EXPECT_EQ(colors.m_background, backgrounds[state]) << state;
        EXPECT_EQ(colors.m_edge, black);
        EXPECT_EQ(colors.m_text, black);
    }
    EXPECT_EQ(button->GetFont().GetPointSize(), 10);
    EXPECT_EQ(button->GetFont().GetWeight(), wxFONTWEIGHT_NORMAL);
    EXPECT_EQ(button->GetLabel(), "Go");
    EXPECT_EQ(button->GetHelpText(), "Go");
    EXPECT_EQ(button->GetWindowBackgroundColor().Alpha(), wxALPHA_TRANSPARENT);
}

TEST_F(ButtonTest, TabColoursAndHelpTextFollowTheActiveFlag) {
    auto* tab = new CTabBarButton(frame, 8, "Pianos");
    tab->SetTabType("library");
    EXPECT_EQ(tab->GetHelpText(), "Pianos library button");
    EXPECT_EQ(tab->GetLabel(), "Pianos");
    EXPECT_EQ(tab->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    // The tab's colours depend on the appearance of the system the test runs on, so the expected
    // foreground is worked out from it instead of being fixed.
    const unsigned char fore = tab->IsDark() ? 255 : 0;
    EXPECT_EQ(tab->GetColors(0).m_edge, wxColour(fore, fore, fore, 56));
    EXPECT_EQ(tab->GetColors(1).m_background, wxColour(fore, fore, fore, 16));
    EXPECT_EQ(tab->GetColors(0).m_background.Alpha(), 0);

    tab->SetActive(true);
    EXPECT_EQ(tab->GetHelpText(), "Pianos library button (active)");
    // Stops before state 3, because a disabled tab keeps the plain grey background even when it is
    // active, as checked after the loop.
    for (int state = 0; state < 3; ++state) {
        EXPECT_EQ(tab->GetColors(state).m_edge, wxColour(140, 26, 17)) << state;
        EXPECT_EQ(tab->GetColors(state).m_text, wxColour(255, 255, 255)) << state;
    }
    EXPECT_EQ(tab->GetColors(3).m_background, wxColour(200, 200, 200));
    tab->SetActive(false);
    // The suffix must go again, so the text is built anew from label and type and not appended to.
    EXPECT_EQ(tab->GetHelpText(), "Pianos library button");
}

} // namespace
