#pragma once

#include <wx/event.h>
#include <wx/timer.h>

#include "app/audio/PortAudioStream.h"

#include <atomic>
#include <cstdint>

namespace Project {
class CProject;
class CSync;
} // namespace Project

namespace VAudio {

class IRealTimeNotify;

// 0 plays as the stroke defines it, looping included; 1 without looping.
enum EPlayMode : int { kPlayNormal = 0, kPlayNoLoop = 1 };
// 1: the player stays the active source and carries playback over to a newly
// focused stroke.
enum ESyncPlay : int { kSyncKeep = 0, kSyncPlay = 1 };

struct SMonitorData {
    float m_rmsLeft = -120.0f;
    float m_rmsRight = -120.0f;
    float m_peakLeft = -120.0f;
    float m_peakRight = -120.0f;
    int64_t m_frames = 0;
};

wxDECLARE_EVENT(EVT_AUDIO_END, wxThreadEvent);

class IPlayer : public wxEvtHandler {
public:
    // Start and length count frames of what is played; length -1 plays to the end.
    virtual void Play(EPlayMode mode, int start, int length, int transpose) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    virtual void Synchronize(const Project::CProject& project, const Project::CSync& sync, ESyncPlay syncPlay,
                             IRealTimeNotify* notify) = 0;
    virtual void Reset() = 0;
    virtual void MonitorEnable(bool on) = 0;
};

// The owner of a player; called on the main thread.
class IPlayClient {
public:
    virtual ~IPlayClient() = default;
    virtual void Player_PreStart() = 0;
    virtual void Player_OnStart() = 0;
    virtual void Player_OnStop() = 0;
    virtual void Player_OnMonitor(const SMonitorData& data) = 0;
};

// The output half of the duplex stream: asks the concrete player for float
// audio, clamps and scales it to 16-bit samples, fades out on stop and meters
// the output peaks. The flags and levels it shares with the audio thread are
// atomics; the main thread waits for the audio thread by polling.
class CPlayerBase : public IPlayer, public Quarn::Audio::ICallback {
public:
    static constexpr int kBufferFloats = 8192;

    CPlayerBase(Quarn::Audio::CStreamDuplex& stream, IPlayClient& client);
    ~CPlayerBase() override;
    CPlayerBase(const CPlayerBase&) = delete;
    CPlayerBase& operator=(const CPlayerBase&) = delete;

    void Play(EPlayMode mode, int start, int length, int transpose) override;
    void Stop() override;
    bool IsPlaying() const override { return m_playing.load(); }
    void Synchronize(const Project::CProject& project, const Project::CSync& sync, ESyncPlay syncPlay,
                     IRealTimeNotify* notify) override;
    void MonitorEnable(bool on) override;

    int OnAudio(Quarn::Audio::CStreamBase* stream, const void* input, void* output, int frames) override;
    void OnDone(Quarn::Audio::CStreamBase*) override {}
    void OnStreamDelete(Quarn::Audio::CStreamBase*) override {}

    void SetMasterLevel(float level);
    void ResolveLevel();
    float GetFullScale() const { return m_fullScale; }

protected:
    // 1 when the audio has ended; the block is still written.
    virtual int GenerateAudio(int frames, float* buffer) = 0;
    virtual bool PrePlay(EPlayMode mode, int start, int length, int transpose) = 0;
    virtual void PostStop() = 0;

    // The audio thread calls the virtual members as soon as the stream runs, so the most
    // derived player connects at the end of its constructor and disconnects at the start
    // of its destructor, never while its own members are not (or no longer) there.
    void Connect();
    void Disconnect();
    void FadeOut_Sync();
    void SetPlaying(bool playing);
    void GenerateSilence(int frames, int16_t* output) const;
    IRealTimeNotify* GetNotify() const { return m_notify.load(); }
    double GetSampleRate() const { return m_sampleRate; }
    int GetChannels() const { return m_channels; }

private:
    // The gain ramp of a stop: 10 ms, cubic, to 0.
    class CFadeOut {
    public:
        void Fade_Sync(int frames, float startLevel);
        void Reset();
        bool IsFading() const { return m_fading.load(); }
        float Tick();

    private:
        std::atomic<bool> m_fading{false};
        std::atomic<int> m_remaining{0};
        std::atomic<int> m_total{0};
        std::atomic<float> m_level{1.0f};
    };

    void OnTimer(wxTimerEvent& event);
    void OnAudioEnd(wxThreadEvent& event);
    void WritePiece(int frames, int16_t* output, int extremes[2][2]);
    void RaisePeak(std::atomic<float>& peak, int highest, int lowest) const;

    IPlayClient& m_client;
    double m_sampleRate;
    int m_channels;
    int m_sampleSize;
    float m_fullScale;
    std::atomic<float> m_gain;
    std::atomic<IRealTimeNotify*> m_notify{nullptr};
    wxTimer m_timer;
    CFadeOut m_fadeOut;
    Quarn::Audio::CStreamDuplex& m_stream;
    std::atomic<bool> m_playing{false};
    std::atomic<bool> m_ended{false};
    std::atomic<float> m_masterLevel{1.0f};
    std::atomic<bool> m_inCallback{false};
    std::atomic<float> m_peakLeft{-120.0f};
    std::atomic<float> m_peakRight{-120.0f};
    std::atomic<int64_t> m_frames{0};
    std::atomic<bool> m_monitor{false};
    float m_buffer[kBufferFloats] = {};
};

} // namespace VAudio
