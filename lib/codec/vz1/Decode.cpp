/*
 * Recognises a sample file by its leading section and rebuilds its attributes and audio in three
 * steps. DecodeBegin probes the format, derives the metric and reads the sections before the
 * strokes; the codec, metric and stroke ids it stores are what DecodeStroke works from.
 * DecodeStroke assigns no member of the decoder, writes one stroke's blocks to the output and
 * turns the stroke's word addresses into sample positions on the way. DecodeEnd comes last,
 * because it resolves the pending legacy zones and then drops them together with the ids. Failed
 * checks throw through Require.
 */
#include "lib/codec/vz1/Decode.h"

#include "lib/codec/samples/SmpStream.h"
#include "lib/codec/vz1/BlockCoding.h"
#include "lib/codec/vz1/DecodeLegacy.h"
#include "lib/codec/vz1/SectionCategory.h"
#include "lib/codec/vz1/SectionCommon.h"
#include "lib/codec/vz1/SectionMap.h"
#include "lib/codec/vz1/SectionPreset.h"
#include "lib/codec/vz1/SectionProgram.h"
#include "lib/codec/vz1/SectionStroke.h"
#include "lib/codec/vz1/StrokeLayout.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>

namespace Quarn::Codec::VZ1 {

using namespace Dufa::VeskSmp;

namespace {

void Require(bool ok) {
    if (!ok)
        throw CSmpDecode::kExDecodeFailed;
}

// Optional sections may be absent.
void RequireReadOrAbsent(unsigned result) {
    // A section that is present but cannot be read gives some other result and still ends the
    // decoding.
    Require(result == kSecRead || result == kSecAbsent);
}

uint32_t Magnitude(int32_t sample) {
    // The negation is done unsigned because the most negative sample has no positive int32_t:
    // -2147483648 gives 2147483648 here.
    return sample < 0 ? 0u - static_cast<uint32_t>(sample) : static_cast<uint32_t>(sample);
}

// Raises the peak to the sample of largest magnitude, keeping its sign and the first one on ties.
void RaisePeak(int32_t& peak, const int32_t* samples, uint32_t count) {
    // Most blocks hold nothing louder than the peak so far, which one pass without branches tells.
    uint32_t loudest = 0;
    for (uint32_t i = 0; i < count; ++i)
        loudest = std::max(loudest, Magnitude(samples[i]));
    if (loudest <= Magnitude(peak))
        return;
    // The strict comparison lets the first of equal magnitudes win: from a peak of -5, the samples
    // 3, -7, 7 leave -7.
    for (uint32_t i = 0; i < count; ++i)
        if (Magnitude(samples[i]) > Magnitude(peak))
            peak = samples[i];
}

// The interleaved samples of a stroke's blocks from the stream position on, counted from their headers
// alone; the position is kept. A damaged block ends the count, as it ends the decoding.
uint64_t CountSamples(const SMetric& metric, const CBlockDecoder& decoder, const DOdiStream& stream,
                      uint32_t dataEnd) {
    const uint32_t start = stream.Tell();
    // Held in 64 bits so that adding it to a position near the top of the 32-bit range cannot wrap
    // and pass the limit test below.
    const uint64_t bytesPerWord = static_cast<uint64_t>(metric.m_bytesPerWord);
    uint64_t count = 0;
    while (stream.Tell() + bytesPerWord <= dataEnd) {
        CBlockHdr hdr;
        hdr.Read(metric, stream);
        // SkipSamples also moves the stream to the next header, so it has to run before the count
        // is raised. It is const and leaves the filter histories untouched, which lets the same
        // decoder decode the stroke afterwards.
        if (hdr.IsStop() || !decoder.SkipSamples(hdr, stream, dataEnd))
            break;
        count += hdr.GetSampleCnt();
    }
    stream.Seek(start);
    return count;
}

// A memory stream takes the stroke's whole length at once, so the decoding never regrows it.
void ReserveStroke(CSmpStream& out, uint64_t count) {
    auto* const memory = dynamic_cast<CSmpStreamMemory*>(&out);
    // The sum is 64-bit so that a length beyond the range of unsigned is noticed; the reservation
    // is then left out and the stream grows as it is written.
    const uint64_t end = uint64_t{out.Tell()} + count;
    if (memory && end <= std::numeric_limits<unsigned>::max())
        memory->Reserve(static_cast<unsigned>(end));
}

} // namespace

CDecode::CDecode(const SDecodeAttributes& decode) : m_decode(decode) {}

// The legacy key-map resolver exists only while a first- or second-generation map is decoded.
CDecode::~CDecode() {
    // Covers a decode that is given up before DecodeEnd; after a DecodeEnd there is nothing left
    // to drop and the call does nothing.
    DecodeLegacy_Dispose();
}

bool CDecode::IsMatch(const CSectionIterator& it, uint32_t tag, uint32_t version) {
    // Neither value is enough alone: two generations share each of the tags kTagVSMP and kTagVZS
    // and differ only in the version.
    return it.GetTag() == tag && it.GetVersion() == version;
}

bool CDecode::ProbeFormat(const DOdiStream& stream, SCodec& codec) {
    codec = SCodec();
    const uint32_t position = stream.Tell();
    stream.Seek(0);
    bool recognised = false;
    const EFormat format = PeekFormat(stream);
    if (format != kFormatNone) {
        CSectionIterator it(format, stream);
        if (IsMatch(it, kTagVSMP, kSecVeskSmp_f4_Beta.m_version)) {
            codec.m_format = kFormat4;
            codec.m_metric = EMetric(stream.GetU16());
            codec.m_revision = stream.GetU16();
            recognised = true;
        } else if (IsMatch(it, kTagVSMP, kSecVeskSmp_f3.m_version)) {
            codec.m_format = kFormat3;
            codec.m_metric = EMetric(stream.GetU16());
            codec.m_revision = stream.GetU16();
            CSectionIterator sections(format, stream);
            if (sections.Seek(kTagMap)) {
                // The third generation comes in two forms that only the version of the map section
                // tells apart, so without a map section the file is not recognised.
                codec.m_subFormat = sections.GetVersion() == kSecMap_f3.m_version ? kSubFormatA : kSubFormatB;
                recognised = true;
            }
        } else if (IsMatch(it, kTagVZS, kSecVeskSmp_f2.m_version)) {
            codec.m_format = kFormat2;
            codec.m_metric = kMetric24;
            recognised = true;
        } else if (IsMatch(it, kTagVZS, kSecVeskSmp_f1.m_version)) {
            codec.m_format = kFormat1;
            codec.m_metric = kMetric24;
            recognised = true;
        }
    }
    // A third-generation file without a map has already set format, metric and revision by now;
    // the reset keeps callers from seeing a half-filled codec.
    if (!recognised)
        codec = SCodec();
    stream.Seek(position);
    return recognised;
}

void CDecode::DecodeBegin(const DOdiStream& stream, CAttributes* attributes) {
    Require(ProbeFormat(stream, m_codec));
    m_metric = GetEncodeMetric(m_codec);
    Require(CSectionCommon(m_decode, attributes).Read(m_codec, m_metric, stream) == kSecRead);
    RequireReadOrAbsent(CSectionCategory(attributes).Read(m_codec, m_metric, stream));
    Require(CSectionMap(attributes).Read(m_codec, m_metric, stream) == kSecRead);
    // Collected right after the map is read, since DecodeStroke refuses an id that is not in this
    // set.
    for (const SMapAttributes::SStrokeParams& entry : attributes->GetMap().GetStrokeList())
        m_strokeIds.insert(static_cast<unsigned>(entry.GetId()));
    if (m_codec.m_format == kFormat1)
        RequireReadOrAbsent(CSectionProgram(attributes).Read(m_codec, m_metric, stream));
    CSectionPreset preset(attributes);
    const unsigned presetResult = preset.Read(m_codec, m_metric, stream);
    attributes->AddCommon().SetConvertedFromFormat(preset.GetConvertedFromFormat());
    RequireReadOrAbsent(presetResult);
}

void CDecode::DecodeStroke(unsigned id, const DOdiStream& stream, SStrokeAttributes* stroke,
                           CSmpStream* out) {
    SSmpAttributes smp;
    SAuxStrokeInfo aux;
    CSectionStroke section(id, stroke, &smp, &aux);
    // This read has to come first: it fills the channel count and the addresses used below and
    // leaves the stream at the stroke's first block header.
    Require(section.Read(m_codec, m_metric, stream) == kSecRead);
    Require(m_strokeIds.count(id) != 0);
    Require(smp.m_channelCnt == 1 || smp.m_channelCnt == 2);
    const auto channels = static_cast<uint32_t>(smp.m_channelCnt);

    const uint64_t bytesPerWord = static_cast<uint64_t>(m_metric.m_bytesPerWord);
    const uint32_t dataEnd = section.GetSectionEnd();
    // One decoder per stroke, because the filter history must start at zero and must not be shared
    // between threads. It lives on the heap as its two buffers alone take 65532 + 43696 = 109228
    // bytes.
    auto decoder = std::make_unique<CBlockDecoder>(m_metric, channels);
    ReserveStroke(*out, CountSamples(m_metric, *decoder, stream, dataEnd));
    int32_t peak = 0;
    // Damaged addresses may mark no end: the stroke then ends where its data does.
    smp.m_loopEnd = -1;
    for (;;) {
        const uint64_t position = stream.Tell();
        const auto length = static_cast<int32_t>(out->GetLength());
        // Addresses count words from the start of the stream, so with 3-byte words address 1000
        // matches position 3000. The tests run before the header is read, when length is the
        // number of samples written ahead of this block; an address inside a block matches
        // nothing.
        if (position == bytesPerWord * static_cast<uint32_t>(aux.m_secondStart))
            smp.m_secondStart = length;
        if (position == bytesPerWord * static_cast<uint32_t>(aux.m_loopBegin))
            smp.m_loopBegin = length;
        // An end address that points at the stop header is still caught, because the test precedes
        // the break.
        if (position == bytesPerWord * static_cast<uint32_t>(aux.m_end))
            smp.m_loopEnd = length;
        // Data that runs out before its stop header is damaged.
        Require(position + bytesPerWord <= dataEnd);
        CBlockHdr hdr;
        hdr.Read(m_metric, stream);
        if (hdr.IsStop())
            break;
        const int32_t* samples = decoder->DecodeSamples(hdr, stream, dataEnd);
        Require(samples != nullptr);
        out->Write(samples, hdr.GetSampleCnt());
        RaisePeak(peak, samples, hdr.GetSampleCnt());
    }

    const auto length = static_cast<int32_t>(out->GetLength());
    if (smp.m_loopEnd < 0)
        smp.m_loopEnd = length;
    // Keeps both positions within the stroke, also when an address matched no block or lies behind
    // the end.
    smp.m_secondStart = std::min(smp.m_secondStart, smp.m_loopEnd);
    smp.m_loopBegin = std::min(smp.m_loopBegin, smp.m_loopEnd);
    smp.m_srcPeakTrue = peak;
    smp.m_srcPeakRef = aux.m_refPeak;
    smp.m_srcBitDepth = SMetric::kNomTgtBitDepth;
    const int32_t channelCnt = smp.m_channelCnt;
    if (stroke->m_loop) {
        // Positions count interleaved samples, so the shift in frames is multiplied by the channel
        // count. Begin and end move by the same amount, which keeps the loop length unless the
        // clamp at 0 takes effect.
        smp.m_loopBegin = std::max(smp.m_loopBegin - kLoopShiftFrames * channelCnt, 0);
        smp.m_loopEnd = std::max(smp.m_loopEnd - kLoopShiftFrames * channelCnt, 0);
    } else {
        // Without a loop, the last segment is given the shortest length the metric allows, or the
        // whole stroke if that is shorter.
        smp.m_loopBegin = std::max(smp.m_loopEnd - GetShortestSegment(m_metric, channelCnt), 0);
    }
    out->SetAttributes(smp);
}

// The first two generations resolve their key map; the later ones end with a meta section.
void CDecode::DecodeEnd(const DOdiStream& stream, CAttributes* attributes) {
    // Must precede the disposal below, which discards the pending zones; without a legacy instance
    // it does nothing.
    DecodeLegacy_Resolve(*attributes);
    CSectionMeta(attributes).Read(m_codec, m_metric, stream);
    m_strokeIds.clear();
    DecodeLegacy_Dispose();
}

} // namespace Quarn::Codec::VZ1
