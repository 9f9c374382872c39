/*
 * Plays the focused stroke and lets edits to it be heard during playback. The main thread keeps a
 * prepared element in m_pending, applies changed parameters to it and then releases it to the
 * fader, which supplies the audio thread. After each handover a fresh element is built from the
 * current project, so a later edit never touches the one already given away. Without a focused
 * stroke, playback stops and no element is kept.
 */
#include "app/audio/PlayerStroke.h"

#include "app/audio/AStroke.h"
#include "app/audio/AudioElement.h"
#include "app/audio/StrokeCache.h"
#include "app/audio/StrokeFader.h"
#include "app/project/Note.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"
#include "app/project/Stroke.h"
#include "app/project/Sync.h"

namespace VAudio {

using Project::EParamGlobal;
using Project::EParamNote;
using Project::EParamStroke;

namespace {

const Project::CProject* CurrentProject() {
    return Project::IProjectOwner::S_GetProject();
}

bool HasFocus(const Project::CProject* project) {
    // The validity test comes first, so the stroke is asked for only when there is a project with
    // a valid focus.
    return project && project->Focus_IsValid_NoAssert() && project->Focus_GetStroke();
}

} // namespace

CPlayerStroke::CPlayerStroke(Quarn::Audio::CStreamDuplex& stream, IPlayClient& client)
    : CPlayerBase(stream, client), m_fader(std::make_unique<CStrokeFader>(GetSampleRate(), GetChannels())) {
    Connect();
}

CPlayerStroke::~CPlayerStroke() {
    Stop();
    Disconnect();
    Audio_DestroyEdit();
    // GenerateAudio uses the fader without a null test, so it may go only after Disconnect has
    // halted the stream.
    m_fader.reset();
}

int CPlayerStroke::GenerateAudio(int frames, float* buffer) {
    return m_fader->GenerateAudio(frames, buffer) ? 1 : 0;
}

bool CPlayerStroke::PrePlay(EPlayMode mode, int start, int length, int transpose) {
    if (!HasFocus(CurrentProject()))
        return false;
    // Rebuilt so that playback starts from the project's current values. The focus test above
    // ensures that an element exists to be dereferenced and released; the second call below
    // prepares the one that will take edits during playback.
    Audio_CreateEdit();
    m_pending->SetPlaybackParams(mode, start, length, transpose);
    m_fader->Play(m_pending.release());
    Audio_CreateEdit();
    return true;
}

void CPlayerStroke::Reset() {
    // Stop returns once the audio thread has left the callback, so the fader is not in use when it
    // is reset.
    Stop();
    m_fader->Reset();
    Audio_DestroyEdit();
}

void CPlayerStroke::Audio_CreateEdit() {
    Audio_DestroyEdit();
    const Project::CProject* project = CurrentProject();
    if (!HasFocus(project))
        return;
    // A private clone of the cached rendering: it shares the rendered frames.
    std::shared_ptr<CAStroke> stroke = GetClonedStroke(*project, *project->Focus_GetStroke(), "Player");
    stroke->DisableCacheGrow();
    m_pending = std::make_unique<CAudioElement>(stroke, GetNotify(), GetSampleRate());
    m_pending->SetDetune(GetDetune(*project));
    m_pending->SetGain(GetGain(*project));
}

void CPlayerStroke::Audio_DestroyEdit() {
    m_pending.reset();
}

void CPlayerStroke::Audio_FadeIn() {
    if (!m_pending)
        return;
    // The release leaves m_pending null until the next line builds its successor.
    m_fader->Play(m_pending.release());
    Audio_CreateEdit();
}

bool CPlayerStroke::IsValidAudio() const {
    return m_pending && m_pending->IsValid();
}

int CPlayerStroke::GetDetune(const Project::CProject& project) {
    double detune = project.GetDetune();
    if (const Project::CStroke* stroke = project.Focus_GetStroke())
        detune += stroke->Get(EParamStroke::m_detune).GetNumber();
    if (const Project::CNote* note = project.Focus_GetNote())
        detune += note->Get(EParamNote::m_detune).GetNumber();
    // The parts are summed before the fraction is cut: 10 + 25.5 - 5 = 30.5 gives 30. A missing
    // stroke or note adds nothing.
    return static_cast<int>(detune);
}

double CPlayerStroke::GetGain(const Project::CProject& project) {
    double gain = project.GetGain();
    if (const Project::CNote* note = project.Focus_GetNote())
        gain *= project.Note_GetMacroGain(note->GetNoteNumber()) * note->Get(EParamNote::m_gain).GetNumber();
    if (const Project::CStroke* stroke = project.Focus_GetStroke())
        gain *= stroke->Get(EParamStroke::m_gain).GetNumber();
    // Gains multiply: a project gain of 0.5, a macro gain of 0.8, a note gain of 1 and a stroke
    // gain of 0.5 give 0.2.
    return gain;
}

bool CPlayerStroke::IsChangeDetune(const Project::CSync& sync) {
    // These three flags match the three terms that GetDetune adds up.
    return sync[EParamStroke::m_detune] || sync[EParamNote::m_detune] || sync[EParamGlobal::m_detune];
}

bool CPlayerStroke::IsChangeGain(const Project::CSync& sync) {
    return sync[EParamStroke::m_gain] || sync[EParamNote::m_gain] || sync[EParamGlobal::m_gain];
}

void CPlayerStroke::Synchronize(const Project::CProject& project, const Project::CSync& sync,
                                ESyncPlay syncPlay, IRealTimeNotify* notify) {
    // Runs first because it stores the notify pointer that Audio_CreateEdit passes to a new
    // element.
    CPlayerBase::Synchronize(project, sync, syncPlay, notify);
    if (!HasFocus(&project)) {
        Stop();
        Audio_DestroyEdit();
        return;
    }
    if (sync[Project::EParamFocus::m_strokeID])
        OnSyncFocus(syncPlay == kSyncPlay && IsPlaying());
    else
        OnSyncParams(project, sync);
}

void CPlayerStroke::OnSyncFocus(bool carryOver) {
    // When nothing plays there is nothing to prepare, since PrePlay builds its own element.
    if (!IsPlaying())
        return;
    Audio_CreateEdit();
    if (carryOver)
        Audio_FadeIn();
}

void CPlayerStroke::OnSyncParams(const Project::CProject& project, const Project::CSync& sync) {
    if (!IsPlaying() || !IsValidAudio())
        return;
    const bool detuned = IsChangeDetune(sync);
    if (detuned)
        m_pending->SetDetune(GetDetune(project));
    if (IsChangeGain(sync)) {
        m_pending->SetGain(GetGain(project));
        // The result is not needed here, as a changed gain leads to a handover in any case.
        m_pending->OnSyncParams(project, sync);
        Audio_FadeIn();
    } else if (m_pending->OnSyncParams(project, sync) || detuned) {
        Audio_FadeIn();
    }
}

} // namespace VAudio
