/*
 * Joins the device, the three players and the recorder for the view and keeps them in step when
 * the device or the project changes. The stroke player and the recorder are built on the device's
 * stream, so a device change first drops them, then closes and reopens the stream, then builds the
 * players again. Play calls go through GetPlayer, which follows m_playSource, and OnSynchronize is
 * where that source changes. m_graph is borrowed from the caller and shared by synchronization and
 * the player callbacks.
 */
#include "app/audiohandler/AudioHandler.h"

#include "app/audio/PlayerDummy.h"
#include "app/audio/PlayerStroke.h"
#include "app/audio/PortAudioFactory.h"
#include "app/audio/RealTimePlayer.h"
#include "app/audio/Recorder.h"
#include "app/core/App.h"
#include "app/core/Registry.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"
#include "app/project/Sync.h"

using Project::EParamSystem;
using namespace VAudio;

namespace {

CRegistry* Registry() {
    const CApp* app = CApp::S_Get();
    return app ? app->GetRegistry() : nullptr;
}

// The record threshold when recording waits for the level, 0 otherwise.
float ArmThreshold() {
    const CRegistry* registry = Registry();
    return registry && registry->GetRecordTrig() == 1 ? registry->GetRecordThreshold() : 0.0f;
}

} // namespace

CAudioHandler::CAudioHandler(IPlayClient& playClient, Quarn::Audio::IRecordClient& recordClient)
    : m_playClient(playClient), m_recordClient(recordClient), m_device(std::make_unique<CAudioDevice>()) {
    // Filled slots keep GetPlayer from calling Create before a device has been opened.
    for (auto& player : m_players)
        player = std::make_unique<CPlayerDummy>();
}

CAudioHandler::~CAudioHandler() {
    Destroy();
    m_device.reset();
}

// Players and recorder go before the device, since they use its stream. The empty slots make the
// next GetPlayer call Create.
void CAudioHandler::Destroy() {
    for (auto& player : m_players)
        player.reset();
    m_recorder.reset();
    m_device->Destroy();
}

void CAudioHandler::Create() {
    for (auto& player : m_players)
        player.reset();
    m_players[kSourceNone] = std::make_unique<CPlayerDummy>();
    // The media source has a dummy player with or without a stream; only the stroke slot depends
    // on one.
    m_players[kSourceMedia] = std::make_unique<CPlayerDummy>();
    if (Quarn::Audio::CStreamDuplex* stream = m_device->GetStream())
        m_players[kSourceStroke] = std::make_unique<CPlayerStroke>(*stream, *this);
    else
        m_players[kSourceStroke] = std::make_unique<CPlayerDummy>();
}

IPlayer* CAudioHandler::GetPlayer() {
    // Rebuilds the set after Destroy, so callers get a player and need no null check.
    if (!m_players[0] || !m_players[1] || !m_players[2])
        Create();
    return m_players[GetSrc()].get();
}

int CAudioHandler::GetSrc() const {
    // Without a stream the dummy of kSourceNone answers, while m_playSource keeps the wanted
    // source for when a stream is back.
    return m_device->IsStreamValid() ? m_playSource : kSourceNone;
}

int CAudioHandler::GetSrc(const Project::CProject& project) const {
    if (!project.Focus_IsMediaValid())
        return kSourceNone;
    return project.System_Get(EParamSystem::tabFocus).GetNumber() != 0 ? kSourceStroke : kSourceMedia;
}

void CAudioHandler::Play(EPlayMode mode, int start, int length, int transpose) {
    GetPlayer()->Play(mode, start, length, transpose);
}

void CAudioHandler::Stop() {
    GetPlayer()->Stop();
}

bool CAudioHandler::IsPlaying() {
    return GetPlayer()->IsPlaying();
}

void CAudioHandler::Reset() {
    for (int source : {kSourceNone, kSourceStroke, kSourceMedia})
        if (m_players[source])
            m_players[source]->Reset();
}

