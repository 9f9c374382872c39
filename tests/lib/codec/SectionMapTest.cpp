/*
 * Checks how the map section, which holds levels, detunes, zones and strokes, is written and read
 * back in four codec generations. Builder functions make attributes, a write helper puts the file
 * header, an optional common section and the map into a memory stream, and a read helper parses
 * those bytes into other attributes. The tests compare bytes at fixed offsets, round trips and
 * result codes, and some patch the bytes first. Generations 1 and 2 also leave data in a static
 * resolver, which the fixture disposes of after each test.
 */
#include "SectionFixtures.h"

#include "lib/codec/vz1/DecodeLegacy.h"
#include "lib/codec/vz1/SectionCommon.h"
#include "lib/codec/vz1/SectionMap.h"

#include <gtest/gtest.h>

using namespace Quarn::Codec;
using namespace Quarn::Codec::VZ1;
using namespace Dufa::VeskSmp;
using namespace CodecTest;

namespace {

using SZone = SMapAttributes::SZoneParams;
using SStroke = SMapAttributes::SStrokeParams;

// One-shot is set to true for every zone, so a format that does not store the flag shows up when
// it reads back false. Top goes into Hi and bottom into Lo; both are int32_t, so swapped arguments
// would still compile.
SZone Zone(uint32_t root, int32_t top, int32_t bottom, uint32_t mode) {
    SZone zone(root);
    zone.SetNoteExtend_Hi(top);
    zone.SetNoteExtend_Lo(bottom);
    zone.SetZoneMode(EZoneMode(mode));
    zone.SetZonePlayback(EZonePlayback(1));
    zone.SetZoneIsOneShot(true);
    return zone;
}

SStroke Stroke(int32_t id, uint32_t low, uint32_t high) {
    SStroke stroke(id);
    // Derived from the id, so stroke 3 gets 1003 and a mixed-up record is noticed.
    stroke.SetStrength(1000 + id);
    stroke.SetVelocityMin(low);
    stroke.SetVelocityMax(high);
    stroke.SetLevel(-6.0);
    stroke.SetDetune(25);
    return stroke;
}

// Two zones of three and one strokes, with note and unison settings.
CAttributes TwoZones() {
    CAttributes attributes;
    SMapAttributes& map = attributes.AddMap();
    map.SetGlobalLevel(0.0);
    map.SetGlobalDetune(-50);
    map.SetNoteLevel(60, -6.0);
    map.SetNoteDetune(61, 50);
    map.SetNoteUnison(62, SMapAttributes::kUnison1, 70);
    map.SetNoteRandom(63, SMapAttributes::kRandom0, 10);
    map.SetSampleUnisonMode(EUnisonMode(2));
    map.SetSampleUnisonTopKey(100);
    // No two of the detune and pan values are alike, so fields swapped between writer and reader
    // cannot go unnoticed.
    map.SetSampleUnisonDetuneMax(301);
    map.SetSampleUnisonDetuneMax2(302);
    map.SetSampleUnisonDetuneMax3(303);
    map.SetSampleUnisonSameDetuneMin(304);
    map.SetSampleUnisonPanMax(11);
    map.SetSampleUnisonPanMax2(12);
    map.SetSampleUnisonPanMax3(13);
    map.SetSampleUnisonNumVoice3(4);
    map.SetSampleUnisonGainX3_2(-6.0);
    map.SetRandomStrokeMode(ERandomMode(1));
    map.SetBlockRandomSustPed(true);
    map.SetSampleUnisonBlockMode(EUnisonBlockMode(3));
    // Order matters: a stroke counts to the zone added last before it, so strokes 1 to 3 belong to
    // root 72 and stroke 4 to root 48.
    map.AddZone(Zone(72, 127, 61, 1));
    map.AddStroke(Stroke(1, 0, 40));
    map.AddStroke(Stroke(2, 41, 90));
    map.AddStroke(Stroke(3, 91, 127));
    map.AddZone(Zone(48, 60, 0, 2));
    map.AddStroke(Stroke(4, 0, 127));
    return attributes;
}

std::vector<uint8_t> Write(const SCodec& codec, const CAttributes& attributes, bool withCommon = false) {
    DOdiStreamMemory stream;
    const SMetric& metric = GetEncodeMetric(codec);
    CSectionVSMP(attributes).Write(codec, metric, stream);
    // Without the common section the map follows the file header directly, which changes its
    // offset. Tests that compute positions depend on this flag.
    if (withCommon)
        CSectionCommon(attributes).Write(codec, metric, stream);
    CSectionMap(attributes).Write(codec, metric, stream);
    return Bytes(stream);
}

// The pointer constructor makes a reading object that fills the caller's attributes; the reference
// constructor in Write makes a writing one. The stream starts at the file header, not at the map.
unsigned Read(const SCodec& codec, const std::vector<uint8_t>& bytes, CAttributes& into) {
    DOdiStreamMemory stream(bytes);
    return CSectionMap(&into).Read(codec, GetEncodeMetric(codec), stream);
}

class SampleFileMap : public testing::Test {
protected:
    // The resolver is static and outlives a test, so pending strokes could otherwise leak into the
    // next one.
    void TearDown() override { CDecodeLegacy::S_Dispose(); }
};

TEST_F(SampleFileMap, VersionsPerGeneration) {
    const CAttributes attributes;
    struct Case {
        SCodec codec;
        uint32_t version;
    };
    const Case cases[] = {{Generation(1), 9},
                          {Generation(2), 10},
                          {Generation(3, kSubFormatA), 12},
                          {Generation(3, kSubFormatB), 14},
                          {Generation(4), 21}};
    for (const Case& c : cases)
        EXPECT_EQ(CSectionMap(attributes).GetHdr(c.codec).m_version, c.version);
    // A default codec still gets a header version, but that does not make it readable: the read
    // below is refused.
    EXPECT_EQ(CSectionMap(attributes).GetHdr(SCodec()).m_version, 14u);
    CAttributes read;
    EXPECT_EQ(Read(SCodec(), Write(Generation(4), attributes), read), kSecFormatNotHandled);
}

TEST_F(SampleFileMap, FourthGenerationRoundTrip) {
    const CAttributes attributes = TwoZones();
    // 16 + 12 is the file header plus the section header. Level 0 dB is gain 1, stored as 2^20 =
    // 0x100000. Detune has 256 steps per semitone, so -50 cents becomes -128, or 0xFFFF80 in 24
    // bits.
    const auto bytes = Write(Generation(4), attributes);
    // Global level 0 dB and detune -50 cents open the body.
    EXPECT_EQ(Slice(bytes, 16 + 12, 6), (std::vector<uint8_t>{0x10, 0x00, 0x00, 0xFF, 0xFF, 0x80}));
    CAttributes read;
    ASSERT_EQ(Read(Generation(4), bytes, read), kSecRead);
    const SMapAttributes& map = read.GetMap();
    EXPECT_NEAR(map.GetGlobalLevel(), 0.0, 1e-6);
    EXPECT_EQ(map.GetGlobalDetune(), -50);
    EXPECT_NEAR(map.GetNoteLevel(60), -6.0, 1e-5);
    EXPECT_EQ(map.GetNoteDetune(61), 50);
    EXPECT_EQ(map.GetNoteUnison(62, SMapAttributes::kUnison1), 70);
    // Slot 0 of note 62 was never set and defaults to the note itself.
    EXPECT_EQ(map.GetNoteUnison(62, SMapAttributes::kUnison0), 62);
    EXPECT_EQ(map.GetNoteRandom(63, SMapAttributes::kRandom0), 10);
    EXPECT_EQ(map.GetSampleUnisonMode(), 2u);
    EXPECT_EQ(map.GetSampleUnisonTopKey(), 100u);
    EXPECT_EQ(map.GetSampleUnisonDetuneMax(), 301u);
    EXPECT_EQ(map.GetSampleUnisonDetuneMax2(), 302u);
    EXPECT_EQ(map.GetSampleUnisonDetuneMax3(), 303u);
    EXPECT_EQ(map.GetSampleUnisonSameDetuneMin(), 304u);
    EXPECT_EQ(map.GetSampleUnisonPanMax(), 11u);
    EXPECT_EQ(map.GetSampleUnisonPanMax2(), 12u);
    EXPECT_EQ(map.GetSampleUnisonPanMax3(), 13u);
    EXPECT_EQ(map.GetSampleUnisonNumVoice1(), 2u);
    EXPECT_EQ(map.GetSampleUnisonNumVoice3(), 4u);
    EXPECT_NEAR(map.GetSampleUnisonGainX3_2(), -6.0, 1e-5);
    EXPECT_EQ(map.GetRandomStrokeMode(), 1u);
    EXPECT_TRUE(map.GetBlockRandomSustPed());
    EXPECT_EQ(map.GetSampleUnisonBlockMode(), 3u);

    ASSERT_EQ(map.GetZoneCnt(), 2u);
    EXPECT_EQ(map.GetZoneList()[0].GetStrokeCnt(), 3u);
    EXPECT_EQ(map.GetZoneList()[1].GetStrokeCnt(), 1u);
    EXPECT_EQ(map.GetZoneList()[0].GetNoteExtend_Lo(), 61);
    EXPECT_EQ(map.GetZoneList()[1].GetZoneMode(), 2u);
    EXPECT_TRUE(map.GetZoneList()[0].GetZoneIsOneShot());
    EXPECT_EQ(map.GetZoneList()[0].GetZonePlayback(), 1u);
    ASSERT_EQ(map.GetStrokeCnt(), 4u);
    // Strokes form one flat list across the zones, in written order, so the index pairs a written
    // stroke with the one read.
    for (size_t i = 0; i < 4; ++i) {
        const SStroke& written = attributes.GetMap().GetStrokeList()[i];
        const SStroke& stroke = map.GetStrokeList()[i];
        EXPECT_EQ(stroke.GetId(), written.GetId());
        EXPECT_EQ(stroke.GetStrength(), written.GetStrength());
        EXPECT_EQ(stroke.GetVelocityMin(), written.GetVelocityMin());
        EXPECT_EQ(stroke.GetVelocityMax(), written.GetVelocityMax());
        EXPECT_EQ(stroke.GetLevel(), 0.0); // generations 3 and 4 carry no stroke level
    }
}

TEST_F(SampleFileMap, WithoutExtensionTheUnisonBlockModeStaysDefault) {
    auto bytes = Write(Generation(4), TwoZones());
    // The section length is a big-endian field at offset 8 of the section header. The extension
    // bytes stay in the buffer but end up outside the section, so a reader that ignored the length
    // would still find mode 3.
    const uint32_t size = BigEndian(bytes, 16 + 8, 4);
    const uint32_t shorter = size - 6; // without extension version, mode and one padding byte
    for (int i = 0; i < 4; ++i)
        bytes[16 + 8 + static_cast<size_t>(i)] = static_cast<uint8_t>(shorter >> (24 - 8 * i));
    CAttributes read;
    ASSERT_EQ(Read(Generation(4), bytes, read), kSecRead) << size;
    EXPECT_EQ(read.GetMap().GetSampleUnisonBlockMode(), 0u);
    EXPECT_EQ(read.GetMap().GetStrokeCnt(), 4u);
}

TEST_F(SampleFileMap, ThirdGenerationVariants) {
    CAttributes attributes;
    SMapAttributes& map = attributes.AddMap();
    // Written in any order; a version 12 reader sorts by root key and derives the bottom keys.
    map.AddZone(Zone(60, 71, 5, 1));
    map.AddStroke(Stroke(2, 10, 20));
    map.AddZone(Zone(48, 59, 5, 1));
    map.AddStroke(Stroke(3, 10, 20));
    map.AddZone(Zone(72, 127, 5, 1));
    map.AddStroke(Stroke(1, 10, 20));
    CAttributes read;
    ASSERT_EQ(Read(Generation(3, kSubFormatA), Write(Generation(3, kSubFormatA), attributes), read),
              kSecRead);
    const auto& zones = read.GetMap().GetZoneList();
    ASSERT_EQ(zones.size(), 3u);
    const uint32_t roots[] = {72, 60, 48};
    // The written bottom key 5 does not come back. The expected values are one above the top key
    // of the next lower zone, 71 + 1 = 72 and 59 + 1 = 60, and the lowest zone reaches down to 0.
    const int32_t bottoms[] = {72, 60, 0};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(zones[i].GetRootKey(), roots[i]);
        EXPECT_EQ(zones[i].GetNoteExtend_Lo(), bottoms[i]);
        EXPECT_FALSE(zones[i].GetZoneIsOneShot());
    }
    // The stroke list stays in written order, so id 2 still leads. Version 12 does not return the
    // velocity 10 that was set, but 0.
    EXPECT_EQ(read.GetMap().GetStrokeList()[0].GetId(), 2);
    EXPECT_EQ(read.GetMap().GetStrokeList()[0].GetVelocityMin(), 0u);

