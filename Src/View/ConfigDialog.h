#pragma once

#include "app/audiohandler/AudioDevice.h"
#include "app/core/Registry.h"

#include <wx/clntdata.h>
#include <wx/dialog.h>

#include <vector>

class CButton;
class CCheckBox;
class CCombo;
class CLine;
namespace Project {
class CProject;
}
namespace Quarn::Widget {
class CStaticText;
}

// The entries of the host-API combo.
class CClientAudioAPI : public wxClientData {
public:
    explicit CClientAudioAPI(int api) : m_api(api) {}
    int m_api;
};

// The entries of the device combos.
class CClientAudioDevice : public wxClientData {
public:
    CClientAudioDevice(int device, int maxChannels, int api)
        : m_device(device), m_maxChannels(maxChannels), m_api(api) {}
    int m_device;
    int m_maxChannels;
    int m_api;
};

// The entries of the output-format combo.
class CClientOutputCodec : public wxClientData {
public:
    explicit CClientOutputCodec(CRegistry::EOutputCodec codec) : m_codec(codec) {}
    CRegistry::EOutputCodec m_codec;
};

// "Configuration": the modal dialog in which the user chooses the audio host API, the
// output and input devices, mono recording, the default sample-file format and the
// default working folder. Format, mono and folder go into the settings at once,
// whichever button ends the dialog; the device choice is read by the caller after OK.
// Laid out from the layout "ID_PANEL_CONFIGURATION_DIALOG".
class CPnlConfigDialog : public wxDialog {
public:
    CPnlConfigDialog(wxWindow* parent, const Project::CProject* project, const std::vector<SAudioAPI>& apis,
                     const std::vector<SAudioDevice>& devices, const SAudioDevice& current);
    ~CPnlConfigDialog() override;

    // The chosen device, with the input's channel count following the mono choice.
    SAudioDevice GetSelectedDevice() const;
    int GetAudioAPI() const;

private:
    bool Create(wxWindow* parent);
    void CreateControls();
    void Init();
    void UpdateDeviceCombos(int api);
    void UpdateCheckBoxInputMono();

    void OnComboBoxAudioOutputDeviceSelected(wxCommandEvent& event);
    void OnComboBoxAudioInputDeviceSelected(wxCommandEvent& event);
    void OnComboBoxCodecSelected(wxCommandEvent& event);
    void OnComboBoxAudioAPISelected(wxCommandEvent& event);
    void OnButtonFolder(wxCommandEvent& event);
    void OnCheckBoxInputMono(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnCharHook(wxKeyEvent& event);

    CCombo* m_comboOutput = nullptr;
    CCombo* m_comboInput = nullptr;
    CCombo* m_comboApi = nullptr;
    CCombo* m_comboCodec = nullptr;
    Quarn::Widget::CStaticText* m_textPath = nullptr;
    CButton* m_buttonFolder = nullptr;
    CCheckBox* m_checkMono = nullptr;

    SAudioDevice m_current;
    SAudioDevice m_selected;
    std::vector<SAudioDevice> m_devices;
    std::vector<SAudioAPI> m_apis;
};
