/*
 * Checks how the mapper divides the keyboard among zones that are added, moved, transposed,
 * disabled or given new borders. A test adds zones through the fixture, calls the mapper directly
 * or through the project, and compares what Ranges() returns. The expected values show a top at
 * most 24 keys above the root and a playable span of keys 17 to 108. A scenario table covers
 * single operations on the same three zones; the separate tests cover limits, the holding zone,
 * refused input and view messages.
 */
#include "tests/app/project/OpsFixture.h"

#include <functional>
#include <limits>

using namespace Project;
using TestSupport::SRange;

namespace {

class ZoneMapperTest : public TestSupport::ProjectOpsTest {
protected:
    CZoneMapper& Mapper() { return project.ZoneMapper(); }

    // Zones at 60, then 48, then 72, added one after the other.
    void AddThreeZones() {
        AddZone(60);
        AddZone(48);
        AddZone(72);
    }
};

// An SRange reads root, bottom, top. A lone zone at 60 runs from key 17 up to 60 + 24 = 84. With
// 48 added the two meet at the middle key, (48 + 60) / 2 = 54, which the new zone takes. With 72
// added the middle is 66, and the new zone takes it again, so 60 ends at 65.
TEST_F(ZoneMapperTest, AddingZonesSharesTheKeysBetweenNeighbours) {
    AddZone(60);
    EXPECT_EQ(Ranges(), (std::vector<SRange>{{60, 17, 84}}));
    AddZone(48);
    EXPECT_EQ(Ranges(), (std::vector<SRange>{{48, 17, 54}, {60, 55, 84}}));
    AddZone(72);
    EXPECT_EQ(Ranges(), (std::vector<SRange>{{48, 17, 54}, {60, 55, 65}, {72, 66, 96}}));
}

struct SScenario {
    const char* name;
    std::function<void(CZoneMapper&, CProject&)> run;
    std::vector<SRange> expected;
};

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second copy of that base.
class ZoneMapperScenario : public ZoneMapperTest, public ::testing::WithParamInterface<SScenario> {};

// Dereferences the lookup without a check, so root must belong to an existing zone at the moment
// of the call.
CZone& At(CProject& project, int32_t root) {
    return *project.Zone_GetFromRootX(root);
}

// The zones start as 17 to 54, 55 to 65 and 66 to 96. After 60 moves to 62 with sharing, the
// middle key (62 + 72) / 2 = 67 begins the upper zone; with kFill as the last argument it stays
// with the moved zone. Transposing by 2 does not simply shift the borders: the top of 54 becomes
// 55, because the middle of 50 and 62 is 56 and goes to the upper zone.
const SScenario kScenarios[] = {
    {"MoveKeepsTheGluedBottomWithFill",
     [](CZoneMapper& m, CProject& p) { m.Move(At(p, 60), 62, ENoteExtend::kShare, ENoteExtend::kFill); },
     {{48, 17, 54}, {62, 55, 67}, {72, 68, 96}}},
    {"MoveRegluesBothSidesWithShare",
     [](CZoneMapper& m, CProject& p) { m.Move(At(p, 60), 62, ENoteExtend::kShare, ENoteExtend::kShare); },
     {{48, 17, 54}, {62, 55, 66}, {72, 67, 96}}},
    {"MoveAcrossANeighbourClosesTheHoleBehind",
     [](CZoneMapper& m, CProject& p) { m.Move(At(p, 60), 80, ENoteExtend::kShare, ENoteExtend::kShare); },
     {{48, 17, 59}, {72, 60, 75}, {80, 76, 104}}},
    {"ProjectMoveOfAZoneGoesThroughTheMapper",
     [](CZoneMapper&, CProject& p) {
         EXPECT_TRUE(p.Zone_Move(60, 62, CProject::kMoveZone, ENoteExtend::kShare, ENoteExtend::kFill));
     },
     {{48, 17, 54}, {62, 55, 67}, {72, 68, 96}}},
    {"DetachTopOpensAGap",
     [](CZoneMapper& m, CProject& p) { m.DetachTop(At(p, 60)); },
     {{48, 17, 54}, {60, 55, 60}, {72, 72, 96}}},
    {"JoinTopClosesTheGapAgain",
     [](CZoneMapper& m, CProject& p) {
         // Detaching draws both sides of the border back to their roots, 60 and 72, so keys 61 to
         // 71 have no zone. Joining splits that gap at 66 and so restores the starting ranges.
         m.DetachTop(At(p, 60));
         m.JoinTop(At(p, 60));
     },
     {{48, 17, 54}, {60, 55, 65}, {72, 66, 96}}},
    {"NeighboursShareTheKeysOfADisabledZone",
     [](CZoneMapper& m, CProject& p) {
         // Disabling has to come first: 48 and 72 then meet at key 60 as if nothing lay between
         // them. The disabled zone keeps its stored 55 to 65 and overlaps both.
         At(p, 60).Set(EParamZone::m_isEnabled, SValue(false));
         m.ExpandNeighbours(60);
     },
     {{48, 17, 59}, {60, 55, 65}, {72, 60, 96}}},
    {"ExpandWithLimitGivesTheFacingBorderToTheOnlyNeighbour",
     [](CZoneMapper& m, CProject&) { m.Expand(72, true); },
     {{48, 17, 54}, {60, 55, 66}, {72, 67, 96}}},
    {"ExpandAllRecomputesEveryRange",
     [](CZoneMapper& m, CProject&) { m.Expand(-1, false); },
     {{48, 17, 54}, {60, 55, 66}, {72, 67, 96}}},
    {"TopIntoTheUpperNeighbourPushesItsBottom",
     [](CZoneMapper& m, CProject& p) { m.Set_Map_Param(At(p, 48), EParamZone::m_topNote, SValue(58)); },
     {{48, 17, 58}, {60, 59, 65}, {72, 66, 96}}},
    {"TopNeverReachesTheNeighboursRoot",
     [](CZoneMapper& m, CProject& p) { m.Set_Map_Param(At(p, 48), EParamZone::m_topNote, SValue(70)); },
     {{48, 17, 59}, {60, 60, 65}, {72, 66, 96}}},
    {"JoinedBorderDragsTheGluedNeighbour",
     [](CZoneMapper& m, CProject& p) {
         // With kJoined the facing border follows: a top of 68 pushes the bottom of 72 from 66 to
         // 69.
         m.Set_Border_Param(At(p, 60), EParamZone::m_topNote, SValue(68), EBorder::kJoined);
     },
     {{48, 17, 54}, {60, 55, 68}, {72, 69, 96}}},
    {"SplitBorderMovesOnlyTheZone",
     [](CZoneMapper& m, CProject& p) {
         // With kSplit the bottom of 72 stays at 66, which leaves keys 63 to 65 without a zone.
         m.Set_Border_Param(At(p, 60), EParamZone::m_topNote, SValue(62), EBorder::kSplit);
     },
     {{48, 17, 54}, {60, 55, 62}, {72, 66, 96}}},
    {"TransposeMovesEveryZone",
     [](CZoneMapper& m, CProject&) { m.Transpose(2, -1); },
     {{50, 17, 55}, {62, 56, 67}, {74, 68, 98}}},
};

TEST_P(ZoneMapperScenario, GivesTheRanges) {
    AddThreeZones();
    GetParam().run(Mapper(), project);
    EXPECT_EQ(Ranges(), GetParam().expected);
}

// The scenario name becomes part of the test name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(ThreeZones, ZoneMapperScenario, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZoneMapperTest, ValidateGivesALoneUnsetZoneItsKeys) {
    CZone zone(30);
    zone.Set(EParamZone::m_isEnabled, SValue(true));
    zone.SetId(project.Zone_GetNextId());
    // Appended without the fixture's AddZone, the zone still has both borders at their default of
    // 0. Validate raises the top just to the root, 30, and not to 30 + 24 = 54.
    project.Zone_Append(std::make_unique<CZone>(zone));
    Mapper().Validate();
    EXPECT_EQ(Ranges(), (std::vector<SRange>{{30, 17, 30}}));
}

