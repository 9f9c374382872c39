#pragma once

// A complete sample-file payload in any generation, written section by section in the encoder's order,
// and the reading of every section in the decoder's order. Used by tests and as fuzz seeds.

#include "lib/codec/Attributes.h"
#include "lib/codec/SmpAttributes.h"
#include "lib/codec/vz1/AuxStrokeInfo.h"
#include "lib/codec/vz1/BlockCoding.h"
#include "lib/codec/vz1/DecodeLegacy.h"
#include "lib/codec/vz1/SectionCategory.h"
#include "lib/codec/vz1/SectionCommon.h"
#include "lib/codec/vz1/SectionMap.h"
#include "lib/codec/vz1/SectionPreset.h"
#include "lib/codec/vz1/SectionProgram.h"
#include "lib/codec/vz1/SectionStroke.h"

#include <cstdint>
#include <vector>

namespace CodecTest {

using namespace Quarn::Codec;
using namespace Quarn::Codec::VZ1;

// Stroke ids 1 to 3 in two zones, with names, category, preset and program.
inline CAttributes SampleAttributes() {
    CAttributes attributes;
    attributes.AddCommon().SetName("Keys", "Soft", "Bright", true);
    attributes.AddCommon().SetRevision(3);
    attributes.AddCategory().m_mainCat = Dufa::VeskSmp::kCatPiano;
    Dufa::VeskSmp::SPreset& preset = attributes.AddPreset();
    preset.m_p5.m_value = {1, 2, 0, 1, 3, 1, 0, 0, 0};
    Convert(preset.m_p5, preset.m_p7);
    Convert(preset.m_p7, preset.m_p9);
    attributes.AddProgram().SetBinary(reinterpret_cast<const uint8_t*>("prog"), 4);
    SMapAttributes& map = attributes.AddMap();
    SMapAttributes::SZoneParams high(72), low(48);
    high.SetNoteExtend_Hi(127);
    high.SetNoteExtend_Lo(61);
    low.SetNoteExtend_Hi(60);
    map.AddZone(high);
    map.AddStroke(SMapAttributes::SStrokeParams(1));
    map.AddStroke(SMapAttributes::SStrokeParams(2));
    map.AddZone(low);
    map.AddStroke(SMapAttributes::SStrokeParams(3));
    return attributes;
}

// The coded blocks of a short stroke: two blocks of 32 frames, then the stop header.
inline void CodeStroke(const SMetric& metric, uint32_t channels, int32_t seed, DOdiStreamMemory& coded,
                       SAuxStrokeInfo& aux) {
    const uint32_t count = 32 * channels;
    std::vector<int32_t> residuals(count);
    for (uint32_t i = 0; i < count; ++i)
        residuals[i] = static_cast<int32_t>((i * 7 + static_cast<uint32_t>(seed)) % 13) - 6;
    const uint32_t wordBytes = metric.m_wordBits == 24 ? 3 : 4;
    for (int block = 0; block < 2; ++block) {
        if (block == 1)
            aux.m_secondStart = aux.m_loopBegin = static_cast<int32_t>(coded.Tell() / wordBytes);
        CBlockHdr(false, block == 1, 5, 1 + block, count).Write(metric, coded);
        WriteResiduals(metric, coded, 5, residuals.data(), count, channels);
    }
    aux.m_end = static_cast<int32_t>(coded.Tell() / wordBytes);
    CBlockHdr::S_Stop(metric, channels).Write(metric, coded);
}

inline std::vector<uint8_t> WritePayload(const SCodec& codec, const CAttributes& attributes) {
    using namespace Dufa::VeskSmp;
    const SMetric& metric = GetEncodeMetric(codec);
    DOdiStreamMemory out;
    CSectionVSMP(attributes).Write(codec, metric, out);
    CSectionCommon(attributes).Write(codec, metric, out);
    if (codec.m_format != kFormat1 && attributes.HasCategory())
        CSectionCategory(attributes).Write(codec, metric, out);
    CSectionMap(attributes).Write(codec, metric, out);
    SAuxStrokeInfo::s_globalPeak14 = 4000;
    for (int32_t id = 3; id >= 1; --id) {
        SStrokeAttributes stroke;
        stroke.SetID(id);
        stroke.SetRootKey(id == 3 ? 48 : 72);
        SSmpAttributes smp;
        smp.m_sampleRate = 44100;
        smp.m_channelCnt = id == 2 ? 2 : 1;
        smp.m_srcBitDepth = 16;
        SAuxStrokeInfo aux;
        aux.m_refPeak = 1000 * id;
        DOdiStreamMemory coded;
        CodeStroke(metric, static_cast<uint32_t>(smp.m_channelCnt), id, coded, aux);
        CSectionStroke(stroke, smp, aux, coded).Write(codec, metric, out);
    }
    if (attributes.HasPreset())
        CSectionPreset(attributes).Write(codec, metric, out);
    if (codec.m_format == kFormat1 && attributes.HasProgram())
        CSectionProgram(attributes).Write(codec, metric, out);
    CSectionMeta(attributes).Write(codec, metric, out);
    return std::vector<uint8_t>(out.GetBuffer(), out.GetBuffer() + out.GetSize());
}

// What reading every section of a payload found.
struct SReadBack {
    unsigned header = 0, common = 0, category = 0, map = 0, program = 0, preset = 0, meta = 0;
    std::vector<unsigned> strokes;
    std::vector<std::vector<int32_t>> samples;
};

// Reads the payload as the decoder does and decodes every stroke's blocks within its section.
inline SReadBack ReadPayload(const SCodec& codec, const DOdiStream& stream, CAttributes& attributes,
                             const wxString& fileName = "") {
    using namespace Dufa::VeskSmp;
    const SMetric& metric = GetEncodeMetric(codec);
    SReadBack read;
    read.header = CSectionVSMP(&attributes).Read(codec, metric, stream);
    SDecodeAttributes decode;
    decode.m_fileName = fileName;
    read.common = CSectionCommon(decode, &attributes).Read(codec, metric, stream);
    read.category = CSectionCategory(&attributes).Read(codec, metric, stream);
    read.map = CSectionMap(&attributes).Read(codec, metric, stream);
    if (codec.m_format == kFormat1)
        read.program = CSectionProgram(&attributes).Read(codec, metric, stream);
    read.preset = CSectionPreset(&attributes).Read(codec, metric, stream);
    for (const SMapAttributes::SStrokeParams& entry : attributes.GetMap().GetStrokeList()) {
        SStrokeAttributes stroke;
        SSmpAttributes smp;
        SAuxStrokeInfo aux;
        CSectionStroke section(static_cast<uint32_t>(entry.GetId()), &stroke, &smp, &aux);
        read.strokes.push_back(section.Read(codec, metric, stream));
        read.samples.emplace_back();
        if (read.strokes.back() != kSecRead)
            continue;
        CBlockDecoder decoder(metric, static_cast<uint32_t>(smp.m_channelCnt));
        while (stream.Tell() < section.GetSectionEnd()) {
            CBlockHdr hdr;
            hdr.Read(metric, stream);
            const int32_t* values =
                hdr.IsStop() ? nullptr : decoder.DecodeSamples(hdr, stream, section.GetSectionEnd());
            if (!values)
                break;
            read.samples.back().insert(read.samples.back().end(), values, values + hdr.GetSampleCnt());
        }
    }
    if (codec.m_format == kFormat1 || codec.m_format == kFormat2)
        DecodeLegacy_Resolve(attributes);
    DecodeLegacy_Dispose();
    read.meta = CSectionMeta(&attributes).Read(codec, metric, stream);
    return read;
}

} // namespace CodecTest
