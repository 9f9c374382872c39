#pragma once

#include <cstdint>

namespace VAudio {

// A half-open range of frame indices: [m_first, m_end).
struct SFrmRange {
    int32_t m_first = 0;
    int32_t m_end = 0;

    int32_t Length() const { return m_end - m_first; }
    bool IsEmpty() const { return m_end <= m_first; }
    bool Contains(const SFrmRange& r) const { return r.m_first >= m_first && r.m_end <= m_end; }
    bool operator==(const SFrmRange&) const = default;
};

// The sample values shown at the bottom and the top of a waveform strip.
struct SLvlRange {
    float m_min = 0.0f;
    float m_max = 0.0f;

    bool operator==(const SLvlRange&) const = default;
};

// One stereo frame as the frame caches hold it; mono leaves channel 1 at 0.
struct SFrameValue {
    float m_ch[2] = {0.0f, 0.0f};
};

// The switches that select how a stroke rendering is computed.
struct SRenderState {
    int32_t m_rateMode = 0; // 0 the instrument rate, 1 the media's rate, 2 32 x the media's rate
    int32_t m_noDCRemover = 1;
    int32_t m_noFadeIn = 0;
    int32_t m_noFadeOut = 0;
    int32_t m_noLoop = 0;
    int32_t m_xfadeMode = 0;
    int32_t m_noLoopTuning = 0;
    int32_t m_noEqualizer = 0;
    int32_t m_roughFrames = 0; // 1: nearest media frame instead of interpolation
    int32_t m_decayMode = 0;   // 1: the loop decay is applied

    bool operator==(const SRenderState&) const = default;
};

// The state for drawing stroke outlines; rewritten on every call.
const SRenderState& GetOutlineState();

} // namespace VAudio
