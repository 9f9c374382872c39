// The simple page's own controls turned into project edits. The controls follow from the change
// set that results, not from the handlers.

#include "Src/Tab/Simple/GraphHandler.h"
#include "Src/Tab/Simple/TabSimple.h"
#include "app/analysis/StrokeProxy.h"
#include "app/audio/AStroke.h"
#include "app/audio/AThumb.h"
#include "app/audio/ThumbCache.h"
#include "app/audiohandler/MonitorEvents.h"
#include "app/controls/ButtonToggle.h"
#include "app/controls/CheckBox.h"
#include "app/controls/Combo.h"
#include "app/controls/Slider.h"
#include "app/controls/SpinCtrlCustom.h"
#include "app/controls/VUMeter.h"
#include "app/core/App.h"
#include "app/core/DialogService.h"
#include "app/core/Registry.h"
#include "app/kbd/ZoneStatus.h"
#include "app/project/NoteNames.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"
#include "app/project/Settings.h"
#include "app/singlepage/CategoryPresetSet.h"
#include "app/singlepage/StrokeEditPtr.h"
#include "app/singlepage/XFadeHandler.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>

using namespace TabSimple;
using Project::EParamGlobal;
using Project::EParamStroke;
using Project::EParamSystem;
using Project::EParamZone;

namespace {

constexpr auto kNormal = Project::EStrokeSet::kNormal;
constexpr float kReliablePitch = 0.85f;

enum ESpinRequest : unsigned { kRequestReset = 1, kRequestFirstItem = 2, kRequestSecondItem = 4 };

Project::CProject* FocusedProject() {
    Project::CProject* project = Project::IProjectOwner::S_GetProject();
    return project && project->Focus_IsValid() ? project : nullptr;
}

std::shared_ptr<const VAudio::CAData> ThumbOf(const Project::CProject& project,
                                              const Project::CStroke& stroke) {
    VAudio::CThumbCache* thumbs = VAudio::CThumbCache::S_Get();
    const Project::CMediaFile* media = project.Media_Get(stroke.Get(EParamStroke::m_fileID).ToInt());
    return thumbs && media ? thumbs->Get(*media) : nullptr;
}

// Gives a stroke the loop of another, placed relative to the stroke's own start.
void PlaceLoop(Project::CProject& project, const Project::CStroke& stroke, bool enabled, double offset,
               double length, int32_t xfadePercent) {
    CStrokeEditPtr edit(project, stroke, ThumbOf(project, stroke), CStrokeEditPtr::kLoopSnap,
                        CStrokeEditPtr::kUndoNormal, CStrokeMarkers::kForceNone);
    edit->SetLoopEnabled(enabled);
    edit->SetLoopBegin(edit->GetStart() + offset);
    edit->SetStop(edit->GetLoopBegin() + length);
    edit->SetLoopXFadePercent(xfadePercent);
}

} // namespace

void CTabSimple::OnButtonPlay(wxCommandEvent&) {
    if (m_recordHandler->IsArmedOrRecording()) {
        m_recordHandler->RequestRecordState(kRecordIdle);
        return;
    }
    wxCommandEvent play(wxEVT_BUTTON,
                        wxXmlResource::GetXRCID(m_playing ? "ID_BUTTON_STOP_AUDIO" : "ID_BUTTON_PLAY_AUDIO"));
    play.SetEventObject(this);
    GetEventHandler()->ProcessEvent(play);
}

void CTabSimple::OnButtonTransfer(wxCommandEvent& event) {
    event.Skip();
}

void CTabSimple::OnButtonRec(wxCommandEvent&) {
    const CRegistry* registry = Registry();
    m_recordHandler->HandleRecordButton(registry ? registry->GetRecordTrig() : CRegistry::ERecordTrig(0));
}

void CTabSimple::OnCheckBoxMonitor(wxCommandEvent&) {
    const bool checked = m_monitor->IsChecked();
    if (CRegistry* registry = Registry()) {
        registry->SetRecordTrig(CRegistry::ERecordTrig(checked ? 1 : 0));
    }
    m_vuMeter->Activate(checked);
    UpdateRecordMonitor(checked);
    RequestRecordMonitor(checked ? 0 : 1);
}