// A top of 90 is cut to the zone's reach, 60 + 24 = 84. For root 100 the reach would be 124, so
// the end of the keyboard at 108 decides.
TEST_F(ZoneMapperTest, TopsAreClampedToTheReachAndTheKeyboard) {
    AddZone(60);
    Mapper().Set_Map_Param(Zone(60), EParamZone::m_topNote, SValue(90));
    EXPECT_EQ(Ranges(), (std::vector<SRange>{{60, 17, 84}}));
    AddZone(100);
    Mapper().Set_Map_Param(Zone(100), EParamZone::m_topNote, SValue(120));
    EXPECT_EQ(Ranges().back(), (SRange{100, 80, 108}));
}

// Both values lie outside keys 17 to 108 and come back unchanged, so code reading this zone's
// borders can't rely on the keyboard limits.
TEST_F(ZoneMapperTest, TheHoldingZoneStoresValuesUnclamped) {
    CZone& holding = AddZone(CInstrument::kHoldingKey);
    Mapper().Set_Map_Param(holding, EParamZone::m_topNote, SValue(200));
    Mapper().Set_Map_Param(holding, EParamZone::m_btmNote, SValue(3));
    EXPECT_EQ(holding.Get(EParamZone::m_topNote).ToInt(), 200);
    EXPECT_EQ(holding.Get(EParamZone::m_btmNote).ToInt(), 3);
}

