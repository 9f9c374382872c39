#pragma once

#include "app/audio/RecordClient.h"

#include <wx/event.h>
#include <wx/string.h>
#include <wx/timer.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Quarn::RIFF {
class CWaveFile;
}

namespace Quarn::Audio {

class CInputMonitor;
class CInputRing;
class CRingBuffer;
class CStreamBase;

// Turns the input of a stream into take files. The audio thread pushes the
// input into the recorder's input ring; every 50 ms the recorder measures what
// came, keeps the last second while armed, starts recording when the level
// passes the threshold and writes a RIFF WAVE file in the input's format while
// recording. A write to the file that fails ends what the file takes: its owner stops the take
// (STakeAccount::m_writeError). Apart from the ring's producer side, everything here runs on the
// main thread.
class CRecorder : public wxEvtHandler {
public:
    enum EState : int { kIdle = 0, kArmed = 1, kRecording = 2 };

    CRecorder(CStreamBase* stream, IRecordClient* client);
    ~CRecorder() override;
    CRecorder(const CRecorder&) = delete;
    CRecorder& operator=(const CRecorder&) = delete;

    virtual void OnDone(CStreamBase*) {}
    virtual void OnStreamDelete(CStreamBase*) {}

    // A threshold of 0 means no level trigger.
    void Arm(const wxString& fileName, float thresholdDb);
    void Start();
    void Stop(bool notify);
    void MonitorEnable(bool enable) { m_monitorEnabled = enable; }
    void MonitorUpdate(float thresholdDb) { m_threshold = thresholdDb; }

    bool IsMonitorEnable() const { return m_monitorEnabled; }
    bool IsArmed() const { return m_state == kArmed; }
    bool IsRecording() const { return m_state == kRecording; }
    bool IsActive() const { return IsArmed() || IsRecording() || m_monitorEnabled; }
    bool IsOk() const;
    const wxString& GetFileName() const { return m_fileName; }
    const STakeAccount& GetTakeAccount() const { return m_take; }

    // The 50 ms step.
    void TimerEvent();

private:
    void TimerEvent(wxTimerEvent& event);
    void Step();
    void Write(const std::vector<unsigned char>& samples, size_t count);
    void KeepPreRoll(const std::vector<unsigned char>& block, size_t count);
    void ReportLoss();
    // The developers' account of a take that ends (WXTRACE=record).
    void TraceTake() const;

    wxString m_fileName;
    IRecordClient* m_client;
    std::unique_ptr<RIFF::CWaveFile> m_file;
    CStreamBase* m_stream;
    std::unique_ptr<CInputMonitor> m_monitor;
    int m_channels;
    int m_sampleSize;
    double m_sampleRate;
    std::unique_ptr<CInputRing> m_input;
    std::unique_ptr<CRingBuffer> m_preRoll;
    // What one step takes from the input ring: at most all it holds.
    std::vector<unsigned char> m_block;
    wxTimer m_timer;
    int m_state = kIdle;
    bool m_monitorEnabled = false;
    float m_threshold = 0.0f;
    bool m_discardFirst = true;
    SRecordLoss m_loss;
    STakeAccount m_take;
};

} // namespace Quarn::Audio