void CTabSimple::OnCheckBoxLoopQuantize(wxCommandEvent&) {
    if (Project::CProject* project = Project::IProjectOwner::S_GetProject()) {
        project->System_Set(EParamSystem::loopQuant, Project::SValue(m_loopQuantize->IsChecked()));
    }
}

void CTabSimple::OnCheckBoxLoopOutline(wxCommandEvent&) {
    if (Project::CProject* project = Project::IProjectOwner::S_GetProject()) {
        project->System_Set(EParamSystem::loopOut, Project::SValue(m_loopOutline->IsChecked()));
    }
}

void CTabSimple::OnCheckBoxDynamics(wxCommandEvent&) {
    if (Project::CProject* project = Project::IProjectOwner::S_GetProject()) {
        project->Set(EParamGlobal::m_categoryDynamicsEnable, Project::SValue(m_dynamics->IsChecked()));
        CCategoryPresetSet presets(*project);
    }
}

void CTabSimple::OnSpinSampleGain(CSpinCtrlCustomEvent& event) {
    Project::CProject* project = FocusedProject();
    if (!project) {
        return;
    }
    if (event.GetRequest() & kRequestReset) {
        project->Stroke_FSetDefault(EParamStroke::m_gain, kNormal);
        return;
    }
    const double wanted = event.GetValue();
    const Project::CStroke& focused = *project->Focus_GetStroke();
    if (!project->Focus_Selection_IsMulti(Project::CFocus::kStrokes)) {
        project->Stroke_Set(focused, EParamStroke::m_gain, Project::SValue(std::pow(10.0, wanted / 20.0)),
                            kNormal);
        return;
    }
    const CSettings* settings = CSettings::S_Get();
    const double step = settings ? settings->GetGainIncDecStep_dB() : 0.5;
    const double lowest = settings ? settings->GetMinGain_dB() : -9.0;
    const double highest = settings ? settings->GetMaxGain_dB() : 9.0;
    const double current = 20.0 * std::log10(focused.Get(EParamStroke::m_gain).GetNumber());
    double delta = wanted - current;
    if (wanted == current) {
        delta = current > 0 ? step : -step;
    }
    Project::CScopedAccess access(*project);
    const std::vector<int32_t> ids = project->Focus_Selection_Get(Project::CFocus::kStrokes).GetIds();
    for (int32_t id : ids) {
        if (const Project::CStroke* stroke = project->Stroke_Get(id)) {
            const double dB = std::clamp(
                20.0 * std::log10(stroke->Get(EParamStroke::m_gain).GetNumber()) + delta, lowest, highest);
            project->Stroke_Set(*stroke, EParamStroke::m_gain, Project::SValue(std::pow(10.0, dB / 20.0)),
                                kNormal);
        }
    }
}

void CTabSimple::OnSpinSampleDetune(CSpinCtrlCustomEvent& event) {
    Project::CProject* project = FocusedProject();
    if (!project) {
        return;
    }
    if (event.GetRequest() & kRequestReset) {
        project->Stroke_FSetDefault(EParamStroke::m_detune, kNormal);
    } else {
        project->Stroke_FSet(EParamStroke::m_detune, Project::SValue(int32_t(event.GetValue())), kNormal);
    }
}