    CAttributes variantB;
    ASSERT_EQ(Read(Generation(3, kSubFormatB), Write(Generation(3, kSubFormatB), attributes), variantB),
              kSecRead);
    EXPECT_EQ(variantB.GetMap().GetZoneList()[0].GetNoteExtend_Lo(), 5);
    EXPECT_TRUE(variantB.GetMap().GetZoneList()[0].GetZoneIsOneShot());
    EXPECT_EQ(variantB.GetMap().GetStrokeList()[0].GetVelocityMax(), 20u);
}

TEST_F(SampleFileMap, VersionThirteenHasBottomKeysAndPlaybackOnly) {
    const SCodec codec = Generation(3);
    DOdiStreamMemory stream;
    const CAttributes none;
    CSectionVSMP(none).Write(codec, kSharc, stream);
    {
        // The inner block destroys the scoped writer before Bytes takes the stream's content.
        CScopedSectionWriter writer(codec, kSharc, kSecMap_f31, stream);
        stream.PutZeros(6 + 128 * 6);
        stream.PutU8(1);                           // one zone
        for (uint32_t b : {64u, 80u, 50u, 1u, 1u}) // root, top, bottom, mode, playback
            stream.PutU8(b);
        // A two-byte stroke count, then a four-byte id and a two-byte strength per stroke. The
        // records hold no velocities, so the reader supplies the full range 0 to 127.
        stream.PutU16(2);
        stream.PutU32(7);
        stream.PutU16(500);
        stream.PutU32(8);
        stream.PutU16(600);
    }
    CAttributes read;
    ASSERT_EQ(Read(codec, Bytes(stream), read), kSecRead);
    const SZone& zone = read.GetMap().GetZoneList().at(0);
    EXPECT_EQ(zone.GetNoteExtend_Lo(), 50);
    EXPECT_EQ(zone.GetZonePlayback(), 1u);
    EXPECT_FALSE(zone.GetZoneIsOneShot());
    ASSERT_EQ(read.GetMap().GetStrokeCnt(), 2u);
    EXPECT_EQ(read.GetMap().GetStrokeList()[1].GetStrength(), 600);
    EXPECT_EQ(read.GetMap().GetStrokeList()[1].GetVelocityMin(), 0u);
    EXPECT_EQ(read.GetMap().GetStrokeList()[1].GetVelocityMax(), 127u);
}

