// What the instrument page's controls and the view controller's commands do to the project.
#include "Src/Tab/Instrument/GainNormalize.h"
#include "Src/Tab/Instrument/TabInstrument.h"

#include "Src/Panel/Keyboard/PnlMapView.h"
#include "app/audio/AStroke.h"
#include "app/audio/StrokeCache.h"
#include "app/controls/SpinCtrl.h"
#include "app/controls/SpinCtrlNote.h"
#include "app/controls/SpinCtrldB.h"
#include "app/project/Note.h"
#include "app/project/NoteAssign.h"
#include "app/project/Project.h"
#include "app/project/Settings.h"
#include "app/projectmanager/ProjectManager.h"
#include "lib/codec/Category.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

namespace {

using Project::EParamGlobal;
using Project::EParamNote;
using Project::EParamStroke;
using Project::EParamZone;
using Project::EStrokeSet;
using Project::SValue;

// Null both when there is no project manager and when the manager holds no project, so callers
// need a single test.
Project::CProject* EditedProject() {
    CProjectManager* manager = CProjectManager::S_Get();
    return manager ? manager->GetProject() : nullptr;
}

// Runs the edit on the current project in one change transaction, so that the views get
// one change set.
template <class F> void EditInOneChange(F&& edit) {
    // The access object lives to the end of this block and so spans the whole edit, including an
    // early return inside it. Without a project the edit is not run at all.
    if (Project::CProject* project = EditedProject()) {
        Project::CScopedAccess access(*project);
        edit(*project);
    }
}

// The project while its focus designates a stroke, else null.
Project::CProject* FocusedProject() {
    // Handlers that go on to use the focused stroke or zone start from here, because they
    // dereference both without a further test.
    Project::CProject* project = EditedProject();
    return project && project->Focus_IsValid() ? project : nullptr;
}

// Visits zone by zone, disabled strokes included. The iterators stay live during the visit, so a
// visitor may change a stroke's parameters but should not add, move or remove strokes.
template <class F> void ForEachStroke(const Project::CProject& project, F&& visit) {
    for (auto zone = project.Zone_CBegin(); zone != project.Zone_CEnd(); ++zone)
        for (auto stroke = zone->Stroke_CBegin(); stroke != zone->Stroke_CEnd(); ++stroke)
            visit(**stroke);
}

// A stroke without a rendering counts as silent: its peak of 0 means that normalising leaves its
// gain alone. The shared pointer keeps the rendering alive while its peak is read.
float StrokePeak(const Project::CProject& project, const Project::CStroke& stroke) {
    const std::shared_ptr<VAudio::CAStroke> rendering = VAudio::GetStroke(project, stroke);
    return rendering ? rendering->Media_GetMaxMagnitude() : 0.0f;
}

// The output formats whose zones know no play mode.
bool HasNoZoneMode(Dufa::VeskSmp::EFormat format) {
    // Relies on the order of the enumerators: formats 2 to 4 have a play mode, format 1 and
    // anything above 4 do not.
    return format == Dufa::VeskSmp::kFormat1 || format > Dufa::VeskSmp::kFormat4;
}

} // namespace

// The event table binds this to any id, so one handler serves the sample gain, the instrument gain
// and the eight keyboard gains and tells them apart by the sender's id. Only the sample gain needs
// a focused stroke; the others belong to the instrument.
void CTabInstrument::OnSpinCtrldBChanged(wxCommandEvent& event) {
    Project::CProject* project = EditedProject();
    if (!project)
        return;
    const int id = event.GetId();
    if (id == m_sampleGain->GetId()) {
        if (project->Focus_IsValid())
            project->Stroke_FSet(EParamStroke::m_gain, SValue(m_sampleGain->GetValue()), EStrokeSet::kNormal);
    } else if (id == m_globalGain->GetId()) {
        project->Set(EParamGlobal::m_gain, SValue(m_globalGain->GetValue()));
    } else {
        // An id that matches none of the eight changes nothing. The position in the array selects
        // the parameter: the third control, i = 2, writes m_macroSpinCtrlVal_0 + 2.
        for (size_t i = 0; i < std::size(m_macroGain); ++i) {
            if (id != m_macroGain[i]->GetId())
                continue;
            const auto param = MacroGainParam(i);
            project->Set(param, SValue(m_macroGain[i]->GetValue()));
        }
    }
}

