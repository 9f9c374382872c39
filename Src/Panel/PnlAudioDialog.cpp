/*
 * Lets the user choose an audio device and set the volume. The volume is written to the project
 * while the slider moves, whereas the chosen device is only kept in m_selectedDeviceId. Creation
 * loads the controls first, and Init then fills them from the project and the device list. Volume
 * changes end in ApplySlider, which derives the label, m_gain and the project's value from the
 * slider position.
 */
#include "Src/Panel/PnlAudioDialog.h"

#include "app/controls/PnlCustomBase.h"
#include "app/project/Project.h"

#include <wx/combobox.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

CPnlAudioDialog::CPnlAudioDialog(wxWindow* parent, Project::CProject& project,
                                 const std::vector<CPnlAudioDevice>& devices, int currentDeviceId)
    : m_project(project), m_currentDeviceId(currentDeviceId), m_devices(devices) {
    Create(parent);
}

void CPnlAudioDialog::Create(wxWindow* parent) {
    CreateControls(parent);
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Init();
}

void CPnlAudioDialog::CreateControls(wxWindow* parent) {
    if (!wxXmlResource::Get()->LoadDialog(this, parent, "ID_PANEL_AUDIO_DIALOG")) {
        wxLogError("Missing wxXmlResource::Get()->Load() in OnInit()?");
        wxDialog::Create(parent, wxID_ANY, "Audio Settings");
    }
    m_devicesBox = FindLayoutControl<wxComboBox>(*this, "ID_COMBOBOX_AUDIO_DEVICE", "wxComboBox");
    m_levelSlider = FindLayoutControl<wxSlider>(*this, "ID_SLIDER_OUTPUT_LEVEL", "wxSlider");
    m_levelText = FindLayoutControl<wxStaticText>(*this, "wxID_STATIC_OUTPUT_LEVEL", "wxStaticText");
    Bind(wxEVT_COMBOBOX, &CPnlAudioDialog::OnComboBoxSelected, this, m_devicesBox->GetId());
    // The slider reports each kind of movement as its own event type; binding them all lets the
    // volume follow during a drag, not just at its end.
    for (const wxEventTypeTag<wxScrollEvent>& type :
         {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
          wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE,
          wxEVT_SCROLL_CHANGED})
        m_levelSlider->Bind(type, &CPnlAudioDialog::OnSliderScrolled, this);
}

void CPnlAudioDialog::Init() {
    SetGain(static_cast<float>(m_project.System_Get(Project::EParamSystem::volume).GetNumber()));
    m_levelSlider->SetValue(static_cast<int>(static_cast<float>(m_levelSlider->GetMax()) * m_gain));

    m_devicesBox->Clear();
    unsigned int selection = 0;
    bool found = false;
    // The placeholder guarantees an entry at index 0, which the selection and the client object
    // lookup below depend on.
    if (m_devices.empty())
        m_devicesBox->Append("<No Device>", new CClientAudioDeviceId(-1));
    for (const CPnlAudioDevice& device : m_devices) {
        const unsigned int index = m_devicesBox->Append(device.name, new CClientAudioDeviceId(device.id));
        // The first matching device wins. If none matches, selection stays 0 and the first entry
        // becomes the chosen device.
        if (device.id == m_currentDeviceId && !found) {
            selection = index;
            found = true;
        }
    }
    m_devicesBox->SetSelection(static_cast<int>(selection));
    // SetSelection sends no event, so the id is read here instead of by OnComboBoxSelected.
    m_selectedDeviceId =
        static_cast<CClientAudioDeviceId*>(m_devicesBox->GetClientObject(selection))->GetId();
}

void CPnlAudioDialog::SetGain(float gain) {
    m_gain = gain;
    // The cast drops the fraction and ApplySlider reads the position back: with a maximum of 100,
    // a gain of 0.755 puts the slider at 75 and m_gain becomes 0.75.
    m_levelSlider->SetValue(static_cast<int>(static_cast<float>(m_levelSlider->GetMax()) * gain));
    ApplySlider();
}

void CPnlAudioDialog::OnSliderScrolled(wxScrollEvent&) {
    ApplySlider();
}

void CPnlAudioDialog::ApplySlider() {
    const int value = m_levelSlider->GetValue();
    m_levelText->SetLabel(wxString::Format("%d", value));
    m_gain = static_cast<float>(value) / static_cast<float>(m_levelSlider->GetMax());
    m_project.System_Set(Project::EParamSystem::volume, Project::SValue(m_gain));
}

void CPnlAudioDialog::OnComboBoxSelected(wxCommandEvent& event) {
    if (event.GetSelection() < 0)
        return;
    // An entry without a device id object fails the cast, and the previous choice is kept.
    if (auto* device =
            dynamic_cast<CClientAudioDeviceId*>(m_devicesBox->GetClientObject(event.GetSelection())))
        m_selectedDeviceId = device->GetId();
}
