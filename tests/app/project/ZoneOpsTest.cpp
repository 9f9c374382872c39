/*
 * Exercises the zone operations of the project: copy, paste, remove, move, merge, border edits and
 * the search for a free zone. Where the mapper tests look at key ranges alone, these also follow
 * the strokes, media, focus and selection that an operation carries along. Tests build zones by
 * adding takes, often set a focus and a selection, and then check the return value together with
 * the state left behind. Both matter, since a failed call can still have done part of its work.
 */
#include "tests/app/project/OpsFixture.h"

#include "app/project/SelectionIterator.h"

using namespace Project;
using TestSupport::SRange;

namespace {

class ZoneOpsTest : public TestSupport::ProjectOpsTest {
protected:
    // Zones at 48, 60 and 72, each with one take of its own media file.
    void AddThreeTakes() {
        // The order decides who gets the middle keys. Adding 60, 48 and 72 gives 17 to 54, 55 to
        // 65 and 66 to 96, which the range checks below build on.
        for (int32_t root : {60, 48, 72})
            AddTake(root, AddMedia(wxString::Format("/samples/%d.wav", root).utf8_str()));
    }
    // Fills the zone at the key with takes of one media file.
    void FillZone(int32_t key, int32_t count) {
        const int32_t media = AddMedia(wxString::Format("/samples/fill%d.wav", key).utf8_str());
        // The takes start at different times in the same file. A count of 16 fills a zone to the
        // project's limit.
        for (int32_t i = 0; i < count; ++i)
            AddTake(key, media, 100.0 * i);
    }
    std::vector<int32_t> Roots() const {
        std::vector<int32_t> roots;
        for (const SRange& range : Ranges())
            roots.push_back(range.root);
        return roots;
    }
};

// An occupied target is refused rather than merged, unlike in Zone_Move. A null source is refused
// too, even though key 50 is free.
TEST_F(ZoneOpsTest, CopyOntoAnOccupiedKeyChangesNothing) {
    AddThreeTakes();
    const std::vector<SRange> before = Ranges();
    EXPECT_FALSE(project.Zone_Copy(&Zone(48), 60));
    EXPECT_FALSE(project.Zone_Copy(nullptr, 50));
    EXPECT_EQ(Ranges(), before);
}

// The copied strokes must not share ids with their source, because the project looks strokes up by
// id.
TEST_F(ZoneOpsTest, CopyOntoAFreeKeyGivesNewStrokeIdsAndFocusesTheKey) {
    AddThreeTakes();
    const std::vector<int32_t> source = StrokeIds(72);
    ASSERT_TRUE(project.Zone_Copy(&Zone(72), 84));
    const std::vector<int32_t> copied = StrokeIds(84);
    ASSERT_EQ(copied.size(), source.size());
    EXPECT_GT(copied[0], source[0]);
    EXPECT_EQ(project.Focus_GetNoteId(), 84);
    EXPECT_EQ(project.Focus_GetZoneId(), Zone(84).GetId());
    // Placed on its own key and then widened by the mapper.
    EXPECT_EQ(Ranges().back().root, 84);
    EXPECT_LE(Ranges().back().btm, 84);
}

TEST_F(ZoneOpsTest, CopyOntoAKeyNoZoneCanHaveFails) {
    AddThreeTakes();
    EXPECT_FALSE(project.Zone_Copy(&Zone(72), 200));
    EXPECT_EQ(Roots(), (std::vector<int32_t>{48, 60, 72}));
}

TEST_F(ZoneOpsTest, RemovingTheFocusedZoneKeepsItsKeyFocusedAndCanDropItsMedia) {
    AddThreeTakes();
    // The media id has to be read before the removal, as the stroke that holds it goes away with
    // the zone.
    const int32_t media = project.Stroke_Get(StrokeIds(60)[0])->Get(EParamStroke::m_fileID).ToInt();
    project.Focus_SetNote(60, EMultiSel::kSingle);
    ASSERT_TRUE(
        project.Zone_Remove(60, CProject::kFocusUpdate, CProject::kRemoveUnusedMedia, ENoteExtend::kShare));
    EXPECT_EQ(Roots(), (std::vector<int32_t>{48, 72}));
    EXPECT_EQ(project.Focus_GetNoteId(), 60);
    EXPECT_EQ(project.Media_Get(media), nullptr);
    EXPECT_EQ(project.Media_Cnt(), 2);
    // The key is still focused but has no zone any more, so a second removal reports failure.
    EXPECT_FALSE(project.Zone_Remove(60, CProject::kFocusUpdate, CProject::kKeepMedia, ENoteExtend::kShare));
}

// The middle of 48 and 72 is 60, and it goes to the upper zone.
TEST_F(ZoneOpsTest, RemovingWithShareLetsTheNeighboursCoverTheKeys) {
    AddThreeTakes();
    project.Zone_Remove(60, CProject::kFocusNone, CProject::kKeepMedia, ENoteExtend::kShare);
    EXPECT_EQ(Ranges(), (std::vector<SRange>{{48, 17, 59}, {72, 60, 96}}));
}

// Keys 55 to 65 stay without a zone, since kFill does not let the neighbours grow into them.
TEST_F(ZoneOpsTest, RemovingWithFillLeavesTheNeighboursAlone) {
    AddThreeTakes();
    project.Zone_Remove(60, CProject::kFocusNone, CProject::kKeepMedia, ENoteExtend::kFill);
    EXPECT_EQ(Ranges(), (std::vector<SRange>{{48, 17, 54}, {72, 66, 96}}));
}

// The stroke from 60 joins the one at 72 under a new id, so an id remembered from before the move
// no longer finds it there. Of the two strokes in the merged zone one is enabled.
TEST_F(ZoneOpsTest, MovingOntoAZoneMergesTheStrokesWithNewIds) {
    AddThreeTakes();
    const int32_t moved = StrokeIds(60)[0];
    ASSERT_TRUE(project.Zone_Move(60, 72, CProject::kMoveZone, ENoteExtend::kShare, ENoteExtend::kShare));
    EXPECT_EQ(Roots(), (std::vector<int32_t>{48, 72}));
    const std::vector<int32_t> ids = StrokeIds(72);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), moved), 0);
    EXPECT_EQ(project.Zone_GetFromRoot(72)->Stroke_EnabledCnt(), 1);
}

