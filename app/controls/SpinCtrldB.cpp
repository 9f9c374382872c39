#include "app/controls/SpinCtrldB.h"

#include "app/controls/FieldHelpers.h"
#include "app/controls/GainFreqModel.h"
#include "app/controls/NativeSpinButton.h"
#include "app/project/Settings.h"

#include <wx/sizer.h>

#include <cmath>

wxDEFINE_EVENT(EVT_SPINCTRLDB_CHANGED, wxCommandEvent);

wxIMPLEMENT_DYNAMIC_CLASS(CSpinCtrldB, CPnlCustomBase);

// clang-format off
wxBEGIN_EVENT_TABLE(CSpinCtrldB, CPnlCustomBase)
    EVT_TEXT_ENTER(CSpinCtrldB::kIdText, CSpinCtrldB::OnTextCtrlEnterPressed)
    EVT_SPIN_UP(CSpinCtrldB::kIdSpin, CSpinCtrldB::OnSpinUp)
    EVT_SPIN_DOWN(CSpinCtrldB::kIdSpin, CSpinCtrldB::OnSpinDown)
wxEND_EVENT_TABLE()
    // clang-format on

    bool CSpinCtrldB::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
    wxPanel::Create(parent, id, pos, size, style);
    m_valuedB = 0.0;
    m_step = double(0.1f);
    const CSettings* settings = CSettings::S_Get();
    m_mindB = settings ? settings->GetMinGain_dB() : -9.0;
    m_maxdB = settings ? settings->GetMaxGain_dB() : 9.0;

    m_pText = new wxTextCtrl(this, kIdText, "-12.0 dB", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER,
                             wxDefaultValidator, "text");
    FitToText(m_pText, "-12.0 dB", int(8 * AppScaleFactor()));
    m_pSpin = CreateNativeSpinButton(this, kIdSpin, wxSize(16, m_pText->GetSize().y + 2),
                                     wxSP_VERTICAL | wxSP_WRAP);

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_pText);
    sizer->AddSpacer(2);
    sizer->Add(m_pSpin);
    SetSizer(sizer);

    SetValuedB(0.0);
    return true;
}

bool CSpinCtrldB::SetValuedB(double valuedB) {
    if (const std::optional<double> stored = GainFreqModel::LimitGaindB(valuedB, m_mindB, m_maxdB, m_step)) {
        m_valuedB = *stored;
        m_pText->SetValue(GainFreqModel::GetGainText(m_valuedB));
    }
    return true;
}

bool CSpinCtrldB::SetValue(double gain) {
    return SetValuedB(20.0 * std::log10(gain));
}

double CSpinCtrldB::GetValue() const {
    return std::pow(10.0, m_valuedB / 20.0);
}

void CSpinCtrldB::Inc() {
    SetValuedB(m_valuedB + m_step);
    SendEvent();
}

void CSpinCtrldB::Dec() {
    SetValuedB(m_valuedB - m_step);
    SendEvent();
}

void CSpinCtrldB::ShowSpinCtrl(bool show) {
    m_pSpin->Show(show);
    Layout();
}

bool CSpinCtrldB::Enable(bool enable) {
    if (!m_pSpin->Enable(enable)) {
        return false;
    }
    return m_pText->Enable(enable);
}

void CSpinCtrldB::SendEvent() {
    wxCommandEvent event(EVT_SPINCTRLDB_CHANGED, GetId());
    event.SetEventObject(this);
    GetEventHandler()->AddPendingEvent(event);
}

void CSpinCtrldB::OnSpinUp(wxSpinEvent&) {
    Inc();
}

void CSpinCtrldB::OnSpinDown(wxSpinEvent&) {
    Dec();
}

void CSpinCtrldB::OnTextCtrlEnterPressed(wxCommandEvent&) {
    if (const std::optional<double> number = GainFreqModel::ParseGaindB(m_pText->GetValue())) {
        SetValuedB(*number);
        SendEvent();
    }
}
