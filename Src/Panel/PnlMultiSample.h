#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

class CButton;
class CCombo;
class CSpinCtrlCustom;
class CSpinCtrlCustomEvent;
class wxStaticText;

// "Manual Import": the modal dialog in which the user chooses audio files and the keys
// they go to, a start key and an interval. One chosen file is analysed at once: when
// it holds several strokes whose keys show a start key and an interval, they are
// proposed. The caller reads the choice after OK. Laid out from the layout
// "ID_PANEL_MULTI_SAMPLE"; keys typed in it go to the main view.
class CPnlMultiSample : public wxDialog {
public:
    static constexpr int kDefaultStartKey = 36;
    static constexpr int kDefaultThreshold = -45;

    explicit CPnlMultiSample(wxWindow* parent);

    void GetPaths(wxArrayString& paths) const { paths = m_paths; }
    int GetNoteStart() const { return m_startKey; }
    int GetNoteAssignInterval() const { return m_interval; }
    int GetAnalyzeThreshold() const { return m_threshold; }
    bool IsMulti() const { return m_multi; }

private:
    void CreateControls();
    void Synchronize();
    void UpdateFiles();
    void UpdateSettings();
    // Proposes the start key and interval from the strokes the importer plans for the file.
    void AnalyzeFile(const wxString& path);

    void OnSpinMultiThreshold(CSpinCtrlCustomEvent& event);
    void OnSpinMultiNotestart(CSpinCtrlCustomEvent& event);
    void OnButtonFile(wxCommandEvent& event);
    void OnButtonOk(wxCommandEvent& event);
    void OnChoiceInterval(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);

    wxStaticText* m_fileText = nullptr;
    CSpinCtrlCustom* m_spinStart = nullptr;
    CSpinCtrlCustom* m_spinThreshold = nullptr;
    CButton* m_buttonFiles = nullptr;
    CButton* m_buttonOk = nullptr;
    CCombo* m_comboInterval = nullptr;

    int m_interval;
    int m_threshold = kDefaultThreshold;
    int m_startKey = kDefaultStartKey;
    bool m_multi = false;
    wxArrayString m_paths;
};
