/*
 * Makes each output frame as a weighted sum of the source frames around a fractional position.
 * Each piece gathers its source window in m_work from silence before frame 0, the kept history and
 * new source frames, filters it and keeps the tail for the next piece. The position reached is
 * then published for other threads.
 */
#include "app/audio/Resampler.h"

#include "app/audio/AData.h"
#include "app/audio/FIR.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace VAudio {

namespace {
constexpr int32_t kHalf = kFIRTaps / 2;
}

CResampler::CResampler(CAData* source) : m_source(source) {}

// The history goes too: the source is positioned anew with the resampler, so its next frame need
// not follow the last one kept.
void CResampler::SetPos(int32_t frame) {
    m_hasHistory = false;
    m_position = frame;
    m_published.store(frame, std::memory_order_relaxed);
}

int CResampler::GetNextResampledBuffer(float* out, int32_t count, double step) {
    // Written as a negation so that a NaN step, for which both comparisons are false, is refused
    // too. The position does not move.
    if (!(step > 0.0 && step <= kMaxStep)) {
        std::fill_n(out, 2 * static_cast<size_t>(std::max(0, count)), 0.0f);
        return kReadNoAudio;
    }
    // One piece reads at most piece x step + 32 source frames.
    const auto piece = std::max<int32_t>(1, static_cast<int32_t>((kWorkFrames - 34) / step));
    int result = kReadOk;
    // At step 2 a piece is 4062 / 2 = 2031 frames, so a request for 5000 is made as 2031, 2031 and
    // 938.
    for (int32_t done = 0; done < count; done += piece) {
        const int32_t n = std::min(piece, count - done);
        result = ResamplePiece(out + 2 * static_cast<size_t>(done), n, step);
    }
    return result;
}

int CResampler::ResamplePiece(float* out, int32_t count, double step) {
    const int32_t first = static_cast<int32_t>(std::floor(m_position)) - kHalf;
    // The position after this call, stepped exactly as below: the next call's
    // first frame then always lies inside the history this call keeps.
    double next = m_position;
    for (int32_t i = 0; i < count; ++i)
        next += step;
    const int32_t last = static_cast<int32_t>(std::floor(next)) + kHalf;
    const auto at = [&](int32_t f) -> SFrameValue& { return m_work[f - first]; };
    int32_t read = first;
    for (; read < 0 && read <= last; ++read)
        at(read) = SFrameValue{};
    if (m_hasHistory && m_historyLast >= read && m_historyFirst <= read) {
        std::memmove(&at(read), &m_work[kWorkFrames + (read - m_historyFirst)],
                     sizeof(SFrameValue) * static_cast<size_t>(m_historyLast - read + 1));
        read = m_historyLast + 1;
    }
    int result = kReadOk;
    if (read <= last) {
        const int32_t n = last - read + 1;
        float* target = at(read).m_ch;
        result = m_source->GetNextBuffer(n, target);
        // Mono samples arrive packed in the front half and are spread in place. Going backwards, a
        // b c becomes a a b b c c; going forwards would overwrite b before it was read.
        if (m_source->GetChannelCount() == 1)
            for (int32_t i = n - 1; i >= 0; --i)
                target[2 * i] = target[2 * i + 1] = target[i];
    }
    const float* p = gFIRCoeffs.data();
    for (int32_t i = 0; i < count; ++i) {
        const auto t = static_cast<int32_t>(std::floor(m_position));
        const auto o = std::min(kFIRPhases - 1, static_cast<int32_t>((m_position - t) * kFIRPhases));
        float left = 0.0f;
        float right = 0.0f;
        // The table holds one side of a symmetric filter, kFIRPhases entries per source frame of
        // distance. At a fraction of 0.25, frame t takes entry kFIRPhases / 4 and frame t + 1
        // takes entry kFIRPhases - kFIRPhases / 4.
        for (int32_t k = 0; k < kHalf; ++k) {
            const SFrameValue& x = at(t - k);
            left += p[o + kFIRPhases * k] * x.m_ch[0];
            right += p[o + kFIRPhases * k] * x.m_ch[1];
        }
        for (int32_t k = 1; k <= kHalf; ++k) {
            const SFrameValue& x = at(t + k);
            left += p[kFIRPhases * k - o] * x.m_ch[0];
            right += p[kFIRPhases * k - o] * x.m_ch[1];
        }
        out[2 * i] = left;
        out[2 * i + 1] = right;
        m_position += step;
    }
    // The last frames become the history of the next call.
    std::memmove(&m_work[kWorkFrames], &at(last - kHistoryFrames + 1), sizeof(SFrameValue) * kHistoryFrames);
    m_historyFirst = last - kHistoryFrames + 1;
    m_historyLast = last;
    m_hasHistory = true;
    m_published.store(static_cast<int32_t>(m_position), std::memory_order_relaxed);
    return result;
}

} // namespace VAudio
