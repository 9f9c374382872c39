#pragma once

#include "lib/codec/OdiStream.h"
#include "lib/codec/VeskSmp.h"
#include "lib/codec/vz1/Metric.h"

#include <array>
#include <cstdint>
#include <optional>

// The lossless block coding of stroke audio: a fixed polynomial predictor per channel whose residuals are
// bit-packed into words, block by block, each block led by a header word and the stroke ended by a stop
// header.
namespace Quarn::Codec::VZ1 {

// Segments of a stroke: start to second start, second start to loop begin (or end), the loop.
enum EStrokeSegment : int32_t { kSegmentStart = 0, kSegmentSecondStart = 1, kSegmentLoop = 2 };

// The most interleaved samples one block header can announce.
constexpr uint32_t kMaxBlockSamples = 16383;
// The filter orders with a coefficient row.
constexpr uint32_t kFilterOrderCnt = 8;

// A block header, a 24-bit value: linear mode (bit 23), bit width - 1 (22-19), loop mark (18),
// filter order (17-14), sample count (13-0).
class CBlockHdr {
public:
    CBlockHdr() = default;
    CBlockHdr(bool linearMode, bool loopMark, uint32_t bitWidth, uint32_t filterOrder, uint32_t sampleCnt);
    // The header that ends a stroke's coded data.
    static CBlockHdr S_Stop(const SMetric& metric, uint32_t channelCnt);

    void Read(const SMetric& metric, const DOdiStream& stream);
    void Write(const SMetric& metric, DOdiStream& stream) const;

    bool IsStop() const { return GetLinearMode() && GetBitWidth() == 1 && GetFilterOrder() == 0; }
    bool GetLinearMode() const { return (m_value >> 23) & 1; }
    uint32_t GetBitWidth() const { return ((m_value >> 19) & 0xF) + 1; }
    bool GetLoopMark() const { return (m_value >> 18) & 1; }
    uint32_t GetFilterOrder() const { return (m_value >> 14) & 0xF; }
    uint32_t GetSampleCnt() const { return m_value & 0x3FFF; }
    uint32_t GetValue() const { return m_value; }

private:
    uint32_t m_value = 0;
};

// The prediction filter of one channel: the order-N prediction makes the residual the N-th difference.
// The history runs through a whole stroke; arithmetic wraps modulo 2^32.
class CFilter {
public:
    static const int32_t g_coeff[kFilterOrderCnt][7];

    // The order must have a coefficient row (below kFilterOrderCnt).
    void SetOrder(uint32_t order) { m_order = order; }
    // Turns count residuals, stride apart, into samples in place.
    void Run(int32_t* values, uint32_t count, uint32_t stride);
    // The sample of one residual.
    int32_t Tick(int32_t residual) {
        Run(&residual, 1, 1);
        return residual;
    }
    void Put(int32_t value) {
        m_ring[m_write] = value;
        m_write = (m_write + 1) & 31;
    }
    int32_t GetAt(uint32_t k) const { return m_ring[(m_write + k) & 31]; }

private:
    template <uint32_t Order> void RunOrder(int32_t* values, uint32_t count, uint32_t stride);

    std::array<int32_t, 32> m_ring{};
    uint32_t m_write = 0;
    uint32_t m_order = 0;
};

// Whether the metric packs the residuals of two channels into separate word sequences.
bool IsPerChannel(const SMetric& metric, uint32_t channelCnt);
// The residual words of a block of count samples at the bit width.
uint32_t GetResidualWordCnt(const SMetric& metric, uint32_t bitWidth, uint32_t sampleCnt,
                            uint32_t channelCnt);
// Puts one data word (3 or 4 bytes, by the metric's word bits).
void WriteWord(const SMetric& metric, DOdiStream& stream, uint32_t word);
// Packs a block's residuals (each cut to its low bit-width bits), most significant bit first; answers the
// words written.
uint32_t WriteResiduals(const SMetric& metric, DOdiStream& stream, uint32_t bitWidth,
                        const int32_t* residuals, uint32_t sampleCnt, uint32_t channelCnt);

// Decodes the blocks of one stroke: two channel filters and a buffer for the largest block.
class CBlockDecoder {
public:
    CBlockDecoder(const SMetric& metric, uint32_t channelCnt) : m_metric(metric), m_channelCnt(channelCnt) {}

    // Decodes the block the header announces, reading its words from the stream, which must not pass the
    // offset limit. Answers the block's samples (GetSampleCnt of them, interleaved), or null when the block
    // is damaged: an order without coefficients, a count of partial frames, more than two channels, or
    // words beyond the limit.
    const int32_t* DecodeSamples(const CBlockHdr& hdr, const DOdiStream& stream, uint32_t limit);
    // Moves the stream past the block the header announces without decoding it; false for a block
    // DecodeSamples finds damaged.
    bool SkipSamples(const CBlockHdr& hdr, const DOdiStream& stream, uint32_t limit) const;

private:
    // The bytes of the block the header announces at the stream position, or nothing when it is damaged.
    std::optional<uint32_t> GetBlockBytes(const CBlockHdr& hdr, const DOdiStream& stream,
                                          uint32_t limit) const;

    static constexpr uint32_t kMaxWords = (kMaxBlockSamples * 16 + 23) / 24 + 2;

    const SMetric& m_metric;
    uint32_t m_channelCnt;
    CFilter m_filter[2];
    std::array<int32_t, kMaxBlockSamples> m_samples{};
    std::array<uint8_t, kMaxWords * 4> m_words{};
};

// The format generation of the file header at the stream's position, or 0; the position is kept.
Dufa::VeskSmp::EFormat PeekFormat(const DOdiStream& stream);

} // namespace Quarn::Codec::VZ1
