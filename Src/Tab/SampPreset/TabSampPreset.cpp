/*
 * Shows the embedded preset of the project as radio groups and writes the user's choices back. A
 * click travels from the event table through UI2Project or OnRBRelease into the project, and a
 * change set comes back through OnSynchronize and Project2UI into the controls. Setting the
 * controls from code raises no wxWidgets events, so this circle does not feed itself. The release
 * time goes its own way, because its 128 values do not fit ten buttons: the spin button holds the
 * value and the radio buttons only mark ten of them. CreateControls has to run before the first
 * change set arrives.
 */
#include "Src/Tab/SampPreset/TabSampPreset.h"

#include "Src/Panel/TopPanel.h"
#include "Src/Tab/SampPreset/ReleaseTable.h"
#include "app/project/Project.h"
#include "app/projectmanager/ProjectManager.h"

#include <wx/log.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>

// Registered under the page base, so that the notebook finds it among the pages.
wxIMPLEMENT_DYNAMIC_CLASS(CTabSampPreset, CTabBase);

namespace {

using Project::EParamPreset;

// The preset parameter of each group, in the order of CTabSampPreset::EGroup.
constexpr std::array<EParamPreset, CTabSampPreset::kGroupCount> kPresetParams = {
    EParamPreset::m_atkVelocityAmount, EParamPreset::m_decay,    EParamPreset::m_release,
    EParamPreset::m_velAmpl,           EParamPreset::m_fltSlope, EParamPreset::m_fltKBT,
    EParamPreset::m_velTimbre,         EParamPreset::m_phaseVar, EParamPreset::m_rndStart,
    EParamPreset::m_voiceMode,
};

// Null both without a project manager and without an open project, so callers need a single check.
Project::CProject* PresetProject() {
    CProjectManager* manager = CProjectManager::S_Get();
    return manager ? manager->GetProject() : nullptr;
}

void WritePreset(Project::CProject& project, EParamPreset param, int32_t value) {
    project.Preset_Set(param, Project::SValue(value));
}

} // namespace

void RB_Hide(const CTabSampPreset::RadioList& list) {
    for (wxRadioButton* button : list)
        button->Hide();
}

CTabSampPreset::CTabSampPreset() : CTabBase(Project::ETabId::kSampPreset, "Samp Preset") {}

// The parent is set first because CreateControls takes it from GetParent when it loads the panel.
// Id, position, size and style are ignored, and the result is true even when the layout was not
// found.
bool CTabSampPreset::CreateFromXML(wxWindow* parent, int, const wxPoint&, const wxSize&, long) {
    SetParent(parent);
    CreateControls();
    return true;
}

