/*
 * Packs residuals into blocks of big-endian words, turns such blocks back into samples, and tells
 * a stream's format from its first bytes. DecodeSamples first checks that the block fits below the
 * limit, then unpacks and sign-extends the residuals and runs one prediction filter per channel
 * over them in place. The filters carry their history from block to block, so blocks must be
 * decoded in the order they were coded.
 */
#include "lib/codec/vz1/BlockCoding.h"

#include "lib/codec/SectionHeaders.h"

namespace Quarn::Codec::VZ1 {

using namespace Dufa::VeskSmp;

// Row n predicts the next sample by continuing the polynomial through the last n samples. After 10
// and 12, order 2 gives 2 * 12 - 10 = 14, and the residual is what the real sample differs by.
const int32_t CFilter::g_coeff[kFilterOrderCnt][7] = {
    {0, 0, 0, 0, 0, 0, 0},       {1, 0, 0, 0, 0, 0, 0},        {2, -1, 0, 0, 0, 0, 0},
    {3, -3, 1, 0, 0, 0, 0},      {4, -6, 4, -1, 0, 0, 0},      {5, -10, 10, -5, 1, 0, 0},
    {6, -15, 20, -15, 6, -1, 0}, {7, -21, 35, -35, 21, -7, 1},
};

// Replaces residuals by samples in place, stride apart. The sums are unsigned so that an overflow
// wraps instead of being undefined.
template <uint32_t Order> void CFilter::RunOrder(int32_t* values, uint32_t count, uint32_t stride) {
    // The last Order samples, the latest first, kept in registers over the whole run.
    uint32_t last[Order + 1] = {};
    for (uint32_t k = 0; k < Order; ++k)
        last[k] = static_cast<uint32_t>(m_ring[(m_write - 1 - k) & 31]);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t prediction = 0;
        for (uint32_t k = 0; k < Order; ++k)
            prediction += static_cast<uint32_t>(g_coeff[Order][k]) * last[k];
        const uint32_t value = prediction + static_cast<uint32_t>(values[i * stride]);
        // Moves the older samples first, so that none is overwritten before it was copied.
        for (uint32_t k = Order; k-- > 1;)
            last[k] = last[k - 1];
        // At order 0 this goes to the spare element that the size Order + 1 provides.
        last[0] = value;
        values[i * stride] = static_cast<int32_t>(value);
    }
    // The history keeps the samples a later block of a higher order predicts from.
    for (uint32_t i = count > 7 ? count - 7 : 0; i < count; ++i)
        Put(values[i * stride]);
}

// Picks the loop compiled for the order, whose length is then a constant. The default stands for
// order 7; GetBlockBytes has refused orders beyond the table before DecodeSamples comes here.
void CFilter::Run(int32_t* values, uint32_t count, uint32_t stride) {
    switch (m_order) {
    case 0:
        return RunOrder<0>(values, count, stride);
    case 1:
        return RunOrder<1>(values, count, stride);
    case 2:
        return RunOrder<2>(values, count, stride);
    case 3:
        return RunOrder<3>(values, count, stride);
    case 4:
        return RunOrder<4>(values, count, stride);
    case 5:
        return RunOrder<5>(values, count, stride);
    case 6:
        return RunOrder<6>(values, count, stride);
    default:
        return RunOrder<7>(values, count, stride);
    }
}

// From the top: bit 23 linear mode, bits 19 to 22 the width less one, bit 18 the loop mark, bits
// 14 to 17 the order, bits 0 to 13 the sample count. Width 8, order 2 and 256 samples without
// flags give 0x388100. The width fits from 1 to 16 and the count up to 16383; higher bits are cut
// off.
CBlockHdr::CBlockHdr(bool linearMode, bool loopMark, uint32_t bitWidth, uint32_t filterOrder,
                     uint32_t sampleCnt)
    : m_value((uint32_t{linearMode} << 23) | (((bitWidth - 1) & 0xF) << 19) | (uint32_t{loopMark} << 18) |
              ((filterOrder & 0xF) << 14) | (sampleCnt & 0x3FFF)) {}

