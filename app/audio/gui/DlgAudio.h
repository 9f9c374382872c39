#pragma once

#include "app/audio/gui/DlgAudioBase.h"

class wxBoxSizer;
class wxListEvent;

namespace Quarn::Audio {

// "Audio Interfaces": the modal dialog in which the user picks input and output
// devices, sample rate, channel count, resolution and latency. Built in code. Only
// the choices every selected device supports stay enabled; a list holds at most the
// given number of selected devices.
class CDlgAudio : public CDlgAudioBase {
public:
    enum EId {
        kIdSampleRate = 10000,
        kIdResolution = 10002,
        kIdChannels = 10003,
        kIdLatency = 10005,
        kIdInputList = 10008,
        kIdOutputList = 10009,
        kIdLatencyLow = 10017,
        kIdLatencyHigh = 10018,
    };

    CDlgAudio() = default;
    CDlgAudio(wxWindow* parent, int maxSelections, int id, const wxString& caption, const wxPoint& pos,
              const wxSize& size, long style);
    bool Create(wxWindow* parent, int maxSelections, int id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);
    void CreateControls();

    // Enables or disables that direction's list and shows or hides its column.
    void EnableInputSelections(bool enable);
    void EnableOutputSelections(bool enable);
    // Enables the radio items every selected device supports.
    void EnableControls();
    // The largest default low and high latency, in milliseconds, of the devices
    // selected in the list; both 0 when none is.
    void GetMinMaxSuggestedLatency(wxListCtrl* list, EStreamDirection dir, int* low, int* high) const;

    wxListCtrl* GetInputList() const { return m_inputList; }
    wxListCtrl* GetOutputList() const { return m_outputList; }
    wxRadioBox* GetSampleRateBox() const { return m_sampleRateBox; }
    wxRadioBox* GetChannelBox() const { return m_channelBox; }
    wxRadioBox* GetResolutionBox() const { return m_resolutionBox; }
    wxSlider* GetLatencySlider() const { return m_latencySlider; }
    wxStaticText* GetLatencyLabel() const { return m_latencyLabel; }

private:
    void EnableColumn(wxBoxSizer* column, wxListCtrl* list, bool enable);
    // Undoes a selection beyond the limit, or updates the enabled choices.
    void OnSelected(wxListCtrl* list, wxListEvent& event);
    void OnListctrlInputSelected(wxListEvent& event) { OnSelected(m_inputList, event); }
    void OnListctrlInputDeselected(wxListEvent&) { EnableControls(); }
    void OnListctrlOutputSelected(wxListEvent& event) { OnSelected(m_outputList, event); }
    void OnListctrlOutputDeselected(wxListEvent&) { EnableControls(); }
    void OnSliderUpdated(wxCommandEvent& event);
    void OnLatencyLow(wxCommandEvent&);
    void OnLatencyHigh(wxCommandEvent&);
    void ShowLatency(int milliseconds);
    static void AddSelectedLatencies(wxListCtrl* list, EStreamDirection dir, SLatencyRange& range);
    // Both lists' selected devices together.
    SLatencyRange SelectedLatencies() const;

    wxBoxSizer* m_inputColumn = nullptr;
    wxListCtrl* m_inputList = nullptr;
    wxBoxSizer* m_outputColumn = nullptr;
    wxListCtrl* m_outputList = nullptr;
    wxRadioBox* m_sampleRateBox = nullptr;
    wxRadioBox* m_channelBox = nullptr;
    wxRadioBox* m_resolutionBox = nullptr;
    wxSlider* m_latencySlider = nullptr;
    wxStaticText* m_latencyLabel = nullptr;
    int m_maxSelections = 1;

    wxDECLARE_DYNAMIC_CLASS(CDlgAudio);
    wxDECLARE_EVENT_TABLE();
};

} // namespace Quarn::Audio
