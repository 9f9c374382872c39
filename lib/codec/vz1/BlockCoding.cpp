#include "lib/codec/vz1/BlockCoding.h"

#include "lib/codec/SectionHeaders.h"

namespace Quarn::Codec::VZ1 {

using namespace Dufa::VeskSmp;

const int32_t CFilter::g_coeff[kFilterOrderCnt][7] = {
    {0, 0, 0, 0, 0, 0, 0},       {1, 0, 0, 0, 0, 0, 0},        {2, -1, 0, 0, 0, 0, 0},
    {3, -3, 1, 0, 0, 0, 0},      {4, -6, 4, -1, 0, 0, 0},      {5, -10, 10, -5, 1, 0, 0},
    {6, -15, 20, -15, 6, -1, 0}, {7, -21, 35, -35, 21, -7, 1},
};

CBlockHdr::CBlockHdr(bool linearMode, bool loopMark, uint32_t bitWidth, uint32_t filterOrder,
                     uint32_t sampleCnt)
    : m_value((uint32_t{linearMode} << 23) | (((bitWidth - 1) & 0xF) << 19) | (uint32_t{loopMark} << 18) |
              ((filterOrder & 0xF) << 14) | (sampleCnt & 0x3FFF)) {}

CBlockHdr CBlockHdr::S_Stop(const SMetric& metric, uint32_t channelCnt) {
    return CBlockHdr(true, false, 1, 0, static_cast<uint32_t>(metric.m_baseChunkFrames) * channelCnt);
}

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

// Collects residual bits most significant first and hands out whole words.
class CBitPacker {
public:
    CBitPacker(const SMetric& metric, DOdiStream& stream)
        : m_metric(metric), m_stream(stream), m_wordBits(static_cast<uint32_t>(metric.m_wordBits)) {}

    void Put(uint32_t bits, uint32_t width) {
        m_acc = (m_acc << width) | bits;
        m_held += width;
        if (m_held >= m_wordBits) {
            m_held -= m_wordBits;
            Emit(static_cast<uint32_t>(m_acc >> m_held));
        }
    }
    void Flush() {
        if (m_held)
            Emit(static_cast<uint32_t>(m_acc << (m_wordBits - m_held)));
        m_held = 0;
    }
    uint32_t GetWordCnt() const { return m_words; }

private:
    void Emit(uint32_t word) {
        WriteWord(m_metric, m_stream, m_wordBits == 32 ? word : word & ((1u << m_wordBits) - 1));
        ++m_words;
    }

    const SMetric& m_metric;
    DOdiStream& m_stream;
    uint32_t m_wordBits;
    uint64_t m_acc = 0;
    uint32_t m_held = 0;
    uint32_t m_words = 0;
};

// Unpacks count residuals of the bit width from words, placing them stride apart.
void Unpack(const uint32_t* words, uint32_t wordBits, uint32_t bitWidth, int32_t* out, uint32_t count,
            uint32_t stride) {
    uint64_t acc = 0;
    uint32_t held = 0;
    const uint32_t mask = (1u << bitWidth) - 1;
    const uint32_t signShift = 32 - bitWidth;
    for (uint32_t i = 0; i < count; ++i) {
        if (held < bitWidth) {
            acc = (acc << wordBits) | *words++;
            held += wordBits;
        }
        held -= bitWidth;
        const uint32_t bits = static_cast<uint32_t>(acc >> held) & mask;
        out[i * stride] = static_cast<int32_t>(bits << signShift) >> signShift;
    }
}

} // namespace

uint32_t WriteResiduals(const SMetric& metric, DOdiStream& stream, uint32_t bitWidth,
                        const int32_t* residuals, uint32_t sampleCnt, uint32_t channelCnt) {
    const uint32_t mask = bitWidth >= 32 ? 0xFFFFFFFF : (1u << bitWidth) - 1;
    if (!IsPerChannel(metric, channelCnt)) {
        CBitPacker packer(metric, stream);
        for (uint32_t i = 0; i < sampleCnt; ++i)
            packer.Put(static_cast<uint32_t>(residuals[i]) & mask, bitWidth);
        packer.Flush();
        return packer.GetWordCnt();
    }
    // Two sequences fill at the same pace, so their words alternate, channel 0 first.
    CBitPacker packer[2] = {{metric, stream}, {metric, stream}};
    for (uint32_t i = 0; i < sampleCnt; ++i)
        packer[i & 1].Put(static_cast<uint32_t>(residuals[i]) & mask, bitWidth);
    packer[0].Flush();
    packer[1].Flush();
    return packer[0].GetWordCnt() + packer[1].GetWordCnt();
}

