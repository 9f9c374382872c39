#pragma once

#include "Src/Tab/TabBase.h"

class CSpinCtrlDouble;
class CSpinCtrlFreq;
class CSpinCtrldB;
class CTopPanel;
class wxCheckBox;
class wxSpinButton;
class wxStaticText;
class wxTextCtrl;

// The expert page "Equalizer": the focused zone's equaliser (low cut, three bands with
// their time-variant gain, high cut; each band can be copied to the other zones), the
// instrument's equaliser (low cut, two bands) and the focused zone's stereo imaging.
// Every value lives in the project: edits go to the zones of the focus selection or to
// the instrument, and the controls follow the project's change sets. The application
// does not show this page. Main thread.
class CTabEqualizer : public CTabBase {
public:
    enum EEQ { kZone = 0, kDocument = 1 };
    // The controls of one band of either equaliser.
    struct SBand {
        wxCheckBox* enable = nullptr;
        CSpinCtrldB* gain = nullptr;
        CSpinCtrlDouble* q = nullptr;
        CSpinCtrlFreq* freq = nullptr;
    };

    static constexpr int kZoneBands = 3;
    static constexpr int kDocBands = 2;
    static constexpr int kImagingSpins = 4;

    CTabEqualizer();

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) override;

    void OnSynchronize(const Project::CProject& project, const Project::CSync& sync) override;
    wxWindow* Param2Ctrl(Project::EParamGlobal param) override;
    wxWindow* Param2Ctrl(Project::EParamZone param) override;

    void EnableCheckBox(EEQ eq, bool enable);
    void EnableLowCut(EEQ eq, bool enable);
    void EnableHiCut(EEQ eq, bool enable);
    // band counts from 0.
    void EnableBand(EEQ eq, int band, bool enable);
    void EnableStereoImagingWidgets(bool enable);
    // Adds delta to the focused zone's time-variant-gain time param, held within 0..1 s.
    void AdjustZoneEQBandVarGainTime(double delta, Project::EParamZone param);

    CTopPanel* GetTopPanel() const { return m_topPanel; }

private:
    // The time-variant gain of a zone band: its switch, the attack and decay times as
    // text, and for each time a fine and a coarse spin button.
    struct SVarGain {
        wxCheckBox* enable = nullptr;
        wxTextCtrl* attackText = nullptr;
        wxTextCtrl* decayText = nullptr;
        wxSpinButton* attackSpin = nullptr;
        wxSpinButton* decaySpin = nullptr;
        wxSpinButton* attackTransport = nullptr;
        wxSpinButton* decayTransport = nullptr;
    };

    // The switch, gain, Q and frequency of a band of the equaliser whose control names hold eq.
    SBand FindBand(const char* eq, int band);
    void CreateControls(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    void BindEdits();
    void BindTimeSpin(wxSpinButton* spin, Project::EParamZone param, double step);

    void Synchronize_StereoImaging(const Project::CProject& project, const Project::CSync& sync);
    void Synchronize_DocEQ(const Project::CProject& project, const Project::CSync& sync);
    void Synchronize_ZoneEQ(const Project::CProject& project, const Project::CSync& sync);
    void Synchronize_StrokeFreq(const Project::CProject& project);

    void OnButtonApplyZoneOnAll(wxCommandEvent& event);

    CTopPanel* m_topPanel = nullptr;
    CSpinCtrlFreq* m_zoneLowCutFreq = nullptr;
    wxCheckBox* m_zoneLowCutEnable = nullptr;
    SBand m_zoneBand[kZoneBands];
    SVarGain m_varGain[kZoneBands];
    CSpinCtrlFreq* m_zoneHiCutFreq = nullptr;
    wxCheckBox* m_zoneHiCutEnable = nullptr;
    wxCheckBox* m_docLowCutEnable = nullptr;
    CSpinCtrlFreq* m_docLowCutFreq = nullptr;
    SBand m_docBand[kDocBands];
    // Left, right to left, left to right, right.
    CSpinCtrlDouble* m_imaging[kImagingSpins] = {};
    wxCheckBox* m_imagingEnable = nullptr;
    wxStaticText* m_strokeFreq = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CTabEqualizer);
};
