#pragma once

#include "Src/Tab/TabBase.h"
#include "app/project/EmbeddedPreset.h"

#include <array>
#include <vector>

class CTopPanel;
class wxRadioButton;
class wxSpinButton;
class wxSpinEvent;
class wxTextCtrl;

// The expert page "Samp Preset": the project's embedded preset as groups of radio
// buttons whose position in the group is the stored value, and the release time,
// which besides its ten buttons has a spin button over all 128 values and a text
// with the time of the current one. What the controls show is always what the last
// change set wrote; every user change goes straight back into the project. Main thread.
class CTabSampPreset : public CTabBase {
public:
    // The settings in the order the page reads and writes them.
    enum EGroup : int {
        kAttack = 0,
        kDecay,
        kRelease,
        kAmpDyn,
        kFltType,
        kFltKBT,
        kFltDyn,
        kPhaseVar,
        kStart,
        kVoiceMode,
        kGroupCount,
    };
    using RadioList = std::vector<wxRadioButton*>;

    CTabSampPreset();

    bool CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) override;
    void CreateControls();

    void OnProjectOpen(const Project::CProject&) override {}
    void OnProjectClose(const Project::CProject&) override {}
    void OnSynchronize(const Project::CProject& project, const Project::CSync& sync) override;

    void Project2UI(const Project::CEmbeddedPreset& preset);
    void UI2Project();

    // Selects the button of the value alone; a value without a button clears the group.
    void Set(EGroup group, int32_t value);
    // The index of the first selected button, 0 when none is.
    int32_t Get(EGroup group) const;
    // The buttons of the value, the time text and the spin button.
    void SetRelease(int32_t value);
    int32_t GetRelease() const;

    const RadioList& GetGroup(EGroup group) const { return m_groups[group]; }
    wxTextCtrl* GetReleaseText() const { return m_relText; }
    wxSpinButton* GetReleaseSpin() const { return m_relSpin; }

private:
    void OnRBRelease(wxCommandEvent& event);
    void OnUserChange(wxCommandEvent& event);
    void OnSpinRelUp(wxSpinEvent& event);
    void OnSpinRelDn(wxSpinEvent& event);
    void StepRelease(int32_t step);
    void AddGroup(EGroup group, const char* clearName, std::initializer_list<const char*> names);
    void Check(EGroup group, size_t index, bool checked);

    std::array<RadioList, kGroupCount> m_groups;
    // For each button, the hidden button of its radio group that clears it: a radio group
    // always holds one checked button, so a group shows no value by checking its hidden one.
    std::array<RadioList, kGroupCount> m_clearers;
    wxTextCtrl* m_relText = nullptr;
    wxSpinButton* m_relSpin = nullptr;
    CTopPanel* m_topPanel = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CTabSampPreset);
    wxDECLARE_EVENT_TABLE();
};

void RB_Hide(const CTabSampPreset::RadioList& list);
