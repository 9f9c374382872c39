/*
 * Runs a number field with three spin buttons, keeping the value in m_value and the field as its
 * text. The event table belongs to CSpinCtrlEx_, whose virtual handlers lead to the overrides
 * here. Spin clicks go through UpdateValue and typed entries through OnTextCtrlEnterPressed; both
 * store with SetValue and then send an event, while a SetValue from other code sends none. Create
 * must come first, since SetValue and SetUnit use the text field.
 */
#include "app/controls/SpinCtrlEx.h"

#include "app/controls/FieldHelpers.h"
#include "app/controls/NativeSpinButton.h"
#include "app/controls/SpinCtrlModel.h"

#include <wx/sizer.h>

#include <algorithm>
#include <cmath>

wxDEFINE_EVENT(EVT_SPINCTRLEX_CHANGED, wxCommandEvent);

wxIMPLEMENT_DYNAMIC_CLASS(CSpinCtrlEx_, CPnlCustomBase);
// Names CSpinCtrlEx_ as its base because the template class in between declares no run-time class
// of its own.
wxIMPLEMENT_DYNAMIC_CLASS(CSpinCtrlFreq, CSpinCtrlEx_);

// clang-format off
wxBEGIN_EVENT_TABLE(CSpinCtrlEx_, CPnlCustomBase)
    EVT_TEXT_ENTER(CSpinCtrlEx_::kIdText, CSpinCtrlEx_::OnTextCtrlEnterPressed)
    EVT_SPIN_UP(CSpinCtrlEx_::kIdSpinStep, CSpinCtrlEx_::OnSpinUp)
    EVT_SPIN_DOWN(CSpinCtrlEx_::kIdSpinStep, CSpinCtrlEx_::OnSpinDown)
    EVT_SPIN_UP(CSpinCtrlEx_::kIdSpinSemitone, CSpinCtrlEx_::OnSpinUp2)
    EVT_SPIN_DOWN(CSpinCtrlEx_::kIdSpinSemitone, CSpinCtrlEx_::OnSpinDown2)
    EVT_SPIN_UP(CSpinCtrlEx_::kIdSpinFine, CSpinCtrlEx_::OnSpinUp3)
    EVT_SPIN_DOWN(CSpinCtrlEx_::kIdSpinFine, CSpinCtrlEx_::OnSpinDown3)
