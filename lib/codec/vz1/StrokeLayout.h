#pragma once

#include "lib/codec/vz1/Metric.h"

#include <cstdint>

namespace Quarn::Codec::VZ1 {

// A looping stroke is coded from this many frames into its loop onwards, and its loop points move
// back by as much when it is decoded.
constexpr int32_t kLoopShiftFrames = 5;

// The shortest non-empty segment of a coded stroke, in interleaved samples: enough whole chunks that
// a segment's remainder always fits into the extra room of its first chunks. A decoded stroke that
// does not loop gets a loop of this length at its end.
constexpr int32_t GetShortestSegment(const SMetric& metric, int32_t channels) {
    return metric.m_baseChunkFrames / (metric.m_largestChunkFrames - metric.m_baseChunkFrames) *
           metric.m_baseChunkFrames * channels;
}

} // namespace Quarn::Codec::VZ1
