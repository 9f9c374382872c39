/*
 * Measures the level of one block of interleaved samples in decibels relative to full scale.
 * ParseBuffer decodes the samples through ReadSample, gathers squares and extremes for two
 * channels and stores the result, which IsCheckThreshold then compares with a limit. Each block
 * replaces the previous figures.
 */
#include "app/audio/InputMonitor.h"

#include "app/audio/PortAudioStream.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace Quarn::Audio {

CInputMonitor::CInputMonitor(const CStreamBase& stream)
    : m_channels(stream.GetChannelCnt(kInput)), m_format(stream.GetSampleFormat(kInput)),
      m_sampleSize(stream.GetSampleSize(kInput)), m_sampleRate(stream.GetSampleRate()) {}

int CInputMonitor::ReadSample(const unsigned char* at) const {
    switch (m_format) {
    case paInt16: {
        int16_t value;
        std::memcpy(&value, at, sizeof value);
        return value;
    }
    case paInt24:
        // The three little-endian bytes go to the top of the word so that the shift down extends
        // the sign: FF FF FF becomes -256, then -1.
        return int32_t(uint32_t(at[0]) << 8 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 24) >> 8;
    case paInt32: {
        int32_t value;
        std::memcpy(&value, at, sizeof value);
        return value;
    }
    default:
        return 0;
    }
}

void CInputMonitor::ParseBuffer(const void* samples, int count) {
    m_data = SRecordMonitorData{};
    if (m_channels <= 0 || m_sampleSize <= 0 || !samples)
        return;
    // The magnitude of the most negative sample: 32,768 for two bytes.
    const double fullScale = std::ldexp(1.0, 8 * m_sampleSize - 1);
    const int frames = count / m_channels;
    if (frames <= 0)
        return;
    // The first and the last channel: all that is reported.
    const int measured[2] = {0, m_channels - 1};
    double sums[2] = {0.0, 0.0};
    int64_t highest[2] = {0, 0};
    int64_t lowest[2] = {0, 0};
    const auto* bytes = static_cast<const unsigned char*>(samples);
    for (int f = 0; f < frames; ++f) {
        for (int side = 0; side < 2; ++side) {
            const int64_t v = ReadSample(bytes + (size_t(f) * m_channels + measured[side]) * m_sampleSize);
            sums[side] += static_cast<float>(double(v) * double(v));
            // The extremes start at 0, so a sample can never pass both and the else loses nothing.
            if (v < lowest[side])
                lowest[side] = v;
            else if (v > highest[side])
                highest[side] = v;
        }
    }
    float rms[2];
    float peak[2];
    for (int side = 0; side < 2; ++side) {
        // A silent block gives log10(0), minus infinity, which exceeds no threshold.
        rms[side] = static_cast<float>(20.0 * std::log10(std::sqrt(sums[side] / frames) / fullScale));
        // The 64-bit values let the most negative 32-bit sample be negated without overflow.
        const int64_t largest = std::max(std::llabs(highest[side]), std::llabs(lowest[side]));
        peak[side] = static_cast<float>(20.0 * std::log10(double(largest) / fullScale));
    }
    m_data.m_rmsLeft = rms[0];
    m_data.m_peakLeft = peak[0];
    m_data.m_rmsRight = rms[1];
    m_data.m_peakRight = peak[1];
    m_data.m_chCnt = m_channels;
}

bool CInputMonitor::IsCheckThreshold(float thresholdDb) const {
    return m_data.m_peakLeft > thresholdDb || m_data.m_peakRight > thresholdDb;
}

} // namespace Quarn::Audio
