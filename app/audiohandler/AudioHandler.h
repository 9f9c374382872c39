#pragma once

#include "app/audio/Player.h"
#include "app/audio/RecordClient.h"
#include "app/audiohandler/AudioDevice.h"

#include <wx/string.h>

#include <array>
#include <memory>
#include <vector>

namespace Quarn::Audio {
class CRecorder;
}

// The audio front end of the main view: the device with its one duplex
// stream, the players of the three play sources, the recorder, the play
// position on the visible waveform graph and the stored audio settings. It is
// the play client of its players and the record client of its recorder and
// relays every callback to the view. Main thread only.
class CAudioHandler : public VAudio::IPlayClient, public Quarn::Audio::IRecordClient {
public:
    // Play sources: the media file of the import page, the focused stroke, nothing.
    enum ESource : int { kSourceMedia = 0, kSourceStroke = 1, kSourceNone = 2 };

    CAudioHandler(VAudio::IPlayClient& playClient, Quarn::Audio::IRecordClient& recordClient);
    ~CAudioHandler() override;
    CAudioHandler(const CAudioHandler&) = delete;
    CAudioHandler& operator=(const CAudioHandler&) = delete;

    void Destroy();
    void Create();
    VAudio::IPlayer* GetPlayer();
    int GetSrc() const;
    int GetSrc(const Project::CProject& project) const;

    void Play(VAudio::EPlayMode mode, int start, int length, int transpose);
    void Stop();
    bool IsPlaying();

    void OnProjectOpen() { Reset(); }
    void Reset();
    void OnProjectClosed() {}
    void OnSynchronize(const Project::CProject& project, const Project::CSync& sync,
                       VAudio::IRealTimeNotify* graph);
    void Synchronize_PlayGraph(VAudio::IRealTimeNotify* graph);

    void ProbeDevices();
    void Abort();
    const std::vector<SAudioDevice>& GetDeviceVector() const { return m_device->GetDeviceVector(); }
    const std::vector<SAudioAPI>& GetAPIVector() const { return m_device->GetHostAPIVector(); }
    SAudioDevice GetDefaultDevice() const { return m_device->GetDefault(); }
    void OpenRegistry();
    void SetAudioDevice(const SAudioDevice& device);
    void WriteRegistry();

    void RecordMonitorEnable(bool on);
    void RecordMonitorUpdate();
    void RecordArm(const wxString& fileName);
    bool RecordStart();
    void RecordStop(bool notify);
    wxString RecordGetFileName() const;
    // The account of the take recording now, or of the last one.
    Quarn::Audio::STakeAccount RecordGetTakeAccount() const;
    bool IsRecordingOrArm() const { return IsRecording() || IsArmed(); }
    bool IsRecording() const;
    bool IsArmed() const;
    bool IsInputStreamValid() const { return m_device->IsStreamValid(); }

    void Player_PreStart() override { m_playClient.Player_PreStart(); }
    void Player_OnStart() override;
    void Player_OnStop() override;
    void Player_OnMonitor(const VAudio::SMonitorData& data) override { m_playClient.Player_OnMonitor(data); }
    void Record_OnStop() override { m_recordClient.Record_OnStop(); }
    void Record_OnArm() override { m_recordClient.Record_OnArm(); }
    void Record_OnStart() override { m_recordClient.Record_OnStart(); }
    void Record_OnAbort() override { m_recordClient.Record_OnAbort(); }
    void Record_OnMonitor(const Quarn::Audio::SRecordMonitorData& data) override {
        m_recordClient.Record_OnMonitor(data);
    }
    void Record_OnLoss(const Quarn::Audio::SRecordLoss& loss) override { m_recordClient.Record_OnLoss(loss); }

    CAudioDevice& GetDevice() { return *m_device; }

private:
    void DeleteRecorderWhenIdle();

    VAudio::IPlayClient& m_playClient;
    Quarn::Audio::IRecordClient& m_recordClient;
    int m_playSource = kSourceNone;
    std::array<std::unique_ptr<VAudio::IPlayer>, 3> m_players;
    VAudio::IRealTimeNotify* m_graph = nullptr;
    std::unique_ptr<Quarn::Audio::CRecorder> m_recorder;
    Quarn::Audio::STakeAccount m_lastTake;
    std::unique_ptr<CAudioDevice> m_device;
    bool m_recordMonitor = false;
};
