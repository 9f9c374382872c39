#pragma once

#include "Src/Panel/Graph/PlotHost.h"
#include "app/audio/AData.h"
#include "app/controls/skin/Skin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace PlotFakes {

// The skin the plot takes its fonts from, made once as the application makes it.
inline void EnsureSkin() {
    static bool s_made = [] {
        new CSkin;
        return true;
    }();
    (void)s_made;
}

// A plot host with one pixel per pixelsPerFrame frames from frame first at x 0, and
// levels from -1 at the bottom to 1 at the top of 100-pixel strips.
class CFakeHost : public Plot::IHost {
public:
    explicit CFakeHost(VAudio::SFrmRange shown = {0, 1000}) : m_shown(shown) {}

    int Frame2Coord(int frame) const override { return frame - m_shown.m_first; }
    int Coord2Frame(int x) const override { return x + m_shown.m_first; }
    int Level2Coord(unsigned strip, float level) const override {
        return static_cast<int>((1.0f - level) * 50) + static_cast<int>(strip) * 120;
    }
    const VAudio::SFrmRange& GetFrmRange() const override { return m_shown; }

    VAudio::SFrmRange m_shown;
};

// Audio of a given length and channel count computed on demand: a ramp that climbs
// from 0 to 0.99 every 100 frames, or a sine with a 64-frame period. The second
// channel holds the first times second. Every read starts logged.
class CFakeData : public VAudio::CAData {
public:
    enum EShape { kRamp, kSine };

    CFakeData(EShape shape, int32_t channels, int32_t length, float second = -1.0f)
        : m_shape(shape), m_channels(channels), m_length(length), m_second(second) {}

    float Value(int64_t frame, int ch) const {
        if (frame < 0 || frame >= m_length)
            return 0.0f;
        const float v = m_shape == kRamp
                            ? static_cast<float>(frame % 100) / 100.0f
                            : static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * frame / 64.0));
        return ch == 0 ? v : v * m_second;
    }

    void InitBufferRead(int32_t format, int32_t position) override {
        m_format = format;
        m_position = position;
        m_fraction = 0.0;
        if (log)
            log->push_back("curve");
    }
    void EndBufferRead() override {}
    int GetNextBuffer(int32_t count, float* out) override {
        ++bufferReads;
        for (int32_t i = 0; i < count; ++i, ++m_position) {
            for (int ch : Channels())
                *out++ = Value(m_position, ch);
        }
        return 0;
    }
    int GetNextMinMax(double frames, float* lowest, float* highest) override {
        ++minMaxReads;
        const double total = m_fraction + frames;
        const auto k = static_cast<int64_t>(std::floor(total));
        m_fraction = total - static_cast<double>(k);
        for (int ch = 0; ch < m_channels; ++ch) {
            lowest[ch] = k > 0 ? 2.0f : 0.0f;
            highest[ch] = k > 0 ? -2.0f : 0.0f;
            for (int64_t f = m_position; f < m_position + k; ++f) {
                lowest[ch] = std::min(lowest[ch], Value(f, ch));
                highest[ch] = std::max(highest[ch], Value(f, ch));
            }
        }
        m_position += k;
        return 0;
    }
    int32_t GetBegin() const override { return 0; }
    int32_t GetLength() const override { return m_length; }
    double GetSampleRate() const override { return rate; }
    int32_t GetChannelCount() const override { return m_channels; }
    int32_t GetRootKeyCycle() const override { return rootKeyCycle; }
    float GetMaxMagnitude() override { return 1.0f; }
    float GetMaxMagnitudeInRange(const VAudio::SFrmRange&) override { return 1.0f; }
    int32_t Media2VirtualPos(double position) const override { return static_cast<int32_t>(position); }
    double Virtual2MediaPos(int32_t frame) const override { return frame; }

    double rate = 48000.0;
    int bufferReads = 0;
    int minMaxReads = 0;
    int32_t rootKeyCycle = -1;
    std::vector<std::string>* log = nullptr;

private:
    std::vector<int> Channels() const {
        if (m_format == VAudio::kReadAll)
            return m_channels == 2 ? std::vector<int>{0, 1} : std::vector<int>{0};
        return {m_format};
    }

    EShape m_shape;
    int32_t m_channels;
    int32_t m_length;
    float m_second;
    int32_t m_format = VAudio::kReadAll;
    int64_t m_position = 0;
    double m_fraction = 0.0;
};

} // namespace PlotFakes
