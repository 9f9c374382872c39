#include "lib/codec/samples/SmpStreamBridge.h"

#include "lib/codec/samples/PreEmphasis.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace Quarn::Codec {

namespace {

// Truncates toward zero; values beyond the 32-bit range saturate and a NaN gives 0, so a
// loud or broken source can never make the conversion undefined. Without branches, so that
// the conversion of a whole stroke vectorises.
int32_t ToSample(double value) {
    const double clamped = std::min(std::max(value, static_cast<double>(std::numeric_limits<int32_t>::min())),
                                    static_cast<double>(std::numeric_limits<int32_t>::max()));
    return std::isnan(value) ? 0 : static_cast<int32_t>(clamped);
}

} // namespace

CSmpStreamBridge::CSmpStreamBridge(Dufa::VeskSmp::EEmphasisMode emphasisMode)
    : m_emphasisMode(emphasisMode) {}

void CSmpStreamBridge::Populate() {
    CreateBuffer();
    const int32_t peakRef = GetPeakInfo();
    // Without emphasis the samples are the source's own, whose peak was just measured.
    const int32_t peakTrue = ApplyEmphasis() ? GetPeakInfo() : peakRef;
    SetStreamDataAsInt();
    SetStreamAttributes(peakRef, peakTrue);
    DestroyBuffer();
}

void CSmpStreamBridge::CreateBuffer() {
    static_assert(sizeof(float) == sizeof(int32_t) && alignof(float) <= alignof(int32_t));
    m_props = Bridge_GetProps();
    const unsigned count = m_props.m_loopEnd > 0 ? static_cast<unsigned>(m_props.m_loopEnd) : 0;
    m_buffer = {reinterpret_cast<float*>(Empty(count)), count};
    // A source that reads short leaves silence.
    std::fill(m_buffer.begin(), m_buffer.end(), 0.0f);
    const unsigned frames =
        m_props.m_channelCnt > 0 ? count / static_cast<unsigned>(m_props.m_channelCnt) : 0;
    if (frames > 0)
        Bridge_Read(m_buffer.data(), frames);
}

void CSmpStreamBridge::DestroyBuffer() {
    m_buffer = {};
}

double CSmpStreamBridge::GetFullScale() const {
    const int32_t bits = m_props.m_srcBitDepth;
    return bits >= 1 && bits <= 32 ? std::ldexp(1.0, bits - 1) - 1.0 : 0.0;
}

float CSmpStreamBridge::GetBufferPeak() const {
    float highest = 0.0f;
    float lowest = 0.0f;
    for (const float sample : m_buffer) {
        if (sample > highest)
            highest = sample;
        if (sample < lowest)
            lowest = sample;
    }
    return highest < -lowest ? lowest : highest;
}

int32_t CSmpStreamBridge::GetPeakInfo() const {
    return ToSample(GetBufferPeak() * GetFullScale());
}

double CSmpStreamBridge::GetBufferVariance() const {
    if (m_buffer.empty())
        return 0.0;
    double mean = 0.0;
    for (const float sample : m_buffer)
        mean += sample;
    mean /= static_cast<double>(m_buffer.size());
    double sum = 0.0;
    for (const float sample : m_buffer)
        sum += std::sqrt(std::fabs(sample - mean));
    return sum / static_cast<double>(m_buffer.size());
}

bool CSmpStreamBridge::ApplyEmphasis() {
    const double mu = CPreEmphasis::S_GetMu(m_emphasisMode);
    if (mu == 0.0 || m_props.m_channelCnt <= 0)
        return false;
    const auto channels = static_cast<unsigned>(m_props.m_channelCnt);
    CPreEmphasis(m_buffer.data(), static_cast<unsigned>(m_buffer.size() / channels), channels, mu).Flt();
    return true;
}

void CSmpStreamBridge::SetStreamDataAsInt() {
    const double fullScale = GetFullScale();
    const auto count = static_cast<unsigned>(m_buffer.size());
    int32_t* samples = Extend(0, count);
    // Each float is read as bytes before the sample takes its place.
    for (unsigned i = 0; i < count; ++i) {
        float value;
        std::memcpy(&value, m_buffer.data() + i, sizeof value);
        samples[i] = ToSample(value * fullScale);
    }
}

void CSmpStreamBridge::SetStreamAttributes(int32_t peakRef, int32_t peakTrue) {
    m_props.m_srcPeakRef = peakRef;
    m_props.m_srcPeakTrue = peakTrue;
    SetAttributes(m_props);
}

} // namespace Quarn::Codec
