/*
 * Builds one window holding the controls in several states, clicks some of them, checks the
 * resulting events and saves a picture. The controls are children of one panel and are arranged in
 * rows by sizers, so the panel comes first, then the rows, then the layout, and the clicks follow
 * when the layout is done. The events come from the fixture's recorder on the frame and are told
 * apart by the ids 5101 to 5106. Some states are set by hand before the picture is taken, since
 * the picture should show them.
 */
#include "tests/app/controls/ButtonsFixture.h"

#include "app/controls/Bitmap.h"
#include "app/controls/Button.h"
#include "app/controls/ButtonBitmap.h"
#include "app/controls/ButtonSegment3.h"
#include "app/controls/ButtonToggle.h"
#include "app/controls/ButtonToolbar.h"
#include "app/controls/ButtonTransport.h"
#include "app/controls/ButtonZoom.h"
#include "app/controls/CheckBox.h"
#include "app/controls/Combo.h"
#include "app/controls/Line.h"
#include "app/controls/Progress.h"
#include "app/controls/Slider.h"
#include "app/controls/Text.h"
#include "lib/widget/art/ArtProvider.h"
#include "tests/support/GuiEnvironment.h"
#include "tests/support/Screenshot.h"

#include <wx/sizer.h>
#include <wx/wrapsizer.h>

namespace {

class ButtonGalleryTest : public ButtonsFixture {
protected:
    // Creates a control in two steps, like the fixture's Make, but as a child of the panel and
    // with a 4 pixel border in the given row. The panel must already exist. The default id suits
    // controls whose events are not checked.
    template <class T> T* Add(wxSizer& row, const wxSize& size, int id = wxID_ANY) {
        auto* control = new T;
        control->CreateFromXML(panel, id, wxDefaultPosition, size, wxNO_BORDER);
        row.Add(control, 0, wxALL, 4);
        return control;
    }

