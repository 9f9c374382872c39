/*
 * Drives the top panel with simulated mouse input and with changes to the project, and checks that
 * each side follows the other. The fixture builds a project with three zones, puts the panel in a
 * shown window and attaches it to the project as a view. From then on a value set in the project
 * shows in the controls after Delivered, and a click or drag on a control ends up as a project
 * setting. Tests therefore put Delivered or Settle between a cause and its check. The size text is
 * tested apart from this, through a static method that needs no window.
 */
#include "Src/Panel/TopPanel.h"
#include "Src/Framework/Progress.h"
#include "Src/Panel/Keyboard/PnlKeyboard.h"
#include "app/controls/WidgetBase.h"
#include "resources/catalogue/Layouts.h"
#include "tests/app/kbd/KbdFixture.h"
#include "tests/support/Click.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

namespace {

using Project::EParamSystem;
using Project::SValue;
using TestSupport::RunEventsUntil;

// A byte count and the text expected for it in each length. The short form is the long one without
// the word Size.
struct SSizeText {
    uint64_t bytes;
    const char* longForm;
    const char* shortForm;
};

TEST(TopPanelSizeTest, SizesInKilobytesBelowAThousandAndInMegabytesFromThere) {
    // The rows sit at the edges between the forms. Zero bytes reads n/a, while 1023 bytes reads 0
    // KB because kilobytes are cut and not rounded: 1023999 / 1024 is 999.99 and gives 999. At
    // 1024000 bytes, which is 1000 KB, the text changes to megabytes with one decimal, and 1536000
    // bytes, or 1500 KB, gives 1.5 MB.
    for (const SSizeText& row : {SSizeText{0, "Size n/a", "n/a"},
                                 {1023, "Size 0 KB", "0 KB"},
                                 {1024, "Size 1 KB", "1 KB"},
                                 {1023999, "Size 999 KB", "999 KB"},
                                 {1024000, "Size 1.0 MB", "1.0 MB"},
                                 {1536000, "Size 1.5 MB", "1.5 MB"}}) {
        EXPECT_EQ(CTopPanel::S_GetSizeStr(row.bytes, CTopPanel::kLengthLong), row.longForm) << row.bytes;
        EXPECT_EQ(CTopPanel::S_GetSizeStr(row.bytes, CTopPanel::kLengthShort), row.shortForm) << row.bytes;
    }
}

// The top panel of a 1024 pixel wide window over a project with zones at 48, 60
// and 72, the one at 60 focused; the panel is told of every change set.
class TopPanelTest : public TestSupport::KbdProjectTest {
protected:
    void SetUp() override {
        KbdProjectTest::SetUp();
        // Image and resource handlers belong to the whole process, so this static runs its lambda
        // for the first test alone. Running it for every test would add the same handlers again
        // and again.
        static const bool s_registered = [] {
            wxInitAllImageHandlers();
            wxXmlResource::Get()->InitAllHandlers();
            resXML_Init();
            // The resource system takes ownership of the handlers it is given, so nothing here
            // deletes them.
            wxXmlResource::Get()->AddHandler(new CPnlCustomBaseXmlHandler);
            wxXmlResource::Get()->AddHandler(new CWidgetBaseXmlHandler);
            return true;
        }();
        (void)s_registered;
        Progress::CProgress::S_Init();
        const int32_t media = AddMedia("/samples/piano.wav");
        // These three zones are what the label Zones:3 counts later, and the focused note 60 is
        // the one shown as C4.
        for (int root : {48, 60, 72}) {
            AddZone(root);
            AddTake(root, media);
        }
        frame = new wxFrame(nullptr, wxID_ANY, "top panel", wxPoint(0, 0), wxSize(1024, 160));
        top = new CTopPanel(frame, wxID_ANY);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(top, 0, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        // Attached before the focus is set, so that the focus reaches the panel as a change like
        // those the tests make.
        project.View_Attach(top);
        FocusNote(60);
        // The window gets its place and layout while events run. Clicks are aimed by the size of a
        // control, so the tests have to wait until the keyboard has a real width.
        RunEventsUntil(
            [this] { return top->IsShownOnScreen() && top->GetKeyboardPanel()->GetSize().x > 100; });
        Settle();
    }
    void TearDown() override {
        // The project has to let go of its view before the window that holds the view is
        // destroyed.
        project.View_Detach(top);
        // Gone before the keyboard engine is: a late repaint would read it.
        frame->Hide();
        frame->Destroy();
        // Destroy only queues a frame for deletion. The idle pass deletes it here, ahead of the
        // base class's TearDown.
        wxTheApp->ProcessIdle();
        KbdProjectTest::TearDown();
    }

    // Looks a control up by its name in the resource. An unknown name or a control of another
    // class gives null.
    template <class T> T* Find(const char* name) { return wxDynamicCast(top->FindWindow(XRCID(name)), T); }

    // Runs events for a fixed 150 ms, for cases where no single condition tells that the window
    // has caught up, and then has the resulting changes delivered.
    void Settle() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
        RunEventsUntil([until] { return std::chrono::steady_clock::now() >= until; });
        Delivered();
    }
    // A click at the point of the control, given as fractions of its size, until it was handled.
    void Click(wxWindow& control, double x, double y) {
        // The point is relative to the control: 0.05 and 0.5 on a control of 200 by 20 pixels give
        // (10, 10).
        const wxSize size = control.GetSize();
        TestSupport::ClickAndWait(
            control, {.at = wxPoint(static_cast<int>(size.x * x), static_cast<int>(size.y * y))});
        Delivered();
    }
    // A drag across the control at half its height, between fractions of its width.
    void Drag(wxWindow& control, double from, double to) {
        // The simulator moves the mouse in screen coordinates, unlike Click, which works within
        // the control.
        const wxRect rect = control.GetScreenRect();
        const int y = rect.y + rect.height / 2;
        wxUIActionSimulator mouse;
        mouse.MouseMove(rect.x + static_cast<int>(rect.width * from), y);
        Settle();
        mouse.MouseDown();
        // Moves in steps of a tenth and settles after each, so that the control sees a path of
        // moves and not one jump. From 0.1 to 0.9 this makes nine moves: rounding leaves the ninth
        // just under 0.9, so it still passes the comparison.
        for (double x = from; x <= to; x += 0.1) {
            mouse.MouseMove(rect.x + static_cast<int>(rect.width * x), y);
            Settle();
        }
        mouse.MouseUp();
        Settle();
    }
    bool System(EParamSystem param) { return project.System_Get(param).ToBool(); }

