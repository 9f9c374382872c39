#include "Src/Tab/Simple/SimpleControls.h"
#include "app/controls/ButtonBitmap.h"
#include "app/controls/ButtonToolbar.h"
#include "app/controls/Tooltip.h"
#include "app/controls/TooltipDriver.h"
#include "app/controls/TooltipPopup.h"
#include "tests/Src/Tab/Simple/Page/PageFixture.h"
#include "tests/app/controls/PointerPaths.h"

#include <cstdlib>

namespace SimplePage {
namespace {

// Painting may change the colour of pixels that are not fully opaque.
bool SamePicture(const wxBitmap& a, const wxBitmap& b) {
    // Validity is tested first because an invalid bitmap can't be converted to an image.
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize()) {
        return false;
    }
    const wxImage x = a.ConvertToImage(), y = b.ConvertToImage();
    // The alpha values read below exist only in images with an alpha channel, so a picture without
    // one counts as different.
    if (!x.HasAlpha() || !y.HasAlpha()) {
        return false;
    }
    for (int row = 0; row < x.GetHeight(); ++row) {
        for (int column = 0; column < x.GetWidth(); ++column) {
            const int alpha = x.GetAlpha(column, row);
            if (std::abs(alpha - y.GetAlpha(column, row)) > 2) {
                return false;
            }
            const auto near = [](int p, int q) { return std::abs(p - q) <= 3; };
            // Colours are compared only where the first picture is fully opaque. There a red of
            // 200 matches 203 but not 204, while at an alpha of 128 any colour passes.
            if (alpha == 255 && (!near(x.GetRed(column, row), y.GetRed(column, row)) ||
                                 !near(x.GetGreen(column, row), y.GetGreen(column, row)) ||
                                 !near(x.GetBlue(column, row), y.GetBlue(column, row)))) {
                return false;
            }
        }
    }
    return true;
}

// The page shown with its help tooltips driven by firing their timers by hand.
class PageTooltipTest : public PageTest {
protected:
    // The setting is switched on before the page is created, and showing the page comes last. The
    // tests rely on the poll timer running from then on.
    void SetUp() override {
        PageTest::SetUp();
        registry.SetToolTipEnable(true);
        CreatePage();
        page->Tab_OnShow(true);
    }
    Tooltip::CTooltipDriver& Driver() { return page->GetTooltipDriver(); }
    const std::vector<IToolTipPopup*>& Popups() { return page->GetTooltip().GetPopups(); }
    void Fire(const wxTimer& timer) {
        // The event's constructor wants a timer that isn't const, while the driver hands out const
        // references. Making the event by hand neither needs the timer to be running nor waits for
        // its interval.
        wxTimerEvent event(const_cast<wxTimer&>(timer));
        Driver().ProcessEvent(event);
    }
    void Poll() { Fire(Driver().GetPollTimer()); }
    void PointAt(const char* name) {
        desktop.window = Find(name);
        // The offset changes with every call, so pointing twice in a row at the same control still
        // moves the pointer. The first call gives x 5, the ninth 13 and the tenth 4.
        desktop.mouse = desktop.window->GetScreenPosition() + wxPoint(4 + ++moves % 10, 4);
    }
    // The pointer rests on a control until its help opens.
    void RestOn(const char* name) {
        PointAt(name);
        Poll();
        // A failure here leaves only this helper, before the delay is fired. Tests that need the
        // popup check Popups() themselves.
        ASSERT_TRUE(Driver().GetDelayTimer().IsRunning()) << name;
        Fire(Driver().GetDelayTimer());
    }
    void Mouse(const char* name, wxEventType type) {
        wxMouseEvent event(type);
        Find(name)->GetEventHandler()->ProcessEvent(event);
    }
    int moves = 0;
};

TEST_F(PageTooltipTest, HelpOpensAfterThePointerRestedAndStaysUpToTwentySeconds) {
    ASSERT_TRUE(Driver().GetPollTimer().IsRunning());
    EXPECT_EQ(Driver().GetPollTimer().GetInterval(), 150);
    PointAt("ID_BUTTON_PLAYSIMPLE");
    Poll();
    ASSERT_TRUE(Driver().GetDelayTimer().IsRunning());
    EXPECT_EQ(Driver().GetDelayTimer().GetInterval(), 250);
    // The poll alone opens nothing; the popup appears when the delay of 250 milliseconds is over.
    EXPECT_TRUE(Popups().empty());
    Fire(Driver().GetDelayTimer());
    ASSERT_EQ(Popups().size(), 1u);
    // The list holds popups by their interface, so the cast is needed to reach the timer and the
    // title.
    const auto* popup = dynamic_cast<Tooltip::CToolTipPopup*>(Popups()[0]);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->GetTimer().GetInterval(), 20000);
    EXPECT_FALSE(popup->GetTitle().empty());