    // Set by the test and owned by the frame as its child window, so it is destroyed with the
    // frame in TearDown and must not be deleted here.
    wxPanel* panel = nullptr;
};

// Every switch and button of the editor in its states, driven by clicks as a person would
// do it, and kept as a picture.
TEST_F(ButtonGalleryTest, SwitchesAndButtonsInTheirStates) {
    // The fixture's frame is 480 wide, too narrow for the 600 pixel line added below.
    frame->SetClientSize(640, 420);
    panel = new wxPanel(frame);
    panel->SetBackgroundColour(CSkin::GetColor(kColorWidgetBackground));
    auto* column = new wxBoxSizer(wxVERTICAL);

    auto* toggles = new wxBoxSizer(wxHORIZONTAL);
    auto* loop = Add<CButtonLoop>(*toggles, wxSize(45, 27), 5101);
    auto* fadeIn = Add<CButtonFadeIn>(*toggles, wxSize(50, 27));
    auto* fadeOut = Add<CButtonFadeOut>(*toggles, wxSize(50, 27));
    auto* unpitched = Add<CButtonUnpitched>(*toggles, wxSize(45, 27));
    Add<CButtonRemoveZone>(*toggles, wxSize(45, 30));
    Add<CButtonSelectZone>(*toggles, wxSize(45, 30))->SetValue(true);
    Add<CButtonSelectZoneAll>(*toggles, wxSize(45, 30));
    Add<CButtonShowFile>(*toggles, wxSize(100, 20));
    fadeIn->SetIndeterminate();
    fadeOut->SetValue(true);
    unpitched->Enable(false);
    column->Add(toggles);

    auto* boxes = new wxBoxSizer(wxHORIZONTAL);
    auto* dynamics = Add<CCheckBox>(*boxes, wxSize(120, 30), 5102);
    dynamics->SetText("Dynamics");
    auto* mixed = Add<CCheckBox>(*boxes, wxSize(120, 30));
    mixed->SetText("Mixed");
    mixed->SetIndeterminate();
    auto* off = Add<CCheckBox>(*boxes, wxSize(120, 30));
    off->SetText("Disabled");
    // Checked before it is disabled, so the picture shows how a box that is on looks when
    // disabled.
    off->SetChecked(true);
    off->Enable(false);
    auto* bar = Add<CCheckBoxSymbol>(*boxes, wxSize(20, 30));
    bar->SetSymbol(CCheckBoxSymbol::kSymbolBar);
    column->Add(boxes);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    Add<CButton>(*buttons, wxSize(90, 30))->SetText("Transfer");
    auto* minus = Add<CButtonSymbol>(*buttons, wxSize(30, 30));
    minus->SetSegment(CButtonSymbol::kSymbolMinus);
    Add<CButtonSymbol>(*buttons, wxSize(22, 22))->SetSegment(CButtonSymbol::kSymbolRight);
    auto* play = Add<CButtonPlay>(*buttons, wxSize(30, 30), 5103);
    Add<CButtonRecord>(*buttons, wxSize(50, 30))->SetRec();
    Add<CButtonVolume>(*buttons, wxSize(30, 30))->SetVolume(100);
    auto* zoom = Add<CButtonZoom>(*buttons, wxSize(90, 30));
    zoom->SetText("All");
    zoom->SetZoomIcon(CButtonZoom::kIconFit);
    column->Add(buttons);

    auto* values = new wxBoxSizer(wxHORIZONTAL);
    auto* segments = Add<CButtonSegment3>(*values, wxSize(120, 30), 5104);
    segments->SetText(CButtonSegment3::kButton0, "Off");
    segments->SetText(CButtonSegment3::kButton1, "10 %");
    segments->SetText(CButtonSegment3::kButton2, "25 %");
    // Done by hand with the same steps as Add; the id 5105 ties it to the slider events checked
    // below.
    auto* volume = new CSlider;
    volume->CreateFromXML(panel, 5105, wxDefaultPosition, wxSize(120, 25), wxNO_BORDER);
    values->Add(volume, 0, wxALL, 4);
    auto* combo = Add<CCombo>(*values, wxSize(170, 25));
    for (const char* text : {"16-bit WAV", "24-bit WAV", "Sample file"}) {
        combo->Append(text);
    }
    combo->SetSelection(2);
    column->Add(values);
    Add<CLine>(*column, wxSize(600, 20));

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    Quarn::Art::CArtProvider* art = Quarn::Art::CArtProvider::S_Get();
    auto* tool = new CButtonToolbar;
    tool->CreateFromXML(panel, 5106, wxDefaultPosition, wxDefaultSize, wxNO_BORDER);
    // The bitmap pointers are dereferenced at once, so the provider must know each of these
    // pictures.
    tool->Config(*art->GetBitmap32(Quarn::Art::kFolder), *art->GetBitmap32(Quarn::Art::kSample), "Open",
                 CSkin::GetColor(kColorWidgetText), CSkin::GetFont(kFontNormal));
    // A toolbar button does not react to clicks until it is enabled, and that has to follow
    // Config.
    tool->Enable(true);
    bottom->Add(tool, 0, wxALL, 4);
    auto* logo = Add<CBitmap>(*bottom, wxSize(32, 32));
    logo->Config(*art->GetBitmap32(Quarn::Art::kSynth), *wxWHITE);
    auto* text = Add<CText>(*bottom, wxDefaultSize);
    text->Config("Caption", CSkin::GetColor(kColorWidgetText), CSkin::GetFont(kFontLarge));
    auto* progress = new Widget::CProgress;
    // Created with style 0 instead of wxNO_BORDER and centred vertically in its row, hence not
    // through Add.
    progress->CreateFromXML(panel, wxID_ANY, wxDefaultPosition, wxSize(230, 6), 0);
    bottom->Add(progress, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    column->Add(bottom);

    panel->SetSizer(column);
    // Sizes the panel to the frame, which in turn lets the sizers place the controls. Before this
    // the positions used for clicking are not final.
    frame->Layout();
    // The slider maps the pointer by the size it was last painted at.
    EXPECT_TRUE(TestSupport::RunEventsUntil(
        [&] { return volume->GetHandleValue(volume->GetClientSize().x - 2) == volume->GetMaxValue(); }));

    // What a person does: switch on dynamics, pick the middle segment, click into the
    // volume track, click the toolbar button and the loop and play buttons.
    Click(*dynamics);
    Click(*segments->GetSegment(1));
    // Two pixels from the right end is the spot that the wait above found to map to the maximum,
    // so the value must become 100.
    Click(*volume, wxPoint(volume->GetClientSize().x - 2, 12));
    // The click goes to the caption, a child window, but the event expected below carries the id
    // of the whole button, 5106.
    Click(*tool->GetCaption());
    Click(*loop);
    Click(*play);
    // Some events are queued rather than sent during the click, and the list would be incomplete
    // without this.
    DeliverQueued();
    EXPECT_TRUE(dynamics->IsChecked());
    EXPECT_EQ(segments->GetValue(), CButtonSegment3::kButton1);
    EXPECT_EQ(volume->GetValue(), 100);
    std::vector<std::pair<wxEventType, int>> seen;
    for (const SEvent& event : events) {
        seen.emplace_back(event.type, event.id);
    }
    // Six clicks give seven events, because the slider sends a button event as well as its slider
    // event. The segment was clicked second but its event, 5104, comes sixth, and the slider's
    // value event comes last: those two arrive from the queue, after the others.
    EXPECT_EQ(seen, (std::vector<std::pair<wxEventType, int>>{{wxEVT_BUTTON, 5102},
                                                              {wxEVT_BUTTON, 5105},
                                                              {wxEVT_BUTTON, 5106},
                                                              {wxEVT_BUTTON, 5101},
                                                              {wxEVT_BUTTON, 5103},
                                                              {wxEVT_BUTTON, 5104},
                                                              {wxEVT_SLIDER, 5105}}));
    // The owners answer the clicks.
    loop->SetValue(true);
    play->SetPlaying(true);

    // Run the progress bar to 60 % with its real timer.
    progress->SetProgress(60);
    // The shown value trails the value that was set and moves on by timer, so events have to run
    // until it arrives at 60.
    EXPECT_TRUE(TestSupport::RunEventsUntil([&] { return progress->GetAnimation().GetShown() == 60; }));

    const wxString path = TestSupport::SaveScreenshot(*frame, "controls-buttons");
    EXPECT_FALSE(path.empty());
    // Comes last, after the picture is saved. The pointer in art must not be used from here on.
    Quarn::Art::CArtProvider::S_Destroy();
}

} // namespace
