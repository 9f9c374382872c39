// The help tooltips with the display's own answers: where the pointer is, which window lies in
// front there, which windows are modal. The test moves the user's pointer and puts other windows
// over it, and looks whether the popup window is mapped.

#include "tests/app/controls/ControlsFixture.h"
#include "tests/app/controls/DisplayLook.h"

#include "app/controls/Tooltip.h"
#include "app/controls/TooltipDriver.h"
#include "app/controls/TooltipPopup.h"
#include "app/core/Registry.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/Screenshot.h"

#include <wx/dialog.h>
#include <wx/memconf.h>
#include <wx/panel.h>
#include <wx/xrc/xmlres.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using Tooltip::CTooltip;
using Tooltip::CTooltipDriver;
using Tooltip::CToolTipPopup;

void Tick(const wxTimer& timer, wxEvtHandler& owner) {
    wxTimerEvent event(const_cast<wxTimer&>(timer));
    owner.ProcessEvent(event);
}

// The popup windows GTK has mapped: the help balloons, as no menu is open here.
int MappedPopups() {
    GList* windows = gtk_window_list_toplevels();
    int mapped = 0;
    for (GList* item = windows; item; item = item->next) {
        GtkWindow* window = GTK_WINDOW(item->data);
        mapped += gtk_window_get_window_type(window) == GTK_WINDOW_POPUP &&
                  gtk_widget_get_mapped(GTK_WIDGET(window));
    }
    g_list_free(windows);
    return mapped;
}

class TooltipDisplayTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        frame->SetSize(wxRect(0, 0, 600, 400));
        view = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), frame->GetClientSize());
        play = new wxPanel(view, XRCID("ID_BUTTON_PLAYSIMPLE"), wxPoint(20, 60), wxSize(60, 24));
        play->SetBackgroundColour(*wxLIGHT_GREY);
        tooltip = std::make_unique<CTooltip>();
        tooltip->Init(nullptr, nullptr, nullptr);
        registry.SetToolTipEnable(true);
        driver = std::make_unique<CTooltipDriver>(*tooltip, *view);
        driver->UseRegistry(&registry);
        driver->SetVerticalLimit([] { return 0; });
        ASSERT_TRUE(TestSupport::RunEventsUntil([this] { return play->IsShownOnScreen(); }));
    }
    void TearDown() override {
        driver.reset();
        tooltip.reset();
        ControlsFixture::TearDown();
    }

    void Poll() { Tick(driver->GetPollTimer(), *driver); }
    // The pointer comes to rest on a new spot of window: a poll, the delay's end.
    void RestOn(wxWindow& window) {
        ASSERT_TRUE(DisplayLook::MovePointer(window.GetScreenPosition() + wxPoint(5 + ++moves % 20, 8)));
        Poll();
        Tick(driver->GetDelayTimer(), *driver);
    }
    bool WaitForPopup() {
        return TestSupport::RunEventsUntil([] { return MappedPopups() == 1; });
    }
    // The popup shown is inside the frame's client area.
    void ExpectInsideTheFrame(const std::string& what) {
        ASSERT_EQ(tooltip->GetPopups().size(), 1u) << what;
        const auto* popup = dynamic_cast<const CToolTipPopup*>(tooltip->GetPopups()[0]);
        ASSERT_NE(popup, nullptr);
        const wxRect client(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
        EXPECT_TRUE(client.Contains(popup->GetScreenRect()))
            << what << ": the popup at " << popup->GetScreenRect().x << "," << popup->GetScreenRect().y << " "
            << popup->GetScreenRect().width << "x" << popup->GetScreenRect().height;
    }

    wxMemoryConfig config;
    CRegistry registry{config};
    wxPanel* view = nullptr;
    wxPanel* play = nullptr;
    std::unique_ptr<CTooltip> tooltip;
    std::unique_ptr<CTooltipDriver> driver;
    int moves = 0;
};

TEST_F(TooltipDisplayTest, APopupShowsOverItsControlAndGoesWhenThePointerLeavesTheWindow) {
    const wxRect area(0, 0, 600, 400);
    ASSERT_TRUE(TestSupport::RunEventsUntil([this] {
        return DisplayLook::ColourAt(*play, {5, 5}) == *wxLIGHT_GREY;
    }));
    const wxImage before = DisplayLook::Capture(gdk_get_default_root_window(), area);
    RestOn(*play);
    ASSERT_TRUE(WaitForPopup());
    ExpectInsideTheFrame("over its control");
    // The picture only: the balloon is painted once the display has mapped it.
    TestSupport::RunEventPasses(3);
    const wxImage shown = DisplayLook::Capture(gdk_get_default_root_window(), area);
    TestSupport::SaveScreenshotImage(shown, "tooltip_on_display");
    // The balloon's rounded corners and the sides of its tail show the window under it, not the
    // balloon's own colour.
    ASSERT_EQ(tooltip->GetPopups().size(), 1u);
    const wxRect balloon = dynamic_cast<const CToolTipPopup&>(*tooltip->GetPopups()[0]).GetScreenRect();
    const auto colour = [](const wxImage& image, wxPoint at) {
        return wxColour(image.GetRed(at.x, at.y), image.GetGreen(at.x, at.y), image.GetBlue(at.x, at.y));
    };
    for (const wxPoint corner :
         {balloon.GetTopLeft(), balloon.GetTopRight(), balloon.GetBottomLeft(), balloon.GetBottomRight()}) {
        EXPECT_EQ(colour(shown, corner).GetAsString(), colour(before, corner).GetAsString())
            << "at " << corner.x << "," << corner.y;
    }
    ASSERT_TRUE(DisplayLook::MovePointer(frame->GetScreenRect().GetBottomRight() + wxPoint(50, 50)));
    Poll();
    EXPECT_EQ(MappedPopups(), 0) << "the pointer is outside the window";
    Poll();
    Tick(driver->GetDelayTimer(), *driver);
    EXPECT_EQ(MappedPopups(), 0);
    // Back on the control, the help comes again.
    RestOn(*play);
    EXPECT_TRUE(WaitForPopup());
}