// Shared by the two buttons and the view controller, so all of them do nothing when no project is
// open.
void CTabInstrument::Transpose(int semitones) {
    if (Project::CProject* project = EditedProject())
        project->Zones_Transpose(semitones, -1);
}

void CTabInstrument::OnButtonTransposeUp(wxCommandEvent&) {
    Transpose(+1);
}

void CTabInstrument::OnButtonTransposeDown(wxCommandEvent&) {
    Transpose(-1);
}

// Detunes are stored as integers and gains as floating-point numbers; the cast picks the integer
// form of SValue, as int32_t{0} does in the reset.
void CTabInstrument::OnSpinctrlGlobalDetuneUpdated(wxCommandEvent&) {
    if (Project::CProject* project = EditedProject())
        project->Set(EParamGlobal::m_detune, SValue(static_cast<int32_t>(m_globalDetune->GetValue())));
}

void CTabInstrument::OnSpinctrlStrokeDetuneUpdated(wxCommandEvent&) {
    if (Project::CProject* project = FocusedProject())
        project->Stroke_FSet(EParamStroke::m_detune, SValue(static_cast<int32_t>(m_sampleDetune->GetValue())),
                             EStrokeSet::kNormal);
}

// Moves the focused stroke to another root key. The note in the control is only a wish: the
// project is asked for the next free zone from there in the direction of the step. With root 60
// and a step up to 61, an answer of 63 moves the stroke to 63.
void CTabInstrument::OnFocusedStrokeNoteChanged(wxCommandEvent& event) {
    Project::CProject* project = FocusedProject();
    if (!project)
        return;
    const int32_t note = m_rootKey->GetNoteNumber();
    const int32_t root = project->Focus_GetZone()->Get(EParamZone::m_rootKey).ToInt();
    // The control already shows the zone's root key, so there is nothing to move.
    if (note == root)
        return;
    const auto direction =
        event.GetInt() == CSpinCtrlNote::kNoteDown ? Project::CProject::kDown : Project::CProject::kUp;
    const int32_t target = project->GetNextFreeZone(note, direction, false);
    // A negative answer means that no zone was found, and the present root key would be no move.
    // The focus is updated with the move.
    if (target >= 0 && target != root)
        project->Stroke_Move(project->Focus_GetStroke()->GetId(), target, Project::CProject::kFocusUpdate);
}

// Takes the zone as an argument and not from the focus, so a caller can extend any zone of the
// current project. The note becomes the zone's top key; it is not checked here.
void CTabInstrument::SetZoneNoteExtend(const Project::CZone& zone, int note) {
    if (Project::CProject* project = EditedProject())
        project->Zone_Set(zone, EParamZone::m_topNote, SValue(static_cast<int32_t>(note)));
}

void CTabInstrument::OnSpinNoteExtendChanged(wxCommandEvent&) {
    if (Project::CProject* project = FocusedProject())
        SetZoneNoteExtend(*project->Focus_GetZone(), m_upperKey->GetNoteNumber());
}

// The next synchronisation greys the key, gain and detune controls of a disabled stroke but not
// this box, so the stroke can be enabled again.
void CTabInstrument::OnCheckboxFocusedSampleEnable(wxCommandEvent&) {
    if (Project::CProject* project = FocusedProject())
        project->Stroke_Enable(project->Focus_GetStroke()->GetId(), m_enable->GetValue());
}

// Returns the detune of each stroke, enabled or not, to the parameter's default and leaves the
// instrument detune alone.
void CTabInstrument::ResetStrokeDetune() {
    EditInOneChange([&](Project::CProject& project) {
        ForEachStroke(project, [&project](const Project::CStroke& stroke) {
            project.Stroke_SetDefault(stroke, EParamStroke::m_detune);
        });
    });
}