// With 15 + 2 = 17 takes and room for 16, one take moves and the other stays at 60. The call
// returns false although it has changed both zones, so false does not mean that nothing happened.
TEST_F(ZoneOpsTest, MergingIntoAFullZoneFailsForTheStrokesThatDoNotFit) {
    FillZone(72, 15);
    FillZone(60, 2);
    EXPECT_FALSE(project.Zone_Move(60, 72, CProject::kMoveZone, ENoteExtend::kShare, ENoteExtend::kShare));
    EXPECT_EQ(Zone(72).Stroke_Cnt(), 16);
    EXPECT_EQ(Zone(60).Stroke_Cnt(), 1);
}

// The target is measured from the focused zone: 48 to 60 is an offset of 12, which is applied to
// the whole selection. Key 60 is occupied, but by a selected zone that moves away itself, so
// nothing is merged.
TEST_F(ZoneOpsTest, MovingSeveralSelectedZonesMovesTheFurthestFirst) {
    AddThreeTakes();
    project.Focus_SetNote(48, EMultiSel::kSingle);
    project.Focus_Selection_Add(CFocus::kZones, Zone(60).GetId());
    project.Focus_Selection_Add(CFocus::kZones, Zone(72).GetId());
    ASSERT_TRUE(project.Focus_Selection_IsMulti(CFocus::kZones));
    // Moving the lowest first would land 48 on... nothing here, but 60 + 12 on 72.
    EXPECT_TRUE(project.Zone_FMove(60, CProject::kMoveZone, ENoteExtend::kShare, ENoteExtend::kShare));
    EXPECT_EQ(Roots(), (std::vector<int32_t>{60, 72, 84}));
}

// Here the target belongs to a zone outside the selection, so the selected zones are not shifted
// by an offset but merged into it: 1 + 3 = 4 takes.
TEST_F(ZoneOpsTest, DroppingSelectedZonesOnAnUnselectedZoneMergesThemAll) {
    AddThreeTakes();
    AddTake(36, AddMedia("/samples/36.wav"));
    project.Focus_SetNote(48, EMultiSel::kSingle);
    project.Focus_Selection_Add(CFocus::kZones, Zone(60).GetId());
    project.Focus_Selection_Add(CFocus::kZones, Zone(72).GetId());
    EXPECT_TRUE(project.Zone_FMove(36, CProject::kMoveZone, ENoteExtend::kShare, ENoteExtend::kShare));
    EXPECT_EQ(Roots(), (std::vector<int32_t>{36}));
    EXPECT_EQ(Zone(36).Stroke_Cnt(), 4);
}

TEST_F(ZoneOpsTest, CommonValueOfTheSelectedZones) {
    AddThreeTakes();
    project.Focus_SetNote(48, EMultiSel::kSingle);
    SValue value;
    EXPECT_TRUE(project.Zone_FGet(EParamZone::m_isEnabled, value));
    EXPECT_TRUE(value.ToBool());
    project.Focus_Selection_Add(CFocus::kZones, Zone(60).GetId());
    project.Focus_Selection_Add(CFocus::kZones, Zone(72).GetId());
    EXPECT_TRUE(project.Zone_FGet(EParamZone::m_isEnabled, value));
    Zone(72).Set(EParamZone::m_isEnabled, SValue(false));
    // With 48 and 60 enabled and 72 disabled there is no common value. The output still reads
    // true, so a caller has to look at the return value to notice the mixture.
    EXPECT_FALSE(project.Zone_FGet(EParamZone::m_isEnabled, value));
    EXPECT_TRUE(value.ToBool());
}

