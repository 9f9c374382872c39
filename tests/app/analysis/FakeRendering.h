/*
 * Serves samples from memory through the CAData interface, so that code reading audio gets exactly
 * known values. InitBufferRead sets the position, and each GetNextBuffer goes on from where the
 * previous one stopped.
 */
#pragma once

#include "app/audio/AData.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace TestSupport {

// A mono reader over samples in memory; frames outside them read as 0.
class CFakeRendering : public VAudio::CAData {
public:
    CFakeRendering(std::vector<float> samples, double rate) : m_samples(std::move(samples)), m_rate(rate) {}

    void InitBufferRead(int32_t, int32_t position) override { m_position = position; }
    void EndBufferRead() override {}
    int GetNextBuffer(int32_t count, float* out) override {
        // The position advances outside the samples too: with three samples, five frames from -1
        // give 0, the three samples, and 0. The read still reports success.
        for (int32_t i = 0; i < count; ++i, ++m_position)
            out[i] = m_position >= 0 && m_position < GetLength() ? m_samples[static_cast<size_t>(m_position)]
                                                                 : 0.0f;
        return VAudio::kReadOk;
    }
    int GetNextMinMax(double, float*, float*) override { return VAudio::kReadNoAudio; }
    int32_t GetBegin() const override { return 0; }
    int32_t GetLength() const override { return static_cast<int32_t>(m_samples.size()); }
    double GetSampleRate() const override { return m_rate; }
    int32_t GetChannelCount() const override { return 1; }
    int32_t GetRootKeyCycle() const override { return 100; }
    // Both magnitudes are a fixed 1, whatever the samples hold.
    float GetMaxMagnitude() override { return 1.0f; }
    float GetMaxMagnitudeInRange(const VAudio::SFrmRange&) override { return 1.0f; }
    // Media and virtual positions coincide, except that a fraction is cut off here: 12.7 becomes
    // 12.
    int32_t Media2VirtualPos(double position) const override { return static_cast<int32_t>(position); }
    double Virtual2MediaPos(int32_t frame) const override { return frame; }

private:
    std::vector<float> m_samples;
    double m_rate;
    int32_t m_position = 0;
};

} // namespace TestSupport