// ResetStrokeDetune opens an access of its own inside this one. The outer access ends last, so
// both resets belong to one change.
void CTabInstrument::OnButtonResetStrokeAndGlobalDetune(wxCommandEvent&) {
    EditInOneChange([&](Project::CProject& project) {
        project.Set(EParamGlobal::m_detune, SValue(int32_t{0}));
        ResetStrokeDetune();
    });
}

// A gain of 1.0 is neutral, so the eight keyboard gains no longer alter the level.
void CTabInstrument::ResetMacroNoteGain() {
    EditInOneChange([&](Project::CProject& project) {
        for (size_t i = 0; i < std::size(m_macroGain); ++i)
            project.Set(MacroGainParam(i), SValue(1.0));
    });
}

// Clears the gains of the single notes, the other half of what the keyboard gain reset button
// does. It opens no access of its own, unlike ResetMacroNoteGain.
void CTabInstrument::ResetNoteGain() {
    Project::CProject* project = EditedProject();
    if (!project)
        return;
    for (auto note = project->Note_Begin(); note != project->Note_End(); ++note)
        project->Note_SetDefault(note, EParamNote::m_gain);
}

void CTabInstrument::OnButtonResetMacroNoteGainClicked(wxCommandEvent&) {
    ResetMacroNoteGain();
    ResetNoteGain();
}

// The view controller's way into the button handler. The blank event just satisfies the signature,
// which works as long as the handler ignores its argument.
void CTabInstrument::NormalizeStrokeGain() {
    wxCommandEvent event;
    OnButtonNormalizeStrokeGainClicked(event);
}

void CTabInstrument::OnButtonNormalizeStrokeGainClicked(wxCommandEvent&) {
    EditInOneChange([&](Project::CProject& project) {
        std::vector<const Project::CStroke*> strokes;
        std::vector<float> peaks;
        ForEachStroke(project, [&](const Project::CStroke& stroke) {
            strokes.push_back(&stroke);
            peaks.push_back(StrokePeak(project, stroke));
        });
        const CSettings& settings = *CSettings::S_Get();
        const std::optional<SGainNormalize> gains = NormalizeGains(
            peaks, Media_GetGlobalPeakLvl(project), settings.GetMinGain(), settings.GetMaxGain());
        // Nothing plays above silence: there is no level to bring the strokes to.
        if (!gains)
            return;
        // strokes, peaks and strokeGains run in parallel, so index i means the same stroke in
        // each. An empty entry is a silent stroke and is passed over.
        for (size_t i = 0; i < strokes.size(); ++i)
            if (const std::optional<double>& gain = gains->strokeGains[i])
                project.Stroke_Set(*strokes[i], EParamStroke::m_gain, SValue(*gain), EStrokeSet::kNormal);
        project.Set(EParamGlobal::m_gain, SValue(gains->instrumentGain));
    });
}

void CTabInstrument::ResetStrokeGain() {
    wxCommandEvent event;
    OnButtonResetStrokeGainClicked(event);
}

// Puts both parts of a normalisation, the instrument gain and the stroke gains, to 1.0. Gains set
// by hand before are not brought back.
void CTabInstrument::OnButtonResetStrokeGainClicked(wxCommandEvent&) {
    EditInOneChange([&](Project::CProject& project) {
        project.Set(EParamGlobal::m_gain, SValue(1.0));
        ForEachStroke(project, [&project](const Project::CStroke& stroke) {
            project.Stroke_Set(stroke, EParamStroke::m_gain, SValue(1.0), EStrokeSet::kNormal);
        });
    });
}

// Changes the detune of the focused note, which is a parameter apart from the stroke detune shown
// on the page. A focused stroke does not guarantee a note, hence the second null test.
void CTabInstrument::StepFocusedNoteDetune(int step) {
    Project::CProject* project = FocusedProject();
    const Project::CNote* note = project ? project->Focus_GetNote() : nullptr;
    if (!note)
        return;
    // The sum is made in floating point and stored as an integer: a detune of 7 and a step of -1
    // give 6.
    const double detune = note->Get(EParamNote::m_detune).GetNumber() + step;
    project->Note_Set(note->GetNoteNumber(), EParamNote::m_detune, SValue(static_cast<int32_t>(detune)));
}

