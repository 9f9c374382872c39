#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

#include <vector>

class wxButton;
class wxSizer;

namespace Quarn::Widget {
class CStaticText;
}

enum ESmartImportState { kSmartImportNone = 0, kSmartImportChoosing = 1, kSmartImportChosen = 2 };

// "Add Files": the audio files, or the folder of audio files, to import together.
// The file chooser opens as the dialog is made; the caller shows it modally and, on
// wxID_OK, reads the choice. Laid out from the layout "ID_PANEL_SMART_IMPORT"; keys
// typed in it go to the main view.
class CPnlSmartImport : public wxDialog {
public:
    explicit CPnlSmartImport(wxWindow* parent);

    void UpdateState(ESmartImportState state);
    void AnalyzeFiles() {}
    void Synchronize();

    wxString GetPath() const { return m_paths.empty() ? wxString() : m_paths[0]; }
    const wxString& GetDirPath() const { return m_dirPath; }
    void GetPaths(wxArrayString& paths) const { paths = m_paths; }
    bool GetIsDir() const { return m_isDir; }

private:
    void Create(wxWindow* parent);
    void CreateControls(wxWindow* parent);
    void Sizers_Init();
    void UpdateFileNameLabel();
    void UpdateButtonOk();
    void UpdateResultPanel();
    void ChooseFiles();

    void OnButtonFile(wxCommandEvent& event);
    void OnButtonFolder(wxCommandEvent& event);
    void OnButtonOk(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);

    std::vector<wxSizer*> m_groupSizers;
    ESmartImportState m_state = kSmartImportNone;
    Quarn::Widget::CStaticText* m_fileName = nullptr;
    Quarn::Widget::CStaticText* m_sourceHeading = nullptr;
    Quarn::Widget::CStaticText* m_resultHeading = nullptr;
    Quarn::Widget::CStaticText* m_filesParsed = nullptr;
    Quarn::Widget::CStaticText* m_samplesIdentified = nullptr;
    Quarn::Widget::CStaticText* m_pitchFailed = nullptr;
    Quarn::Widget::CStaticText* m_collisions = nullptr;
    wxButton* m_buttonFile = nullptr;
    wxButton* m_buttonFolder = nullptr;
    wxButton* m_buttonOk = nullptr;
    bool m_isDir = false;
    wxArrayString m_paths;
    wxString m_dirPath;
    int m_collisionsDetected = 0;
    int m_samplesIdentifiedCnt = 0;
    int m_pitchEstimatesFailed = 0;
};