void CAudioHandler::OnSynchronize(const Project::CProject& project, const Project::CSync& sync,
                                  IRealTimeNotify* graph) {
    // A copy, because the focus filter and a source change below both alter the set of changes.
    Project::CSync work(sync);
    if (project.Focus_IsValid_NoAssert())
        work.Flt_Focus(project.Focus_Get());
    if (work[EParamSystem::volume])
        if (CRegistry* registry = Registry())
            registry->SetAudioLevel(static_cast<float>(project.System_Get(EParamSystem::volume).GetNumber()));
    // Must come before the player is synchronized, which is handed m_graph.
    Synchronize_PlayGraph(graph);
    const int requested = GetSrc(project);
    // Taken before m_playSource changes. Stroke to stroke gives kSyncPlay; media to stroke, or any
    // other pair, gives kSyncKeep.
    const bool carry = m_playSource == kSourceStroke && requested == kSourceStroke;
    if (requested != m_playSource) {
        // Stops the old source's player, so it has to run before m_playSource changes, as
        // GetPlayer chooses by it.
        GetPlayer()->Stop();
        m_playSource = requested;
        // The newly chosen player may have missed earlier changes, so it gets all of them.
        work = Project::CSync(Project::ESync::kAll);
    }
    GetPlayer()->Synchronize(project, work, carry ? kSyncPlay : kSyncKeep, m_graph);
}

// Moves the play position display to another graph, carrying over whether it was on. The old graph
// is still called here, so it must outlive this call. With null the on state is lost, and the
// display returns with the next Player_OnStart.
void CAudioHandler::Synchronize_PlayGraph(IRealTimeNotify* graph) {
    bool enabled = false;
    if (m_graph) {
        enabled = m_graph->PlayPosition_IsEnabled();
        m_graph->PlayPosition_Enable(false);
        m_graph = nullptr;
    }
    if (graph) {
        m_graph = graph;
        if (enabled)
            m_graph->PlayPosition_Enable(true);
    }
}

// Only tells the client. ProbeDevices and SetAudioDevice follow it with Destroy, which deletes the
// recorder in any case.
void CAudioHandler::Abort() {
    if (m_recorder && m_recorder->IsActive())
        m_recordClient.Record_OnAbort();
}

void CAudioHandler::ProbeDevices() {
    Abort();
    Destroy();
    // ReInit needs the stream closed by Destroy, and Enumerate follows so that the lists reflect
    // the factory's new state. No stream is open afterwards until a device is set.
    Quarn::Audio::CFactory::Get().ReInit();
    m_device->Enumerate();
}

// The stored volume goes into the project first, because SetAudioDevice ends in OnSynchronize,
// which can write the project's volume back to the registry. Without a registry the level is 0.8.
void CAudioHandler::OpenRegistry() {
    if (Project::CProject* project = Project::IProjectOwner::S_GetProject()) {
        const CRegistry* registry = Registry();
        const float level = registry ? registry->GetAudioLevel() : 0.8f;
        project->System_Set(EParamSystem::volume, Project::SValue(level));
    }
    ProbeDevices();
    Quarn::Audio::CStreamDuplexSpecList list;
    list.ConfigRead();
    SetAudioDevice(m_device->GetAudioDeviceFromSpecList(list));
}

void CAudioHandler::SetAudioDevice(const SAudioDevice& device) {
    Abort();
    Destroy();
    m_device->SetAudioDevice(device);
    Create();
    Project::CProject* project = Project::IProjectOwner::S_GetProject();
    if (project)
        project->System_Set(EParamSystem::playerOpen, Project::SValue(m_device->IsStreamValid()));
    // Destroy deleted the recorder, so monitoring that was on is started again on the new stream.
    // If no stream opened, m_recordMonitor stays set and the next device picks it up.
    RecordMonitorEnable(m_recordMonitor);
    WriteRegistry();
    // The graph is passed by value, so Synchronize_PlayGraph can clear m_graph and then set the
    // same graph again.
    if (project)
        OnSynchronize(*project, Project::CSync(Project::ESync::kAll), m_graph);
}

