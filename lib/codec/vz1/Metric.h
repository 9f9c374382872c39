#pragma once

#include "lib/codec/Codec.h"

#include <cstdint>

namespace Quarn::Codec::VZ1 {

// One processor target of the block coding: word size, block limits and coding-density bounds.
struct SMetric {
    static constexpr int32_t kMaxSrcBitDepth = 24;
    static constexpr int32_t kMaxTgtBitDepth = 16;
    static constexpr int32_t kNomTgtBitDepth = 14;
    static constexpr int32_t kMinTgtBitDepth = 12;
    static constexpr int32_t kPlayerBitDepth = 24;
    static constexpr int32_t kEnvelopeUpdateRate = 21700;

    Dufa::VeskSmp::EMetric m_id;
    int32_t m_wordBits;
    // Frames per channel of a regular analysis chunk; equal to the word bits.
    int32_t m_baseChunkFrames;
    int32_t m_largestChunkFrames;
    int32_t m_hdrWordBits;
    int32_t m_blockSampleLimit;
    // The coded words of a segment should be a multiple of this.
    int32_t m_segmentGranularity;
    int32_t m_bytesPerWord;
    double m_lowestDensityMono;
    double m_lowestDensityStereo;
    bool m_expansionAllowed[3];
    int32_t m_perChannelPacking;
};

inline constexpr SMetric kSharc{Dufa::VeskSmp::kMetric32, 32, 32, 48, 32, 16352, 32, 4, 32.0 / 15, 32.0 / 15,
                                {false, false, true},     0};
inline constexpr SMetric kSharc_v4{
    Dufa::VeskSmp::kMetric32, 32, 32, 48, 32, 16352, 32, 4, 39.0 / 19, 78.0 / 37, {false, false, true}, 1};
inline constexpr SMetric kFreescale{Dufa::VeskSmp::kMetric24, 24, 24, 32, 24, 16368, 127, 3, 1.6, 1.6,
                                    {false, false, true},     0};
inline constexpr SMetric kVoid{Dufa::VeskSmp::kMetricVoid, 32, 32, 64, 32, 16352, 1, 4, 1.0, 1.0,
                               {false, false, false},      0};

// The metric a codec description encodes and decodes with.
const SMetric& GetEncodeMetric(const SCodec& codec);

} // namespace Quarn::Codec::VZ1