TEST_F(SampleFileMap, OldGenerationsCarryTopKeysThroughTheResolver) {
    CAttributes attributes = TwoZones();
    // AddMap gives back the map that is already there, so this stroke becomes the fifth.
    attributes.AddMap().AddStroke(Stroke(9, 0, 127)); // counted into the last zone
    SMapAttributes extra = attributes.GetMap();
    // Nothing disposes of the resolver between the two rounds. Finding 5 pending strokes in the
    // second one, not 10, shows that old entries do not pile up.
    for (int format = 1; format <= 2; ++format) {
        const SCodec codec = Generation(format);
        const auto bytes = Write(codec, attributes, true);
        // Id, level and detune take three bytes each, the top key one and the strength two: 12 in
        // all. Generation 2 adds three bytes, the first of them the zone's mode.
        const size_t record = format == 1 ? 12 : 15;
        // File header 9, common section 9 + 18 with 93 more in generation 2, then the map's own
        // 9-byte header: the body starts at 45 or 138.
        const size_t body = 9 + 9 + 18 + (format == 2 ? 93 : 0) + 9;
        // The strokes start 786 bytes into the body. Both totals, 846 and 861, are multiples of
        // three, so the padding term below adds 0.
        const size_t size = 786 + 5 * record;
        EXPECT_EQ(BigEndian(bytes, body - 4, 4), size + (3 - size % 3) % 3) << format;
        // Stroke 1: id, level -6 dB, detune 25 cents, top key of its zone, strength.
        const size_t first = body + 786;
        EXPECT_EQ(BigEndian(bytes, first, 3), 1u);
        // -6 dB is a factor of 0.501187, which times 2^20 gives 525533; 25 cents are 25 x 256 /
        // 100 = 64 steps.
        EXPECT_EQ(BigEndian(bytes, first + 3, 3), 525533u);
        EXPECT_EQ(BigEndian(bytes, first + 6, 3), 64u);
        EXPECT_EQ(bytes[first + 9], 127);
        EXPECT_EQ(BigEndian(bytes, first + 10, 2), 1001u);

        CAttributes read;
        DOdiStreamMemory stream(bytes);
        ASSERT_EQ(CSectionCommon(SDecodeAttributes(), &read).Read(codec, kFreescale, stream), kSecRead);
        ASSERT_EQ(CSectionMap(&read).Read(codec, kFreescale, stream), kSecRead);
        const SMapAttributes& map = read.GetMap();
        // Old formats yield strokes but no zones. What they know about a zone, such as its top
        // key, waits in the resolver as one pending entry per stroke.
        EXPECT_EQ(map.GetZoneCnt(), 0u);
        ASSERT_EQ(map.GetStrokeCnt(), 5u);
        EXPECT_NEAR(map.GetStrokeList()[0].GetLevel(), -6.0, 1e-5);
        EXPECT_EQ(map.GetStrokeList()[0].GetDetune(), 25);
        EXPECT_EQ(map.GetStrokeList()[3].GetStrength(), 1004);
        const auto& pending = CDecodeLegacy::S_Get()->GetPending();
        ASSERT_EQ(pending.size(), 5u);
        EXPECT_EQ(pending[0].GetNoteExtend_Hi(), 127);
        EXPECT_EQ(pending[3].GetNoteExtend_Hi(), 60);
        // Generation 2 stores each zone's mode; generation 1 takes it from the key allocation mode (1 here).
        EXPECT_EQ(pending[3].GetZoneMode(), format == 2 ? 2u : 1u);
        EXPECT_EQ(pending[4].m_strokeId, 9u);
    }

    // A stroke beyond every zone's range gets top key 0 and mode 0.
    CAttributes beyond;
    beyond.AddMap().AddStroke(Stroke(5, 0, 127));
    const auto bytes = Write(Generation(2), beyond);
    const size_t first = 9 + 9 + 786;
    EXPECT_EQ(bytes[first + 9], 0);
    EXPECT_EQ(bytes[first + 12], 0);
}

