/*
 * Turns the float audio of a derived player into 16-bit output on the audio thread, while the main
 * thread starts, stops and meters it. Play runs PrePlay while the callback still writes silence,
 * then raises m_playing; Stop fades, lowers the flag, waits for the callback to leave and then
 * runs PostStop. PrePlay and PostStop can therefore change what GenerateAudio reads without a
 * lock. An end found on the audio thread comes back to the main thread as an event, which calls
 * Stop.
 */
#include "app/audio/Player.h"

#include "app/project/Project.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace VAudio {

wxDEFINE_EVENT(EVT_AUDIO_END, wxThreadEvent);

namespace {

constexpr int kFirstReportMs = 100;
constexpr int kReportMs = 50;
constexpr float kSilentDb = -120.0f;

void SleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

// ---- fade-out

void CPlayerBase::CFadeOut::Fade_Sync(int frames, float startLevel) {
    m_level.store(startLevel);
    m_total.store(frames);
    m_remaining.store(frames);
    // Set last, so that an audio thread which sees the flag also finds the level and both counts
    // in place.
    m_fading.store(true);
    if (frames <= 0)
        return;
    // Waits at most 50 x 5 ms = 250 ms for the audio thread to count the frames down. If the
    // stream is not calling, the ramp is dropped and the stop goes on.
    for (int i = 0; i < 50 && m_remaining.load() > 0; ++i)
        SleepMs(5);
    if (m_remaining.load() > 0)
        Reset();
}

void CPlayerBase::CFadeOut::Reset() {
    m_fading.store(false);
    m_remaining.store(0);
    m_total.store(0);
}

float CPlayerBase::CFadeOut::Tick() {
    const int remaining = m_remaining.load();
    const int total = m_total.load();
    if (total <= 0 || remaining <= 0)
        return 0.0f;
    m_remaining.store(remaining - 1);
    if (remaining - 1 == 0)
        Reset();
    // Over 4 frames the factors are 0.75^3 = 0.42, 0.125, 0.016 and 0. The local total is used
    // because Reset has already cleared the member on the last frame.
    const double k = total - (remaining - 1);
    return static_cast<float>(m_level.load() * std::pow(1.0 - k / total, 3.0));
}

// ---- player

CPlayerBase::CPlayerBase(Quarn::Audio::CStreamDuplex& stream, IPlayClient& client)
    : m_client(client), m_sampleRate(stream.GetSampleRate()),
      m_channels(stream.GetChannelCnt(Quarn::Audio::kOutput)),
      m_sampleSize(stream.GetSampleSize(Quarn::Audio::kOutput)),
      m_fullScale(std::ldexp(1.0f, 8 * m_sampleSize - 2)), m_gain(m_fullScale), m_timer(this),
      m_stream(stream) {
    Bind(EVT_AUDIO_END, &CPlayerBase::OnAudioEnd, this);
    Bind(wxEVT_TIMER, &CPlayerBase::OnTimer, this);
}

CPlayerBase::~CPlayerBase() {
    m_timer.Stop();
    SetPlaying(false);
    Disconnect();
}

void CPlayerBase::Connect() {
    m_stream.SetCallback(this);
    m_stream.Start();
}

void CPlayerBase::Disconnect() {
    // The stream is halted before its callback is taken away, the reverse of the order in Connect.
    m_stream.Abort();
    m_stream.SetCallback(nullptr);
}

void CPlayerBase::Play(EPlayMode mode, int start, int length, int transpose) {
    Stop();
    if (!PrePlay(mode, start, length, transpose))
        return;
    m_stream.SetCallback(this);
    // A finished fade leaves m_gain at 0, so without this the next playback would be silent.
    ResolveLevel();
    SetPlaying(true);
}

void CPlayerBase::Stop() {
    if (m_playing.load()) {
        FadeOut_Sync();
        SetPlaying(false);
        PostStop();
    }
    m_ended.store(false);
}

void CPlayerBase::Synchronize(const Project::CProject& project, const Project::CSync&, ESyncPlay,
                              IRealTimeNotify* notify) {
    m_notify.store(notify);
    SetMasterLevel(static_cast<float>(project.System_Get(Project::EParamSystem::volume).GetNumber()));
}

void CPlayerBase::MonitorEnable(bool on) {
    m_monitor.store(on);
    if (!on)
        m_timer.Stop();
    else if (!m_timer.IsRunning())
        m_timer.StartOnce(kFirstReportMs);
}

void CPlayerBase::SetMasterLevel(float level) {
    m_masterLevel.store(level);
    ResolveLevel();
}

void CPlayerBase::ResolveLevel() {
    // With 2-byte samples m_fullScale is 2^(16 - 2) = 16384; at master level 0.5 the gain is 8192,
    // and a sample of 1.0 is written as 8192.
    m_gain.store(m_fullScale * m_masterLevel.load());
}

void CPlayerBase::FadeOut_Sync() {
    // After the end the callback writes silence and no longer ticks the fade, so waiting for it
    // would use up the whole timeout.
    if (m_ended.load())
        return;
    m_fadeOut.Fade_Sync(static_cast<int>(m_sampleRate * 0.01), m_gain.load());
}

void CPlayerBase::SetPlaying(bool playing) {
    if (playing == m_playing.load())
        return;
    if (playing) {
        m_client.Player_PreStart();
        m_playing.store(true);
        m_timer.StartOnce(kFirstReportMs);
        m_client.Player_OnStart();
        return;
    }
    m_playing.store(false);
    // OnAudio raises m_inCallback before it reads m_playing. Either it sees the lowered flag and
    // writes silence, or this loop sees it inside and waits; swapping either order would let a
    // block run on after the stop.
    while (m_inCallback.load())
        SleepMs(1);
    if (m_playing.load()) {
        m_timer.StartOnce(kFirstReportMs);
        m_client.Player_OnStart();
    } else {
        m_timer.Stop();
        m_client.Player_OnStop();
    }
}

void CPlayerBase::GenerateSilence(int frames, int16_t* output) const {
    std::fill_n(output, static_cast<size_t>(frames) * m_channels, int16_t(0));
}

void CPlayerBase::OnTimer(wxTimerEvent& event) {
    if (&event.GetTimer() != &m_timer)
        return;
    SMonitorData data;
    // Reading and resetting in one exchange loses no peak raised in between, and each report
    // covers just the time since the last one.
    data.m_peakLeft = m_peakLeft.exchange(kSilentDb);
    data.m_peakRight = m_peakRight.exchange(kSilentDb);
    data.m_frames = m_frames.exchange(0);
    m_client.Player_OnMonitor(data);
    m_timer.StartOnce(kReportMs);
}

void CPlayerBase::OnAudioEnd(wxThreadEvent&) {
    Stop();
}

int CPlayerBase::OnAudio(Quarn::Audio::CStreamBase*, const void*, void* output, int frames) {
    if (!output)
        return 0;
    m_inCallback.store(true);
    auto* out = static_cast<int16_t*>(output);
    if (!m_playing.load() || m_ended.load()) {
        GenerateSilence(frames, out);
        m_inCallback.store(false);
        return 0;
    }
    // Highest and lowest metered value per channel over the whole block.
    int extremes[2][2] = {{0, 0}, {0, 0}};
    // For stereo a piece is 8192 / 2 = 4096 frames, so a block of 10000 is made as 4096, 4096 and
    // 1808. If the second piece reports the end, it is still written and the last 1808 frames are
    // silenced.
    const int piece = kBufferFloats / m_channels;
    for (int done = 0; done < frames && !m_ended.load(); done += piece) {
        const int n = std::min(piece, frames - done);
        if (GenerateAudio(n, m_buffer) == 1) {
            m_ended.store(true);
            // Stop cannot be called from here: it waits for this very callback to return. The loop
            // and the test at the top both check m_ended, so one ending queues one event.
            QueueEvent(new wxThreadEvent(EVT_AUDIO_END, 0));
        }
        WritePiece(n, out + static_cast<size_t>(done) * m_channels, extremes);
        if (m_ended.load() && done + n < frames)
            GenerateSilence(frames - done - n, out + static_cast<size_t>(done + n) * m_channels);
    }
    if (m_monitor.load()) {
        RaisePeak(m_peakLeft, extremes[0][0], extremes[0][1]);
        if (m_channels > 1)
            RaisePeak(m_peakRight, extremes[1][0], extremes[1][1]);
        else
            m_peakRight.store(m_peakLeft.load());
        m_frames.fetch_add(frames);
    }
    m_inCallback.store(false);
    return 0;
}

void CPlayerBase::WritePiece(int frames, int16_t* output, int extremes[2][2]) {
    const bool monitor = m_monitor.load();
    const float master = m_masterLevel.load();
    float gain = m_gain.load();
    for (int i = 0; i < frames; ++i) {
        if (m_fadeOut.IsFading()) {
            gain = m_fadeOut.Tick();
            // Stored so that the next piece goes on from the faded gain and stays at 0 once the
            // ramp is over.
            m_gain.store(gain);
        }
        // Metered before the master level; with the level at 0 nothing is heard or metered.
        const float meterGain = master > 0.0f ? gain / master : 0.0f;
        for (int c = 0; c < m_channels; ++c) {
            const float x = std::clamp(m_buffer[i * m_channels + c], -1.0f, 1.0f);
            if (monitor && c < 2) {
                const int v = static_cast<int>(meterGain * x);
                if (v < extremes[c][1])
                    extremes[c][1] = v;
                else
                    extremes[c][0] = std::max(extremes[c][0], v);
            }
            output[i * m_channels + c] = static_cast<int16_t>(static_cast<int>(x * gain));
        }
    }
}

void CPlayerBase::RaisePeak(std::atomic<float>& peak, int highest, int lowest) const {
    const int largest = std::max(std::abs(highest), std::abs(lowest));
    if (largest == 0)
        return;
    // A largest value of 8192 against a full scale of 16384 gives about -6 dB. Zero was returned
    // above, as it has no logarithm.
    const float d = 20.0f * std::log10(static_cast<float>(largest) / m_fullScale);
    float current = peak.load();
    // A failed exchange reloads current, so if the timer resets the peak meanwhile, the comparison
    // is repeated against the new value.
    while (d > current && !peak.compare_exchange_weak(current, d)) {
    }
}

} // namespace VAudio