TEST_F(ZoneOpsTest, SelectionSettersAndKeyRangeOperationsNeedTheirTargets) {
    AddThreeTakes();
    project.Focus_SetInvalid();
    // Zone 60 exists, yet both calls fail while the focus is invalid.
    EXPECT_FALSE(project.Zone_DetachTop(60));
    EXPECT_FALSE(project.Zone_JoinTop(60));
    project.Focus_SetNote(60, EMultiSel::kSingle);
    project.Focus_Selection_Add(CFocus::kZones, Zone(72).GetId());
    project.Zone_FSet(EParamZone::m_isOneShot, SValue(true));
    EXPECT_TRUE(Zone(60).Get(EParamZone::m_isOneShot).ToBool());
    EXPECT_TRUE(Zone(72).Get(EParamZone::m_isOneShot).ToBool());
    EXPECT_FALSE(Zone(48).Get(EParamZone::m_isOneShot).ToBool());
    // Key 61 is no root, so detaching there fails, while the join at 61 below reports success. The
    // final ranges still show the gap from 61 to 71, so that result does not mean the gap was
    // closed.
    EXPECT_FALSE(project.Zone_DetachTop(61));
    EXPECT_TRUE(project.Zone_DetachTop(60));
    EXPECT_TRUE(project.Zone_JoinTop(61));
    // Just the focused zone 60 takes the new bottom, although 72 is selected as well. Being
    // joined, the top of 48 follows from 54 to 51.
    project.Zone_FSet_Border(EParamZone::m_btmNote, SValue(52), EBorder::kJoined);
    EXPECT_EQ(Ranges(), (std::vector<SRange>{{48, 17, 51}, {60, 52, 60}, {72, 72, 96}}));
}

// A full zone is passed over in the direction of the search: up from 60 skips 61 and ends at 62,
// down from 61 skips 60 and ends at 59.
TEST_F(ZoneOpsTest, NextFreeZone) {
    FillZone(60, 16);
    FillZone(61, 16);
    EXPECT_EQ(project.GetNextFreeZone(60, CProject::kUp, false), 62);
    EXPECT_EQ(project.GetNextFreeZone(61, CProject::kDown, false), 59);
    AddTake(64, AddMedia("/samples/one.wav"));
    // The last argument asks for a key without takes. Zone 64 holds one take, so it is passed over
    // with true, and accepted with false because it still has room.
    EXPECT_EQ(project.GetNextFreeZone(64, CProject::kUp, true), 65);
    EXPECT_EQ(project.GetNextFreeZone(64, CProject::kUp, false), 64);
    // The start key is tested even off the keyboard.
    EXPECT_EQ(project.GetNextFreeZone(120, CProject::kUp, false), 120);
    FillZone(108, 16);
    // Zone 108 is full and no key lies above it, so the search ends with -1.
    EXPECT_EQ(project.GetNextFreeZone(108, CProject::kUp, false), -1);
}

// Enabling a stroke is not enough for the holding zone to count as enabled. The same media file at
// key 60 shows that the key makes the difference.
TEST_F(ZoneOpsTest, TheHoldingZoneNeverPlays) {
    const int32_t media = AddMedia("/samples/held.wav");
    const int32_t id = AddTake(CInstrument::kHoldingKey, media);
    ASSERT_NE(id, -1);
    project.Stroke_Enable(id, true);
    EXPECT_FALSE(project.Zone_IsEnabled(Zone(CInstrument::kHoldingKey)));
    AddTake(60, media);
    EXPECT_TRUE(project.Zone_IsEnabled(Zone(60)));
}

TEST_F(ZoneOpsTest, PasteEnablesASilentCopy) {
    AddThreeTakes();
    Zone(72).Set(EParamZone::m_isEnabled, SValue(false));
    ASSERT_TRUE(project.Zone_Paste(&Zone(72), 90));
    EXPECT_TRUE(project.Zone_IsEnabled(Zone(90)));
    EXPECT_EQ(project.Focus_GetNoteId(), 90);
}

// The two edits arrive as two messages, one per call. The first also covers the neighbour, because
// a top of 70 pushes the bottom of 72 from 66 to 71.
TEST_F(ZoneOpsTest, ZoneEditsReachTheViewsAsOneChangeSet) {
    AddThreeTakes();
    Delivered();
    project.Zone_Set(Zone(60), EParamZone::m_topNote, SValue(70));
    project.Zone_Set(Zone(60), EParamZone::m_isOneShot, SValue(true));
    const std::vector<CSync> syncs = Delivered();
    ASSERT_EQ(syncs.size(), 2u);
    CSync first = syncs[0];
    first.Flt_Any(EClass::kZone);
    EXPECT_TRUE(first[EParamZone::m_topNote]);
    EXPECT_TRUE(first[EParamZone::m_btmNote]); // the pushed neighbour
    CSync second = syncs[1];
    second.Flt_Focus(EClass::kZone, Zone(60).GetId());
    EXPECT_TRUE(second[EParamZone::m_isOneShot]);
    EXPECT_EQ(Ranges(), (std::vector<SRange>{{48, 17, 54}, {60, 55, 70}, {72, 71, 96}}));
}

} // namespace
