/*
 * Declares the spin controls in three layers. A plain panel base carries the event table and child
 * ids, a template over the value type adds the parts, the model and the unit, and small classes on
 * top choose range, step and unit. Events from the parts go through the base's table to the
 * template's overrides. A control is usable only after Create, which the constructors taking a
 * parent call themselves; after the default constructor, Create or CreateFromXML must follow.
 */
#pragma once

#include "app/controls/PnlCustomBase.h"
#include "app/controls/SpinCtrlModel.h"

#include <wx/spinbutt.h>
#include <wx/textctrl.h>

// Declared only, since pointers are all this header needs. Code that calls the buttons' methods
// includes their own header.
class CButtonPlus;
class CButtonMinus;

// Sent, queued on the control, after every change the user makes; setters send nothing.
wxDECLARE_EVENT(EVT_SPINCTRL_CHANGED, wxCommandEvent);

// The panel base of the spin controls with units: a right-aligned field showing the
// value and its unit, an up/down spin button and, instead of it, plus and minus buttons.
class CSpinCtrl_ : public CPnlCustomBase {
public:
    // Fixed ids let the static event table name the parts. Several controls in one window can
    // share them, because each panel handles its own children's events before they travel further
    // up.
    enum EChild {
        kIdText = 30500,
        kIdSpin = 30501,
        kIdPlus = 30502,
        kIdMinus = 30503,
    };

    // Empty so that the event table can sit in this class, outside the template. The table's
    // entries are virtual, so the calls arrive in TSpinCtrl.
    virtual void OnTextCtrlEnterPressed(wxCommandEvent&) {}
    virtual void OnSpinUp(wxSpinEvent&) {}
    virtual void OnSpinDown(wxSpinEvent&) {}
    virtual void OnBtnUp(wxCommandEvent&) {}
    virtual void OnBtnDn(wxCommandEvent&) {}
    // wxWindow's own Disable is not virtual, so this declaration is the one found through a spin
    // control's type; TSpinCtrl turns it into Enable(false).
    virtual bool Disable() { return true; }

    wxDECLARE_DYNAMIC_CLASS(CSpinCtrl_);
    wxDECLARE_EVENT_TABLE();
};

// The common working part of the controls, with T as int or double. The model holds the number and
// the field merely displays it, so code should change the value through SetValue and not through
// the text control.
template <class T> class TSpinCtrl : public CSpinCtrl_ {
public:
    // The first two resize the native spin button by 5 pixels in each direction; the third
    // replaces it with the plus and minus buttons.
    enum ESpinCtrl {
        kSpinSmaller = 0,
        kSpinLarger = 1,
        kSpinPlusMinus = 2,
    };

    // Not virtual: a unit class hides it with its own Create, which calls this one first. That is
    // why those classes also override CreateFromXML; the version here would build a control
    // without their unit and range.
    bool Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);
    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) override;
    bool Enable(bool enable = true) override;

    void OnTextCtrlEnterPressed(wxCommandEvent& event) override;
    void OnSpinUp(wxSpinEvent& event) override;
    void OnSpinDown(wxSpinEvent& event) override;
    void OnBtnUp(wxCommandEvent& event) override;
    void OnBtnDn(wxCommandEvent& event) override;
    bool Disable() override { return Enable(false); }

    virtual T GetValue() const { return m_value.GetValue(); }
    // Refuses values outside the limits; posts no event.
    virtual bool SetValue(T value);
    // Leaves the value and the field as they are.
    virtual void SetStep(T step) { m_value.SetStep(step); }

    // Also refits the field's width to the current maximum, so set the limits before the unit.
    void SetUnit(const wxString& unit, bool separated);
    // Changes the model alone: the field is neither rewritten nor resized.
    void SetLimits(T minimum, T maximum) { m_value.SetLimits(minimum, maximum); }
    void SetSpinCtrlStyle(ESpinCtrl style);
    void SetTextCtrlSize(const wxSize& size);
    wxString GetValueText(T value) const { return SpinCtrlModel::GetValueText(value, m_unit, m_separated); }

    // These four return null until Create has run. The panel owns the parts and destroys them with
    // itself, so callers must not delete them.
    wxSpinButton* GetSpinButton() const { return m_spin; }
    wxTextCtrl* GetTextCtrl() const { return m_text; }
    CButtonPlus* GetPlusButton() const { return m_plus; }
    CButtonMinus* GetMinusButton() const { return m_minus; }

