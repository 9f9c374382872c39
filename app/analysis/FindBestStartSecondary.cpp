/*
 * Takes the requested frame, held below the loop begin or the stop, and looks for a quiet place
 * nearby: one channel goes through the zero-crossing search, several through a scan for the frame
 * with the smallest peak. The result stays 0 when the bounds leave no frame to scan.
 */
#include "app/analysis/FindBestStartSecondary.h"

#include "app/analysis/ZeroCrossing.h"
#include "app/audio/AStroke.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Algorithm {

namespace {

int32_t Rounded(double position) {
    return static_cast<int32_t>(position + 0.5);
}

} // namespace

CFindBestStartSecondary::CFindBestStartSecondary(VAudio::CAStroke& rendering, int32_t requested) {
    const int32_t limit = rendering.GetLoopEnable() ? rendering.GetLoopBegin() : rendering.GetStop();
    const int32_t q = std::min(requested, limit - 1);
    const int32_t channels = rendering.GetChannelCount();
    if (channels == 1) {
        const int32_t s = std::max(kFirstFrame, q);
        m_result = Rounded(FindClosestZeroCrossing(rendering, s));
        // The closest crossing can lie before the first allowed frame; a second search from s then
        // replaces it.
        if (m_result < kFirstFrame)
            m_result = Rounded(FindNextZeroCrossing(rendering, s, 1));
        return;
    }
    const int32_t reach = 5 * rendering.GetRootKeyCycle();
    auto bound = [&](int32_t at) { return at < kFirstFrame ? kFirstFrame : std::min(at, limit - 1); };
    const int32_t a = bound(q - reach);
    const int32_t b = bound(q + reach);
    if (a > b || channels < 1)
        return;
    const int32_t frames = b - a + 1;
    std::vector<float> samples(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    rendering.InitBufferRead(VAudio::kReadAll, a);
    rendering.GetNextBuffer(frames, samples.data());
    rendering.EndBufferRead();
    float quietest = 2.0f;
    for (int32_t i = 0; i < frames; ++i) {
        // The loudest channel decides, so a frame of 0.1 and 0.1 beats one of 0.0 and 0.5; on a
        // tie the earliest frame stays.
        float loudest = 0.0f;
        for (int32_t c = 0; c < channels; ++c)
            loudest = std::max(loudest, std::fabs(samples[static_cast<size_t>(i * channels + c)]));
        if (loudest < quietest) {
            quietest = loudest;
            m_result = a + i;
        }
    }
}

} // namespace Algorithm
