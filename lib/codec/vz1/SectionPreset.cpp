#include "lib/codec/vz1/SectionPreset.h"

namespace Quarn::Codec::VZ1 {

using namespace Dufa::VeskSmp;

namespace {

constexpr SSectionHeaders kPresetHeaders{kSecPreset_f1, kSecPreset_f2, kSecPreset_f3, kSecPreset_f3,
                                         kSecPreset_f4_beta10};

enum class EPresetBody { kNone, kFirst, kThird, kFourth };

EPresetBody GetBody(const SCodec& codec) {
    switch (codec.m_format) {
    case kFormat1:
    case kFormat2:
        return EPresetBody::kFirst;
    case kFormat3:
        return codec.m_revision <= 11 ? EPresetBody::kFirst : EPresetBody::kThird;
    case kFormat4:
        return codec.m_revision >= 4 ? EPresetBody::kFourth : EPresetBody::kNone;
    default:
        return EPresetBody::kNone;
    }
}

// The bytes a body holds for sure (the fourth generation's extension is optional).
uint32_t GetBodySize(EPresetBody body) {
    switch (body) {
    case EPresetBody::kFirst:
        return SPreset5::kCnt;
    case EPresetBody::kThird:
        return SPreset7::kCnt;
    case EPresetBody::kFourth:
        return 91;
    default:
        return 0;
    }
}

template <size_t N>
void PutBytes(DOdiStream& stream, const std::array<uint32_t, N>& values, size_t from, size_t to) {
    for (size_t i = from; i <= to; ++i)
        stream.PutU8(values[i]);
}

template <size_t N>
void GetBytes(const DOdiStream& stream, std::array<uint32_t, N>& values, size_t from, size_t to) {
    for (size_t i = from; i <= to; ++i)
        values[i] = stream.GetU8();
}

// The 3 x 3 tables are stored column by column.
template <typename Put> void ColumnByColumn(uint32_t table, Put put) {
    for (uint32_t c = 0; c < 3; ++c)
        for (uint32_t r = 0; r < 3; ++r)
            put(table + 3 * r + c);
}

void WriteFourth(DOdiStream& stream, const SPreset9& p9) {
    const auto& v = p9.m_value;
    stream.PutU8(v[21]);
    stream.PutU8(v[23]);
    PutBytes(stream, v, 24, 64);
    ColumnByColumn(SPreset9::kTable1, [&](uint32_t i) { stream.PutU32(v[i]); });
    PutBytes(stream, v, 74, 82);
    stream.PutU8(p9.m_flagA ? 1 : 0);
    stream.PutU8(v[84]);
    stream.PutU8(p9.m_flagB ? 1 : 0);
    stream.PutU32(1);
    stream.PutU8(p9.m_flagC ? 1 : 0);
    ColumnByColumn(SPreset9::kTable2, [&](uint32_t i) { stream.PutU8(v[i]); });
}

void ReadFourth(const DOdiStream& stream, const CScopedSectionReader& reader, SPreset9& p9) {
    auto& v = p9.m_value;
    v[21] = stream.GetU8();
    v[23] = stream.GetU8();
    GetBytes(stream, v, 24, 64);
    ColumnByColumn(SPreset9::kTable1, [&](uint32_t i) { v[i] = stream.GetU32(); });
    GetBytes(stream, v, 74, 82);
    p9.m_flagA = stream.GetU8() != 0;
    v[84] = stream.GetU8();
    p9.m_flagB = stream.GetU8() != 0;
    // Older files end after flag B; the extension then keeps its defaults.
    if (reader.ReadExtensionVersion() != 0) {
        p9.m_flagC = stream.GetU8() == 1;
        ColumnByColumn(SPreset9::kTable2, [&](uint32_t i) { v[i] = stream.GetU8(); });
    }
}

} // namespace

const SSectionHeader& CSectionPreset::GetHdr(const SCodec& codec) const {
    return S_GetHdr(kPresetHeaders, codec);
}

void CSectionPreset::Write(const SCodec& codec, const SMetric& metric, DOdiStream& stream) const {
    if (GetSectionHdrLen(codec.m_format) == 0)
        return;
    const SPreset& preset = *GetA().GetPreset();
    CScopedSectionWriter writer(codec, metric, GetHdr(codec), stream);
    switch (GetBody(codec)) {
    case EPresetBody::kFirst:
        PutBytes(stream, preset.m_p5.m_value, 0, SPreset5::kCnt - 1);
        break;
    case EPresetBody::kThird:
        PutBytes(stream, preset.m_p7.m_value, 0, SPreset7::kCnt - 1);
        break;
    case EPresetBody::kFourth:
        WriteFourth(stream, preset.m_p9);
        break;
    case EPresetBody::kNone:
        break;
    }
}

unsigned CSectionPreset::Read(const SCodec& codec, const SMetric& metric, const DOdiStream& stream) {
    if (GetSectionHdrLen(codec.m_format) == 0)
        return kSecAbsent;
    CSectionIterator it(codec.m_format, stream);
    if (const unsigned result = Seek(it, GetHdr(codec)))
        return result;
    SPreset& preset = GetA().AddPreset();
    m_convertedFrom = codec.m_format;
    CScopedSectionReader reader(metric, stream, it.GetSize());
    const EPresetBody body = GetBody(codec);
    if (!reader.Holds(GetBodySize(body)))
        return kSecSizeDiffers;
    switch (body) {
    case EPresetBody::kFirst:
        GetBytes(stream, preset.m_p5.m_value, 0, SPreset5::kCnt - 1);
        Convert(preset.m_p5, preset.m_p7);
        Convert(preset.m_p5, preset.m_p9);
        break;
    case EPresetBody::kThird:
        GetBytes(stream, preset.m_p7.m_value, 0, SPreset7::kCnt - 1);
        Convert(preset.m_p7, preset.m_p9);
        Convert(preset.m_p7, preset.m_p5);
        break;
    case EPresetBody::kFourth:
        ReadFourth(stream, reader, preset.m_p9);
        Convert(preset.m_p9, preset.m_p7);
        Convert(preset.m_p7, preset.m_p5);
        break;
    case EPresetBody::kNone:
        break;
    }
    return kSecRead;
}

const SSectionHeader& CSectionMeta::GetHdr(const SCodec&) const {
    return kSecMeta_f3;
}

void CSectionMeta::Write(const SCodec& codec, const SMetric& metric, DOdiStream& stream) const {
    if (!IsDecodeMetaDataEnabled(codec))
        return;
    const uint32_t e = stream.Tell();
    CScopedSectionWriter writer(codec, metric, GetHdr(codec), stream);
    if (const SMetaAttributes* meta = GetA().GetMeta()) {
        stream.PutU16(meta->m_metricId);
        stream.PutU32(meta->m_metaOffset);
        stream.PutU32(meta->m_padCount);
        // A transcoded file ends where its source ended, but never beyond what the source held.
        const uint64_t target = uint64_t{meta->m_metaOffset} + meta->m_padCount;
        if (target > e && target <= meta->m_srcPayloadSize)
            stream.PutZeros(static_cast<uint32_t>(target - e));
    } else {
        stream.PutU16(metric.m_id);
        stream.PutU32(e);
        stream.PutU32(0);
    }
}

unsigned CSectionMeta::Read(const SCodec& codec, const SMetric& metric, const DOdiStream& stream) {
    if (!IsDecodeMetaDataEnabled(codec))
        return kSecAbsent;
    CSectionIterator it(codec.m_format, stream);
    if (const unsigned result = Seek(it, GetHdr(codec)))
        return result;
    SMetaAttributes& meta = GetA().AddMeta();
    meta.m_metricId = stream.GetU16();
    meta.m_metaOffset = stream.GetU32();
    meta.m_padCount = stream.GetU32();
    meta.m_srcPayloadSize = it.GetEnd();
    return kSecRead;
}

} // namespace Quarn::Codec::VZ1