void CTabSimple::OnChoiceWavfile(wxCommandEvent& event) {
    Project::CProject* project = Project::IProjectOwner::S_GetProject();
    if (!project || !project->Focus_IsValid() || !project->Focus_IsMediaValid()) {
        return;
    }
    Project::CScopedAccess access(*project);
    const wxString chosen = event.GetString();
    int32_t mediaId = -1;
    for (auto media = project->Media_CBegin(); media != project->Media_CEnd(); ++media) {
        if ((*media)->GetName() == chosen) {
            mediaId = (*media)->GetId();
            break;
        }
    }
    if (mediaId < 0 || mediaId == project->Focus_GetMediaId()) {
        return;
    }
    const Project::CStroke* picked = nullptr;
    bool pickedEnabled = false;
    for (auto zone = project->Zone_CBegin(); zone != project->Zone_CEnd(); ++zone) {
        const bool enabled = (*zone)->Get(EParamZone::m_isEnabled).GetNumber() != 0;
        for (auto stroke = (*zone)->Stroke_CRBegin(); stroke != (*zone)->Stroke_CREnd(); ++stroke) {
            if ((*stroke)->Get(EParamStroke::m_fileID).ToInt() != mediaId) {
                continue;
            }
            const double start = (*stroke)->Get(EParamStroke::m_start).GetNumber();
            const bool better =
                !picked || (enabled && !pickedEnabled) ||
                (enabled == pickedEnabled && start < picked->Get(EParamStroke::m_start).GetNumber());
            if (better) {
                picked = *stroke;
                pickedEnabled = enabled;
            }
        }
    }
    if (picked) {
        project->Focus_SetStroke(picked->GetId(), Project::CProject::kNonExclusive);
    }
}

void CTabSimple::OnBtnShowFile(wxCommandEvent&) {
    const Project::CProject* project = FocusedProject();
    const Project::CMediaFile* media =
        project && project->Focus_IsMediaValid() ? project->Focus_GetMedia() : nullptr;
    if (media) {
        RevealFile(media->GetFullName());
    }
}

void CTabSimple::OnBtnReanalyze(wxCommandEvent&) {
    ReanalyzeRootKey();
}

void CTabSimple::OnBtnZoomAll(wxCommandEvent&) {
    m_graphHandler->Zoom_Media();
}

void CTabSimple::OnBtnZoomSample(wxCommandEvent&) {
    m_graphHandler->Zoom_Sample();
}

void CTabSimple::OnBtnZoomStart(wxCommandEvent&) {
    m_graphHandler->Zoom_Start();
}

void CTabSimple::OnBtnZoomLoop(wxCommandEvent&) {
    m_graphHandler->Zoom_Loop();
}

void CTabSimple::OnBtnLoopEnable(wxCommandEvent&) {
    Project::CProject* project = Project::IProjectOwner::S_GetProject();
    if (!project) {
        return;
    }
    Project::CScopedAccess access(*project);
    const bool enable = !m_loopEnable->GetValue();
    m_loopEnable->SetValue(enable);
    CLoopEnable action(*this, enable);
    Stroke_FSet_Markers(action);
    ResolveLoopDecaySelection();
    ResolveLoopDecayGlobal();
}

void CTabSimple::OnBtnFadeIn(wxCommandEvent&) {
    Project::CProject* project = FocusedProject();
    if (!project) {
        return;
    }
    Project::CScopedAccess access(*project);
    const bool enable = !m_fadeIn->GetValue();
    m_fadeIn->SetValue(enable);
    project->Stroke_FSet(EParamStroke::m_fadeInEnable, Project::SValue(enable), kNormal);
    if (enable && m_graphData) {
        project->Stroke_FSet(EParamStroke::m_fadeInLength,
                             Project::SValue(0.01 * m_graphData->GetSampleRate()), kNormal);
    }
}

void CTabSimple::OnBtnFadeOut(wxCommandEvent&) {
    Project::CProject* project = FocusedProject();
    if (!project) {
        return;
    }
    const bool enable = !m_fadeOut->GetValue();
    m_fadeOut->SetValue(enable);
    Project::CScopedAccess access(*project);
    project->Stroke_FSet(EParamStroke::m_fadeOutEnable, Project::SValue(enable), kNormal);
    ResolveLoopDecaySelection();
    ResolveLoopDecayGlobal();
    project->Sync_Graph();
}

void CTabSimple::OnBtnUnpitched(wxCommandEvent&) {
    Project::CProject* project = FocusedProject();
    if (!project) {
        return;
    }
    const bool value = m_unpitched->GetValue();
    m_unpitched->SetValue(value);
    project->Zone_FSet(EParamZone::m_zoneMode, Project::SValue(int32_t(value ? 0 : 1)));
}

