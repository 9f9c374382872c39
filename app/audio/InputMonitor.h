#pragma once

#include "app/audio/RecordClient.h"

namespace Quarn::Audio {

class CStreamBase;

// RMS and peak levels of a block of interleaved input samples in the
// stream's input format; the first and the last channel are reported.
class CInputMonitor {
public:
    explicit CInputMonitor(const CStreamBase& stream);

    // count samples, whole frames.
    void ParseBuffer(const void* samples, int count);
    const SRecordMonitorData& GetMonitorData() const { return m_data; }
    // A peak above the threshold on either side.
    bool IsCheckThreshold(float thresholdDb) const;

private:
    int ReadSample(const unsigned char* at) const;

    int m_channels;
    unsigned long m_format;
    int m_sampleSize;
    double m_sampleRate;
    SRecordMonitorData m_data;
};

} // namespace Quarn::Audio
