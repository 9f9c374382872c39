#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace VAudio {
class CAStroke;
}

namespace Algorithm {

// Where a sound starts and stops in a walk over blocks of equal length: the
// onset is the first block whose peak is above the threshold; after it, the
// offset is the end of the first block of a run of quiet blocks (peak below
// the threshold), and the walk ends after ten quiet blocks in a row. Block
// indexes; -1 when not found.
struct SEnvelope {
    int32_t onsetBlock = -1;
    int32_t offsetBlockEnd = -1;
};

// blockPeak is asked for the blocks in order, at most once each.
SEnvelope FollowEnvelope(int32_t blocks, float threshold, const std::function<float(int32_t)>& blockPeak);

// The threshold of the envelope: 30 dB below the peak.
float EnvelopeThreshold(float peak);

// The envelope of a stroke's media magnitudes over [begin, end) in 5 ms
// blocks; onset and offset are written as offsets from begin, and left as
// they are when not found.
void EnvelopeFollower(const std::shared_ptr<VAudio::CAStroke>& stroke, int32_t begin, int32_t end,
                      int32_t& onset, int32_t& offset);

} // namespace Algorithm
