#include "app/audio/Recorder.h"

#include "app/audio/InputMonitor.h"
#include "app/audio/InputRing.h"
#include "app/audio/PortAudioStream.h"
#include "app/audio/RingBuffer.h"
#include "lib/foundation/riff/WaveFile.h"

#include <wx/log.h>

#include <algorithm>
#include <cerrno>

namespace Quarn::Audio {

namespace {
constexpr int kFirstStepMs = 100;
constexpr int kStepMs = 50;

size_t Frames(double seconds, double rate) {
    return static_cast<size_t>(seconds * rate + 0.5);
}
} // namespace

CRecorder::CRecorder(CStreamBase* stream, IRecordClient* client)
    : m_client(client), m_stream(stream), m_monitor(std::make_unique<CInputMonitor>(*stream)),
      m_channels(stream->GetChannelCnt(kInput)), m_sampleSize(stream->GetSampleSize(kInput)),
      m_sampleRate(stream->GetSampleRate()),
      m_input(std::make_unique<CInputRing>(m_channels, m_sampleSize, Frames(5.0, m_sampleRate))),
      m_preRoll(std::make_unique<CRingBuffer>(m_sampleSize, m_channels * Frames(1.0, m_sampleRate))),
      m_block(size_t(m_sampleSize) * (m_channels > 0 ? size_t(m_channels) : 0) * Frames(5.0, m_sampleRate)),
      m_timer(this) {
    Bind(wxEVT_TIMER, static_cast<void (CRecorder::*)(wxTimerEvent&)>(&CRecorder::TimerEvent), this);
    m_stream->SetInputRing(m_input.get());
    m_timer.StartOnce(kFirstStepMs);
}

// A take still recording keeps what the ring holds; input that came after a stop belongs to no
// take, and what it lost is nobody's loss.
CRecorder::~CRecorder() {
    m_stream->SetInputRing(nullptr);
    m_timer.Stop();
    if (m_state == kRecording)
        Step();
}

void CRecorder::Arm(const wxString& fileName, float thresholdDb) {
    m_fileName = fileName;
    m_threshold = thresholdDb;
    m_client->Record_OnArm();
    m_state = kArmed;
}

void CRecorder::Start() {
    m_file.reset();
    m_file = std::make_unique<RIFF::CWaveFile>(m_fileName, m_channels, m_sampleSize,
                                               static_cast<unsigned>(m_sampleRate), RIFF::FormatCode_kPCM);
    if (!m_file->IsOk())
        return;
    // What was lost before is told before the take starts, so that it is not told as the take's.
    ReportLoss();
    m_client->Record_OnStart();
    m_state = kRecording;
    // The first step drops what came before the recorder's first 100 ms were over, but a take
    // started within them keeps its input from its start: what the ring holds is already its own.
    m_discardFirst = false;
    wxLogTrace("record", "take %s started", m_fileName);
    m_take = STakeAccount{};
    m_take.m_channels = m_channels;
    m_take.m_sampleRate = m_sampleRate;
}

// The take keeps every frame that came before its stop: the ring is drained into it before its
// account is made.
void CRecorder::Stop(bool notify) {
    if (m_state == kRecording) {
        Step();
        TraceTake();
    }
    if (notify)
        m_client->Record_OnStop();
    m_state = kIdle;
    // What was kept while armed belongs to that take: a later Start records without it.
    m_preRoll->Discard(m_preRoll->AvailForGet());
}

bool CRecorder::IsOk() const {
    return m_file && m_file->IsOk();
}

void CRecorder::TimerEvent(wxTimerEvent& event) {
    if (&event.GetTimer() == &m_timer)
        TimerEvent();
}

void CRecorder::TimerEvent() {
    Step();
    m_timer.StartOnce(kStepMs);
}

void CRecorder::Step() {
    const int64_t lost = m_input->TakeLost();
    m_loss.m_droppedSamples += lost;
    if (m_state == kRecording && m_channels > 0) {
        m_take.m_lostFrames += lost / m_channels;
        m_take.m_deliveredFrames += lost / m_channels;
    }
    const size_t count = m_input->Pop(m_block.data(), m_block.size() / size_t(std::max(1, m_sampleSize)));
    if (count == 0 || m_discardFirst) {
        m_discardFirst = false;
        ReportLoss();
        return;
    }
    const bool trigger = m_state == kArmed && m_threshold != 0.0f;
    if (m_monitor && (m_monitorEnabled || trigger)) {
        m_monitor->ParseBuffer(m_block.data(), int(count));
        if (trigger && m_monitor->IsCheckThreshold(m_threshold))
            Start();
        if (m_monitorEnabled)
            m_client->Record_OnMonitor(m_monitor->GetMonitorData());
    }
    if (m_state == kRecording && IsOk() && m_take.m_writeError == 0) {
        const size_t preRoll = m_preRoll->AvailForGet();
        std::vector<unsigned char> earlier(preRoll * size_t(m_sampleSize));
        Write(earlier, m_preRoll->Get(earlier.data(), preRoll));
        Write(m_block, count);
    }
    if (m_state == kArmed)
        KeepPreRoll(m_block, count);
    ReportLoss();
}

void CRecorder::Write(const std::vector<unsigned char>& samples, size_t count) {
    const int frames = m_channels > 0 ? int(count / size_t(m_channels)) : 0;
    if (frames == 0)
        return;
    m_take.m_deliveredFrames += frames;
    if (m_take.m_writeError != 0)
        return;
    const int frameBytes = m_channels * m_sampleSize;
    errno = 0;
    const int written = m_file->WriteSamplesRaw(samples.data(), frames);
    // A write that failed part way kept the frames before the failure.
    m_take.m_writtenFrames += written / frameBytes;
    if (written != frames * frameBytes) {
        ++m_loss.m_failedWrites;
        m_take.m_writeError = errno != 0 ? errno : EIO;
    }
}

void CRecorder::KeepPreRoll(const std::vector<unsigned char>& block, size_t count) {
    if (m_preRoll->AvailForPut() < count)
        m_preRoll->Discard(std::min(m_preRoll->AvailForGet(), count));
    m_preRoll->Put(block.data(), count);
}

void CRecorder::ReportLoss() {
    if (m_loss.m_droppedSamples == 0 && m_loss.m_failedWrites == 0)
        return;
    wxLogTrace("record", "lost %lld input samples, %d writes failed",
               static_cast<long long>(m_loss.m_droppedSamples), m_loss.m_failedWrites);
    m_client->Record_OnLoss(m_loss);
    m_loss = SRecordLoss{};
}

void CRecorder::TraceTake() const {
    wxLogTrace("record", "take %s: %lld input frames delivered, %lld written, %lld lost", m_fileName,
               static_cast<long long>(m_take.m_deliveredFrames),
               static_cast<long long>(m_take.m_writtenFrames), static_cast<long long>(m_take.m_lostFrames));
}

} // namespace Quarn::Audio
