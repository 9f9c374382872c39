#pragma once

#include <wx/clntdata.h>
#include <wx/dialog.h>

#include <vector>

class wxComboBox;
class wxScrollEvent;
class wxSlider;
class wxStaticText;

namespace Project {
class CProject;
}

// One entry of the device list handed to the audio dialog.
struct CPnlAudioDevice {
    wxString name;
    int id = -1;
};

// The device id held by an entry of the dialog's device box; -1 for the placeholder.
class CClientAudioDeviceId : public wxClientData {
public:
    explicit CClientAudioDeviceId(int id) : m_id(id) {}
    int GetId() const { return m_id; }

private:
    int m_id;
};

// "Audio Settings": the output device chosen from a list, and the output level,
// which the project's volume follows while the slider moves (Cancel keeps it).
// Laid out from the layout "ID_PANEL_AUDIO_DIALOG".
class CPnlAudioDialog : public wxDialog {
public:
    CPnlAudioDialog(wxWindow* parent, Project::CProject& project, const std::vector<CPnlAudioDevice>& devices,
                    int currentDeviceId);

    void SetGain(float gain);
    float GetGain() const { return m_gain; }
    int GetSelectedDeviceId() const { return m_selectedDeviceId; }

private:
    void Create(wxWindow* parent);
    void CreateControls(wxWindow* parent);
    void Init();

    void OnComboBoxSelected(wxCommandEvent& event);
    void OnSliderScrolled(wxScrollEvent& event);
    void ApplySlider();

    wxComboBox* m_devicesBox = nullptr;
    wxSlider* m_levelSlider = nullptr;
    wxStaticText* m_levelText = nullptr;
    Project::CProject& m_project;
    float m_gain = 0.75f;
    int m_currentDeviceId;
    int m_selectedDeviceId = -1;
    const std::vector<CPnlAudioDevice>& m_devices;
};
