#pragma once

#include "app/controls/PnlCustomBase.h"

#include <wx/spinbutt.h>
#include <wx/textctrl.h>

// Sent, queued on the control, after every step or typed entry.
wxDECLARE_EVENT(EVT_SPINCTRLDB_CHANGED, wxCommandEvent);

// A gain field shown in decibels with one spin button; the value is kept in dB and
// also read and set as a linear factor.
class CSpinCtrldB : public CPnlCustomBase {
public:
    enum EChild {
        kIdText = 30500,
        kIdSpin = 30501,
    };

    CSpinCtrldB() = default;
    CSpinCtrldB(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0) {
        Create(parent, id, pos, size, style);
    }
    bool Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);
    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                       long style) override {
        return Create(parent, id, pos, size, style);
    }

    bool SetValuedB(double valuedB);
    double GetValuedB() const { return m_valuedB; }
    bool SetValue(double gain);
    double GetValue() const;
    // The current value is not held to new limits.
    void SetMinValuedB(double minimum) { m_mindB = minimum; }
    void SetMaxValuedB(double maximum) { m_maxdB = maximum; }
    void Inc();
    void Dec();
    void ShowSpinCtrl(bool show);
    bool Enable(bool enable = true) override;
    bool Disable() { return Enable(false); }
    void SendEvent();

    wxTextCtrl* GetTextCtrl() const { return m_pText; }
    wxSpinButton* GetSpinButton() const { return m_pSpin; }

private:
    void OnTextCtrlEnterPressed(wxCommandEvent& event);
    void OnSpinUp(wxSpinEvent& event);
    void OnSpinDown(wxSpinEvent& event);

    wxSpinButton* m_pSpin = nullptr;
    wxTextCtrl* m_pText = nullptr;
    double m_valuedB = 0.0;
    double m_step = double(0.1f);
    double m_mindB = -9.0;
    double m_maxdB = 9.0;

    wxDECLARE_DYNAMIC_CLASS(CSpinCtrldB);
    wxDECLARE_EVENT_TABLE();
};
