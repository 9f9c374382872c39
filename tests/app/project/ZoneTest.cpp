/*
 * Tests a zone as the owner of its strokes: adding, removing, copying, change tracking, sorting
 * with relative strengths, and the three text blocks it is stored in. Sorting carries most of the
 * logic. It orders the takes, maps their strengths onto 1 to 32767, gives each a band that ends
 * halfway to the next stronger take of its kind, and then separates equal values. In the storage
 * tests the common block is read first, because it creates the strokes that the map and instrument
 * blocks refer to by id.
 */
#include "app/project/Zone.h"
#include "app/project/Project.h"
#include "tests/app/project/MemoryReader.h"
#include "tests/app/project/ProjectFixtures.h"

#include <gtest/gtest.h>

#include <set>

using namespace Project;
using P = EParamStroke;
using TestSupport::AddStroke;
using TestSupport::AddZone;

namespace {

int32_t Rel(const CStroke* stroke) {
    return stroke->Get(P::m_relStrength).ToInt();
}

int32_t Top(const CStroke* stroke) {
    return stroke->Get(P::m_relStrengthTop).ToInt();
}

std::vector<int32_t> StrokeIds(const CZone& zone) {
    std::vector<int32_t> ids;
    for (auto it = zone.Stroke_CBegin(); it != zone.Stroke_CEnd(); ++it)
        ids.push_back((*it)->GetId());
    return ids;
}

} // namespace

// The result is 1 + 32766 * (strength - lowest) / (highest - lowest). For 60 in 20 to 100 that is
// 1 + 32766 * 40 / 80 = 16384. A strength below the range gives 0 and one above it 32768, just
// outside the normal values.
TEST(Zone, RelativeStrengthsSpreadOverTheZonesRange) {
    EXPECT_EQ(CZone::S_GetRelativeStrength(20, 100, 20), 1);
    EXPECT_EQ(CZone::S_GetRelativeStrength(20, 100, 100), 32767);
    EXPECT_EQ(CZone::S_GetRelativeStrength(20, 100, 60), 16384);
    EXPECT_EQ(CZone::S_GetRelativeStrength(20, 100, 19), 0);
    EXPECT_EQ(CZone::S_GetRelativeStrength(20, 100, 101), 32768);
    EXPECT_EQ(CZone::S_GetRelativeStrength(50, 50, 50), 1) << "one strength: no division by zero";
    // The width of this range does not fit a 32-bit int, so the subtraction needs a wider type.
    EXPECT_EQ(CZone::S_GetRelativeStrength(-2147483647, 2147483647, 2147483647), 32767);

    // Without strokes the lowest strength comes out above the highest, which is how a caller can
    // recognise an empty zone.
    CZone empty;
    int32_t lowest = 0, highest = 0;
    empty.Stroke_GetMinMaxStrength(lowest, highest);
    EXPECT_EQ(lowest, 16777215);
    EXPECT_EQ(highest, -16777215);
}

TEST(Zone, SortingOrdersTakesAndGivesEachABand) {
    CProject project("p");
    CZone& zone = AddZone(project, 60, 55, 65);
    // Added out of take order: the media file and then the start decide.
    AddStroke(project, zone, 1, 20.0, 20);
    AddStroke(project, zone, 1, 0.0, 100);
    AddStroke(project, zone, 1, 10.0, 60);
    AddStroke(project, zone, 0, 500.0, 60).Set(P::m_strokeType, SValue(1));
    zone.Stroke_Sort();
    // Stroke 4 comes first through its lower media number, although it starts last. The other
    // three follow by start time: 0, 10, 20.
    EXPECT_EQ(StrokeIds(zone), (std::vector<int32_t>{4, 2, 3, 1}));

    auto it = zone.Stroke_CBegin();
    const CStroke* other = *it++;
    const CStroke* s100 = *it++;
    const CStroke* s60 = *it++;
    const CStroke* s20 = *it++;
    EXPECT_EQ(Rel(s100), 32767);
    EXPECT_EQ(Rel(s60), 16384);
    EXPECT_EQ(Rel(s20), 1);
    // The strongest take ends at 32767. The others end halfway to the next one up: (16384 + 32767)
    // / 2 gives 24575 and (1 + 16384) / 2 gives 8192, both rounded down.
    EXPECT_EQ(Top(s100), 32767);
    EXPECT_EQ(Top(s60), 24575);
    EXPECT_EQ(Top(s20), 8192);
    // The take of another kind has a band of its own, and its equal strength moved up by one.
    EXPECT_EQ(Rel(other), 16385);
    // The band is worked out before the equal strength is raised: (16384 + 32767) / 2 gives 24575,
    // whereas 16385 would have given 24576.
    EXPECT_EQ(Top(other), 24575);

    // A single take has no strength range, so its value is 1 and its band ends at (1 + 32767) / 2
    // = 16384.
    CZone single;
    single.Stroke_Add(CStroke(1));
    single.Stroke_Sort();
    EXPECT_EQ(Rel(*single.Stroke_CBegin()), 1);
    EXPECT_EQ(Top(*single.Stroke_CBegin()), 16384);
}