void CTabSimple::OnSpinFadeOut(CSpinCtrlCustomEvent& event) {
    Project::CProject* project = FocusedProject();
    if (!project) {
        return;
    }
    const double seconds = event.GetValue() / 1000.0;
    const bool reset = event.GetRequest() & kRequestReset;
    if (project->Focus_GetStroke()->Get(EParamStroke::m_loopEnabled).GetNumber() != 0) {
        if (reset) {
            project->Stroke_FSetDefault(EParamStroke::m_loopDecay, kNormal);
        } else {
            project->Stroke_FSet(EParamStroke::m_loopDecay, Project::SValue(seconds), kNormal);
        }
    } else if (reset) {
        project->Stroke_FSetDefault(EParamStroke::m_fadeOutLength, kNormal);
    } else if (m_graphData) {
        project->Stroke_FSet(EParamStroke::m_fadeOutLength,
                             Project::SValue(seconds * m_graphData->GetSampleRate()), kNormal);
    }
    project->Sync_Graph();
}

void CTabSimple::OnButtonLoopTunePlus(wxCommandEvent&) {
    LoopTune(1.0);
}

void CTabSimple::OnButtonLoopTuneMinus(wxCommandEvent&) {
    LoopTune(-1.0);
}

void CTabSimple::OnSpinLoopXFade(CSpinCtrlCustomEvent& event) {
    const int32_t percent = (event.GetRequest() & kRequestReset) ? 15 : int32_t(event.GetValue());
    s_lastPercent = percent;
    CXFadePercent action(*this, percent);
    Stroke_FSet_Markers(action);
    if (CXFadeHandler* xfade = CXFadeHandler::S_Get()) {
        xfade->SetXFadePercent(percent);
    }
}

void CTabSimple::OnSpinRootKey(CSpinCtrlCustomEvent& event) {
    Project::CProject* project = FocusedProject();
    if (!project) {
        return;
    }
    Project::CScopedAccess access(*project);
    const int32_t note = int32_t(event.GetValue());
    if (event.GetRequest() & kRequestSecondItem) {
        if (CZoneStatus* status = CZoneStatus::S_Get()) {
            if (project->Focus_Selection_IsMulti(Project::CFocus::kZones)) {
                const std::vector<int32_t> zones =
                    project->Focus_Selection_Get(Project::CFocus::kZones).GetIds();
                for (int32_t id : zones) {
                    if (const Project::CZone* zone = project->Zone_GetFromId(id)) {
                        status->ClearStatusNote(zone->Get(EParamZone::m_rootKey).ToInt());
                    }
                }
            } else {
                status->ClearStatusNote(note);
            }
        }
    } else if (event.GetRequest() & kRequestFirstItem) {
        ReanalyzeRootKey();
    } else {
        project->Stroke_Move(project->Focus_GetStrokeId(), note, Project::CProject::kFocusNone);
        project->Focus_Selection_Clear();
    }
}

void CTabSimple::OnButtonKbdPlay(wxCommandEvent&) {
    if (Project::CProject* project = Project::IProjectOwner::S_GetProject()) {
        project->System_Set(EParamSystem::playKbd,
                            Project::SValue(project->System_Get(EParamSystem::playKbd).GetNumber() == 0));
    }
}

void CTabSimple::OnSliderVolume(wxCommandEvent&) {
    if (Project::CProject* project = Project::IProjectOwner::S_GetProject()) {
        const float volume = float(m_volume->GetValue()) / float(m_volume->GetMaxValue());
        project->System_Set(EParamSystem::volume, Project::SValue(volume));
    }
}

void CTabSimple::OnSliderThreshold(wxCommandEvent& event) {
    if (CRegistry* registry = Registry()) {
        registry->SetRecordThreshold(float(event.GetInt()) / 10.0f);
    }
    if (Project::CProject* project = Project::IProjectOwner::S_GetProject()) {
        project->Sync_Graph();
    }
    RequestRecordMonitor(2);
}

void CTabSimple::OnButtonVUMeter(wxCommandEvent&) {
    RequestRecordMonitor(m_vuMeter->IsActive() ? 0 : 1);
}