// Sets the two buttons as a pair, then stores 1 for unpitched and 0 for pitched, the values
// OnSynchronize compares with. The project is left alone when the output format has no play mode.
void CTabInstrument::SetZoneMode(bool unpitched) {
    m_pitched->SetValue(!unpitched);
    m_unpitched->SetValue(unpitched);
    Project::CProject* project = FocusedProject();
    if (project && !HasNoZoneMode(S_GetOutputFormat()))
        project->Zone_FSet(EParamZone::m_zoneMode, SValue(static_cast<int32_t>(unpitched ? 1 : 0)));
}

void CTabInstrument::OnRadioButtonZoneModePitchedClicked(wxCommandEvent&) {
    SetZoneMode(false);
}

void CTabInstrument::OnRadioButtonZoneModeUnpitchedClicked(wxCommandEvent&) {
    SetZoneMode(true);
}

void CTabInstrument::OnButtonZoneMappingDoClicked(wxCommandEvent&) {
    EditInOneChange([&](Project::CProject& project) {
        // The work is done by creating these temporary objects, in this order: the zones are first
        // laid out at the interval, then extended.
        Algorithm::CZoneInterval(project, m_mappingInterval->GetValue());
        // The braces matter: with parentheses this statement would declare a variable named
        // project.
        Algorithm::CZoneCenterNoteExtend{project};
    });
}

// The index is a position in the category lists, which the iterator turns into a pair of main and
// sub-category. When the index yields no pair nothing is stored, but the lists and displays are
// still refreshed, so they return to the project's category.
void CTabInstrument::SetCategory(int index) {
    EditInOneChange([&](Project::CProject& project) {
        const Dufa::VeskSmp::CCatIterator pair(static_cast<uint32_t>(index));
        if (pair.IsOk()) {
            project.Category_Set(EParamGlobal::m_categoryCategory,
                                 SValue(static_cast<int32_t>((*pair).m_main)));
            project.Category_Set(EParamGlobal::m_categorySubCategory,
                                 SValue(static_cast<uint8_t>((*pair).m_sub)));
        }
        SynchronizeCategory(project);
        SynchronizeVSMPName(project);
    });
}

void CTabInstrument::OnComboBoxCategory(wxCommandEvent& event) {
    SetCategory(event.GetSelection());
}

void CTabInstrument::OnListBoxCategory(wxCommandEvent& event) {
    SetCategory(event.GetSelection());
}

// The typed name parts live in the page and not in the project. The member has to be updated
// before the call below, because SynchronizeVSMPName composes the displays from the members and
// enables the rename button from m_nameEdited.
void CTabInstrument::NameEdited(wxString& member, const wxTextCtrl& field) {
    if (!m_ready)
        return;
    m_nameEdited = true;
    member = field.GetValue();
    if (Project::CProject* project = EditedProject())
        SynchronizeVSMPName(*project);
}

void CTabInstrument::OnProjectMainNameChanged(wxCommandEvent&) {
    NameEdited(m_mainName, *m_mainNameField);
}

void CTabInstrument::OnProjectSubNameChanged(wxCommandEvent&) {
    NameEdited(m_subName, *m_subNameField);
}

void CTabInstrument::OnProjectAuxNameChanged(wxCommandEvent&) {
    NameEdited(m_auxName, *m_auxNameField);
}

// The revision comes from a spin control with an event of its own, so it does not pass through
// NameEdited but ends in the same refresh.
void CTabInstrument::OnProjectRevisionChanged(wxCommandEvent&) {
    m_nameEdited = true;
    m_revision = m_revisionSpin->GetValue();
    if (Project::CProject* project = EditedProject())
        SynchronizeVSMPName(*project);
}