// Appends one button and one clearer per name, whether or not the layout has the button. The index
// of a button is its stored value, so skipping a missing one would shift all values after it.
// Calling this twice for a group would double its buttons.
void CTabSampPreset::AddGroup(EGroup group, const char* clearName, std::initializer_list<const char*> names) {
    auto* clearer = wxDynamicCast(FindWindow(wxXmlResource::GetXRCID(clearName)), wxRadioButton);
    for (const char* name : names) {
        if (auto* button = wxDynamicCast(FindWindow(wxXmlResource::GetXRCID(name)), wxRadioButton)) {
            m_groups[group].push_back(button);
            m_clearers[group].push_back(clearer);
            continue;
        }
        // A stand-in for a button the layout lacks, in a radio group of its own with its clearer.
        auto* standIn =
            new wxRadioButton(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
        // Made directly after the other button and without wxRB_GROUP, so that wxWidgets puts it
        // into the group just begun. A radio button created between the two would join that group
        // as well.
        auto* standInClearer = new wxRadioButton(this, wxID_ANY, wxEmptyString);
        standIn->Hide();
        standInClearer->Hide();
        m_groups[group].push_back(standIn);
        m_clearers[group].push_back(standInClearer);
    }
}

void CTabSampPreset::CreateControls() {
    // Loading comes before the calls of AddGroup and FindLayoutControl, which search among the
    // children of this page.
    if (!wxXmlResource::Get()->LoadPanel(this, GetParent(), "ID_BASE_SAMPLIB_STYLE_VIEW")) {
        wxLogError("Missing wxXmlResource::Get()->Load() in OnInit()?");
        // The controls are then made hidden, and need a window to live in.
        wxPanel::Create(GetParent(), wxID_ANY);
    }
    m_topPanel = FindLayoutControl<CTopPanel>(*this, "ID_SAMPLIB_STYLE_TOPPANEL", "CTopPanel");
    AddGroup(kAttack, "ID_RADIOBUTTON_ATC_CLEAR",
             {"ID_RADIOBUTTON_ATC_1MS", "ID_RADIOBUTTON_ATC_50MS", "ID_RADIOBUTTON_ATC_100MS"});
    AddGroup(kDecay, "ID_RADIOBUTTON_DCY_CLEAR",
             {"ID_RADIOBUTTON_DCY_1S", "ID_RADIOBUTTON_DCY_2S", "ID_RADIOBUTTON_DCY_5S",
              "ID_RADIOBUTTON_DCY_10S", "ID_RADIOBUTTON_DCY_15S", "ID_RADIOBUTTON_DCY_SUS",
              "ID_RADIOBUTTON_DCY_45S"});
    // The order and number of these names must match ReleaseTable::s_fixRelVal, which is indexed
    // with the position of the button: the fourth, 250 ms, stands for value 40, shown as "244 ms".
    AddGroup(kRelease, "ID_RADIOBUTTON_REL_CLEAR",
             {"ID_RADIOBUTTON_REL_25MS", "ID_RADIOBUTTON_REL_50MS", "ID_RADIOBUTTON_REL_100MS",
              "ID_RADIOBUTTON_REL_250MS", "ID_RADIOBUTTON_REL_500MS", "ID_RADIOBUTTON_REL_1S",
              "ID_RADIOBUTTON_REL_2S", "ID_RADIOBUTTON_REL_5S", "ID_RADIOBUTTON_REL_10S",
              "ID_RADIOBUTTON_REL_15S"});
    m_relText = FindLayoutControl<wxTextCtrl>(*this, "ID_TEXT_REL", "wxTextCtrl");
    AddGroup(kAmpDyn, "ID_RADIOBUTTON_AMP_CLEAR",
             {"ID_RADIOBUTTON_AMP_OFF", "ID_RADIOBUTTON_AMP_9DB", "ID_RADIOBUTTON_AMP_18DB",
              "ID_RADIOBUTTON_AMP_36DB"});
    m_relSpin = FindLayoutControl<wxSpinButton>(*this, "ID_SB_REL", "wxSpinButton");
    AddGroup(kFltType, "ID_RADIO_FLT_CLEAR", {"ID_RADIO_FLT_LP12DB", "ID_RADIO_FLT_LP24DB"});
    AddGroup(kFltKBT, "ID_RADIO_FLTKBT_CLEAR",
             {"ID_RADIO_FLTKBT_OFF", "ID_RADIO_FLTKBT_33", "ID_RADIO_FLTKBT_66", "ID_RADIO_FLTKBT_100"});
    AddGroup(kFltDyn, "ID_RADIOBUTTON_FLTDYN_CLEAR",
             {"ID_RADIOBUTTON_FLTDYN_OFF", "ID_RADIOBUTTON_FLTDYN_1KHZ", "ID_RADIOBUTTON_FLTDYN_500HZ",
              "ID_RADIOBUTTON_FLTDYN_250HZ", "ID_RADIOBUTTON_FLTDYN_120HZ", "ID_RADIOBUTTON_FLTDYN_60HZ"});
    AddGroup(kPhaseVar, "ID_RADIOBUTTON_PHASEVAR_CLEAR",
             {"ID_RADIOBUTTON_PHASEVAR_OFF", "ID_RADIOBUTTON_PHASEVAR_LOW", "ID_RADIOBUTTON_PHASEVAR_HIGH"});
    AddGroup(kStart, "ID_RB_START_CLEAR", {"ID_RB_START_USER", "ID_RB_START_BEGIN", "ID_RB_START_RND"});
    AddGroup(kVoiceMode, "ID_RB_VM_CLEAR", {"ID_RB_VM_POLY", "ID_RB_VM_LEGATO", "ID_RB_VM_MONO"});
    // The attack time is kept in the preset but never shown.
    RB_Hide(m_groups[kAttack]);
    Layout();
}

// The change set is not asked what changed; all groups are refreshed from the project on every
// call.
void CTabSampPreset::OnSynchronize(const Project::CProject& project, const Project::CSync& sync) {
    CTabBase::OnSynchronize(project, sync);
    m_topPanel->OnSynchronize(project, sync);
    Project2UI(project.Preset_Get());
}

void CTabSampPreset::Project2UI(const Project::CEmbeddedPreset& preset) {
    for (int group = 0; group < kGroupCount; ++group) {
        const int32_t value = preset.Get(kPresetParams[group]).ToInt();
        if (group == kRelease)
            SetRelease(value);
        else
            Set(static_cast<EGroup>(group), value);
    }
}

// Writes all groups, not just the one clicked, so the controls must already show the project's
// state when a click arrives. The access object lives until the loop is done and spans all the
// writes.
void CTabSampPreset::UI2Project() {
    Project::CProject* project = PresetProject();
    if (!project)
        return;
    Project::CScopedAccess access(*project);
    for (int group = 0; group < kGroupCount; ++group) {
        // The release comes from the spin button, since the ten radio buttons cannot tell a value
        // such as 50 from no choice at all.
        const int32_t value = group == kRelease ? GetRelease() : Get(static_cast<EGroup>(group));
        WritePreset(*project, kPresetParams[group], value);
    }
}

// Only a button that is checked now gets cleared, by checking its hidden partner. Without that
// test, a later button in the loop would check the partner too and so undo the choice just made.
void CTabSampPreset::Check(EGroup group, size_t index, bool checked) {
    wxRadioButton* button = m_groups[group][index];
    if (checked)
        button->SetValue(true);
    else if (button->GetValue() && m_clearers[group][index])
        m_clearers[group][index]->SetValue(true);
}

// Going from 0 to 2, button 0 first yields to its clearer, then button 2 is checked. For a value
// of 9 in a group of four no button matches, and the clearer stays checked.
void CTabSampPreset::Set(EGroup group, int32_t value) {
    for (size_t i = 0; i < m_groups[group].size(); ++i)
        Check(group, i, static_cast<int32_t>(i) == value);
}

// The clearers are not in this list, so a cleared group finds no button and reads as 0.
int32_t CTabSampPreset::Get(EGroup group) const {
    const RadioList& buttons = m_groups[group];
    const auto selected =
        std::find_if(buttons.begin(), buttons.end(), [](wxRadioButton* b) { return b->GetValue(); });
    return selected == buttons.end() ? 0 : static_cast<int32_t>(selected - buttons.begin());
}

// For 40 the fourth button is checked and the text reads "244 ms". For 41 no button matches and
// the group is cleared, while text and spin button still show the value.
void CTabSampPreset::SetRelease(int32_t value) {
    for (size_t i = 0; i < m_groups[kRelease].size(); ++i)
        Check(kRelease, i, ReleaseTable::s_fixRelVal[i] == value);
    // ChangeValue raises no text event, unlike SetValue.
    m_relText->ChangeValue(wxString::Format("%s", ReleaseTable::GetReleaseText(value)));
    m_relSpin->SetValue(value);
}

int32_t CTabSampPreset::GetRelease() const {
    return m_relSpin->GetValue();
}

// Writes the release alone. The spin button still holds the old value at this point and follows
// with the next change set, so going through UI2Project would store the old release again.
void CTabSampPreset::OnRBRelease(wxCommandEvent&) {
    if (Project::CProject* project = PresetProject())
        WritePreset(*project, EParamPreset::m_release,
                    ReleaseTable::s_fixRelVal[static_cast<size_t>(Get(kRelease))]);
}

void CTabSampPreset::OnUserChange(wxCommandEvent&) {
    UI2Project();
}

void CTabSampPreset::OnSpinRelUp(wxSpinEvent&) {
    StepRelease(+1);
}

void CTabSampPreset::OnSpinRelDn(wxSpinEvent&) {
    StepRelease(-1);
}

void CTabSampPreset::StepRelease(int32_t step) {
    Project::CProject* project = PresetProject();
    if (!project)
        return;
    // Steps from the value stored in the project, so the result does not depend on whether the
    // spin button has already moved. Clamping holds the ends: one up from 127 stays 127.
    const int32_t current = project->Preset_Get().Get(EParamPreset::m_release).ToInt();
    WritePreset(*project, EParamPreset::m_release,
                std::clamp(current + step, ReleaseTable::kMinValue, ReleaseTable::kMaxValue));
}

// The release buttons come first: a click on one writes its fixed value and nothing else.
// clang-format off
wxBEGIN_EVENT_TABLE(CTabSampPreset, CTabBase)
    EVT_RADIOBUTTON(XRCID("ID_RADIOBUTTON_REL_25MS"), CTabSampPreset::OnRBRelease)
    EVT_RADIOBUTTON(XRCID("ID_RADIOBUTTON_REL_50MS"), CTabSampPreset::OnRBRelease)
    EVT_RADIOBUTTON(XRCID("ID_RADIOBUTTON_REL_100MS"), CTabSampPreset::OnRBRelease)
    EVT_RADIOBUTTON(XRCID("ID_RADIOBUTTON_REL_250MS"), CTabSampPreset::OnRBRelease)
    EVT_RADIOBUTTON(XRCID("ID_RADIOBUTTON_REL_500MS"), CTabSampPreset::OnRBRelease)
    EVT_RADIOBUTTON(XRCID("ID_RADIOBUTTON_REL_1S"), CTabSampPreset::OnRBRelease)
    EVT_RADIOBUTTON(XRCID("ID_RADIOBUTTON_REL_2S"), CTabSampPreset::OnRBRelease)
    EVT_RADIOBUTTON(XRCID("ID_RADIOBUTTON_REL_5S"), CTabSampPreset::OnRBRelease)
    EVT_RADIOBUTTON(XRCID("ID_RADIOBUTTON_REL_10S"), CTabSampPreset::OnRBRelease)
    EVT_RADIOBUTTON(XRCID("ID_RADIOBUTTON_REL_15S"), CTabSampPreset::OnRBRelease)
    EVT_RADIOBUTTON(wxID_ANY, CTabSampPreset::OnUserChange)
    EVT_CHECKBOX(wxID_ANY, CTabSampPreset::OnUserChange)
    EVT_SLIDER(wxID_ANY, CTabSampPreset::OnUserChange)
    EVT_SPIN_UP(XRCID("ID_SB_REL"), CTabSampPreset::OnSpinRelUp)
    EVT_SPIN_DOWN(XRCID("ID_SB_REL"), CTabSampPreset::OnSpinRelDn)
wxEND_EVENT_TABLE()
    // clang-format on