protected:
    // Applies a unit class's settings after the common creation.
    void ApplyUnit(T minimum, T maximum, const wxString& unit);

private:
    // The shared path of the arrows and the plus and minus buttons; true means up.
    void Step(bool up);
    void SendEvent();

    wxSpinButton* m_spin = nullptr;
    wxTextCtrl* m_text = nullptr;
    CButtonPlus* m_plus = nullptr;
    CButtonMinus* m_minus = nullptr;
    // Holds value, limits and step. The field's text is produced from it after each accepted
    // change.
    SpinCtrlModel::TSpinValue<T> m_value;
    wxString m_unit;
    bool m_separated = false;
};

// Keeps files that include this header from instantiating the template, whose bodies they cannot
// see; SpinCtrl.cpp provides both versions.
extern template class TSpinCtrl<int>;
extern template class TSpinCtrl<double>;

// A plain whole number from -100 to 100.
class CSpinCtrl : public TSpinCtrl<int> {
public:
    // Makes the object without a window, as wx needs for creation by class name.
    CSpinCtrl() = default;
    CSpinCtrl(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = 0) {
        // This class has no Create of its own, so the template's defaults stand: no unit, limits
        // of -100 and 100 and a starting value of 1.
        Create(parent, id, pos, size, style);
    }

    wxDECLARE_DYNAMIC_CLASS(CSpinCtrl);
};

// Detune in cents within the editor's detune limits.
class CSpinCtrlCent : public TSpinCtrl<int> {
public:
    CSpinCtrlCent() = default;
    CSpinCtrlCent(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0) {
        // Calls this class's Create, which hides the template's, so limits and unit are already
        // set when the constructor returns.
        Create(parent, id, pos, size, style);
    }
    bool Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);
    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                       long style) override {
        // Repeated in each unit class so that a control built from XML passes through that class's
        // Create as well.
        return Create(parent, id, pos, size, style);
    }

    wxDECLARE_DYNAMIC_CLASS(CSpinCtrlCent);
};

// Percent from 0 to 100.
class CSpinCtrlPercent : public TSpinCtrl<int> {
public:
    CSpinCtrlPercent() = default;
    CSpinCtrlPercent(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = 0) {
        Create(parent, id, pos, size, style);
    }
    bool Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);
    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                       long style) override {
        return Create(parent, id, pos, size, style);
    }

    wxDECLARE_DYNAMIC_CLASS(CSpinCtrlPercent);
};

// Milliseconds from 0 to 1000 in steps of 5.
class CSpinCtrlTimeMs : public TSpinCtrl<int> {
public:
    CSpinCtrlTimeMs() = default;
    CSpinCtrlTimeMs(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0) {
        Create(parent, id, pos, size, style);
    }
    // Sets the step before the limits and unit; the starting value is 0.
    bool Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);
    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                       long style) override {
        return Create(parent, id, pos, size, style);
    }

    wxDECLARE_DYNAMIC_CLASS(CSpinCtrlTimeMs);
};

// A plain number with one decimal from -100 to 100.
class CSpinCtrlDouble : public TSpinCtrl<double> {
public:
    CSpinCtrlDouble() = default;
    CSpinCtrlDouble(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0) {
        // Uses the template's Create directly, like CSpinCtrl, and so also starts at 1 without a
        // unit.
        Create(parent, id, pos, size, style);
    }

    wxDECLARE_DYNAMIC_CLASS(CSpinCtrlDouble);
};

// A gain in decibels from -9 to 9 in steps of 0.5, also read and set as a linear factor.
class CSpinCtrldB2 : public TSpinCtrl<double> {
public:
    CSpinCtrldB2() = default;
    CSpinCtrldB2(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = 0) {
        Create(parent, id, pos, size, style);
    }
    // Starts at 0 dB, which is a gain of 1.0.
    bool Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);
    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                       long style) override {
        return Create(parent, id, pos, size, style);
    }

    // Computed from the decibel value on each call; no factor is stored.
    double GetValueGain() const;
    // Returns false and keeps the old value when the gain's decibels fall outside the limits.
    bool SetValueGain(double gain);

    wxDECLARE_DYNAMIC_CLASS(CSpinCtrldB2);
};