CBlockHdr CBlockHdr::S_Stop(const SMetric& metric, uint32_t channelCnt) {
    return CBlockHdr(true, false, 1, 0, static_cast<uint32_t>(metric.m_baseChunkFrames) * channelCnt);
}

// A 32-bit header word carries its 24 bits at the low end. With other header sizes neither the
// value nor the stream position changes.
void CBlockHdr::Read(const SMetric& metric, const DOdiStream& stream) {
    if (metric.m_hdrWordBits == 32)
        m_value = stream.GetU32() & 0xFFFFFF;
    else if (metric.m_hdrWordBits == 24)
        m_value = stream.GetU24();
}

void CBlockHdr::Write(const SMetric& metric, DOdiStream& stream) const {
    if (metric.m_hdrWordBits == 32)
        stream.PutU32(m_value);
    else if (metric.m_hdrWordBits == 24)
        stream.PutU24(m_value);
}

bool IsPerChannel(const SMetric& metric, uint32_t channelCnt) {
    return metric.m_perChannelPacking != 0 && channelCnt == 2;
}

// sampleCnt counts the samples of all channels together. 100 samples of 5 bits are 500 bits, or 21
// words of 24 bits. Packed per channel, each half has 250 bits and needs 11 words, so the answer
// is 22. The decoder finds the end of a block by this number, so it must agree with what
// WriteResiduals writes.
uint32_t GetResidualWordCnt(const SMetric& metric, uint32_t bitWidth, uint32_t sampleCnt,
                            uint32_t channelCnt) {
    const uint32_t wordBits = static_cast<uint32_t>(metric.m_wordBits);
    const uint32_t bits = bitWidth * sampleCnt;
    if (IsPerChannel(metric, channelCnt))
        return 2 * ((bits + 2 * wordBits - 1) / (2 * wordBits));
    return (bits + wordBits - 1) / wordBits;
}

void WriteWord(const SMetric& metric, DOdiStream& stream, uint32_t word) {
    if (metric.m_wordBits > 24)
        stream.PutU32(word);
    else if (metric.m_wordBits > 16)
        stream.PutU24(word);
    else
        stream.PutU16(word);
}

namespace {

// Hands coded words to the stream in runs of bytes, big-endian, instead of a byte at a time.
class CWordSink {
public:
    CWordSink(const SMetric& metric, DOdiStream& stream)
        : m_stream(stream), m_wordBits(static_cast<uint32_t>(metric.m_wordBits)),
          m_wordBytes(m_wordBits > 24   ? 4
                      : m_wordBits > 16 ? 3
                                        : 2) {}

    uint32_t GetWordBits() const { return m_wordBits; }
    void Put(uint32_t word) {
        // A word is never split between two runs: with 3-byte words the buffer is handed over at
        // 1023 bytes.
        if (m_fill + m_wordBytes > m_bytes.size())
            Flush();
        for (uint32_t i = m_wordBytes; i-- > 0;)
            m_bytes[m_fill++] = static_cast<uint8_t>(word >> (8 * i));
    }
    // Nothing calls this on destruction, so the user must do so after the last word.
    void Flush() {
        m_stream.PutBytes(m_bytes.data(), m_fill);
        m_fill = 0;
    }

private:
    DOdiStream& m_stream;
    uint32_t m_wordBits;
    uint32_t m_wordBytes;
    uint32_t m_fill = 0;
    std::array<uint8_t, 1024> m_bytes;
};

// Collects residual bits most significant first and hands out whole words.
class CBitPacker {
public:
    explicit CBitPacker(CWordSink& sink) : m_sink(sink), m_wordBits(sink.GetWordBits()) {}