// Zones 48 and 72 meet at 60 as direct neighbours. Expand gives that middle key to the lower zone,
// while ExpandNeighbours in the scenario above gives it to the upper one.
TEST_F(ZoneMapperTest, ADisabledZoneIsInvisible) {
    AddThreeZones();
    Zone(60).Set(EParamZone::m_isEnabled, SValue(false));
    Mapper().Expand(-1, false);
    EXPECT_EQ(Ranges(), (std::vector<SRange>{{48, 17, 60}, {60, 55, 65}, {72, 61, 96}}));
}

// One zone that would leave the keyboard blocks the whole transposition: 108 + 1 is too high, so
// 60 stays as well. Downwards the lowest root decides: 60 - 43 = 17 is still a key, 60 - 44 = 16
// is not.
TEST_F(ZoneMapperTest, TransposeOffTheKeyboardIsRefused) {
    AddZone(60);
    AddZone(108);
    const std::vector<SRange> before = Ranges();
    EXPECT_FALSE(Mapper().IsTransposeOk(1));
    Mapper().Transpose(1, -1);
    EXPECT_EQ(Ranges(), before);
    EXPECT_TRUE(Mapper().IsTransposeOk(-43));
    EXPECT_FALSE(Mapper().IsTransposeOk(-44));
}

TEST_F(ZoneMapperTest, AnyTranspositionOfNoKeyZonesIsOk) {
    for (int32_t offset : {200, 1, -1, -200})
        EXPECT_TRUE(Mapper().IsTransposeOk(offset)) << offset;
    // The holding zone belongs to no key and does not move.
    AddZone(CInstrument::kHoldingKey);
    for (int32_t offset : {200, 1, -1, -200})
        EXPECT_TRUE(Mapper().IsTransposeOk(offset)) << offset << " with the holding zone";
}

// The refused roots fail for different reasons: 72 belongs to another zone, 200 is off the
// keyboard and 61.5 is not a whole number. A valid free root then gives the same ranges as a move
// with sharing on both sides.
TEST_F(ZoneMapperTest, ARootIsSetOnlyOntoAFreeValidKey) {
    AddThreeZones();
    const std::vector<SRange> before = Ranges();
    for (const SValue& root : {SValue(72), SValue(200), SValue(61.5)})
        project.Zone_Set(Zone(60), EParamZone::m_rootKey, root);
    EXPECT_EQ(Ranges(), before);
    EXPECT_FALSE(project.Zone_Move(60, 200, CProject::kMoveZone, ENoteExtend::kShare, ENoteExtend::kShare));
    EXPECT_EQ(Ranges(), before);
    project.Zone_Set(Zone(60), EParamZone::m_rootKey, SValue(62));
    EXPECT_EQ(Ranges(), (std::vector<SRange>{{48, 17, 54}, {62, 55, 66}, {72, 67, 96}}));
}