std::optional<uint32_t> CBlockDecoder::GetBlockBytes(const CBlockHdr& hdr, const DOdiStream& stream,
                                                     uint32_t limit) const {
    const uint32_t count = hdr.GetSampleCnt();
    if (hdr.GetFilterOrder() >= kFilterOrderCnt || m_channelCnt < 1 || m_channelCnt > 2 ||
        count % m_channelCnt != 0)
        return std::nullopt;
    const uint32_t wordCnt = GetResidualWordCnt(m_metric, hdr.GetBitWidth(), count, m_channelCnt);
    const uint64_t bytes = uint64_t{wordCnt} * (m_metric.m_wordBits == 24 ? 3 : 4);
    const uint32_t at = stream.Tell();
    if (at > limit || bytes > limit - at)
        return std::nullopt;
    return static_cast<uint32_t>(bytes);
}

bool CBlockDecoder::SkipSamples(const CBlockHdr& hdr, const DOdiStream& stream, uint32_t limit) const {
    const std::optional<uint32_t> bytes = GetBlockBytes(hdr, stream, limit);
    if (bytes)
        stream.Seek(stream.Tell() + *bytes);
    return bytes.has_value();
}

const int32_t* CBlockDecoder::DecodeSamples(const CBlockHdr& hdr, const DOdiStream& stream, uint32_t limit) {
    const std::optional<uint32_t> bytes = GetBlockBytes(hdr, stream, limit);
    if (!bytes)
        return nullptr;
    const uint32_t order = hdr.GetFilterOrder();
    const uint32_t count = hdr.GetSampleCnt();
    const uint32_t width = hdr.GetBitWidth();
    const uint32_t bytesPerWord = m_metric.m_wordBits == 24 ? 3 : 4;
    const uint32_t wordCnt = *bytes / bytesPerWord;

    for (uint32_t i = 0; i < wordCnt; ++i)
        m_words[i] = bytesPerWord == 4 ? stream.GetU32() : stream.GetU24();
    const uint32_t wordBits = bytesPerWord * 8;
    if (IsPerChannel(m_metric, m_channelCnt)) {
        // Even words carry channel 0, odd words channel 1: gather each sequence, then unpack it.
        const uint32_t perChannel = wordCnt / 2;
        std::array<uint32_t, kMaxWords / 2 + 1> sequence;
        for (uint32_t c = 0; c < 2; ++c) {
            for (uint32_t i = 0; i < perChannel; ++i)
                sequence[i] = m_words[2 * i + c];
            Unpack(sequence.data(), wordBits, width, m_samples.data() + c, count / 2, 2);
        }
    } else {
        Unpack(m_words.data(), wordBits, width, m_samples.data(), count, 1);
    }

    m_filter[0].SetOrder(order);
    m_filter[1].SetOrder(order);
    if (m_channelCnt == 1) {
        for (uint32_t i = 0; i < count; ++i)
            m_samples[i] = m_filter[0].Tick(m_samples[i]);
    } else {
        for (uint32_t i = 0; i < count; i += 2) {
            m_samples[i] = m_filter[0].Tick(m_samples[i]);
            m_samples[i + 1] = m_filter[1].Tick(m_samples[i + 1]);
        }
    }
    return m_samples.data();
}

EFormat PeekFormat(const DOdiStream& stream) {
    const uint32_t at = stream.Tell();
    EFormat format = kFormatNone;
    if (stream.GetU32() == kTagVSMP) {
        const uint32_t version = stream.GetU32();
        format = version == 40 ? kFormat4 : version == 30 ? kFormat3 : kFormatNone;
    } else {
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