    // The bits must be clear above width, or they would alter those already held. At most one word
    // leaves per call, so width must not exceed the word size. With 20 bits held and 24-bit words,
    // 7 more emit one word and leave 3.
    void Put(uint32_t bits, uint32_t width) {
        m_acc = (m_acc << width) | bits;
        m_held += width;
        if (m_held >= m_wordBits) {
            m_held -= m_wordBits;
            // Bits emitted earlier stay in m_acc above this word; for words of 24 or 32 bits the
            // cast and the sink's byte count cut them off.
            Emit(static_cast<uint32_t>(m_acc >> m_held));
        }
    }
    void Flush() {
        // The last word is filled up with zero bits at its low end: 5 held bits move up by 19 in a
        // 24-bit word.
        if (m_held)
            Emit(static_cast<uint32_t>(m_acc << (m_wordBits - m_held)));
        m_held = 0;
    }
    uint32_t GetWordCnt() const { return m_words; }

private:
    void Emit(uint32_t word) {
        m_sink.Put(word);
        ++m_words;
    }

    CWordSink& m_sink;
    uint32_t m_wordBits;
    uint64_t m_acc = 0;
    uint32_t m_held = 0;
    uint32_t m_words = 0;
};

template <uint32_t WordBytes> uint32_t LoadWord(const uint8_t* bytes) {
    uint32_t word = 0;
    for (uint32_t i = 0; i < WordBytes; ++i)
        word = (word << 8) | bytes[i];
    return word;
}

// Unpacks count residuals of the bit width from big-endian words wordStride words apart, placing them stride
// apart.
template <uint32_t WordBytes>
void UnpackWords(const uint8_t* words, uint32_t wordStride, uint32_t bitWidth, int32_t* out, uint32_t count,
                 uint32_t stride) {
    constexpr uint32_t kWordBits = WordBytes * 8;
    uint64_t acc = 0;
    uint32_t held = 0;
    const uint32_t mask = (1u << bitWidth) - 1;
    const uint32_t signShift = 32 - bitWidth;
    for (uint32_t i = 0; i < count; ++i) {
        // One word is enough, because the header's width field ends at 16 bits and a word has at
        // least 24.
        if (held < bitWidth) {
            acc = (acc << kWordBits) | LoadWord<WordBytes>(words);
            words += WordBytes * wordStride;
            held += kWordBits;
        }
        held -= bitWidth;
        const uint32_t bits = static_cast<uint32_t>(acc >> held) & mask;
        // Shifting up and back down extends the sign: at width 4, the bits 1101 become -3.
        out[i * stride] = static_cast<int32_t>(bits << signShift) >> signShift;
    }
}

void Unpack(uint32_t wordBytes, const uint8_t* words, uint32_t wordStride, uint32_t bitWidth, int32_t* out,
            uint32_t count, uint32_t stride) {
    if (wordBytes == 4)
        UnpackWords<4>(words, wordStride, bitWidth, out, count, stride);
    else
        UnpackWords<3>(words, wordStride, bitWidth, out, count, stride);
}

} // namespace

uint32_t WriteResiduals(const SMetric& metric, DOdiStream& stream, uint32_t bitWidth,
                        const int32_t* residuals, uint32_t sampleCnt, uint32_t channelCnt) {
    // Width 32 is set apart because shifting a 32-bit value by 32 is undefined. The mask keeps the
    // low bits of a negative residual, so -3 at width 4 is stored as 1101.
    const uint32_t mask = bitWidth >= 32 ? 0xFFFFFFFF : (1u << bitWidth) - 1;
    CWordSink sink(metric, stream);
    if (!IsPerChannel(metric, channelCnt)) {
        CBitPacker packer(sink);
        for (uint32_t i = 0; i < sampleCnt; ++i)
            packer.Put(static_cast<uint32_t>(residuals[i]) & mask, bitWidth);
        packer.Flush();
        sink.Flush();
        return packer.GetWordCnt();
    }
    // Two sequences fill at the same pace, so their words alternate, channel 0 first.
    CBitPacker packer[2] = {CBitPacker(sink), CBitPacker(sink)};
    for (uint32_t i = 0; i < sampleCnt; ++i)
        packer[i & 1].Put(static_cast<uint32_t>(residuals[i]) & mask, bitWidth);
    // With an even sampleCnt both packers hold equally many bits here, so their padded last words
    // still alternate.
    packer[0].Flush();
    packer[1].Flush();
    sink.Flush();
    return packer[0].GetWordCnt() + packer[1].GetWordCnt();
}

