#pragma once

#include <cstdint>

namespace Quarn::Audio {

// Input levels in dB relative to full scale; -120 before a block was measured.
// A mono input reports equal left and right values.
struct SRecordMonitorData {
    int m_chCnt = 2;
    float m_rmsLeft = -120.0f;
    float m_rmsRight = -120.0f;
    float m_peakLeft = -120.0f;
    float m_peakRight = -120.0f;
};

// What a recorder lost since its last report.
struct SRecordLoss {
    // Input samples that arrived while the input ring was full.
    int64_t m_droppedSamples = 0;
    // Writes to the take file that did not reach it whole.
    int m_failedWrites = 0;
};

// The account of one take, in input frames: those the input delivered since the take started,
// those its file took and those the input ring lost. It stays until the next take starts.
struct STakeAccount {
    int64_t m_deliveredFrames = 0;
    int64_t m_writtenFrames = 0;
    int64_t m_lostFrames = 0;
    int m_channels = 0;
    double m_sampleRate = 0.0;
    // The system's error number of the first write to the take's file that failed, 0 while none:
    // the take ends there, and nothing more is written to it.
    int m_writeError = 0;
    double WrittenSeconds() const { return m_sampleRate > 0.0 ? m_writtenFrames / m_sampleRate : 0.0; }
    // The loss as the recorder reports it, in samples.
    int64_t LostSamples() const { return m_lostFrames * m_channels; }
};

// The owner of a recorder; called on the main thread.
class IRecordClient {
public:
    virtual ~IRecordClient() = default;
    virtual void Record_OnStop() = 0;
    virtual void Record_OnArm() = 0;
    virtual void Record_OnStart() = 0;
    // Never called by the recorder itself: its owner calls it when it must drop an active recorder.
    virtual void Record_OnAbort() = 0;
    virtual void Record_OnMonitor(const SRecordMonitorData& data) = 0;
    // Input or take data was lost; the recording goes on.
    virtual void Record_OnLoss(const SRecordLoss& loss) = 0;
};

} // namespace Quarn::Audio