// All 40 takes have strength 7 and so start with the same relative value. Raising one can make it
// collide with another, so one pass over neighbouring pairs would not be enough to keep them
// apart.
TEST(Zone, RelativeStrengthsEndUniqueAndTheSortAlwaysEnds) {
    CProject project("p");
    CZone& zone = AddZone(project, 60, 55, 65);
    // More takes than a zone may hold, as a damaged file can bring them.
    for (int i = 0; i < 40; ++i)
        AddStroke(project, zone, 1, i * 10.0, 7);
    zone.Stroke_Sort();
    std::set<int32_t> values;
    for (auto it = zone.Stroke_CBegin(); it != zone.Stroke_CEnd(); ++it)
        values.insert(Rel(*it));
    EXPECT_EQ(values.size(), 40u);

    // A value the user set survives the band step but is still raised when it collides.
    CZone& second = AddZone(project, 48, 40, 54);
    CStroke& edited = AddStroke(project, second, 1, 0.0, 0);
    // Without this flag the strength of 0 would give the take a relative value of 1. With it the
    // set 32767 stays, meets the 32767 of the loud take and moves up to 32768.
    edited.Set(P::m_relStrengthEdited, SValue(true));
    edited.Set(P::m_relStrength, SValue(uint16_t{32767}));
    const CStroke& loud = AddStroke(project, second, 1, 10.0, 100);
    second.Stroke_Sort();
    EXPECT_EQ(Rel(second.Stroke_GetFromId(edited.GetId())), 32768);
    EXPECT_EQ(Rel(second.Stroke_GetFromId(loud.GetId())), 32767);

    // Two takes held at the top of the range cannot both move up: they stay equal.
    CZone top;
    // 65535 is the largest uint16_t, so one more would wrap round to 0. The sort has to accept the
    // equal values here instead of trying again for ever.
    for (int32_t id : {1, 2}) {
        CStroke stroke(id);
        stroke.Set(P::m_relStrengthEdited, SValue(true));
        stroke.Set(P::m_relStrength, SValue(uint16_t{65535}));
        top.Stroke_Add(stroke);
    }
    top.Stroke_Sort();
    EXPECT_EQ(Rel(*top.Stroke_CBegin()), 65535);
}

TEST(Zone, SortingAgainTouchesOnlyTakesWhoseValuesChange) {
    CProject project("p");
    CZone& zone = AddZone(project, 60, 55, 65);
    // Equal strengths: the sort raises the first of the two to keep them apart.
    CStroke& first = AddStroke(project, zone, 1, 0.0, 50);
    // Both references are used after more strokes have joined and been sorted, so the zone must
    // keep its strokes at fixed addresses.
    const CStroke& second = AddStroke(project, zone, 1, 10.0, 50);
    AddStroke(project, zone, 1, 20.0, 0);
    zone.Stroke_Sort();
    EXPECT_EQ(Rel(&first), 32768);
    EXPECT_EQ(Rel(&second), 32767);

    // With the flag cleared first, the check after the sort shows that values already in place are
    // not written again. Otherwise opening and sorting a project would mark it as changed.
    zone.Modify_SetChanged(false);
    zone.Stroke_Sort();
    EXPECT_FALSE(zone.Modify_HasChanged());
    EXPECT_EQ(Rel(&first), 32768);
    EXPECT_EQ(Rel(&second), 32767);

    // A changed strength is seen by the next sort.
    first.Set(P::m_strength, SValue(25));
    // Clears the change that setting the strength made, so the flag checked below can come just
    // from the sort. In the range 0 to 50 a strength of 25 gives 1 + 32766 / 2 = 16384.
    zone.Modify_SetChanged(false);
    zone.Stroke_Sort();
    EXPECT_EQ(Rel(&first), 16384);
    EXPECT_EQ(Rel(&second), 32767);
    EXPECT_TRUE(zone.Modify_HasChanged());

    // So is a take that joined, and one that left.
    const int32_t loud = AddStroke(project, zone, 1, 30.0, 100).GetId();
    zone.Stroke_Sort();
    // The strongest take is now 100, so 50 lies in the middle of the range. Once the loud take is
    // gone, 50 is the highest again and returns to 32767.
    EXPECT_EQ(Rel(&second), 16384);
    zone.Stroke_Remove(loud);
    zone.Stroke_Sort();
    EXPECT_EQ(Rel(&second), 32767);
}

