#pragma once

#include "app/audio/PortAudioFactory.h"
#include "app/audio/gui/DlgAudioSpecs.h"

#include <wx/dialog.h>

#include <map>
#include <tuple>

class wxListCtrl;
class wxRadioBox;
class wxSlider;
class wxStaticText;

namespace Quarn::Audio {

// The base of the audio interfaces dialog: the working list of stream
// specifications with its template, the device lists filled from the factory, the
// radio items greyed for what a device does not support, and the validators that
// bind the controls to the list. The caller fills the list before ShowModal and
// reads it back after OK; only OK changes it.
class CDlgAudioBase : public wxDialog {
public:
    CDlgAudioBase() = default;
    CDlgAudioBase(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                  long style);

    int Spec_GetCount() const { return m_specs.Spec_GetCount(); }
    void Spec_Add(const CStreamDuplexSpec& spec) { m_specs.Spec_Add(spec); }
    bool Spec_Get(CStreamDuplexSpec* spec, int index) const { return m_specs.Spec_Get(spec, index); }
    void Spec_Clear() { m_specs.Spec_Clear(); }

    using wxDialog::SetValidator;
    // Type 4 binds the output list, type 5 the input list; other types bind nothing.
    void SetValidator(EValidatorType type, wxListCtrl* list);
    void SetValidator(EValidatorType type, wxRadioBox* box);
    void SetValidator(EValidatorType type, wxSlider* slider, wxStaticText* label);

    // A row at the end: the texts of the two columns and the device index as item data.
    static void AppendItem(wxListCtrl* list, const wxString& name, const wxString& api, long data);
    // "<Disabled>" (item data -1), then every device of the factory with channels in
    // the direction, with its host API.
    static void Populate(wxListCtrl* list, EStreamDirection dir);
    // Enables the box and the items the device filter handles.
    static void EnableCtrl(EValidatorType type, wxRadioBox* box);
    // Disables the items whose value the device does not support in the direction.
    // The audio library opens the device to answer, so each answer is asked once
    // while the dialog lives.
    void FilterCtrl(EValidatorType type, wxRadioBox* box, CFactory::Iterator device, EStreamDirection dir);

private:
    bool IsSupported(EValidatorType type, const CDeviceCap& device, EStreamDirection dir, size_t item);

    CDlgAudioSpecs m_specs;
    // By device, direction, validator type and item.
    std::map<std::tuple<int, int, int, size_t>, bool> m_supported;

    wxDECLARE_DYNAMIC_CLASS(CDlgAudioBase);
};

} // namespace Quarn::Audio
