/*
 * Tests a toolbar button made of a panel with an icon and a caption as child windows, which has to
 * behave as one button whichever part the pointer touches. Most tests send mouse events straight
 * to a part and then look at the recorded events, at whether the icon's hover look is forced and
 * at the caption's colour. The last test uses the real pointer and reads pixels from the display,
 * since it depends on a modal box taking the pointer away.
 */
#include "tests/app/controls/ButtonsFixture.h"
#include "tests/app/controls/DisplayLook.h"

#include "app/controls/ButtonBitmap.h"
#include "app/controls/ButtonToolbar.h"
#include "app/controls/Text.h"
#include "app/controls/skin/Colour.h"
#include "tests/support/Click.h"
#include "tests/support/Screenshot.h"

#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/panel.h>

namespace {

class ButtonToolbarTest : public ButtonsFixture {
protected:
    // Makes a 60x50 button with id 4900. With enable false it stays as Config leaves it, which is
    // how the inactive start is tested. The two bitmaps are never painted on, so just their size
    // means something.
    CButtonToolbar* MakeToolbarButton(bool enable = true) {
        auto* button = new CButtonToolbar;
        button->CreateFromXML(frame, 4900, wxDefaultPosition, wxSize(60, 50), wxNO_BORDER);
        button->Config(wxBitmap(24, 24), wxBitmap(24, 24), "Open", textColour, CSkin::GetFont(kFontNormal));
        if (enable) {
            button->Enable(true);
        }
        return button;
    }
    const wxColour textColour = CSkin::GetColor(kColorWidgetText);
};

TEST_F(ButtonToolbarTest, ConfigBuildsIconAboveCaption) {
    CButtonToolbar* button = MakeToolbarButton();
    ASSERT_NE(button->GetIcon(), nullptr);
    // The parts have fixed ids of their own, different from the button's 4900, so an event passed
    // on unchanged would carry the wrong id.
    EXPECT_EQ(button->GetIcon()->GetId(), 30510);
    EXPECT_EQ(button->GetCaption()->GetId(), 30511);
    EXPECT_EQ(button->GetCaption()->GetText(), "Open");
    EXPECT_EQ(button->GetIcon()->GetSize(), wxSize(24, 24));
    // With an icon 24 high the caption starts at y 29.
    EXPECT_EQ(button->GetCaption()->GetPosition().y, button->GetIcon()->GetSize().y + 5);
}

TEST_F(ButtonToolbarTest, EveryPartSendsOneEventWithTheButtonsId) {
    CButtonToolbar* button = MakeToolbarButton();
    for (wxWindow* part : {static_cast<wxWindow*>(button->GetIcon()),
                           static_cast<wxWindow*>(button->GetCaption()), static_cast<wxWindow*>(button)}) {
        // Cleared for each part, so that the comparison below proves exactly one event per click
        // and not one in total.
        events.clear();
        Click(*part);
        DeliverQueued();
        EXPECT_EQ(events, (std::vector<SEvent>{{wxEVT_BUTTON, 4900, 0, ""}})) << part->GetId();
    }
}

TEST_F(ButtonToolbarTest, LeavingBetweenPressAndReleaseCancelsThePanelsClick) {
    CButtonToolbar* button = MakeToolbarButton();
    SendMouse(*button, wxEVT_ENTER_WINDOW);
    SendMouse(*button, wxEVT_LEFT_DOWN, wxPoint(2, 45), true);
    // Leaving drops the press, so the release that follows has nothing to complete and no event is
    // sent.
    SendMouse(*button, wxEVT_LEAVE_WINDOW);
    SendMouse(*button, wxEVT_LEFT_UP, wxPoint(2, 45));
    EXPECT_TRUE(events.empty());
}

TEST_F(ButtonToolbarTest, NothingHappensBeforeItIsEnabled) {
    CButtonToolbar* button = MakeToolbarButton(false);
    for (wxWindow* part : {static_cast<wxWindow*>(button->GetIcon()),
                           static_cast<wxWindow*>(button->GetCaption()), static_cast<wxWindow*>(button)}) {
        // Entering comes first, so that both the hover look and the click are shown to be ignored.
        SendMouse(*part, wxEVT_ENTER_WINDOW);
        Click(*part);
    }
    DeliverQueued();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(button->GetIcon()->IsHoverForced());
    EXPECT_EQ(button->GetCaption()->GetForegroundColour(), textColour);
}

TEST_F(ButtonToolbarTest, HoverLookFollowsThePointerUnlessPressed) {
    CButtonToolbar* button = MakeToolbarButton();
    CText& caption = *button->GetCaption();
    const wxColour brighter = G_Brighter(textColour, 1.05);
    SendMouse(caption, wxEVT_ENTER_WINDOW);
    // The pointer entered the caption, yet the icon lights up too: the hover look belongs to the
    // whole button.
    EXPECT_TRUE(button->GetIcon()->IsHoverForced());
    EXPECT_EQ(caption.GetForegroundColour(), brighter);
    SendMouse(caption, wxEVT_LEFT_DOWN, wxPoint(2, 2), true);
    EXPECT_FALSE(button->GetIcon()->IsHoverForced());
    EXPECT_EQ(caption.GetForegroundColour(), textColour);
    // The pointer has not left the caption, so releasing brings the hover look back without a new
    // enter event.
    SendMouse(caption, wxEVT_LEFT_UP, wxPoint(2, 2));
    EXPECT_TRUE(button->GetIcon()->IsHoverForced());
    SendMouse(caption, wxEVT_LEAVE_WINDOW);
    EXPECT_FALSE(button->GetIcon()->IsHoverForced());

    // Forced on: hovered look without the pointer, but not while pressed.
    button->SetForceOn(true);
    EXPECT_TRUE(button->GetIcon()->IsHoverForced());
    SendMouse(*button, wxEVT_LEFT_DOWN, wxPoint(2, 45), true);
    EXPECT_FALSE(button->GetIcon()->IsHoverForced());
    // Ends the press without a release, so the steps below start from a button that is not
    // pressed.
    SendMouse(*button, wxEVT_LEAVE_WINDOW);

    // Without hover the look follows only the forced flag.
    button->SetHoverEnable(false);
    SendMouse(caption, wxEVT_ENTER_WINDOW);
    // Still forced on by the flag and not by the pointer. Once the flag is cleared the look ends,
    // although the pointer has entered and not left.
    EXPECT_TRUE(button->GetIcon()->IsHoverForced());
    button->SetForceOn(false);
    EXPECT_FALSE(button->GetIcon()->IsHoverForced());
}

TEST_F(ButtonToolbarTest, DisabledButtonGreysItsCaptionAndStaysAWindowThatIsEnabled) {
    CButtonToolbar* button = MakeToolbarButton();
    // Set before disabling to show that a disabled button loses the hover look even when it is
    // forced on.
    button->SetForceOn(true);
    EXPECT_TRUE(button->Enable(false));
    // Enable(false) switches off the button's behaviour but not the window itself, so the usual
    // IsEnabled stays true and IsButtonEnabled has to be asked instead.
    EXPECT_TRUE(button->IsEnabled());
    EXPECT_FALSE(button->IsButtonEnabled());
    EXPECT_FALSE(button->GetIcon()->IsEnabled());
    EXPECT_FALSE(button->GetIcon()->IsHoverForced());
    EXPECT_EQ(button->GetCaption()->GetForegroundColour(), CSkin::GetColor(kColorWidgetBody));
    Click(*button->GetCaption());
    DeliverQueued();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(button->Enable(true));
    EXPECT_EQ(button->GetCaption()->GetForegroundColour(), textColour);
}

wxBitmap Solid(const wxColour& colour) {
    wxBitmap bitmap(24, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(colour));
    dc.Clear();
    // Takes the bitmap out of the device context before it is returned, because a bitmap still
    // selected there must not be used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// The user clicks a toolbar button that opens a box, moves the pointer to the box and closes it:
// the pointer left the button while the box held it, and the button shows its normal look again.
TEST_F(ButtonToolbarTest, TheHoverLookEndsWhenABoxTheButtonOpenedTookThePointerAway) {
    // Two clearly different colours, so that one pixel in the middle of the icon tells which
    // picture is shown.
    const wxColour normal(40, 60, 200);
    const wxColour hover(250, 140, 20);
    // Inside a panel: the frame's only child would fill it.
    auto* view = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), frame->GetClientSize());
    auto* button = new CButtonToolbar;
    button->CreateFromXML(view, 4900, wxPoint(20, 20), wxSize(60, 50), wxNO_BORDER);
    button->Config(Solid(normal), Solid(hover), "New", textColour, CSkin::GetFont(kFontNormal));
    button->Enable(true);
    CButtonBitmap& icon = *button->GetIcon();
    const wxPoint middle(12, 12);
    bool boxShown = false;
    frame->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
        // Handlers bound later are called first, so without Skip the fixture's recorder would not
        // get this event.
        event.Skip();
        // Centred on the frame, away from the button.
        wxDialog box(frame, wxID_ANY, "box", wxDefaultPosition, wxSize(150, 100));
        // Queued before the box is shown, so it runs inside the modal loop. The captured
        // references stay valid because the box lives until that loop ends.
        wxTheApp->CallAfter([&box, &boxShown] {
            // True only if all three steps succeed in order: the box is on screen, the pointer
            // moved to its middle at 75,50 of 150x100, and the display reports the box as the
            // window under the pointer.
            boxShown = TestSupport::RunEventsUntil([&box] { return box.IsShownOnScreen(); }) &&
                       DisplayLook::MovePointer(box.GetScreenRect().GetPosition() + wxPoint(75, 50)) &&
                       TestSupport::RunEventsUntil([&box] {
                           return DisplayLook::TopLevelAtPointer() == gtk_widget_get_window(box.GetHandle());
                       });
            // Called even if a step above failed, because otherwise the modal loop would never end
            // and the test would hang.
            box.EndModal(wxID_OK);
        });
        TestSupport::ShowModalAsTheProgram(box);
    });

    // Painted afresh each look: a paint of the pressed button, which shows the normal picture,
    // may still be on the display.
    const auto shows = [&](const wxColour& colour) {
        icon.Refresh();
        icon.Update();
        return DisplayLook::ColourAt(icon, middle) == colour;
    };
    ASSERT_TRUE(TestSupport::WaitUntilClickable(icon));
    ASSERT_TRUE(DisplayLook::MovePointer(icon.GetScreenPosition() + middle));
    // The hover picture has to be seen first; otherwise the normal picture at the end would prove
    // nothing.
    EXPECT_TRUE(TestSupport::RunEventsUntil([&] { return shows(hover); }))
        << "the pointer over the button shows the hover picture";
    // The box opens and closes while this click is handled, so boxShown can be checked right after
    // it.
    ASSERT_TRUE(TestSupport::ClickAndWait(icon, {middle}));
    EXPECT_TRUE(boxShown);
    // Settled: the normal picture, and no part of the button left believing it is hovered.
    EXPECT_TRUE(TestSupport::RunEventsUntil([&] {
        return shows(normal) && !icon.IsHoverForced() && !button->GetHoverCheck().IsRunning();
    })) << "the button still shows the hover picture with the pointer over the frame at "
        << wxGetMousePosition().x << ", " << wxGetMousePosition().y;
    TestSupport::SaveScreenshot(*frame, "toolbar_button_after_box");
}

} // namespace