    wxFrame* frame = nullptr;
    CTopPanel* top = nullptr;
};

TEST_F(TopPanelTest, TheCheckBoxesAndTheSliderWriteTheProjectsSettings) {
    // Known starting values, so that each click or drag below has to change something: download
    // goes off, autoFocus goes on and the volume leaves zero.
    project.System_Set(EParamSystem::download, SValue(true));
    project.System_Set(EParamSystem::autoFocus, SValue(false));
    project.System_Set(EParamSystem::volume, SValue(0.0f));
    Delivered();
    auto* download = Find<wxCheckBox>("ID_CHECKBOX_DOWNLOAD");
    auto* autoFocus = Find<wxCheckBox>("ID_CHECKBOX_AUTOFOCUS");
    auto* volume = Find<wxSlider>("ID_SLIDER_AUDIO_VOLUME");
    ASSERT_TRUE(download && autoFocus && volume);
    EXPECT_TRUE(download->GetValue());

    // Near the left edge, where the box itself is drawn before its label.
    Click(*download, 0.05, 0.5);
    EXPECT_FALSE(download->GetValue());
    EXPECT_FALSE(System(EParamSystem::download));
    Click(*autoFocus, 0.05, 0.5);
    EXPECT_TRUE(autoFocus->GetValue());
    EXPECT_TRUE(System(EParamSystem::autoFocus));
    Drag(*volume, 0.1, 0.9);
    EXPECT_GT(volume->GetValue(), 0);
    // The slider counts whole percents and the project holds a fraction, so 85 on the slider is
    // 0.85 in the project. Where the drag ends depends on the layout, so the two are compared with
    // each other and not with a fixed number.
    EXPECT_FLOAT_EQ(project.System_Get(EParamSystem::volume).GetNumber(), volume->GetValue() / 100.0f);

    Click(*download, 0.05, 0.5);
    EXPECT_TRUE(System(EParamSystem::download));
    TestSupport::SaveScreenshot(*frame, "top_panel");
}

TEST_F(TopPanelTest, ShowsTheFocusTheSizeAndTheVolumeOfTheProject) {
    EXPECT_EQ(Find<wxStaticText>("ID_STATIC_NOTE_FOCUS")->GetLabel(), "C4");
    EXPECT_EQ(Find<wxStaticText>("ID_STATIC_ZONE_COUNT")->GetLabel(), "Zones:3");
    project.System_Set(EParamSystem::vsmpSize, SValue(uint32_t(1536000)));
    // The same scale in the other direction: 0.42 becomes 42 on the slider and 42% in its tooltip.
    project.System_Set(EParamSystem::volume, SValue(0.42f));
    Delivered();
    EXPECT_EQ(Find<wxStaticText>("ID_TEXT_INSTRUMENT_SIZE")->GetLabel(), "Size 1.5 MB");
    auto* volume = Find<wxSlider>("ID_SLIDER_AUDIO_VOLUME");
    EXPECT_EQ(volume->GetValue(), 42);
    EXPECT_EQ(volume->GetToolTipText(), "Audio level: 42%");
}

TEST_F(TopPanelTest, TheTransportFollowsTheOpenOutputAndTheFocus) {
    auto* play = Find<wxBitmapButton>("ID_BUTTON_PLAY_AUDIO");
    auto* stop = Find<wxBitmapButton>("ID_BUTTON_STOP_AUDIO");
    // Setting false and then true makes sure that the value changes, whatever it was before.
    project.System_Set(EParamSystem::playerOpen, SValue(false));
    project.System_Set(EParamSystem::playerOpen, SValue(true));
    Delivered();
    EXPECT_TRUE(play->IsEnabled());
    EXPECT_TRUE(stop->IsEnabled());
    EXPECT_EQ(play->GetToolTipText(), "Play selected sample");
    EXPECT_EQ(stop->GetToolTipText(), "Stop playback");

    // An open output is not enough without a focused note: the play button and the slider go off,
    // both tooltips change, and the labels fall back to a dash. The output is set again so that
    // the panel works out the transport anew.
    project.Focus_SetInvalid();
    project.System_Set(EParamSystem::playerOpen, SValue(false));
    project.System_Set(EParamSystem::playerOpen, SValue(true));
    Delivered();
    EXPECT_FALSE(play->IsEnabled());
    EXPECT_FALSE(Find<wxSlider>("ID_SLIDER_AUDIO_VOLUME")->IsEnabled());
    EXPECT_EQ(play->GetToolTipText(), "Please select audio device");
    EXPECT_EQ(stop->GetToolTipText(), "Please select audio device");
    EXPECT_EQ(Find<wxStaticText>("ID_STATIC_NOTE_FOCUS")->GetLabel(), "-");
    EXPECT_EQ(Find<wxStaticText>("ID_STATIC_ZONE_COUNT")->GetLabel(), "Zones:-");
}

TEST_F(TopPanelTest, AHiddenPlayerGroupIgnoresTheVolume) {
    // Delivered while the group is still shown, so the slider holds 20 before it is hidden.
    project.System_Set(EParamSystem::volume, SValue(0.2f));
    Delivered();
    top->ShowWidget(CTopPanel::kWidgetPlayer, false);
    EXPECT_FALSE(Find<wxWindow>("ID_SIZER_PLAYER")->IsShown());
    // The project takes 0.7 but the hidden slider stays at 20, which shows that the panel skips
    // the update and does not merely hide it.
    project.System_Set(EParamSystem::volume, SValue(0.7f));
    Delivered();
    EXPECT_EQ(Find<wxSlider>("ID_SLIDER_AUDIO_VOLUME")->GetValue(), 20);
    EXPECT_FALSE(top->IsWidgetShown(CTopPanel::kWidgetPlayer));
}

TEST_F(TopPanelTest, HidingTheFocusGroupHidesTheZoneCount) {
    top->ShowWidget(CTopPanel::kWidgetFocus, false);
    EXPECT_FALSE(Find<wxWindow>("ID_SIZER_FOCUS")->IsShown());
    // IsShown reports a window's own flag and not that of its parents, so both labels must have
    // been hidden themselves.
    EXPECT_FALSE(Find<wxWindow>("ID_STATIC_NOTE_FOCUS")->IsShown());
    EXPECT_FALSE(Find<wxWindow>("ID_STATIC_ZONE_COUNT")->IsShown());
    top->ShowWidget(CTopPanel::kWidgetFocus, true);
    EXPECT_TRUE(Find<wxWindow>("ID_STATIC_ZONE_COUNT")->IsShown());
}

TEST_F(TopPanelTest, TheKeyboardKeepsAtLeast700PixelsBesideTheGroups) {
    EXPECT_GE(top->CalcMaxKbdPnlSize(top->GetSize()).x, 700);
    EXPECT_GE(top->GetKeyboardPanel()->GetMinSize().x, 700);
    // In 300 pixels the lower bound wins, and the result is wider than the space given. The height
    // is passed through unchanged.
    EXPECT_EQ(top->CalcMaxKbdPnlSize(wxSize(300, 80)), wxSize(700, 80));
    // At 5000 pixels the lower bound of 700 plays no part, so the result depends on the room the
    // groups take. Hiding one group must then widen it.
    const int groups = top->CalcMaxKbdPnlSize(wxSize(5000, 80)).x;
    top->ShowWidget(CTopPanel::kWidgetInstrument, false);
    EXPECT_GT(top->CalcMaxKbdPnlSize(wxSize(5000, 80)).x, groups);
}

TEST_F(TopPanelTest, AShrinkingParentPullsThePanelIn) {
    frame->SetSize(wxSize(900, 160));
    Settle();
    // The minimum width follows the parent at 40 pixels below its client width, so it cannot hold
    // the panel wider than the shrunken frame.
    EXPECT_EQ(top->GetMinSize().x, frame->GetClientSize().x - 40);
    EXPECT_LE(top->GetSize().x, frame->GetClientSize().x);
}

} // namespace