void CAudioHandler::WriteRegistry() {
    Quarn::Audio::CStreamDuplexSpecList list;
    // The spec exists even when its stream failed to open, so the choice is still stored. With no
    // spec an empty list is written.
    if (const Quarn::Audio::CStreamDuplexSpec* spec = m_device->GetStreamSpec()) {
        list.Add(*spec);
        list.SetSampleRate(spec->GetSampleRate());
    }
    list.ConfigWrite();
}

void CAudioHandler::RecordMonitorEnable(bool on) {
    GetPlayer()->MonitorEnable(false);
    if (on) {
        Quarn::Audio::CStreamDuplex* stream = m_device->GetStream();
        if (!stream)
            return;
        // Monitoring and recording share one recorder, so an existing one is reused here and in
        // RecordArm.
        if (!m_recorder)
            m_recorder = std::make_unique<Quarn::Audio::CRecorder>(stream, this);
        m_recorder->MonitorEnable(true);
        m_recordMonitor = true;
    } else if (m_recorder) {
        m_recorder->MonitorEnable(false);
        m_recordMonitor = false;
        DeleteRecorderWhenIdle();
    }
}

void CAudioHandler::RecordMonitorUpdate() {
    if (m_recorder)
        if (const CRegistry* registry = Registry())
            m_recorder->MonitorUpdate(registry->GetRecordThreshold());
}

void CAudioHandler::RecordArm(const wxString& fileName) {
    Quarn::Audio::CStreamDuplex* stream = m_device->GetStream();
    if (!stream)
        return;
    if (!m_recorder)
        m_recorder = std::make_unique<Quarn::Audio::CRecorder>(stream, this);
    // With trigger mode 1 and a threshold of 0.1 the recorder gets 0.1; in any other mode it gets
    // 0.
    m_recorder->Arm(fileName, ArmThreshold());
}

// Needs a recorder from RecordArm or from monitoring, else false. Otherwise the answer is the
// recorder's state after the start.
bool CAudioHandler::RecordStart() {
    if (!m_recorder)
        return false;
    m_recorder->Start();
    return m_recorder->IsOk();
}

void CAudioHandler::RecordStop(bool notify) {
    if (!m_device->IsStreamValid() || !m_recorder)
        return;
    m_recorder->Stop(notify);
    DeleteRecorderWhenIdle();
}

void CAudioHandler::DeleteRecorderWhenIdle() {
    if (m_recorder && !m_recorder->IsActive()) {
        // Saved before the recorder goes, so RecordGetTakeAccount can still report the finished
        // take. An active recorder is kept.
        m_lastTake = m_recorder->GetTakeAccount();
        m_recorder.reset();
    }
}

wxString CAudioHandler::RecordGetFileName() const {
    // The name goes with the recorder: once that is deleted, the answer is an empty string.
    return m_recorder ? m_recorder->GetFileName() : wxString();
}

Quarn::Audio::STakeAccount CAudioHandler::RecordGetTakeAccount() const {
    return m_recorder ? m_recorder->GetTakeAccount() : m_lastTake;
}

bool CAudioHandler::IsRecording() const {
    return m_recorder && m_recorder->IsRecording();
}

bool CAudioHandler::IsArmed() const {
    return m_recorder && m_recorder->IsArmed();
}

void CAudioHandler::Player_OnStart() {
    // The graph may be null when no waveform is visible; the view is told either way.
    if (m_graph)
        m_graph->PlayPosition_Enable(true);
    m_playClient.Player_OnStart();
}

void CAudioHandler::Player_OnStop() {
    if (m_graph)
        m_graph->PlayPosition_Enable(false);
    m_playClient.Player_OnStop();
}