wxEND_EVENT_TABLE()
    // clang-format on

    bool CSpinCtrlEx<double>::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                     long style) {
    wxPanel::Create(parent, id, pos, size, style);
    m_value = 0.0;
    // A given width gives up 40 pixels but never falls below 1: 120 leaves 80, and 30 leaves 1.
    // With no width the field is 55 wide.
    const wxSize fieldSize(size.x > 0 ? std::max(size.x - 40, 1) : 55, size.y > 0 ? size.y : -1);
    m_pText = new wxTextCtrl(this, kIdText, "", wxDefaultPosition, fieldSize,
                             wxTE_PROCESS_ENTER | wxTE_CENTRE, wxDefaultValidator, "text");
    if (size.x > 0 && size.y > 0) {
        m_pText->SetFont(wxFont(16, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    }
    const wxSize spinSize(40, std::max(m_pText->GetSize().y - 5, 1));
    // The loop numbers the buttons from kIdSpinStep, so the three spin ids must stay consecutive
    // and in this order for the event table to match.
    wxSpinButton** spins[3] = {&m_pSpin1, &m_pSpin2, &m_pSpin3};
    for (int index = 0; index < 3; ++index) {
        *spins[index] =
            CreateNativeSpinButton(this, kIdSpinStep + index, spinSize, wxSP_WRAP | wxSP_HORIZONTAL);
    }

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pText);
    sizer->Add(m_pSpin1, 0, wxTOP, 2);
    sizer->Add(m_pSpin2);
    sizer->Add(m_pSpin3);
    SetSizer(sizer);
    Layout();

    // The limits come before SetUnit, which measures the maximum, and before SetValue, which
    // clamps to them.
    m_max = 100;
    m_min = -100;
    SetUnit("", false);
    SetValue(0);
    return true;
}

wxSpinButton* CSpinCtrlEx<double>::GetSpinButton(ECtrl ctrl) const {
    switch (ctrl) {
    case kCtrlStep:
        return m_pSpin1;
    case kCtrlSemitone:
        return m_pSpin2;
    default:
        return m_pSpin3;
    }
}

bool CSpinCtrlEx<double>::Enable(bool enable) {
    bool changed = false;
    for (wxWindow* part : {static_cast<wxWindow*>(m_pSpin1), static_cast<wxWindow*>(m_pSpin2),
                           static_cast<wxWindow*>(m_pSpin3), static_cast<wxWindow*>(m_pText)}) {
        // Enable stands first in the expression, so every part is set even after one has reported
        // a change.
        changed = part->Enable(enable) || changed;
    }
    return changed;
}

bool CSpinCtrlEx<double>::SetValue(double value) {
    // Without this check the min and max below would turn a NaN into the maximum.
    if (std::isnan(value)) {
        return false;
    }
    m_value = std::max(m_min, std::min(m_max, value));
    // ChangeValue, unlike the field's own SetValue, sends no text event.
    m_pText->ChangeValue(GetValueText(m_value));
    return true;
}

wxString CSpinCtrlEx<double>::GetValueText(double value) const {
    return GainFreqModel::GetFreqText(value, m_unit, m_spaceBeforeUnit);
}

void CSpinCtrlEx<double>::SetUnit(const wxString& unit, bool spaceBeforeUnit) {
    m_unit = unit;
    m_spaceBeforeUnit = spaceBeforeUnit;
    // The field is fitted to the text of the maximum, and SetMax does not fit it again, so a new
    // maximum must be set before the unit.
    FitToText(m_pText, GetValueText(m_max), int(8 * AppScaleFactor()));
}

void CSpinCtrlEx<double>::SetLargeButtons(bool large) {
    const wxSize size = m_pSpin1->GetSize();
    // The change is relative to the present size, and it applies to the first button only.
    const int change = large ? 5 : -5;
    const wxSize resized(size.x + change, size.y + change);
    m_pSpin1->SetSize(resized);
    m_pSpin1->SetMinSize(resized);
    Layout();
}

// One formula serves both additive and ratio buttons: with a factor of 1 and an addend of 10, 440
// becomes 450. The event is sent even when a limit leaves the value unchanged.
void CSpinCtrlEx<double>::UpdateValue(ECtrl ctrl, EAdjust adjust) {
    const GainFreqModel::SAdjust change = GainFreqModel::GetAdjust(ctrl, adjust, m_value);
    if (SetValue(m_value * change.factor + change.add)) {
        SendEvent();
    }
}

// The event carries no value. A handler reads GetValue when the queue reaches it, so after two
// quick steps both events may see the later value.
void CSpinCtrlEx<double>::SendEvent() {
    wxCommandEvent event(EVT_SPINCTRLEX_CHANGED, GetId());
    event.SetEventObject(this);
    GetEventHandler()->AddPendingEvent(event);
}

void CSpinCtrlEx<double>::OnSpinUp(wxSpinEvent&) {
    UpdateValue(kCtrlStep, kAdjustUp);
}

void CSpinCtrlEx<double>::OnSpinDown(wxSpinEvent&) {
    UpdateValue(kCtrlStep, kAdjustDown);
}

void CSpinCtrlEx<double>::OnSpinUp2(wxSpinEvent&) {
    UpdateValue(kCtrlSemitone, kAdjustUp);
}

void CSpinCtrlEx<double>::OnSpinDown2(wxSpinEvent&) {
    UpdateValue(kCtrlSemitone, kAdjustDown);
}

void CSpinCtrlEx<double>::OnSpinUp3(wxSpinEvent&) {
    UpdateValue(kCtrlFine, kAdjustUp);
}

void CSpinCtrlEx<double>::OnSpinDown3(wxSpinEvent&) {
    UpdateValue(kCtrlFine, kAdjustDown);
}

// Text that does not parse changes no value and sends no event. A number beyond the limits is
// clamped and does send one. Focus moves away in either case.
void CSpinCtrlEx<double>::OnTextCtrlEnterPressed(wxCommandEvent&) {
    const std::optional<long> number = SpinCtrlModel::ParseWholeNumber(m_pText->GetValue(), m_unit);
    if (number && SetValue(double(*number))) {
        SendEvent();
    }
    StealFocusToMainView();
}

// The base sets up the window with its own limits first, then these replace them. The maximum
// precedes SetUnit so that the field is fitted to the text for 20000, and SetValue(0) is raised to
// the minimum of 20.
bool CSpinCtrlFreq::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
    CSpinCtrlEx<double>::Create(parent, id, pos, size, style);
    SetMax(20000);
    SetMin(20);
    SetUnit("Hz", false);
    SetValue(0);
    return true;
}