// Answers the size of the block's residuals, or nothing when the order, the channel count or an
// odd stereo count rules the block out, or when it would pass limit, an end position in the
// stream. The position stays where it is.
std::optional<uint32_t> CBlockDecoder::GetBlockBytes(const CBlockHdr& hdr, const DOdiStream& stream,
                                                     uint32_t limit) const {
    const uint32_t count = hdr.GetSampleCnt();
    if (hdr.GetFilterOrder() >= kFilterOrderCnt || m_channelCnt < 1 || m_channelCnt > 2 ||
        count % m_channelCnt != 0)
        return std::nullopt;
    const uint32_t wordCnt = GetResidualWordCnt(m_metric, hdr.GetBitWidth(), count, m_channelCnt);
    const uint64_t bytes = uint64_t{wordCnt} * (m_metric.m_wordBits == 24 ? 3 : 4);
    const uint32_t at = stream.Tell();
    // Testing the position first keeps limit - at from wrapping. At position 90 with limit 100, a
    // block of 12 bytes is refused.
    if (at > limit || bytes > limit - at)
        return std::nullopt;
    return static_cast<uint32_t>(bytes);
}

// The filters don't see the skipped samples: a block decoded afterwards predicts from the last one
// that was decoded.
bool CBlockDecoder::SkipSamples(const CBlockHdr& hdr, const DOdiStream& stream, uint32_t limit) const {
    const std::optional<uint32_t> bytes = GetBlockBytes(hdr, stream, limit);
    if (bytes)
        stream.Seek(stream.Tell() + *bytes);
    return bytes.has_value();
}

// The answer points into this decoder's own buffer, which the next call overwrites. On null
// neither the stream nor the filters have moved.
const int32_t* CBlockDecoder::DecodeSamples(const CBlockHdr& hdr, const DOdiStream& stream, uint32_t limit) {
    const std::optional<uint32_t> bytes = GetBlockBytes(hdr, stream, limit);
    if (!bytes)
        return nullptr;
    const uint32_t order = hdr.GetFilterOrder();
    const uint32_t count = hdr.GetSampleCnt();
    const uint32_t width = hdr.GetBitWidth();
    const uint32_t bytesPerWord = m_metric.m_wordBits == 24 ? 3 : 4;
    stream.GetBytes(m_words.data(), *bytes);
    if (IsPerChannel(m_metric, m_channelCnt)) {
        // Even words carry channel 0, odd words channel 1.
        for (uint32_t c = 0; c < 2; ++c)
            Unpack(bytesPerWord, m_words.data() + c * bytesPerWord, 2, width, m_samples.data() + c, count / 2,
                   2);
    } else {
        Unpack(bytesPerWord, m_words.data(), 1, width, m_samples.data(), count, 1);
    }

    m_filter[0].SetOrder(order);
    m_filter[1].SetOrder(order);
    if (m_channelCnt == 1) {
        m_filter[0].Run(m_samples.data(), count, 1);
    } else {
        // The samples of two channels are interleaved, so each filter steps over the other
        // channel's samples and keeps a history of its own.
        m_filter[0].Run(m_samples.data(), count / 2, 2);
        m_filter[1].Run(m_samples.data() + 1, count / 2, 2);
    }
    return m_samples.data();
}

// The stream is back at its old position on return. A four-byte tag with an unknown version
// answers kFormatNone at once, without a try at the shorter tag.
EFormat PeekFormat(const DOdiStream& stream) {
    const uint32_t at = stream.Tell();
    EFormat format = kFormatNone;
    if (stream.GetU32() == kTagVSMP) {
        const uint32_t version = stream.GetU32();
        format = version == 40 ? kFormat4 : version == 30 ? kFormat3 : kFormatNone;
    } else {
        // The second tag has three bytes, so it is read again from the start.
        stream.Seek(at);
        if (stream.GetU24() == kTagVZS) {
            const uint32_t version = stream.GetU16();
            format = version == 11 ? kFormat2 : version == 8 ? kFormat1 : kFormatNone;
        }
    }
    stream.Seek(at);
    return format;
}

} // namespace Quarn::Codec::VZ1
