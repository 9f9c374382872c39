/*
 * Translates the key map between the attribute set and two families of layouts. The older formats
 * hold a flat stroke list in which each stroke carries its own top key; the later ones hold zones,
 * each followed by its strokes. Write takes the layout version from the format's header, while
 * Read accepts a range and follows the version found in the file. Stroke counts are checked
 * against the bytes left before the strokes are read. Legacy zone data goes to the shared resolver
 * instead of the map.
 */
#include "lib/codec/vz1/SectionMap.h"

#include "lib/codec/vz1/Conversions.h"
#include "lib/codec/vz1/DecodeLegacy.h"

#include <algorithm>

namespace Quarn::Codec::VZ1 {

using namespace Dufa::VeskSmp;

namespace {

constexpr SSectionHeaders kMapHeaders{kSecMap_f1, kSecMap_f2, kSecMap_f3, kSecMap_f32, kSecMap_f46};

constexpr uint32_t kLowestMapVersion = 12;
constexpr uint32_t kHighestMapVersion = 21;
// Offset of the stroke count in a generation 1 or 2 map body.
constexpr uint32_t kLegacyStrokeCntAt = 783;

void PutLevel(DOdiStream& stream, double dB) {
    stream.PutU24(static_cast<uint32_t>(Level2DSP(dB)));
}
double GetLevel(const DOdiStream& stream) {
    return DSP2Level(static_cast<int32_t>(stream.GetU24()));
}
void PutDetune(DOdiStream& stream, int32_t cents) {
    stream.PutU24(static_cast<uint32_t>(Detune2DSP(cents)));
}
int32_t GetDetune(const DOdiStream& stream) {
    // Detune is signed, so its 24 bits are sign-extended on reading, whereas GetLevel takes them
    // as unsigned.
    return DSP2Detune(stream.GetS24());
}

void WriteNotes(DOdiStream& stream, const SMapAttributes& map, bool withUnison) {
    for (uint32_t note = 0; note < SMapAttributes::kNoteCnt; ++note) {
        PutLevel(stream, map.GetNoteLevel(note));
        PutDetune(stream, map.GetNoteDetune(note));
        if (withUnison) {
            stream.PutU8(static_cast<uint32_t>(map.GetNoteUnison(note, SMapAttributes::kUnison0)));
            stream.PutU8(static_cast<uint32_t>(map.GetNoteUnison(note, SMapAttributes::kUnison1)));
            stream.PutU8(static_cast<uint32_t>(map.GetNoteRandom(note, SMapAttributes::kRandom0)));
            stream.PutU8(static_cast<uint32_t>(map.GetNoteRandom(note, SMapAttributes::kRandom1)));
        }
    }
}

// Takes 6 bytes per note, or 10 with the unison and random values. Nothing in the data tells the
// two apart, so the flag must match the one used for writing, or all that follows is shifted.
void ReadNotes(const DOdiStream& stream, SMapAttributes& map, bool withUnison) {
    for (uint32_t note = 0; note < SMapAttributes::kNoteCnt; ++note) {
        map.SetNoteLevel(note, GetLevel(stream));
        map.SetNoteDetune(note, GetDetune(stream));
        if (withUnison) {
            map.SetNoteUnison(note, SMapAttributes::kUnison0, stream.GetU8());
            map.SetNoteUnison(note, SMapAttributes::kUnison1, stream.GetU8());
            map.SetNoteRandom(note, SMapAttributes::kRandom0, stream.GetU8());
            map.SetNoteRandom(note, SMapAttributes::kRandom1, stream.GetU8());
        }
    }
}

// The unison and random block of version 21, read in the order it is written.
void WriteUnisonBlock(DOdiStream& stream, const SMapAttributes& map) {
    stream.PutU8(map.GetSampleUnisonMode());
    stream.PutU8(map.GetSampleUnisonTopKey());
    stream.PutU16(map.GetSampleUnisonDetuneMax());
    stream.PutU16(map.GetSampleUnisonDetuneMax2());
    stream.PutU16(map.GetSampleUnisonDetuneMax3());
    stream.PutU16(map.GetSampleUnisonSameDetuneMin());
    stream.PutU8(map.GetSampleUnisonPanMax());
    stream.PutU8(map.GetSampleUnisonPanMax2());
    stream.PutU8(map.GetSampleUnisonPanMax3());
    stream.PutU8(map.GetSampleUnisonNumVoice1());
    stream.PutU8(map.GetSampleUnisonNumVoice2());
    stream.PutU8(map.GetSampleUnisonNumVoice3());
    stream.PutU8(map.GetSampleUnisonNumVoiceSame());
    PutLevel(stream, map.GetSampleUnisonGainX3_1());
    PutLevel(stream, map.GetSampleUnisonGainX3_2());
    PutLevel(stream, map.GetSampleUnisonGainX3_3());
    PutLevel(stream, map.GetSampleUnisonGainX3_Same());
    stream.PutU8(map.GetRandomStrokeMode());
    stream.PutU8(map.GetBlockRandomSustPed() ? 1 : 0);
}

// Takes 31 bytes that have no tags and no length. A field added on one side only would shift the
// zone count that comes next.
void ReadUnisonBlock(const DOdiStream& stream, SMapAttributes& map) {
    map.SetSampleUnisonMode(EUnisonMode(stream.GetU8()));
    map.SetSampleUnisonTopKey(stream.GetU8());
    map.SetSampleUnisonDetuneMax(stream.GetU16());
    map.SetSampleUnisonDetuneMax2(stream.GetU16());
    map.SetSampleUnisonDetuneMax3(stream.GetU16());
    map.SetSampleUnisonSameDetuneMin(stream.GetU16());
    map.SetSampleUnisonPanMax(stream.GetU8());
    map.SetSampleUnisonPanMax2(stream.GetU8());
    map.SetSampleUnisonPanMax3(stream.GetU8());
    map.SetSampleUnisonNumVoice1(stream.GetU8());
    map.SetSampleUnisonNumVoice2(stream.GetU8());
    map.SetSampleUnisonNumVoice3(stream.GetU8());
    map.SetSampleUnisonNumVoiceSame(stream.GetU8());
    map.SetSampleUnisonGainX3_1(GetLevel(stream));
    map.SetSampleUnisonGainX3_2(GetLevel(stream));
    map.SetSampleUnisonGainX3_3(GetLevel(stream));
    map.SetSampleUnisonGainX3_Same(GetLevel(stream));
    map.SetRandomStrokeMode(ERandomMode(stream.GetU8()));
    map.SetBlockRandomSustPed(stream.GetU8() != 0);
}

uint32_t ZoneRecordSize(uint32_t version) {
    // Bytes ReadZones takes per zone ahead of its strokes. Root key, top key, mode and a 2-byte
    // stroke count make 5; version 13 adds bottom key and playback, version 14 the one-shot flag,
    // giving 7 and 8.
    return 5 + (version >= 13 ? 2 : 0) + (version >= 14 ? 1 : 0);
}
uint32_t StrokeRecordSize(uint32_t version) {
    // An id of 4 bytes and a strength of 2, plus two velocity bounds from version 14 on.
    return version >= 14 ? 8 : 6;
}
uint32_t LegacyStrokeRecordSize(EFormat format) {
    // Id, level and detune take 3 bytes each, top key 1 and strength 2; format 2 adds a mode byte
    // and 2 unused ones.
    return format == kFormat2 ? 15 : 12;
}

} // namespace

const SSectionHeader& CSectionMap::GetHdr(const SCodec& codec) const {
    return S_GetHdr(kMapHeaders, codec);
}

void CSectionMap::Write(const SCodec& codec, const SMetric& metric, DOdiStream& stream) const {
    CScopedSectionWriter writer(codec, metric, GetHdr(codec), stream);
    if (codec.m_format == kFormat1 || codec.m_format == kFormat2)
        WriteLegacy(codec, stream);
    else if (codec.m_format == kFormat3 || codec.m_format == kFormat4)
        WriteZones(stream, GetHdr(codec).m_version);
}

void CSectionMap::WriteLegacy(const SCodec& codec, DOdiStream& stream) const {
    const SMapAttributes& map = GetA().GetMap();
    PutLevel(stream, map.GetGlobalLevel());
    PutDetune(stream, map.GetGlobalDetune());
    // Keeps the stroke count at offset 783: 6 bytes before, these 9, and 128 notes of 6. The
    // iterator's size correction and ReadLegacy both depend on that offset.
    stream.PutZeros(9);
    WriteNotes(stream, map, false);
    stream.PutU24(map.GetStrokeCnt());
    uint32_t k = 0;
    for (const SMapAttributes::SStrokeParams& stroke : map.GetStrokeList()) {
        // This layout has no zone list, so the k-th stroke brings along the top key and mode of
        // the zone found for it; k must advance once per stroke.
        const SMapAttributes::SZoneParams& zone = CDecodeLegacy::GetZone(map, k++);
        stream.PutU24(static_cast<uint32_t>(stroke.GetId()));
        PutLevel(stream, stroke.GetLevel());
        PutDetune(stream, stroke.GetDetune());
        stream.PutU8(static_cast<uint32_t>(zone.GetNoteExtend_Hi()));
        stream.PutU16(static_cast<uint32_t>(stroke.GetStrength()));
        if (codec.m_format == kFormat2) {
            stream.PutU8(zone.GetZoneMode());
            stream.PutZeros(2);
        }
    }
}

void CSectionMap::WriteZones(DOdiStream& stream, uint32_t version) const {
    const SMapAttributes& map = GetA().GetMap();
    // The longer notes, the unison block and the trailing extension all hang on this one flag,
    // here and in ReadZones.
    const bool generation4 = version > 20;
    PutLevel(stream, map.GetGlobalLevel());
    PutDetune(stream, map.GetGlobalDetune());
    WriteNotes(stream, map, generation4);
    if (generation4)
        WriteUnisonBlock(stream, map);
    stream.PutU8(map.GetZoneCnt());
    // One iterator runs through the flat stroke list across all zones: zones with 2 and 3 strokes
    // take strokes 0 to 1 and 2 to 4. The zones' counts must add up to the length of the list,
    // because each count is written ahead of its strokes.
    auto stroke = map.GetStrokeList().begin();
    for (const SMapAttributes::SZoneParams& zone : map.GetZoneList()) {
        stream.PutU8(zone.GetRootKey());
        stream.PutU8(static_cast<uint32_t>(zone.GetNoteExtend_Hi()));
        if (version > 12)
            stream.PutU8(static_cast<uint32_t>(zone.GetNoteExtend_Lo()));
        stream.PutU8(zone.GetZoneMode());
        if (version > 13) {
            stream.PutU8(zone.GetZonePlayback());
            stream.PutU8(zone.GetZoneIsOneShot() ? 1 : 0);
        }
        stream.PutU16(zone.GetStrokeCnt());
        for (uint32_t i = 0; i < zone.GetStrokeCnt() && stroke != map.GetStrokeList().end(); ++i, ++stroke) {
            stream.PutU32(static_cast<uint32_t>(stroke->GetId()));
            stream.PutU16(static_cast<uint32_t>(stroke->GetStrength()));
            if (version > 13) {
                stream.PutU8(stroke->GetVelocityMin());
                stream.PutU8(stroke->GetVelocityMax());
            }
        }
    }
    if (generation4) {
        // The version word and one byte are just the 5 bytes that ReadExtensionVersion asks for;
        // anything shorter would be taken as padding.
        stream.PutU32(1);
        stream.PutU8(map.GetSampleUnisonBlockMode());
    }
}

unsigned CSectionMap::Read(const SCodec& codec, const SMetric& metric, const DOdiStream& stream) {
    if (codec.m_format == kFormat1 || codec.m_format == kFormat2)
        return ReadLegacy(codec, metric, stream);
    if (codec.m_format != kFormat3 && codec.m_format != kFormat4)
        return kSecFormatNotHandled;
    CSectionIterator it(codec.m_format, stream);
    uint32_t version = 0;
    // The version found, not the format, selects the layout from here on, so formats 3 and 4 both
    // read versions 12 to 21.
    if (const unsigned result = SeekVersionRange(it, kTagMap, kLowestMapVersion, kHighestMapVersion,
                                                 SSectionHeader::kAnySize, version))
        return result;
    return ReadZones(metric, stream, it, version);
}

unsigned CSectionMap::ReadZones(const SMetric& metric, const DOdiStream& stream, const CSectionIterator& it,
                                uint32_t version) {
    SMapAttributes& map = GetA().AddMap();
    CScopedSectionReader reader(metric, stream, it.GetSize());
    const bool generation4 = version > 20;
    map.SetGlobalLevel(GetLevel(stream));
    map.SetGlobalDetune(GetDetune(stream));
    ReadNotes(stream, map, generation4);
    if (generation4)
        ReadUnisonBlock(stream, map);
    const uint32_t zoneCnt = stream.GetU8();
    for (uint32_t z = 0; z < zoneCnt; ++z) {
        if (!reader.Holds(ZoneRecordSize(version)))
            return kSecSizeDiffers;
        SMapAttributes::SZoneParams zone(stream.GetU8());
        zone.SetNoteExtend_Hi(stream.GetU8());
        // Version 12 has no bottom key. The 0 stands until the pass after the loop, and the zone
        // with the lowest root key keeps it.
        zone.SetNoteExtend_Lo(version >= 13 ? stream.GetU8() : 0);
        zone.SetZoneMode(EZoneMode(stream.GetU8()));
        if (version >= 13)
            zone.SetZonePlayback(EZonePlayback(stream.GetU8()));
        if (version >= 14)
            zone.SetZoneIsOneShot(stream.GetU8() != 0);
        // A stroke is added without naming its zone; only the order of these calls relates the
        // two, so each zone must go in ahead of its strokes.
        map.AddZone(zone);
        const uint32_t strokeCnt = stream.GetU16();
        // The whole run is tested once, so the loop needs no checks: 3 strokes of version 14 need
        // 24 bytes.
        if (!reader.Holds(uint64_t{strokeCnt} * StrokeRecordSize(version)))
            return kSecSizeDiffers;
        for (uint32_t s = 0; s < strokeCnt; ++s) {
            SMapAttributes::SStrokeParams stroke(static_cast<int32_t>(stream.GetU32()));
            stroke.SetStrength(stream.GetU16());
            if (version >= 14) {
                stroke.SetVelocityMin(stream.GetU8());
                stroke.SetVelocityMax(stream.GetU8());
            }
            map.AddStroke(stroke);
        }
    }
    if (version < 13) {
        // Files without bottom keys: each zone reaches down to the one below it.
        auto& zones = map.GetZoneList();
        std::stable_sort(zones.begin(), zones.end(),
                         [](const auto& a, const auto& b) { return a.GetRootKey() > b.GetRootKey(); });
        // Zones now run from high to low root key. If the zone with root 72 is followed by one
        // with root 60 and top key 65, the first gets bottom key 66. Comparing z + 1 avoids the
        // unsigned wrap of size() - 1 on an empty list.
        for (size_t z = 0; z + 1 < zones.size(); ++z)
            zones[z].SetNoteExtend_Lo(zones[z + 1].GetNoteExtend_Hi() + 1);
    }
    // Without an extension the version is 0 and the block mode keeps the value it had.
    if (generation4 && reader.ReadExtensionVersion() != 0)
        map.SetSampleUnisonBlockMode(EUnisonBlockMode(stream.GetU8()));
    return kSecRead;
}

unsigned CSectionMap::ReadLegacy(const SCodec& codec, const SMetric& metric, const DOdiStream& stream) {
    CSectionIterator it(codec.m_format, stream);
    const uint32_t lowest = codec.m_format == kFormat1 ? 8 : 10;
    // Format 1 takes versions 8 and 9, format 2 only 10. For version 8 the iterator has already
    // corrected the size that the checks below rely on.
    const uint32_t highest = codec.m_format == kFormat1 ? 9 : 10;
    if (const unsigned result = SeekVersionRange(it, kTagMap, lowest, highest, SSectionHeader::kAnySize))
        return result;
    SMapAttributes& map = GetA().AddMap();
    CScopedSectionReader reader(metric, stream, it.GetSize());
    // Covers the 786 bytes up to and including the count, so the fixed part is read without
    // further checks.
    if (!reader.Holds(kLegacyStrokeCntAt + 3))
        return kSecSizeDiffers;
    map.SetGlobalLevel(GetLevel(stream));
    map.SetGlobalDetune(GetDetune(stream));
    for (int i = 0; i < 3; ++i)
        stream.GetU24();
    ReadNotes(stream, map, false);
    const uint32_t strokeCnt = stream.GetU24();
    if (!reader.Holds(uint64_t{strokeCnt} * LegacyStrokeRecordSize(codec.m_format)))
        return kSecSizeDiffers;
    // The common section, read first, made the resolver; a map read on its own makes one.
    if (!CDecodeLegacy::S_IsCreated())
        CDecodeLegacy::S_Create(codec);
    CDecodeLegacy& legacy = *CDecodeLegacy::S_Get();
    for (uint32_t s = 0; s < strokeCnt; ++s) {
        const uint32_t id = stream.GetU24();
        SMapAttributes::SStrokeParams stroke(static_cast<int32_t>(id));
        stroke.SetLevel(GetLevel(stream));
        stroke.SetDetune(GetDetune(stream));
        const int32_t topKey = stream.GetU8();
        stroke.SetStrength(stream.GetU16());
        map.AddStroke(stroke);
        // The map gets only the strokes here; top key and mode go to the resolver under the
        // stroke's id. Format 1 stores no mode and uses the shorter Add.
        if (codec.m_format == kFormat2) {
            const EZoneMode mode = EZoneMode(stream.GetU8());
            stream.GetU16();
            legacy.Add(id, topKey, mode);
        } else {
            legacy.Add(id, topKey);
        }
    }
    return kSecRead;
}

} // namespace Quarn::Codec::VZ1
