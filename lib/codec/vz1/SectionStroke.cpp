#include "lib/codec/vz1/SectionStroke.h"

#include "lib/codec/SmpCodec.h"
#include "lib/codec/vz1/Conversions.h"
#include "lib/codec/vz1/DecodeLegacy.h"

#include <cmath>

namespace Quarn::Codec::VZ1 {

using namespace Dufa::VeskSmp;

namespace {

constexpr SSectionHeaders kStrokeHeaders{kSecStroke_f1, kSecStroke_f2, kSecStroke_f3, kSecStroke_f31,
                                         kSecStroke_f31};

constexpr uint32_t kNoDecayField = 0x800000;
// 10^(18/20): the instrument plays a stroke 18 dB below the level its gain alone gives.
constexpr double kLevelOffset = 7.943282347242816;

bool IsLegacy(EFormat format) {
    return format == kFormat1 || format == kFormat2;
}

// Generation 4, and generation 3 with its second variant, carry attack length and pre-emphasis.
bool HasAttack(const SCodec& codec, uint32_t version) {
    return codec.m_format == kFormat4 || (codec.m_format == kFormat3 && version == kSecStroke_f31.m_version);
}

int32_t LoopDecayValue(const SStrokeAttributes& stroke) {
    return stroke.m_loopDecayEnabled ? Decay2DSP(stroke.m_loopDecay, SMetric::kEnvelopeUpdateRate)
                                     : -static_cast<int32_t>(kNoDecayField);
}

} // namespace

CSectionStroke::CSectionStroke(const SStrokeAttributes& stroke, const SSmpAttributes& smp,
                               const SAuxStrokeInfo& aux, const DOdiStreamMemory& coded)
    : m_id(0xFFFFFFFF), m_stroke(const_cast<SStrokeAttributes*>(&stroke)),
      m_smp(const_cast<SSmpAttributes*>(&smp)), m_aux(const_cast<SAuxStrokeInfo*>(&aux)), m_coded(&coded) {}

CSectionStroke::CSectionStroke(uint32_t id, SStrokeAttributes* stroke, SSmpAttributes* smp,
                               SAuxStrokeInfo* aux)
    : m_id(id), m_stroke(stroke), m_smp(smp), m_aux(aux), m_coded(nullptr) {}

const SSectionHeader& CSectionStroke::GetHdr(const SCodec& codec) const {
    return S_GetHdr(kStrokeHeaders, codec);
}

uint32_t CSectionStroke::GetStrokeHdrSize(const SCodec& codec) const {
    return codec.m_format == kFormat1 ? 87 : codec.m_format == kFormat2 ? 51 : 96;
}

uint32_t CSectionStroke::GetStrokeBinOffset(const SCodec& codec) const {
    return codec.m_format == kFormat1 ? 96 : codec.m_format == kFormat2 ? 60 : 108;
}

double CSectionStroke::GetGlobalNormGain_(const SMetric& metric) const {
    const int32_t peak = SAuxStrokeInfo::s_globalPeak14;
    // A file-wide peak of 0 (nothing was measured) leaves the gain at 1 instead of dividing by zero.
    if (!SAuxStrokeInfo::s_isGlobalNormalize || peak == 0)
        return 1.0;
    return Get0dB(SMetric::kNomTgtBitDepth) / std::fabs(static_cast<double>(peak));
}

void CSectionStroke::GetNormFactors(const SMetric& metric, double level, int32_t& gainShift,
                                    int32_t& gainMantissa) const {
    const int64_t linear = Level2DSP(level);
    int32_t mantissa = 0, exponent = 0;
    GetDSPNormalize(GetGlobalNormGain_(metric), mantissa, exponent);
    gainMantissa = static_cast<int32_t>((mantissa * linear) >> 23);
    gainShift = exponent + SMetric::kPlayerBitDepth - (m_smp->m_srcBitDepth + m_aux->m_encodeShift);
}

int64_t CSectionStroke::S_GetPlaybackRate(int32_t sampleRate, int32_t detune) {
    return static_cast<int64_t>(std::pow(2.0, detune / 1200.0) * sampleRate);
}

void CSectionStroke::Write(const SCodec& codec, const SMetric& metric, DOdiStream& stream) const {
    if (GetSectionHdrLen(codec.m_format) == 0)
        return;
    const SStrokeAttributes& s = *m_stroke;
    const SAuxStrokeInfo& x = *m_aux;
    const int64_t rate = S_GetPlaybackRate(m_smp->m_sampleRate, s.m_detune);
    if (rate < 0 || rate > kMaxPlaybackRate)
        throw CSmpEncode::kExRateTooHigh;
    int32_t gainShift = 0, gainMantissa = 0;
    GetNormFactors(metric, s.m_level, gainShift, gainMantissa);
    const uint32_t decay = static_cast<uint32_t>(LoopDecayValue(s));

    // The coded blocks start where the loop begin falls on a multiple of the segment granularity.
    const uint32_t alignment = static_cast<uint32_t>(metric.m_bytesPerWord);
    const uint32_t granularity = static_cast<uint32_t>(metric.m_segmentGranularity);
    const uint32_t w = (stream.Tell() + GetStrokeBinOffset(codec)) / alignment;
    const uint32_t r = (static_cast<uint32_t>(x.m_loopBegin) + w) % granularity;
    const uint32_t pad = r ? granularity - r : 0;
    const uint32_t p = w + pad;

    const SSectionHeader& hdr = GetHdr(codec);
    CScopedSectionWriter writer(codec, metric, hdr, stream);
    stream.PutU32(static_cast<uint32_t>(s.m_id));
    stream.PutU8(s.m_type);
    stream.PutU8(static_cast<uint32_t>(s.m_rootKey));
    stream.PutU16(static_cast<uint32_t>(rate));
    stream.PutU8(static_cast<uint32_t>(m_smp->m_channelCnt));
    stream.PutU24(static_cast<uint32_t>(gainMantissa));
    stream.PutU8(static_cast<uint32_t>(gainShift));
    const uint32_t peak = static_cast<uint32_t>(x.m_refPeak);
    stream.PutU24(IsLegacy(codec.m_format) && x.m_refPeak < 0 ? 0u - peak : peak);
    stream.PutZeros(2);
    stream.PutU32(static_cast<uint32_t>(x.m_start) + p);
    stream.PutU24(codec.m_format == kFormat1 ? decay : kNoDecayField);
    stream.PutZeros(2);
    stream.PutU32(static_cast<uint32_t>(x.m_secondStart) + p);
    stream.PutU24(kNoDecayField);
    stream.PutZeros(2);
    stream.PutU32(static_cast<uint32_t>(x.m_loopBegin) + p);
    stream.PutU24(decay);
    stream.PutZeros(2);
    stream.PutU32(static_cast<uint32_t>(x.m_end) + p);
    stream.PutZeros(2);
    if (codec.m_format == kFormat1) {
        stream.PutZeros(36);
    } else if (!IsLegacy(codec.m_format)) {
        const bool attack = HasAttack(codec, hdr.m_version);
        if (attack) {
            stream.PutU32(s.m_attackLen);
            stream.PutU8(s.m_emphasisMode);
        }
        stream.PutU8(0);
        stream.PutFloat(s.m_level);
        stream.PutU8(0);
        stream.PutFloat(s.m_loopDecay);
        stream.PutZeros(4 + 12 + 4 + 4 + 1 + (attack ? 5 : 10));
    }
    stream.PutZeros(pad * alignment);
    stream.PutStream(*m_coded);
}

unsigned CSectionStroke::Read(const SCodec& codec, const SMetric& metric, const DOdiStream& stream) {
    CSectionIterator it(codec.m_format, stream);
    bool seen = false, found = false;
    while (!found && it.Next()) {
        if (it.GetTag() != kTagStroke)
            continue;
        seen = true;
        found = stream.GetU32() == m_id;
        stream.Seek(it.GetBodyStart());
    }
    if (!found)
        return seen ? kSecNoSuchStroke : kSecAbsent;
    if (it.GetVersion() != GetHdr(codec).m_version)
        return kSecVersionNotAccepted;
    const uint32_t bodyStart = it.GetBodyStart();
    if (!it.IsInside() || it.GetSize() < GetStrokeHdrSize(codec))
        return kSecSizeDiffers;
    m_sectionEnd = bodyStart + it.GetSize();

    SStrokeAttributes& s = *m_stroke;
    SAuxStrokeInfo& x = *m_aux;
    s.m_id = static_cast<int32_t>(stream.GetU32());
    s.m_type = EStrokeType(stream.GetU8());
    s.m_rootKey = stream.GetU8();
    s.m_detune = 0;
    if (IsLegacy(codec.m_format))
        if (CDecodeLegacy* legacy = CDecodeLegacy::S_Get())
            legacy->SetRootKey(static_cast<uint32_t>(s.m_id), static_cast<uint32_t>(s.m_rootKey));
    *m_smp = SSmpAttributes();
    m_smp->m_sampleRate = stream.GetU16();
    m_smp->m_channelCnt = stream.GetU8();
    x.m_gainMantissa = static_cast<int32_t>(stream.GetU24());
    x.m_gainShift = stream.GetU8();
    x.m_refPeak = IsLegacy(codec.m_format) ? static_cast<int32_t>(stream.GetU24()) : stream.GetS24();
    stream.GetU16();
    x.m_start = static_cast<int32_t>(stream.GetU32());
    const uint32_t decay22 = stream.GetU24();
    stream.GetU16();
    x.m_secondStart = static_cast<int32_t>(stream.GetU32());
    stream.GetU24();
    stream.GetU16();
    x.m_loopBegin = static_cast<int32_t>(stream.GetU32());
    const uint32_t decay40 = stream.GetU24();
    stream.GetU16();
    x.m_end = static_cast<int32_t>(stream.GetU32());
    stream.GetU16();

    const uint32_t decay = codec.m_format == kFormat1 ? decay22 : decay40;
    s.m_loopDecayEnabled = decay != kNoDecayField;
    s.m_loop = x.m_loopBegin != x.m_end;
    if (HasAttack(codec, it.GetVersion())) {
        s.m_attackLen = stream.GetU32();
        s.m_emphasisMode = EEmphasisMode(stream.GetU8());
    }
    if (IsLegacy(codec.m_format)) {
        s.SetLoopDecay(DSP2Decay(static_cast<int32_t>(decay), SMetric::kEnvelopeUpdateRate));
    } else {
        stream.GetU8();
        stream.GetFloat(); // the level is recomputed from the gain below
        stream.GetU8();
        s.m_loopDecay = stream.GetFloat();
        for (int i = 0; i < 4 + 12 + 4; ++i)
            stream.GetU8();
        x.m_extra = static_cast<int32_t>(stream.GetU32());
        x.m_encodeShift = stream.GetU8();
    }
    const double gain = GetDoubleNormalize(x.m_gainMantissa, x.m_gainShift + SMetric::kNomTgtBitDepth -
                                                                 SMetric::kPlayerBitDepth);
    s.SetLevel(20.0 * std::log10(gain * kLevelOffset));

    // The four word addresses must point into this section's coded data.
    const uint64_t alignment = static_cast<uint64_t>(metric.m_bytesPerWord);
    const uint64_t dataStart = uint64_t{bodyStart} + GetStrokeHdrSize(codec);
    for (int32_t address : {x.m_start, x.m_secondStart, x.m_loopBegin, x.m_end}) {
        const uint64_t at = uint64_t{static_cast<uint32_t>(address)} * alignment;
        if (at < dataStart || at > m_sectionEnd)
            return kSecSizeDiffers;
    }
    stream.Seek(static_cast<uint32_t>(x.m_start) * static_cast<uint32_t>(alignment));
    return kSecRead;
}

} // namespace Quarn::Codec::VZ1