    // Hiding the page has to stop both timers, or help could still open for a page that is no
    // longer shown.
    page->Tab_OnShow(false);
    EXPECT_FALSE(Driver().GetPollTimer().IsRunning());
    EXPECT_FALSE(Driver().GetDelayTimer().IsRunning());
}

// However the pointer came to rest on a button of the page, its help opens once the delay after
// the rest ends.
TEST_F(PageTooltipTest, HelpOpensAfterTheDelayHoweverThePointerCameToRest) {
    // Both arrays are indexed by the path's control number and must keep the same order.
    const char* const controls[] = {"ID_BUTTON_PLAYSIMPLE", "ID_BUTTON_RECORD"};
    const char* const titles[] = {"Play", "Record"};
    for (const TestSupport::SPointerPath& path : TestSupport::PointerPaths()) {
        // From outside the program's windows.
        desktop.window = nullptr;
        // Closes the help left open by the previous path, so that the single popup expected below
        // belongs to this one.
        Driver().Dismiss();
        // The rig gives the shared paths their means of acting on this page: point at a control,
        // nudge the pointer by one pixel, poll, fire the delay, and ask whether the delay is
        // running.
        const TestSupport::SPointerRig rig{[&](int control) { PointAt(controls[control]); },
                                           [&] { desktop.mouse += wxPoint(1, 1); }, [&] { Poll(); },
                                           [&] { Fire(Driver().GetDelayTimer()); },
                                           [&] { return Driver().GetDelayTimer().IsRunning(); }};
        EXPECT_TRUE(TestSupport::TakeAndRest(path, rig)) << path.name << ": the delay never started again";
        ASSERT_EQ(Popups().size(), 1u) << path.name;
        const auto* popup = dynamic_cast<Tooltip::CToolTipPopup*>(Popups()[0]);
        ASSERT_TRUE(popup);
        EXPECT_TRUE(popup->GetTitle().StartsWith(titles[path.restsOn]))
            << path.name << ": " << popup->GetTitle();
    }
}

TEST_F(PageTooltipTest, APressAnywhereHidesTheHelpAndAReleaseOrAKeyHoldsNewHelpBack) {
    // Windows deep in the page and those of composite controls alike.
    for (const char* window : {"ID_PANEL_INSTR", "ID_SPIN_SAMPLE_GAIN", "ID_TOOL_BUTTON_NEW"}) {
        RestOn("ID_BUTTON_RECORD");
        ASSERT_EQ(Popups().size(), 1u) << window;
        Mouse(window, wxEVT_LEFT_DOWN);
        EXPECT_TRUE(Popups().empty()) << window;
        // The press hides the help but doesn't start the quiet timer; the release does.
        EXPECT_FALSE(Driver().GetQuietTimer().IsRunning()) << window;
        Mouse(window, wxEVT_LEFT_UP);
        EXPECT_TRUE(Driver().GetQuietTimer().IsRunning()) << window;
        PointAt("ID_BUTTON_PLAYSIMPLE");
        Poll();
        EXPECT_FALSE(Driver().GetDelayTimer().IsRunning()) << window;
        // Ends the quiet time, so that the next round can open its help again.
        Fire(Driver().GetQuietTimer());
    }
    bool record = false;
    for (wxWindow* child : Find<CButtonToolbar>("ID_TOOL_BUTTON_UNDO")->GetChildren()) {
        // Each round rests on the other button than the round before, starting with the one the
        // loop above did not point at last.
        record = !record;
        RestOn(record ? "ID_BUTTON_RECORD" : "ID_BUTTON_PLAYSIMPLE");
        wxMouseEvent press(wxEVT_RIGHT_DOWN);
        // The press goes to the inner windows of a composite control, since that is where a real
        // click would land.
        child->GetEventHandler()->ProcessEvent(press);
        EXPECT_TRUE(Popups().empty());
    }

    // The wheel hides without holding back.
    RestOn("ID_BUTTON_RECORD");
    Mouse("ID_PANEL_GRAPH", wxEVT_MOUSEWHEEL);
    EXPECT_TRUE(Popups().empty());
    EXPECT_FALSE(Driver().GetQuietTimer().IsRunning());

    RestOn("ID_BUTTON_PLAYSIMPLE");
    page->OnTooltipKey(true);
    EXPECT_TRUE(Popups().empty());
    page->OnTooltipKey(false);
    EXPECT_TRUE(Driver().GetQuietTimer().IsRunning());
}