void CTabSimple::OnZoneSelect(wxCommandEvent&) {
    Project::CProject* project = FocusedProject();
    if (!project) {
        return;
    }
    const Project::CSelection& zones = project->Focus_Selection_Get(Project::CFocus::kZones);
    const bool single = zones.GetIds().size() == 1;
    const Project::CZone& zone = *project->Focus_GetZone();
    bool all = true;
    for (auto stroke = zone.Stroke_CBegin(); stroke != zone.Stroke_CEnd(); ++stroke) {
        all = all && project->Focus_Selection_Contains(Project::CFocus::kStrokes, (*stroke)->GetId());
    }
    {
        Project::CScopedAccess access(*project);
        project->Focus_Selection_Clear();
        if (!(single && all)) {
            project->Focus_Selection_Add(Project::CFocus::kZones, zone.GetId());
        }
    }
    if (CApp* app = CApp::S_Get()) {
        app->StealFocus();
    }
}

void CTabSimple::OnZoneSelectAll(wxCommandEvent&) {
    SendCommand("ID_SELECT_ALL");
}

void CTabSimple::OnButtonRemove(wxCommandEvent&) {
    SendCommand("ID_MENUITEM_REMOVE");
}

void CTabSimple::OnButtonManageVesk(wxCommandEvent&) {
    SendCommand("ID_OPEN_MANAGER");
}

void CTabSimple::ReanalyzeRootKey() {
    Project::CProject* project = FocusedProject();
    if (!project) {
        return;
    }
    const int32_t root = project->Focus_GetZone()->Get(EParamZone::m_rootKey).ToInt();
    double frequency = 0.0;
    float quality = 0.0f;
    if (GetStroke()) {
        const Project::CProxy_ proxy(*project, GetStroke());
        frequency = proxy.GetPitchEstimate();
        quality = proxy.GetPitchEstimateQuality();
    }
    wxString message = "Unable to detected Root Key. Please adjust Sample range and try again.";
    wxString title = "Reanalyze Root Key Failed";
    if (quality >= kReliablePitch) {
        const int32_t note = S_NoteOfFrequency(frequency);
        const CSettings* settings = CSettings::S_Get();
        const int32_t low = settings ? settings->GetKbdLoNote() : 17;
        const int32_t high = settings ? settings->GetKbdHiNote() : 108;
        if (note != root && note >= low && note <= high) {
            if (CZoneStatus* status = CZoneStatus::S_Get()) {
                status->ClearStatusStroke(project->Focus_GetStrokeId());
            }
            project->Stroke_FMove(note, Project::CProject::kFocusUpdate);
        }
        message = "Sample Root Key detected: " + Utilities::GetNoteName(note);
        title = "Reanalyze Root Key";
    }
    Quarn::AppLoops()
        .Dialogs(this)
        .MessageBox(message, title, wxOK | wxCENTRE)
        .value_or(Quarn::SafeAnswer(wxOK | wxCENTRE));
}

int32_t CTabSimple::S_NoteOfFrequency(double frequency) {
    if (frequency <= 0) {
        return 0;
    }
    const double note = 69.0 + 12.0 * std::log10(frequency / 440.0) / 0.3010299956639812;
    return int32_t(note < 0 ? note - 0.5 : note + 0.5);
}

void CTabSimple::LoopTune(double step) {
    Project::CProject* project = FocusedProject();
    if (!project || !GetStroke()) {
        return;
    }
    const Project::CProxy_ proxy(*project, GetStroke());
    const double frequency =
        proxy.GetPitchEstimateQuality() < kReliablePitch ? proxy.GetRootKeyFreq() : proxy.GetPitchEstimate();
    const int32_t rate = GetStroke()->Media_GetSampleRate();
    if (frequency <= 0) {
        return;
    }
    CStrokeEditPtr edit(*project, *project->Focus_GetStroke(), m_graphData, CStrokeEditPtr::kLoopExact,
                        CStrokeEditPtr::kUndoNormal, CStrokeMarkers::kForce);
    double length = edit->GetLoopLength() + step / 100.0 * (rate / frequency);
    if (length < 0) {
        length = 1;
    }
    edit->SetStop(edit->GetLoopBegin() + length);
}

