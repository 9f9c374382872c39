/*
 * Checks how zones are rebuilt from strokes that arrive one by one with a top key and get their
 * root key later. The fixture creates one shared decoder object before each test and disposes of
 * it afterwards. Add and SetRootKey fill its pending list, and Resolve turns that list into the
 * zones of a map, deriving the bottom keys that were not given. The static lookups GetAllocMode
 * and GetZone work on a finished map instead.
 */
#include "lib/codec/vz1/DecodeLegacy.h"

#include <gtest/gtest.h>

using namespace Quarn::Codec;
using namespace Quarn::Codec::VZ1;
using namespace Dufa::VeskSmp;

namespace {

// Strokes count towards the zone added before them. The top key, 100 plus the mode, tells the
// tests which zone they got back.
SMapAttributes MapWithZones(const std::vector<std::pair<uint32_t, uint32_t>>& modesAndCounts) {
    SMapAttributes map;
    int32_t id = 0;
    for (auto [mode, count] : modesAndCounts) {
        SMapAttributes::SZoneParams zone(60);
        zone.SetZoneMode(EZoneMode(mode));
        zone.SetNoteExtend_Hi(static_cast<int32_t>(100 + mode));
        map.AddZone(zone);
        for (uint32_t i = 0; i < count; ++i)
            map.AddStroke(SMapAttributes::SStrokeParams(id++));
    }
    return map;
}

class LegacyKeyMap : public testing::Test {
protected:
    void SetUp() override { CDecodeLegacy::S_Create(SCodec(kFormat1, kSubFormatA, kMetric24, 0)); }
    // Without this the next S_Create would only empty the list, and mode and codec would leak into
    // the next test.
    void TearDown() override { DecodeLegacy_Dispose(); }
    CDecodeLegacy& Legacy() { return *CDecodeLegacy::S_Get(); }
};

TEST_F(LegacyKeyMap, AllocationModeOfAMap) {
    // Zones of mode 2 leave the result open: 2, 2, 1 gives 1, but only 2s, or no zone, give 0.
    EXPECT_EQ(CDecodeLegacy::GetAllocMode(MapWithZones({{2, 1}, {2, 1}, {1, 1}})), 1u);
    EXPECT_EQ(CDecodeLegacy::GetAllocMode(MapWithZones({{2, 1}, {0, 1}})), 0u);
    EXPECT_EQ(CDecodeLegacy::GetAllocMode(MapWithZones({{2, 1}, {2, 1}})), 0u);
    EXPECT_EQ(CDecodeLegacy::GetAllocMode(SMapAttributes()), 0u);
}

TEST_F(LegacyKeyMap, ZoneOfAStrokeIndex) {
    const SMapAttributes map = MapWithZones({{1, 3}, {0, 1}});
    EXPECT_EQ(CDecodeLegacy::GetZone(map, 0).GetNoteExtend_Hi(), 101);
    EXPECT_EQ(CDecodeLegacy::GetZone(map, 2).GetNoteExtend_Hi(), 101);
    EXPECT_EQ(CDecodeLegacy::GetZone(map, 3).GetNoteExtend_Hi(), 100);
    // Indices 0 to 2 fall in the first zone and 3 in the second; past the end, one shared blank
    // zone is returned, whatever the map.
    const SMapAttributes::SZoneParams& beyond = CDecodeLegacy::GetZone(map, 4);
    EXPECT_EQ(beyond.GetNoteExtend_Hi(), 0);
    EXPECT_EQ(beyond.GetZoneMode(), 0u);
    EXPECT_EQ(beyond.GetStrokeCnt(), 0u);
    EXPECT_EQ(&CDecodeLegacy::GetZone(SMapAttributes(), 0), &beyond);
}

TEST_F(LegacyKeyMap, ResolveBuildsOneZonePerStrokeWithBottomKeys) {
    Legacy().Add(1, 127);
    Legacy().Add(2, 71);
    Legacy().Add(3, 59);
    Legacy().SetRootKey(3, 48);
    Legacy().SetRootKey(1, 72);
    Legacy().SetRootKey(2, 60);
    Legacy().SetRootKey(99, 10); // no such stroke
    CAttributes attributes;
    DecodeLegacy_Resolve(attributes);
    const auto& zones = attributes.GetMap().GetZoneList();
    ASSERT_EQ(zones.size(), 3u);
    // One above the top key of the stroke with the next lower root key: 71 + 1 for root 72, 59 + 1
    // for root 60, and 1 where no root is lower.
    const int32_t bottoms[] = {72, 60, 1};
    const uint32_t roots[] = {72, 60, 48};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(zones[i].GetRootKey(), roots[i]);
        EXPECT_EQ(zones[i].GetNoteExtend_Lo(), bottoms[i]);
        EXPECT_EQ(zones[i].GetStrokeCnt(), 1u);
        EXPECT_EQ(zones[i].GetZoneMode(), 0u);
    }
}

TEST_F(LegacyKeyMap, NeighboursNeedALowerNonZeroRootKey) {
    Legacy().Add(1, 127, EZoneMode(1));
    Legacy().Add(2, 90, EZoneMode(1));
    Legacy().Add(3, 50, EZoneMode(1)); // never gets a root key
    Legacy().Add(4, 40, 80, EZoneMode(1));
    Legacy().SetRootKey(1, 70);
    Legacy().SetRootKey(2, 70);
    Legacy().SetRootKey(4, 60);
    // Stroke 2 shares root 70 and stroke 3 has root 0, so neither counts; stroke 4, with root 60
    // and top 80, gives 81.
    EXPECT_EQ(Legacy().Resolve_GetNoteExtendLo(70), 81u);
    EXPECT_EQ(Legacy().Resolve_GetNoteExtendLo(60), 1u);
    CAttributes attributes;
    Legacy().Resolve(attributes);
    const auto& zones = attributes.GetMap().GetZoneList();
    ASSERT_EQ(zones.size(), 4u);
    EXPECT_EQ(zones[0].GetNoteExtend_Lo(), 81);
    EXPECT_EQ(zones[1].GetNoteExtend_Lo(), 81);
    EXPECT_EQ(zones[2].GetNoteExtend_Lo(), 1);
    EXPECT_EQ(zones[3].GetNoteExtend_Lo(), 40); // given, not derived
    EXPECT_EQ(zones[2].GetZoneMode(), 1u);
}

TEST_F(LegacyKeyMap, CreatingAgainEmptiesButKeepsModeAndCodec) {
    Legacy().SetAllocMode(EAllocatorMode(2));
    Legacy().Add(1, 127);
    EXPECT_EQ(Legacy().GetPending()[0].GetZoneMode(), 1u); // modes 1 and 2 give zone mode 1
    CDecodeLegacy::S_Create(SCodec(kFormat2, kSubFormatA, kMetric24, 0));
    EXPECT_TRUE(Legacy().GetPending().empty());
    EXPECT_EQ(Legacy().GetZoneMode(), 1u);
    EXPECT_EQ(Legacy().GetCodec().m_format, kFormat1);
    DecodeLegacy_Dispose();
    EXPECT_FALSE(CDecodeLegacy::S_IsCreated());
    // A second dispose, and a resolve without an object, do nothing.
    DecodeLegacy_Dispose();
    CAttributes untouched;
    DecodeLegacy_Resolve(untouched);
    EXPECT_EQ(untouched.GetMap().GetZoneCnt(), 0u);
}

} // namespace