TEST_F(SampleFileMap, FirstGenerationBodyOfThreeStrokes) {
    CAttributes attributes;
    SMapAttributes& map = attributes.AddMap();
    map.AddZone(Zone(60, 127, 0, 0));
    for (int32_t id = 1; id <= 3; ++id)
        map.AddStroke(Stroke(id, 0, 127));
    const auto bytes = Write(Generation(1), attributes);
    // The length field is the last four bytes of the 9-byte section header. 786 + 3 x 12 = 822
    // needs no padding.
    EXPECT_EQ(BigEndian(bytes, 9 + 5, 4), 822u);
    EXPECT_EQ(bytes.size(), 9u + 9u + 822u);
}

TEST_F(SampleFileMap, CountsBeyondTheSectionAreDamage) {
    auto bytes = Write(Generation(4), TwoZones());
    // Position of the zone count, 1345: both headers, six global bytes, ten per note and 31 bytes
    // of settings. The assertion stops the test if the layout moves, before a wrong byte is
    // patched.
    const size_t zones = 16 + 12 + 6 + 128 * 10 + 31;
    ASSERT_EQ(bytes[zones], 2);
    // Skips the count byte and the zone's six bytes to reach the high byte of its stroke count,
    // which turns 3 into 65283.
    bytes[zones + 1 + 6] = 0xFF; // first zone's stroke count 0xFF03
    CAttributes read;
    EXPECT_EQ(Read(Generation(4), bytes, read), kSecSizeDiffers);

    auto old = Write(Generation(2), TwoZones());
    old[9 + 9 + 783] = 0x7F; // stroke count of 8 million
    CAttributes legacy;
    EXPECT_EQ(Read(Generation(2), old, legacy), kSecSizeDiffers);
    // Strokes may have been added before the damage was noticed, but no more than the four that
    // were written.
    EXPECT_LT(legacy.GetMap().GetStrokeCnt(), 5u);
}

} // namespace
