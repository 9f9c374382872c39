#pragma once

#include "app/controls/GainFreqModel.h"
#include "app/controls/PnlCustomBase.h"

#include <wx/spinbutt.h>
#include <wx/textctrl.h>

// Sent, queued on the control, after every accepted step or typed entry.
wxDECLARE_EVENT(EVT_SPINCTRLEX_CHANGED, wxCommandEvent);

// The panel base of the value editors with three spin buttons: one additive, one by
// a semitone ratio and one by a tenth of it.
class CSpinCtrlEx_ : public CPnlCustomBase {
public:
    enum EChild {
        kIdText = 30500,
        kIdSpinStep = 30501,
        kIdSpinSemitone = 30502,
        kIdSpinFine = 30503,
    };

    virtual void OnTextCtrlEnterPressed(wxCommandEvent&) {}
    virtual void OnSpinUp(wxSpinEvent&) {}
    virtual void OnSpinDown(wxSpinEvent&) {}
    virtual void OnSpinUp2(wxSpinEvent&) {}
    virtual void OnSpinDown2(wxSpinEvent&) {}
    virtual void OnSpinUp3(wxSpinEvent&) {}
    virtual void OnSpinDown3(wxSpinEvent&) {}
    virtual bool Disable() { return true; }

    wxDECLARE_DYNAMIC_CLASS(CSpinCtrlEx_);
    wxDECLARE_EVENT_TABLE();
};

template <class T> class CSpinCtrlEx;

// A whole number with a unit in a centred field above the three spin buttons.
template <> class CSpinCtrlEx<double> : public CSpinCtrlEx_ {
public:
    enum ECtrl {
        kCtrlStep = GainFreqModel::kCtrlStep,
        kCtrlSemitone = GainFreqModel::kCtrlSemitone,
        kCtrlFine = GainFreqModel::kCtrlFine,
    };
    enum EAdjust {
        kAdjustUp = GainFreqModel::kAdjustUp,
        kAdjustDown = GainFreqModel::kAdjustDown,
    };

    CSpinCtrlEx() = default;
    CSpinCtrlEx(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0) {
        Create(parent, id, pos, size, style);
    }
    bool Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);
    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                       long style) override {
        return Create(parent, id, pos, size, style);
    }
    // Sets every part; answers whether any of them changed.
    bool Enable(bool enable = true) override;
    bool Disable() override { return Enable(false); }

    void OnTextCtrlEnterPressed(wxCommandEvent& event) override;
    void OnSpinUp(wxSpinEvent& event) override;
    void OnSpinDown(wxSpinEvent& event) override;
    void OnSpinUp2(wxSpinEvent& event) override;
    void OnSpinDown2(wxSpinEvent& event) override;
    void OnSpinUp3(wxSpinEvent& event) override;
    void OnSpinDown3(wxSpinEvent& event) override;

    virtual double GetValue() const { return m_value; }
    // Holds the value within the limits and shows it; refuses only a value that is not a number.
    virtual bool SetValue(double value);
    virtual wxString GetValueText(double value) const;
    virtual void SetLargeButtons(bool large);

    void SetUnit(const wxString& unit, bool spaceBeforeUnit);
    void UpdateValue(ECtrl ctrl, EAdjust adjust);
    void SendEvent();
    // The owning page may narrow the limits after creation; the value is not held to them again.
    void SetMax(double maximum) { m_max = maximum; }
    void SetMin(double minimum) { m_min = minimum; }
    double GetMax() const { return m_max; }
    double GetMin() const { return m_min; }

    wxTextCtrl* GetTextCtrl() const { return m_pText; }
    wxSpinButton* GetSpinButton(ECtrl ctrl) const;

private:
    wxSpinButton* m_pSpin1 = nullptr;
    wxSpinButton* m_pSpin2 = nullptr;
    wxSpinButton* m_pSpin3 = nullptr;
    wxTextCtrl* m_pText = nullptr;
    double m_value = 0.0;
    double m_max = 100.0;
    double m_min = -100.0;
    wxString m_unit;
    bool m_spaceBeforeUnit = false;
};

// An equaliser frequency from 20 to 20000 Hz.
class CSpinCtrlFreq : public CSpinCtrlEx<double> {
public:
    CSpinCtrlFreq() = default;
    CSpinCtrlFreq(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0) {
        Create(parent, id, pos, size, style);
    }
    bool Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);
    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                       long style) override {
        return Create(parent, id, pos, size, style);
    }

    wxDECLARE_DYNAMIC_CLASS(CSpinCtrlFreq);
};
