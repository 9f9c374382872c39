#include "app/analysis/Envelope.h"

#include "app/audio/AStroke.h"

namespace Algorithm {

namespace {

constexpr int kQuietRun = 10;
constexpr double kMinus30dB = 0.03162277660168379;

} // namespace

SEnvelope FollowEnvelope(int32_t blocks, float threshold, const std::function<float(int32_t)>& blockPeak) {
    SEnvelope envelope;
    int countdown = kQuietRun;
    for (int32_t i = 0; i < blocks; ++i) {
        const float peak = blockPeak(i);
        if (envelope.onsetBlock < 0) {
            if (peak > threshold)
                envelope.onsetBlock = i;
            continue;
        }
        if (peak >= threshold) {
            countdown = kQuietRun;
            continue;
        }
        if (countdown == kQuietRun)
            envelope.offsetBlockEnd = i + 1;
        if (--countdown == 0)
            break;
    }
    return envelope;
}

float EnvelopeThreshold(float peak) {
    return static_cast<float>(peak * kMinus30dB);
}

void EnvelopeFollower(const std::shared_ptr<VAudio::CAStroke>& stroke, int32_t begin, int32_t end,
                      int32_t& onset, int32_t& offset) {
    const auto q = static_cast<int32_t>(0.005 * stroke->GetSampleRate());
    if (q <= 0 || end <= begin)
        return;
    const float threshold = EnvelopeThreshold(stroke->Media_GetMaxMagnitudeInRange({begin, end}));
    const SEnvelope envelope = FollowEnvelope((end - begin) / q, threshold, [&](int32_t i) {
        return stroke->Media_GetMaxMagnitudeInRange({begin + i * q, begin + (i + 1) * q});
    });
    if (envelope.onsetBlock >= 0)
        onset = envelope.onsetBlock * q;
    if (envelope.offsetBlockEnd >= 0)
        offset = envelope.offsetBlockEnd * q;
}

} // namespace Algorithm
