/*
 * Builds one window with twelve value controls in different states and saves it as a screenshot.
 * The controls are added to a three-column grid in creation order, which fixes their places in the
 * picture: integer and gain spin controls first, then custom spinners, then note, gain and
 * frequency, then text fields. The only automatic check is that a picture was saved; judging the
 * look is left to the viewer.
 */
#include "tests/app/controls/ControlsFixture.h"
#include "tests/app/controls/ValueControlsDriver.h"

#include "app/controls/SpinCtrl.h"
#include "app/controls/SpinCtrlCustom.h"
#include "app/controls/SpinCtrlEx.h"
#include "app/controls/SpinCtrlNote.h"
#include "app/controls/SpinCtrldB.h"
#include "app/controls/TextCtrl.h"
#include "tests/support/Screenshot.h"

#include <wx/sizer.h>

namespace {

using ValueControlsGalleryTest = ControlsFixture;

// The value controls in their states in one window, kept as a picture for a person to look at.
TEST_F(ValueControlsGalleryTest, ValueControlsInTheirStates) {
    // The frame owns the panel and the panel owns its controls and sizer, so nothing created here
    // is deleted by hand.
    auto* panel = new wxPanel(frame);
    panel->SetBackgroundColour(CSkin::GetColor(kColorSurface1));
    auto* grid = new wxFlexGridSizer(3, 8, 8);

    auto* cent = new CSpinCtrlCent(panel, wxID_ANY);
    cent->SetValue(-12);
    auto* percent = new CSpinCtrlPercent(panel, wxID_ANY);
    percent->SetSpinCtrlStyle(TSpinCtrl<int>::kSpinPlusMinus);
    percent->SetValue(40);
    auto* gain2 = new CSpinCtrldB2(panel, wxID_ANY);
    gain2->SetValue(-4.5);
    gain2->Disable();
    // The casts give the braced list a single element type, which the loop needs because the
    // controls are of different classes.
    for (wxWindow* control :
         {static_cast<wxWindow*>(cent), static_cast<wxWindow*>(percent), static_cast<wxWindow*>(gain2)}) {
        grid->Add(control);
    }

    const struct {
        CSpinCtrlCustomModel::EType type;
        double value;
        CSpinCtrlCustomModel::EIndeterminateDisplay display;
        bool indeterminate;
        bool enabled;
    } spinners[] = {
        {CSpinCtrlCustomModel::kTypeMs, 1100, CSpinCtrlCustomModel::kShowDashes, false, true},
        {CSpinCtrlCustomModel::kTypedB, 0, CSpinCtrlCustomModel::kShowValueMarked, true, true},
        {CSpinCtrlCustomModel::kTypeNote, 60, CSpinCtrlCustomModel::kShowDashes, false, false},
    };
    for (const auto& row : spinners) {
        auto* spinner = new CSpinCtrlCustom(panel, wxID_ANY, wxDefaultPosition, wxSize(110, 25));
        // The type and range are set before the value arrives; the wide limits hold all three
        // sample values, 1100, 0 and 60.
        spinner->Config(row.type, -100000, 100000, 1, false, row.display);
        spinner->SetValue(row.value);
        if (row.indeterminate) {
            spinner->SetIndeterminate();
        }
        spinner->Enable(row.enabled);
        spinner->SetBackgroundColour(CSkin::GetColor(kColorSurface1));
        grid->Add(spinner);
    }

    auto* note = new CSpinCtrlNote(panel, wxID_ANY);
    note->SetNoteNumber(61);
    auto* gain = new CSpinCtrldB(panel, wxID_ANY);
    gain->SetValuedB(-3);
    auto* freq = new CSpinCtrlFreq(panel, wxID_ANY);
    freq->SetValue(1000);
    for (wxWindow* control :
         {static_cast<wxWindow*>(note), static_cast<wxWindow*>(gain), static_cast<wxWindow*>(freq)}) {
        grid->Add(control);
    }

    auto* name =
        new CTextCtrl(panel, wxID_ANY, wxDefaultPosition, wxSize(150, 30), wxNO_BORDER | wxWANTS_CHARS);
    name->ChangeValue("Grand Piano");
    // Positions 6 to 11 select "Piano", the end being exclusive, so the text has to be set first.
    name->Selection_Set(6, 11);
    name->SetBackgroundColour(CSkin::GetColor(kColorSurface1));
    auto* empty =
        new CTextCtrl(panel, wxID_ANY, wxDefaultPosition, wxSize(150, 30), wxNO_BORDER | wxWANTS_CHARS);
    auto* disabled =
        new CTextCtrl(panel, wxID_ANY, wxDefaultPosition, wxSize(150, 30), wxNO_BORDER | wxWANTS_CHARS);
    disabled->ChangeValue("Disabled");
    disabled->Enable(false);
    for (wxWindow* control :
         {static_cast<wxWindow*>(name), static_cast<wxWindow*>(empty), static_cast<wxWindow*>(disabled)}) {
        grid->Add(control);
    }

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, 0, wxALL, 10);
    panel->SetSizer(column);
    frame->SetClientSize(560, 360);
    // Positions the controls for the new client size before the picture is taken.
    frame->Layout();

    const wxString path = TestSupport::SaveScreenshot(*frame, "value-controls");
    EXPECT_FALSE(path.empty());
}

} // namespace