TEST(Zone, OwnsItsStrokesAndTheirChangeState) {
    CZone zone(72);
    EXPECT_EQ(zone.Get(EParamZone::m_rootKey).ToInt(), 72);
    EXPECT_EQ(zone.GetId(), -1);
    EXPECT_TRUE(zone.Modify_HasChanged());
    // 129 is above the limit for a root key, so the constructor leaves the default of 64.
    EXPECT_EQ(CZone(129).Get(EParamZone::m_rootKey).ToInt(), 64);
    // 64 equals the default, so setting it changes nothing and the zone starts unchanged, unlike
    // the one with root 72.
    EXPECT_FALSE(CZone(64).Modify_HasChanged());

    for (int32_t id = 1; id <= 17; ++id)
        zone.Stroke_Add(CStroke(id));
    EXPECT_EQ(zone.Stroke_Cnt(), 17) << "the limit of 16 is the project's";
    EXPECT_FALSE(zone.Stroke_Remove(99));
    EXPECT_TRUE(zone.Stroke_Remove(5));
    EXPECT_EQ(zone.Stroke_GetFromId(5), nullptr);
    EXPECT_EQ(StrokeIds(zone).front(), 1);
    EXPECT_EQ(StrokeIds(zone)[4], 6) << "the others keep their order";
    zone.Stroke_GetFromId(2)->Set(P::m_isEnabled, SValue(true));
    EXPECT_EQ(zone.Stroke_EnabledCnt(), 1);
    EXPECT_EQ((*zone.Stroke_CRBegin())->GetId(), 17);

    zone.SetId(140);
    // A copy takes over the id, so whoever puts it into a project as a separate zone has to give
    // it a new one.
    const CZone copy(zone);
    EXPECT_EQ(copy.GetId(), 140);
    EXPECT_EQ(copy.Stroke_Cnt(), 16);
    EXPECT_TRUE(copy.Modify_HasChanged()) << "the zone's own flag is copied";
    // The qualified call reads the time of the zone itself from the base class and bypasses the
    // zone's own version of the method.
    EXPECT_EQ(copy.Modify_GetTime(), zone.CModifiable::Modify_GetTime());
    EXPECT_FALSE((*copy.Stroke_CBegin())->Modify_HasChanged());

    // Clearing the flag reaches down to the strokes. If one kept its flag, the zone would still
    // count as changed.
    zone.Modify_SetChanged(false);
    EXPECT_FALSE(zone.Modify_HasChanged());
    EXPECT_FALSE((*zone.Stroke_CBegin())->Modify_HasChanged());
    zone.Stroke_GetFromId(3)->Set(P::m_gain, SValue(0.5));
    EXPECT_TRUE(zone.Modify_HasChanged()) << "a changed stroke makes the zone changed";
    zone.Stroke_RemoveAll();
    EXPECT_EQ(zone.Stroke_Cnt(), 0);
}

