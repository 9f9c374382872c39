#pragma once

#include "Src/Tab/TabBase.h"
#include "lib/codec/VeskSmp.h"

class CPnlMapView;
class CPnlNoteAttrGraph;
class CSpinCtrl;
class CSpinCtrlCent;
class CSpinCtrlNote;
class CSpinCtrldB;
class CTopPanel;
class wxButton;
class wxCheckBox;
class wxComboBox;
class wxListBox;
class wxPanel;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;
namespace Quarn::Widget {
class CStaticText;
}
namespace Project {
class CZone;
}

// The expert page "Instrument": what belongs to the instrument as a whole and to its
// key map. Instrument and sample gains with normalisation, the keyboard gain curve and
// its eight per-octave gains, instrument and sample detune, transposition of all zones,
// automatic mapping at an interval, the play mode of the focused zone and the category.
// The sample-zone group, the name monitor and the category combo boxes are hidden but
// kept up to date. The view controller calls its commands also while it is hidden.
// Main thread.
class CTabInstrument : public CTabBase {
public:
    CTabInstrument();
    ~CTabInstrument() override;

    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) override;
    void CreateControls();
    void InitCategory();

    void OnProjectOpen(const Project::CProject& project) override;
    void OnProjectClose(const Project::CProject& project) override;
    void OnSynchronize(const Project::CProject& project, const Project::CSync& sync) override;

    void SynchronizeVSMPName(const Project::CProject& project);
    void SynchronizeCategory(const Project::CProject& project);
    // Refills the sub-categories when the project's main category changed.
    void PopulateSubCategoryComboBox(const Project::CProject& project);
    void SetCategory(int index);
    void SetZoneNoteExtend(const Project::CZone& zone, int note);
    void ResetStrokeDetune();
    void ResetMacroNoteGain();
    void ResetNoteGain();

    // The view controller's commands.
    void Transpose(int semitones);
    void NormalizeStrokeGain();
    void ResetStrokeGain();
    void StepFocusedNoteDetune(int step);
    void OnSynthConnected(bool) {}

    bool IsNameEdited() const { return m_nameEdited; }
    // The format of the codec the expert pages generate.
    static Dufa::VeskSmp::EFormat S_GetOutputFormat();

private:
    void OnSpinCtrldBChanged(wxCommandEvent& event);
    void OnButtonTransposeUp(wxCommandEvent& event);
    void OnButtonTransposeDown(wxCommandEvent& event);
    void OnSpinctrlGlobalDetuneUpdated(wxCommandEvent& event);
    void OnSpinctrlStrokeDetuneUpdated(wxCommandEvent& event);
    void OnFocusedStrokeNoteChanged(wxCommandEvent& event);
    void OnSpinNoteExtendChanged(wxCommandEvent& event);
    void OnCheckboxFocusedSampleEnable(wxCommandEvent& event);
    void OnButtonResetStrokeAndGlobalDetune(wxCommandEvent& event);
    void OnButtonResetMacroNoteGainClicked(wxCommandEvent& event);
    void OnButtonNormalizeStrokeGainClicked(wxCommandEvent& event);
    void OnButtonResetStrokeGainClicked(wxCommandEvent& event);
    void OnRadioButtonZoneModePitchedClicked(wxCommandEvent& event);
    void OnRadioButtonZoneModeUnpitchedClicked(wxCommandEvent& event);
    void OnButtonZoneMappingDoClicked(wxCommandEvent& event);
    void OnComboBoxCategory(wxCommandEvent& event);
    void OnComboBoxSubCategory(wxCommandEvent&) {}
    void OnListBoxCategory(wxCommandEvent& event);
    void OnProjectRenameClicked(wxCommandEvent&) {}
    void OnProjectMainNameChanged(wxCommandEvent& event);
    void OnProjectSubNameChanged(wxCommandEvent& event);
    void OnProjectAuxNameChanged(wxCommandEvent& event);
    void OnProjectRevisionChanged(wxCommandEvent& event);

    // The instrument parameter of the i-th keyboard gain, C1 first.
    static Project::EParamGlobal MacroGainParam(size_t i);
    void SetZoneMode(bool unpitched);
    void NameEdited(wxString& member, const wxTextCtrl& field);
    template <class T> T* Find(const char* name, const char* className);

    int32_t m_cachedMainCategory = 0;
    bool m_ready = false;

    wxRadioButton* m_pitched = nullptr;
    wxRadioButton* m_unpitched = nullptr;
    wxButton* m_transposeUp = nullptr;
    wxButton* m_transposeDown = nullptr;
    wxButton* m_map = nullptr;
    CSpinCtrl* m_mappingInterval = nullptr;
    Quarn::Widget::CStaticText* m_currentFile = nullptr;
    CSpinCtrlNote* m_upperKey = nullptr;
    CSpinCtrlNote* m_rootKey = nullptr;
    wxCheckBox* m_enable = nullptr;
    wxButton* m_resetDetune = nullptr;
    CPnlMapView* m_mapView = nullptr;
    CPnlNoteAttrGraph* m_gainGraph = nullptr;
    CSpinCtrldB* m_globalGain = nullptr;
    CSpinCtrlCent* m_globalDetune = nullptr;
    CSpinCtrldB* m_macroGain[8] = {};
    CSpinCtrldB* m_sampleGain = nullptr;
    CSpinCtrlCent* m_sampleDetune = nullptr;
    wxButton* m_resetKeyboardGain = nullptr;
    wxButton* m_normalize = nullptr;
    wxButton* m_resetGain = nullptr;
    wxComboBox* m_category = nullptr;
    wxComboBox* m_subCategory = nullptr;
    wxListBox* m_categoryList = nullptr;

    wxString m_mainName = "Main Name";
    wxString m_subName = "Sub Name";
    wxString m_auxName = "Aux Name";
    wxString m_formatText = " 3.";
    int32_t m_revision = 0;

    wxStaticText* m_lcdRow1 = nullptr;
    wxStaticText* m_lcdRow2 = nullptr;
    wxStaticText* m_oledRow = nullptr;
    wxTextCtrl* m_mainNameField = nullptr;
    wxTextCtrl* m_subNameField = nullptr;
    wxTextCtrl* m_auxNameField = nullptr;
    wxTextCtrl* m_formatField = nullptr;
    CSpinCtrl* m_revisionSpin = nullptr;
    wxStaticText* m_projectName = nullptr;
    wxButton* m_rename = nullptr;

    bool m_nameEdited = false;
    CTopPanel* m_topPanel = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CTabInstrument);
    wxDECLARE_EVENT_TABLE();
};
