/*
 * Builds the spin controls and runs them around one value model. Arrows, plus and minus buttons
 * and the Enter key all hand their request to the model; if it accepts, the field is rewritten
 * from the model and a change event is queued. Setters update the field in the same way but send
 * nothing. The unit classes run the common Create first and then put their own step, limits and
 * unit over its defaults.
 */
#include "app/controls/SpinCtrl.h"

#include "app/controls/FieldHelpers.h"
#include "app/controls/NativeSpinButton.h"
#include "app/controls/SpinButtons.h"
#include "app/project/Settings.h"

#include <wx/sizer.h>

#include <cmath>

wxDEFINE_EVENT(EVT_SPINCTRL_CHANGED, wxCommandEvent);

// The concrete classes name CSpinCtrl_ as their base here because the TSpinCtrl template between
// them has no wx class information of its own.
wxIMPLEMENT_DYNAMIC_CLASS(CSpinCtrl_, CPnlCustomBase);
wxIMPLEMENT_DYNAMIC_CLASS(CSpinCtrl, CSpinCtrl_);
wxIMPLEMENT_DYNAMIC_CLASS(CSpinCtrlCent, CSpinCtrl_);
wxIMPLEMENT_DYNAMIC_CLASS(CSpinCtrlPercent, CSpinCtrl_);
wxIMPLEMENT_DYNAMIC_CLASS(CSpinCtrlTimeMs, CSpinCtrl_);
wxIMPLEMENT_DYNAMIC_CLASS(CSpinCtrlDouble, CSpinCtrl_);
wxIMPLEMENT_DYNAMIC_CLASS(CSpinCtrldB2, CSpinCtrl_);

// clang-format off
wxBEGIN_EVENT_TABLE(CSpinCtrl_, CPnlCustomBase)
    EVT_TEXT_ENTER(CSpinCtrl_::kIdText, CSpinCtrl_::OnTextCtrlEnterPressed)
    EVT_SPIN_UP(CSpinCtrl_::kIdSpin, CSpinCtrl_::OnSpinUp)
    EVT_SPIN_DOWN(CSpinCtrl_::kIdSpin, CSpinCtrl_::OnSpinDown)
    EVT_BUTTON(CSpinCtrl_::kIdPlus, CSpinCtrl_::OnBtnUp)
    EVT_BUTTON(CSpinCtrl_::kIdMinus, CSpinCtrl_::OnBtnDn)
wxEND_EVENT_TABLE()
    // clang-format on

    template <class T>
    bool TSpinCtrl<T>::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
    // The panel must exist before it can become the parent of the parts below.
    wxPanel::Create(parent, id, pos, size, style);
    m_value.Reset(T(0), T(1));
    // The text is a placeholder that SetValue replaces further down. Without wxTE_PROCESS_ENTER
    // the field would not send the Enter event that commits typed input.
    m_text = new wxTextCtrl(this, kIdText, "50 cents", wxDefaultPosition, wxDefaultSize,
                            wxTE_PROCESS_ENTER | wxTE_RIGHT);
    // Takes its height from the text field, so the field has to be created first.
    m_spin = CreateNativeSpinButton(this, kIdSpin,
                                    wxSize(int(GetContentScaleFactor() * 16), m_text->GetSize().y + 2),
                                    wxSP_VERTICAL | wxSP_WRAP);
    // 25 units scaled and rounded: a factor of 1.5 gives 38 pixels.
    const int side = int(std::lround(25 * AppScaleFactor()));
    m_plus = new CButtonPlus(this, kIdPlus, wxDefaultPosition, wxSize(side, side), wxBORDER_NONE);
    m_minus = new CButtonMinus(this, kIdMinus, wxDefaultPosition, wxSize(side, side), wxBORDER_NONE);
    // Owner-drawn windows offer the sizer no size of their own.
    m_plus->SetMinSize(wxSize(side, side));
    m_minus->SetMinSize(wxSize(side, side));
    // The sizer leaves hidden windows out, so these two take no room until SetSpinCtrlStyle shows
    // them.
    m_plus->Show(false);
    m_minus->Show(false);

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_text, 0, wxALIGN_CENTER_VERTICAL);
    sizer->AddSpacer(2);
    sizer->Add(m_spin, 0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(m_minus, 0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(m_plus, 0, wxALIGN_CENTER_VERTICAL);
    SetSizer(sizer);
    Layout();

    // Limits go first: SetUnit sizes the field for the text of the maximum, and SetValue is
    // checked against them.
    m_value.SetLimits(T(-100), T(100));
    SetUnit("", false);
    SetValue(T(1));
    return true;
}

template <class T>
bool TSpinCtrl<T>::CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                 long style) {
    return Create(parent, id, pos, size, style);
}

// Keeps the same order as the end of Create, and for the same reason. The control then starts at 0
// rather than at the 1 left by Create.
template <class T> void TSpinCtrl<T>::ApplyUnit(T minimum, T maximum, const wxString& unit) {
    m_value.SetLimits(minimum, maximum);
    SetUnit(unit, true);
    SetValue(T(0));
}

template <class T> bool TSpinCtrl<T>::SetValue(T value) {
    if (!m_value.Accept(value)) {
        return false;
    }
    // ChangeValue, unlike the text control's SetValue, sends no text event. A refused value
    // returns earlier and leaves the field as it was.
    m_text->ChangeValue(GetValueText(m_value.GetValue()));
    return true;
}

