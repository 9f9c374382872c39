#pragma once

#include "app/audio/gui/DlgAudioSpecs.h"

#include <wx/validate.h>

class wxListCtrl;
class wxRadioBox;
class wxSlider;
class wxStaticText;

namespace Quarn {

// Binds one direction's device list to the dialog's list of stream settings: shows the
// listed devices as selected rows and, on OK, makes the selection the list's
// devices of that direction.
class CListCtrlValidator : public wxValidator {
public:
    CListCtrlValidator(Audio::CDlgAudioSpecs* specs, Audio::EStreamDirection dir)
        : m_specs(specs), m_dir(dir) {}
    // The toolkit's validators are not copyable; a copy takes the fields only.
    CListCtrlValidator(const CListCtrlValidator& other)
        : wxValidator(), m_specs(other.m_specs), m_dir(other.m_dir) {}
    wxObject* Clone() const override { return new CListCtrlValidator(*this); }
    bool Validate(wxWindow*) override { return true; }
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

private:
    wxListCtrl& List() const;

    Audio::CDlgAudioSpecs* m_specs;
    Audio::EStreamDirection m_dir;
};

// Binds a radio box of rates, resolutions or channel counts to the template.
class CValidatorRadioBox : public wxValidator {
public:
    CValidatorRadioBox(EValidatorType type, Audio::CStreamDuplexSpec* spec) : m_type(type), m_spec(spec) {}
    CValidatorRadioBox(const CValidatorRadioBox& other)
        : wxValidator(), m_type(other.m_type), m_spec(other.m_spec) {}
    bool Validate(wxWindow*) override { return true; }

protected:
    // Selects the item holding the direction's value; leaves the selection when none does.
    void TransferToRadioBox(Audio::EStreamDirection dir);
    void TransferFromRadioBox(Audio::EStreamDirection dir);

    EValidatorType m_type;
    Audio::CStreamDuplexSpec* m_spec;

private:
    wxRadioBox& Box() const;
};

// The radio box of a value both directions share: shown from the input (or the output
// when the template has no input yet), written to both.
class CValidatorDuplex : public CValidatorRadioBox {
public:
    using CValidatorRadioBox::CValidatorRadioBox;
    wxObject* Clone() const override { return new CValidatorDuplex(*this); }
    bool TransferToWindow() override;
    bool TransferFromWindow() override;
};

// Binds the latency slider, in milliseconds, and its label to both directions' latency.
class CValidatorSlider : public wxValidator {
public:
    CValidatorSlider(Audio::CStreamDuplexSpec* spec, wxStaticText* label) : m_spec(spec), m_label(label) {}
    CValidatorSlider(const CValidatorSlider& other)
        : wxValidator(), m_spec(other.m_spec), m_label(other.m_label) {}
    wxObject* Clone() const override { return new CValidatorSlider(*this); }
    bool Validate(wxWindow*) override { return true; }
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

private:
    wxSlider& Slider() const;

    Audio::CStreamDuplexSpec* m_spec;
    wxStaticText* m_label;
};

// The text of the latency label.
wxString LatencyText(int milliseconds);

} // namespace Quarn