// Another window in front of the control at the pointer: of another program or made by GTK itself
// (a plain GTK window stands for both), another frame or a dialog of the program.
TEST_F(TooltipDisplayTest, AnotherWindowOverThePointHidesThePopupAndShowsNone) {
    struct SCover {
        const char* name;
        std::function<GtkWidget*()> show;
        std::function<void()> remove;
    };
    GtkWidget* plain = nullptr;
    wxFrame* second = nullptr;
    wxDialog* box = nullptr;
    const wxRect over(play->GetScreenPosition() - wxPoint(10, 10), wxSize(200, 120));
    const SCover covers[] = {
        {"a window the toolkit did not make",
         [&] {
             plain = gtk_window_new(GTK_WINDOW_TOPLEVEL);
             gtk_window_set_decorated(GTK_WINDOW(plain), false);
             gtk_window_move(GTK_WINDOW(plain), over.x, over.y);
             gtk_window_set_default_size(GTK_WINDOW(plain), over.width, over.height);
             gtk_widget_show(plain);
             return plain;
         },
         [&] { gtk_widget_destroy(plain); }},
        {"a second frame",
         [&] {
             second =
                 new wxFrame(nullptr, wxID_ANY, "second", over.GetPosition(), over.GetSize(), wxBORDER_NONE);
             second->Show();
             return second->GetHandle();
         },
         [&] { second->Destroy(); }},
        {"a dialog",
         [&] {
             // A dialog opens centred on its parent: as large as the frame, it covers the control.
             box = new wxDialog(frame, wxID_ANY, "box", wxDefaultPosition, frame->GetSize(), wxBORDER_NONE);
             box->Show();
             return box->GetHandle();
         },
         [&] { box->Destroy(); }},
    };
    for (const SCover& cover : covers) {
        RestOn(*play);
        ASSERT_TRUE(WaitForPopup()) << cover.name;
        GtkWidget* widget = cover.show();
        ASSERT_TRUE(TestSupport::RunEventsUntil([widget] {
            return DisplayLook::TopLevelAtPointer() == gtk_widget_get_window(widget);
        })) << cover.name;
        Poll();
        EXPECT_EQ(MappedPopups(), 0) << cover.name;
        RestOn(*play);
        EXPECT_EQ(MappedPopups(), 0) << cover.name << " still over the control";
        cover.remove();
        ASSERT_TRUE(TestSupport::RunEventsUntil([this] {
            return DisplayLook::TopLevelAtPointer() == gtk_widget_get_window(frame->GetHandle());
        })) << cover.name;
        RestOn(*play);
        EXPECT_TRUE(WaitForPopup()) << cover.name << " gone";
        tooltip->HideToolTips();
    }
}

TEST_F(TooltipDisplayTest, AModalWindowAndAResizeHideThePopup) {
    RestOn(*play);
    ASSERT_TRUE(WaitForPopup());
    // Modal, away from the pointer: a chooser's own message box is one GTK makes itself.
    GtkWidget* modal = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_modal(GTK_WINDOW(modal), true);
    gtk_window_move(GTK_WINDOW(modal), 400, 250);
    gtk_window_set_default_size(GTK_WINDOW(modal), 100, 80);
    gtk_widget_show(modal);
    Poll();
    EXPECT_EQ(MappedPopups(), 0) << "a modal window is open";
    RestOn(*play);
    EXPECT_EQ(MappedPopups(), 0) << "a modal window is still open";
    gtk_widget_destroy(modal);

    RestOn(*play);
    ASSERT_TRUE(WaitForPopup());
    frame->SetSize(wxSize(640, 420));
    // The frame gives its view the new size once the display has resized it.
    ASSERT_TRUE(TestSupport::RunEventsUntil([this] { return view->GetSize() == wxSize(640, 420); }));
    EXPECT_EQ(MappedPopups(), 0) << "the window was resized";
}

// Controls near the edges of a small window: a popup that does not fit on its side opens on the
// other or moves sideways, and none opens where it fits nowhere.
TEST_F(TooltipDisplayTest, APopupNeverShowsOutsideItsWindow) {
    frame->SetSize(wxSize(320, 160));
    ASSERT_TRUE(TestSupport::RunEventsUntil([this] { return view->GetSize() == frame->GetClientSize(); }));
    int shown = 0;
    for (const wxPoint at :
         {wxPoint(5, 5), wxPoint(250, 5), wxPoint(5, 130), wxPoint(255, 130), wxPoint(130, 60)}) {
        play->Move(at);
        ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return play->GetPosition() == at; }));
        RestOn(*play);
        if (!tooltip->GetPopups().empty()) {
            ++shown;
            ExpectInsideTheFrame(std::to_string(at.x) + "," + std::to_string(at.y));
        }
        ASSERT_TRUE(DisplayLook::MovePointer(frame->GetScreenRect().GetBottomRight() + wxPoint(50, 50)));
        Poll();
        ASSERT_EQ(MappedPopups(), 0);
    }
    EXPECT_GE(shown, 4) << "the corners all have room on one side";
}

} // namespace