template <class T> void TSpinCtrl<T>::SetUnit(const wxString& unit, bool separated) {
    m_unit = unit;
    m_separated = separated;
    // Writes the unchanged number again so that the field shows the new unit.
    SetValue(m_value.GetValue());
    FitToText(m_text, GetValueText(m_value.GetMaximum()), int(12 * m_text->GetContentScaleFactor()));
}

template <class T> void TSpinCtrl<T>::SetSpinCtrlStyle(ESpinCtrl style) {
    const wxSize size = m_spin->GetSize();
    switch (style) {
    case kSpinSmaller:
    case kSpinLarger: {
        // The change applies to the current size, so calls add up: asking for the larger style
        // twice makes the button 10 pixels larger.
        const int change = style == kSpinSmaller ? -5 : 5;
        const wxSize resized(size.x + change, size.y + change);
        m_spin->SetSize(resized);
        // The sizer works from the minimum size; without it Layout could undo the new size.
        m_spin->SetMinSize(resized);
        m_spin->Show(true);
        break;
    }
    case kSpinPlusMinus:
        m_spin->Show(false);
        m_plus->Show(true);
        m_minus->Show(true);
        break;
    }
    Layout();
}

template <class T> void TSpinCtrl<T>::SetTextCtrlSize(const wxSize& size) {
    // The minimum size makes the choice last through later layouts, while SetSize applies it at
    // once.
    m_text->SetMinSize(size);
    m_text->SetSize(wxDefaultCoord, wxDefaultCoord, size.x, size.y, wxSIZE_USE_EXISTING);
}

// Stops at the first part that already had the state, as the parts are only ever
// switched together.
template <class T> bool TSpinCtrl<T>::Enable(bool enable) {
    bool changed = false;
    for (wxWindow* part : {static_cast<wxWindow*>(m_spin), static_cast<wxWindow*>(m_text),
                           static_cast<wxWindow*>(m_plus), static_cast<wxWindow*>(m_minus)}) {
        // wxWindow's Enable returns false when the state was already the requested one. Disabling
        // an enabled control goes through all four parts and returns true; doing it again stops at
        // the spin button and returns false. The panel itself keeps its state.
        changed = part->Enable(enable);
        if (!changed) {
            break;
        }
    }
    return changed;
}

template <class T> void TSpinCtrl<T>::Step(bool up) {
    // When the model does not step, the field stays untouched and listeners hear nothing.
    if (m_value.Step(up)) {
        m_text->ChangeValue(GetValueText(m_value.GetValue()));
        SendEvent();
    }
}

template <class T> void TSpinCtrl<T>::OnSpinUp(wxSpinEvent&) {
    Step(true);
}

template <class T> void TSpinCtrl<T>::OnSpinDown(wxSpinEvent&) {
    Step(false);
}

template <class T> void TSpinCtrl<T>::OnBtnUp(wxCommandEvent&) {
    Step(true);
}

template <class T> void TSpinCtrl<T>::OnBtnDn(wxCommandEvent&) {
    Step(false);
}

template <class T> void TSpinCtrl<T>::OnTextCtrlEnterPressed(wxCommandEvent&) {
    const std::optional<long> number = SpinCtrlModel::ParseWholeNumber(m_text->GetValue(), m_unit);
    // The text must parse as a whole number and the model must accept it. The field is then
    // rewritten from the model, so it shows the usual form with the unit whatever way it was
    // typed.
    if (number && m_value.AcceptTyped(*number)) {
        m_text->ChangeValue(GetValueText(m_value.GetValue()));
        SendEvent();
    }
    // Enter gives up the focus whether or not the input was accepted.
    StealFocusToMainView();
}

template <class T> void TSpinCtrl<T>::SendEvent() {
    wxCommandEvent event(EVT_SPINCTRL_CHANGED, GetId());
    event.SetEventObject(this);
    // AddPendingEvent stores a copy, so a local event is enough. Listeners run later, after the
    // field and model already agree.
    GetEventHandler()->AddPendingEvent(event);
}

// The template's bodies live in this file, so another value type would need its own line here and
// in the header.
template class TSpinCtrl<int>;
template class TSpinCtrl<double>;

bool CSpinCtrlCent::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
    TSpinCtrl<int>::Create(parent, id, pos, size, style);
    // Without settings the range falls back to -50 to 50.
    const CSettings* settings = CSettings::S_Get();
    ApplyUnit(settings ? settings->GetMinDetune() : -50, settings ? settings->GetMaxDetune() : 50, "cent");
    return true;
}

bool CSpinCtrlPercent::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
    TSpinCtrl<int>::Create(parent, id, pos, size, style);
    ApplyUnit(0, 100, "%");
    return true;
}

bool CSpinCtrlTimeMs::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
    TSpinCtrl<int>::Create(parent, id, pos, size, style);
    SetStep(5);
    ApplyUnit(0, 1000, "ms");
    return true;
}

bool CSpinCtrldB2::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
    TSpinCtrl<double>::Create(parent, id, pos, size, style);
    SetStep(0.5);
    ApplyUnit(-9.0, 9.0, "dB");
    return true;
}

double CSpinCtrldB2::GetValueGain() const {
    // The amplitude form of decibels: 0 dB gives 1.0 and 6 dB gives about 1.995.
    return std::pow(10.0, GetValue() / 20.0);
}

bool CSpinCtrldB2::SetValueGain(double gain) {
    // The inverse of GetValueGain: a gain of 2 passes about 6.02 to SetValue. With the limits from
    // Create, factors from about 0.355 to 2.818 fit; others are refused with false, among them 0,
    // whose logarithm is minus infinity.
    return SetValue(20.0 * std::log10(gain));
}