// Writes the common, map and instrument blocks separately and reads them into a zone of another
// project. The first lines of the common block are checked by position, so adding a line there
// shifts these indexes.
TEST(Zone, ThreeBlocksWriteAndReadBack) {
    CProject source("p");
    CZone& zone = AddZone(source, 60, 55, 65);
    zone.Set(EParamZone::m_eqHiCutFreq, SValue(8000.0));
    AddStroke(source, zone, 1, 100.0, 40).Set(P::m_gain, SValue(0.5));
    AddStroke(source, zone, 1, 900.0, 80).Set(P::m_velocityMin, SValue(uint32_t{30}));
    const std::string common = TestSupport::WrittenText([&](CProjectFile& f) { return zone.WriteTo(f); });
    const std::string map =
        TestSupport::WrittenText([&](CProjectFile& f) { return zone.WriteTo_Map(source, f); });
    const std::string inst =
        TestSupport::WrittenText([&](CProjectFile& f) { return zone.WriteTo_Instrument(source, f); });

    const std::vector<std::string> commonLines = TestSupport::Lines(common);
    ASSERT_GE(commonLines.size(), 6u);
    EXPECT_EQ(commonLines[0], "m_strokes.size = 2");
    EXPECT_EQ(commonLines[2], "m_mapTopNote = 0");
    EXPECT_EQ(commonLines[3], "common_stroke {");
    EXPECT_EQ(commonLines[4], "m_globalID = 1");
    EXPECT_EQ(TestSupport::Keys(map).front(), "m_rootKey");
    // Index 72 means that 72 keys of the zone itself come before its strokes; another stored row
    // would move it.
    EXPECT_EQ(TestSupport::Keys(map)[72], "m_strokes.size");
    EXPECT_NE(map.find("map_stroke {"), std::string::npos);
    EXPECT_NE(inst.find("instrument_stroke {"), std::string::npos);

    CProject target("q");
    // The zone joins the project before reading, because the map and instrument blocks look up
    // their strokes through the project.
    CZone& read = target.Zone_Append(std::make_unique<CZone>());
    TestSupport::SMemoryReader commonReader(common), mapReader(map), instReader(inst);
    ASSERT_EQ(read.ReadFrom(commonReader.file), EFileResult::kSuccess);
    ASSERT_EQ(read.ReadFrom_Map(target, mapReader.file), EFileResult::kSuccess);
    ASSERT_EQ(read.ReadFrom_Instrument(target, instReader.file), EFileResult::kSuccess);
    std::vector<int32_t> ids;
    // The same list collects the differences of the zone and later of its strokes, so it has to be
    // empty at both checks.
    read.Diff(zone, ids);
    EXPECT_TRUE(ids.empty());
    ASSERT_EQ(StrokeIds(read), StrokeIds(zone));
    for (auto it = zone.Stroke_CBegin(); it != zone.Stroke_CEnd(); ++it)
        read.Stroke_GetFromId((*it)->GetId())->Diff(**it, ids);
    EXPECT_TRUE(ids.empty());
    EXPECT_FALSE(read.Modify_HasChanged()) << "reading marks nothing changed";
}

// Reading stops at the first error and does not roll back, so a caller that gets an error is left
// with a partly filled zone.
TEST(Zone, DamagedBlocksEndReadingWithAnError) {
    CProject project("p");
    CZone& zone = AddZone(project, 60, 55, 65);
    AddStroke(project, zone, 1);
    // A stroke block naming a stroke the project does not hold.
    TestSupport::SMemoryReader missing("m_strokes.size = 1\nm_modifyDate = 0\ninstrument_stroke {\n"
                                       "m_globalID = 42\nm_modifyDate = 0\n}\n");
    EXPECT_EQ(zone.ReadFrom_Instrument(project, missing.file), EFileResult::kParseError);

    // A stroke whose content fails stays in the zone with what was read.
    TestSupport::SMemoryReader truncated("m_strokes.size = 20\nm_modifyDate = 0\nm_mapTopNote = 0\n"
                                         "common_stroke {\nm_globalID = 9\nm_fileID = 4\n");
    CZone partial;
    EXPECT_EQ(partial.ReadFrom(truncated.file), EFileResult::kParseError);
    ASSERT_EQ(partial.Stroke_Cnt(), 1);
    EXPECT_EQ(partial.Stroke_GetFromId(9)->Get(P::m_fileID).ToInt(), 4);

    // Version 49 key maps have neither root key nor bottom key; an out-of-range value fails with 8.
    std::string v49 = "m_isEnabled = 1\nm_topNote = 72\nm_zoneMode = 2\nm_zonePlayback = 3\n";
    TestSupport::SMemoryReader oldMap(v49, 49);
    // The root given here survives because version 49 has no row for it. The top key is read
    // before the error and stays at 72, while the refused playback value of 3 leaves the default
    // of 0.
    CZone old(60);
    EXPECT_EQ(old.ReadFrom_Map(project, oldMap.file), EFileResult::kOutOfRange);
    EXPECT_EQ(old.Get(EParamZone::m_topNote).ToInt(), 72);
    EXPECT_EQ(old.Get(EParamZone::m_rootKey).ToInt(), 60);
    EXPECT_EQ(old.Get(EParamZone::m_zonePlayback).ToInt(), 0);
}