// The root goes from 60 to 72, back to 60 and on to 48, while the holding zone keeps its key.
TEST_F(ZoneMapperTest, TranspositionLeavesTheHoldingZoneAlone) {
    AddZone(60);
    AddZone(CInstrument::kHoldingKey);
    EXPECT_TRUE(Mapper().IsTransposeOk(12));
    Mapper().Transpose(12, -1);
    Mapper().Transpose(-12, -1);
    Mapper().Transpose(-12, -1);
    std::vector<int32_t> roots;
    for (const SRange& range : Ranges())
        roots.push_back(range.root);
    EXPECT_EQ(roots, (std::vector<int32_t>{48, CInstrument::kHoldingKey}));
}

// Adding the largest or smallest int32_t to a key in 32 bits would overflow, which is undefined
// for signed integers. These values go in as borders, offsets and steps, and the ordinary zones
// must still end with valid ranges.
TEST_F(ZoneMapperTest, ExtremeKeysAndOffsetsStayDefined) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    const int32_t media = AddMedia("/samples/a.wav");
    for (int32_t root : {48, 60, 72})
        for (int32_t i = 0; i < 2; ++i)
            AddTake(root, media, i);
    CZone& holding = AddZone(CInstrument::kHoldingKey);
    Mapper().Set_Map_Param(holding, EParamZone::m_topNote, SValue(kMax));
    Mapper().Set_Map_Param(holding, EParamZone::m_btmNote, SValue(kMin));
    AddZone(127);
    // A disabled zone with keys as a damaged file may hold them.
    Zone(60).Set(EParamZone::m_isEnabled, SValue(false));
    Zone(60).Set(EParamZone::m_topNote, SValue(kMax));
    Zone(60).Set(EParamZone::m_btmNote, SValue(kMin));
    Mapper().ExpandNeighbours(60);
    project.Zone_Enable(Zone(60), true, true);
    for (int32_t offset : {kMax, kMin})
        project.Zones_Transpose(offset, -1);
    // Finding a stroke at key 60 depends on the two transpositions above having moved nothing.
    project.Focus_SetStroke(StrokeIds(60)[0], CProject::kNonExclusive);
    for (int32_t step : {kMax, kMin}) {
        project.Focus_Selection_AddStep(step);
        project.Focus_Stroke_Step(step);
        project.Focus_Take_Step(step, true);
    }
    project.Focus_SetNote(60, EMultiSel::kSingle);
    project.Zone_FSet_Border(EParamZone::m_topNote, SValue(kMin), EBorder::kJoined);
    project.Zone_FSet_Border(EParamZone::m_btmNote, SValue(kMax), EBorder::kJoined);
    for (const SRange& range : Ranges()) {
        // A zone at 127 can't have a top that is both at or above its root and at most 108, so
        // high roots are left out.
        if (range.root >= 108)
            continue;
        EXPECT_GE(range.btm, 17) << range;
        EXPECT_LE(range.btm, range.root) << range;
        EXPECT_GE(range.top, range.root) << range;
        EXPECT_LE(range.top, 108) << range;
    }
}

TEST_F(ZoneMapperTest, AMoveTellsTheViewsOfTheZoneAndItsStrokes) {
    const int32_t media = AddMedia("/samples/a.wav");
    const int32_t stroke = AddTake(60, media);
    AddZone(48);
    // Takes out the messages of the setup, so that the count below concerns the move alone.
    Delivered();
    Mapper().Move(Zone(60), 62, ENoteExtend::kShare, ENoteExtend::kShare);
    const std::vector<CSync> syncs = Delivered();
    ASSERT_EQ(syncs.size(), 1u);
    CSync sync = syncs[0];
    sync.Flt_Focus(EClass::kZone, Zone(62).GetId());
    sync.Flt_Focus(EClass::kStroke, stroke);
    EXPECT_TRUE(sync.IsMove(EClass::kZone));
    EXPECT_TRUE(sync.IsMove(EClass::kStroke));
    EXPECT_TRUE(sync[EParamZone::m_rootKey]);
}

} // namespace