void CTabSimple::OnToolLoopCopyFocusSettings(wxCommandEvent&) {
    Project::CProject* project = FocusedProject();
    if (!project) {
        return;
    }
    const Project::CStroke& focused = *project->Focus_GetStroke();
    const CStrokeMarkers markers(focused, CStrokeMarkers::kForceNone);
    const Project::SValue fadeOut(focused.Get(EParamStroke::m_fadeOutEnable).GetNumber() != 0);
    const Project::SValue decay = focused.Get(EParamStroke::m_loopDecay);
    const double offset = markers.GetLoopBegin() - markers.GetStart();
    {
        Project::CScopedAccess access(*project);
        for (auto zone = project->Zone_CBegin(); zone != project->Zone_CEnd(); ++zone) {
            for (auto stroke = (*zone)->Stroke_CBegin(); stroke != (*zone)->Stroke_CEnd(); ++stroke) {
                if ((*stroke)->GetId() == focused.GetId()) {
                    continue;
                }
                project->Stroke_Set(**stroke, EParamStroke::m_fadeOutEnable, fadeOut, kNormal);
                project->Stroke_Set(**stroke, EParamStroke::m_loopDecay, decay, kNormal);
                PlaceLoop(*project, **stroke, markers.IsLoopEnabled(), offset, markers.GetLoopLength(),
                          markers.GetLoopXFadePercent());
                ResolveLoopDecayStroke(**stroke);
            }
        }
        ResolveLoopDecayGlobal();
    }
    if (CApp* app = CApp::S_Get()) {
        app->StealFocus();
    }
}

void CTabSimple::PasteZoneProperties(const Project::CZone* source, const Project::CZone* target) {
    Project::CProject* project = Project::IProjectOwner::S_GetProject();
    // A source zone without strokes gives its zone parameters only.
    if (!project || !source || !target) {
        return;
    }
    Project::CScopedAccess access(*project);
    for (EParamZone param : {EParamZone::m_zoneMode, EParamZone::m_zonePlayback, EParamZone::m_isOneShot}) {
        project->Zone_Set(*target, param, source->Get(param));
    }
    const Project::CStroke* from = nullptr;
    for (auto stroke = source->Stroke_CBegin(); stroke != source->Stroke_CEnd() && !from; ++stroke) {
        if ((*stroke)->Get(EParamStroke::m_isEnabled).GetNumber() != 0) {
            from = *stroke;
        }
    }
    if (!from && source->Stroke_Cnt() > 0) {
        from = *source->Stroke_CBegin();
    }
    if (from) {
        if (CXFadeHandler* xfade = CXFadeHandler::S_Get()) {
            xfade->SetXFadePercent(*from);
        }
        const CStrokeMarkers markers(*from, CStrokeMarkers::kForceNone);
        const double offset = markers.GetLoopBegin() - markers.GetStart();
        for (auto stroke = target->Stroke_CBegin(); stroke != target->Stroke_CEnd(); ++stroke) {
            if (!project->Focus_Selection_Contains(Project::CFocus::kStrokes, (*stroke)->GetId())) {
                continue;
            }
            for (EParamStroke param :
                 {EParamStroke::m_loopDecay, EParamStroke::m_loopDecayEnabled, EParamStroke::m_release,
                  EParamStroke::m_fadeInEnable, EParamStroke::m_fadeInLength, EParamStroke::m_fadeOutLength,
                  EParamStroke::m_fadeOutRef, EParamStroke::m_fadeOutMode, EParamStroke::m_fadeOutEnable,
                  EParamStroke::m_loopDetune, EParamStroke::m_strength, EParamStroke::m_gain,
                  EParamStroke::m_detune, EParamStroke::m_attackLen}) {
                project->Stroke_Set(**stroke, param, from->Get(param), kNormal);
            }
            PlaceLoop(*project, **stroke, markers.IsLoopEnabled(), offset, markers.GetLoopLength(),
                      markers.GetLoopXFadePercent());
            ResolveLoopDecayStroke(**stroke);
        }
    }
    ResolveLoopDecayGlobal();
    project->Sync_Graph();
}

void CTabSimple::UpdateCategoryPreset() {
    if (Project::CProject* project = Project::IProjectOwner::S_GetProject()) {
        Project::CScopedAccess access(*project);
        CCategoryPresetSet presets(*project);
    }
}