TEST_F(PageTooltipTest, AMessageDialogOrTheApplicationInTheBackgroundHidesTheHelp) {
    for (int blocker = 0; blocker < 2; ++blocker) {
        RestOn(blocker == 0 ? "ID_BUTTON_PLAYSIMPLE" : "ID_BUTTON_RECORD");
        ASSERT_EQ(Popups().size(), 1u);
        // The pointer moves to the other button, so a poll that ignored the blocker would have a
        // reason to start the delay.
        PointAt(blocker == 0 ? "ID_BUTTON_RECORD" : "ID_BUTTON_PLAYSIMPLE");
        // Round 0 has a modal dialog in an active application, round 1 no dialog but an inactive
        // application. Each blocker is thus tested alone.
        desktop.modal = blocker == 0;
        desktop.active = blocker == 0;
        Poll();
        EXPECT_TRUE(Popups().empty()) << blocker;
        EXPECT_FALSE(Driver().GetDelayTimer().IsRunning()) << blocker;
        // The desktop is put back to normal, or the next RestOn could not open any help.
        desktop.modal = false;
        desktop.active = true;
    }
    // The manual import and configuration dialogs do not count.
    EXPECT_EQ(desktop.allowed,
              (std::vector<wxString>{"ID_PANEL_MULTI_SAMPLE", "ID_PANEL_CONFIGURATION_DIALOG"}));
}

TEST_F(PageTooltipTest, TheTooltipButtonSwapsItsPicturesAndStoresTheSetting) {
    auto* button = Find<CButtonToolbar>("ID_TOOL_BUTTON_HELP");
    // Either the normal or the hover picture counts, so the check doesn't depend on whether the
    // button is drawn as hovered after a click.
    const auto shows = [button](const char* state) {
        return SamePicture(
                   button->GetIcon()->GetShownBitmap(),
                   TabSimple::S_GetPngResourcePath(wxString::Format("ICO Tooltip %s Normal.png", state))) ||
               SamePicture(
                   button->GetIcon()->GetShownBitmap(),
                   TabSimple::S_GetPngResourcePath(wxString::Format("ICO Tooltip %s Hover.png", state)));
    };
    EXPECT_TRUE(shows("On"));
    // Help starts switched on, so the first click must turn it off and the second on again.
    for (bool on : {false, true}) {
        Click(*button);
        EXPECT_EQ(registry.GetToolTipEnable(), on);
        EXPECT_EQ(page->IsTooltipEnable(), on);
        EXPECT_TRUE(shows(on ? "On" : "Off")) << on;
        EXPECT_FALSE(shows(on ? "Off" : "On")) << on;
        // The setting has to be written out before it can be read from the configuration.
        registry.Write();
        // Starts as the opposite of the expected value, so a read that leaves it untouched can't
        // pass.
        bool stored = !on;
        EXPECT_TRUE(config.Read("/Global/ToolTipEnable", &stored));
        EXPECT_EQ(stored, on);
    }
    EXPECT_TRUE(host->commands.empty());
}

TEST_F(PageTest, PicturesAreFoundByTheirFileNamesAndAMissingOneIsEmpty) {
    // The second name carries a folder that plays no part in the search: the file name alone finds
    // the picture.
    for (const char* name : {"ICO New Off.png", "/any/folder/ICO Connection On.png", "Arrow Down On.png"}) {
        EXPECT_TRUE(TabSimple::S_GetPngResourcePath(name).IsOk()) << name;
    }
    EXPECT_FALSE(TabSimple::S_GetPngResourcePath("ICO Nowhere.png").IsOk());
}

} // namespace
} // namespace SimplePage
