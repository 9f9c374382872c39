#pragma once

#include "app/audio/Types.h"

#include <atomic>
#include <cstdint>

namespace VAudio {

class CAData;

// Resamples any reader by an arbitrary, changeable step (source frames per
// output frame), carrying the filter's overlap from one call to the next in a
// 32-frame history. The caller positions the source and the resampler
// together (SetPos and the source's InitBufferRead).
class CResampler {
public:
    static constexpr int32_t kWorkFrames = 4096;
    static constexpr int32_t kHistoryFrames = 32;
    // The largest step one output frame can be made with.
    static constexpr double kMaxStep = kWorkFrames - kHistoryFrames - 2;

    explicit CResampler(CAData* source);

    void Reset() { m_hasHistory = false; }
    void SetPos(int32_t frame);
    // Safe from another thread while the audio thread resamples: the frame
    // reached after the last finished piece.
    int32_t GetPos() const { return m_published.load(std::memory_order_relaxed); }
    // count stereo frames into out; the source's result. A request is made in
    // pieces whose source frames fit the work buffer, whatever the count and
    // step; a step above kMaxStep writes silence and answers -1.
    int GetNextResampledBuffer(float* out, int32_t count, double step);

private:
    int ResamplePiece(float* out, int32_t count, double step);

    CAData* m_source;
    double m_position = 0.0;
    std::atomic<int32_t> m_published{0};
    int32_t m_historyFirst = 0;
    int32_t m_historyLast = 0;
    bool m_hasHistory = false;
    SFrameValue m_work[kWorkFrames + kHistoryFrames];
};

} // namespace VAudio
