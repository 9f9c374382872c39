#include "tests/app/project/OpsFixture.h"

#include <functional>

using namespace Project;

namespace {

class FocusOpsTest : public TestSupport::ProjectOpsTest {
protected:
    // Zones at 48 and 60 with two takes each, and a zone at 72 with five.
    void AddTakes() {
        media = AddMedia("/samples/a.wav");
        for (int32_t root : {48, 60})
            for (int32_t i = 0; i < 2; ++i)
                AddTake(root, media, 100.0 * i);
        for (int32_t i = 0; i < 5; ++i)
            AddTake(72, media, 100.0 * i);
    }
    int32_t TakeAt(int32_t root, size_t position) { return StrokeIds(root)[position]; }
    bool Selected(int32_t strokeId) const {
        return project.Focus_Selection_Contains(CFocus::kStrokes, strokeId);
    }

    int32_t media = -1;
};

TEST_F(FocusOpsTest, TakeStepsWalkAllZonesAsOneSequence) {
    AddTakes();
    project.Focus_SetStroke(TakeAt(48, 1), CProject::kNonExclusive);
    project.Focus_Take_Step(1, true);
    EXPECT_EQ(project.Focus_GetStrokeId(), TakeAt(60, 0));
    project.Focus_Take_Step(-1, true);
    EXPECT_EQ(project.Focus_GetStrokeId(), TakeAt(48, 1));
    project.Focus_Take_Step(-1, true);
    EXPECT_EQ(project.Focus_GetStrokeId(), TakeAt(48, 0));
    // Nothing below the lowest zone.
    project.Focus_Take_Step(-1, true);
    EXPECT_EQ(project.Focus_GetStrokeId(), TakeAt(48, 0));
}

TEST_F(FocusOpsTest, ZoneStepsSkipDisabledZonesUnlessAllAreAsked) {
    AddTakes();
    project.Focus_SetNote(48, EMultiSel::kSingle);
    Zone(60).Set(EParamZone::m_isEnabled, SValue(false));
    project.Focus_Zone_StepHigher(false);
    EXPECT_EQ(project.Focus_GetZoneId(), Zone(72).GetId());
    project.Focus_Zone_StepLower(true);
    EXPECT_EQ(project.Focus_GetZoneId(), Zone(60).GetId());
    project.Focus_Zone_StepHigher(true);
    project.Focus_Zone_StepHigher(true);
    EXPECT_EQ(project.Focus_GetZoneId(), Zone(72).GetId());
    project.Focus_Zone_SetFirst();
    EXPECT_EQ(project.Focus_GetZoneId(), Zone(48).GetId());
}

TEST_F(FocusOpsTest, ShiftStepsGrowAndShrinkTheTakeSelection) {
    AddTakes();
    project.Focus_SetStroke(TakeAt(72, 1), CProject::kNonExclusive);
    project.Focus_Selection_Clear();
    project.Focus_Selection_AddStep(1);
    EXPECT_TRUE(Selected(TakeAt(72, 2)));
    project.Focus_Selection_AddStep(1);
    EXPECT_TRUE(Selected(TakeAt(72, 3)));
    project.Focus_Selection_AddStep(-1);
    EXPECT_FALSE(Selected(TakeAt(72, 3)));
    EXPECT_TRUE(Selected(TakeAt(72, 2)));
    EXPECT_TRUE(Selected(TakeAt(72, 1)));
}

TEST_F(FocusOpsTest, ShiftStepsOnSingleTakesActOnTheZones) {
    const int32_t file = AddMedia("/samples/a.wav");
    for (int32_t root : {48, 60, 72})
        AddTake(root, file);
    const auto selected = [&](int32_t root) {
        return project.Focus_Selection_Contains(CFocus::kZones, Zone(root).GetId());
    };
    project.Focus_SetNote(60, EMultiSel::kSingle);
    project.Focus_Selection_AddStep(1);
    EXPECT_TRUE(selected(72));
    project.Focus_Selection_AddStep(-1);
    EXPECT_FALSE(selected(72));
    project.Focus_Selection_AddStep(-1);
    EXPECT_TRUE(selected(48));
    EXPECT_TRUE(selected(60));
    project.Focus_Selection_AddStep(1);
    EXPECT_FALSE(selected(48));
}

TEST_F(FocusOpsTest, CopyingSelectedZonesCopiesEachByTheSameOffset) {
    const int32_t file = AddMedia("/samples/a.wav");
    for (int32_t root : {48, 50, 52})
        AddTake(root, file);
    project.Focus_SetNote(48, EMultiSel::kSingle);
    project.Focus_Selection_Add(CFocus::kZones, Zone(50).GetId());
    project.Focus_Selection_Add(CFocus::kZones, Zone(52).GetId());
    EXPECT_TRUE(project.Zone_FCopy(58));
    std::vector<int32_t> roots;
    for (const auto& range : Ranges())
        roots.push_back(range.root);
    EXPECT_EQ(roots, (std::vector<int32_t>{48, 50, 52, 58, 60, 62}));
    // The copies left the selection; a copy onto a key still held fails.
    project.Focus_Selection_Set(CFocus::kZones, {Zone(48).GetId(), Zone(50).GetId()});
    project.Focus_SetNote(48, EMultiSel::kMulti);
    EXPECT_FALSE(project.Zone_FCopy(50));
}

TEST_F(FocusOpsTest, SelectingZonesSelectsTheirTakes) {
    AddTakes();
    project.Focus_SetNote(48, EMultiSel::kSingle);
    const struct {
        const char* how;
        std::function<void()> select;
    } cases[] = {
        {"one zone", [&] { project.Focus_Selection_Add(CFocus::kZones, Zone(72).GetId()); }},
        {"a range of zones",
         [&] { project.Focus_Selection_AddRange(CFocus::kZones, Zone(60).GetId(), Zone(72).GetId()); }},
    };
    for (const auto& c : cases) {
        project.Focus_SetNote(48, EMultiSel::kSingle);
        c.select();
        for (size_t position = 0; position < 5; ++position)
            EXPECT_TRUE(Selected(TakeAt(72, position))) << c.how << ", take " << position;
    }
}

TEST_F(FocusOpsTest, RangeOfTakesBackwards) {
    AddTakes();
    project.Focus_SetStroke(TakeAt(72, 3), CProject::kNonExclusive);
    project.Focus_Selection_AddRange(CFocus::kStrokes, TakeAt(72, 3), TakeAt(72, 1));
    for (size_t position : {1u, 2u, 3u})
        EXPECT_TRUE(Selected(TakeAt(72, position))) << position;
    EXPECT_FALSE(Selected(TakeAt(72, 0)));
    EXPECT_FALSE(Selected(TakeAt(72, 4)));
}

TEST_F(FocusOpsTest, ConsecutiveZones) {
    AddTakes();
    project.Focus_SetInvalid();
    EXPECT_TRUE(project.Focus_Selection_IsConsecutive(CFocus::kZones));
    project.Focus_Selection_Set(CFocus::kZones, {Zone(48).GetId(), Zone(60).GetId()});
    EXPECT_TRUE(project.Focus_Selection_IsConsecutive(CFocus::kZones));
    project.Focus_Selection_Set(CFocus::kZones, {Zone(48).GetId(), Zone(72).GetId()});
    EXPECT_FALSE(project.Focus_Selection_IsConsecutive(CFocus::kZones));
}

TEST_F(FocusOpsTest, ExclusiveFocusMakesTheTakeTheOnlyOneThatPlays) {
    AddTakes();
    const int32_t take = TakeAt(72, 3);
    project.Focus_SetStroke(take, CProject::kNonExclusive);
    EXPECT_FALSE(IsTakeEnabled(take));
    EXPECT_FALSE(project.Focus_SetStroke(take, CProject::kExclusive));
    EXPECT_TRUE(IsTakeEnabled(take));
    EXPECT_EQ(Zone(72).Stroke_EnabledCnt(), 1);
}

TEST_F(FocusOpsTest, UpdateAfterRemoval) {
    AddTakes();
    const int32_t take = TakeAt(72, 0);
    project.Focus_SetStroke(take, CProject::kNonExclusive);
    project.Stroke_Remove(take, CProject::kFocusNone);
    EXPECT_FALSE(project.Focus_IsValid());
    project.Focus_Update(CProject::kFocusStroke, 72, media);
    EXPECT_EQ(project.Focus_GetStrokeId(), TakeAt(72, 0));
    project.Focus_Update(CProject::kFocusUpdate, 50, media);
    EXPECT_EQ(project.Focus_GetNoteId(), 50);
}

TEST_F(FocusOpsTest, RefocusingTheSameKeyReportsNoMoveButClearsTheSelection) {
    AddTakes();
    project.Focus_SetNote(60, EMultiSel::kSingle);
    project.Focus_Selection_Add(CFocus::kZones, Zone(72).GetId());
    Delivered();
    EXPECT_FALSE(project.Focus_SetNote(60, EMultiSel::kSingle));
    EXPECT_FALSE(project.Focus_Selection_Contains(CFocus::kZones, Zone(72).GetId()));
    const std::vector<CSync> syncs = Delivered();
    ASSERT_EQ(syncs.size(), 1u);
    EXPECT_TRUE(syncs[0][EParamFocus::m_selection]);
    EXPECT_FALSE(syncs[0][EParamFocus::m_zoneID]);
}

TEST_F(FocusOpsTest, SteppingPastTheEndsDoesNothing) {
    AddTakes();
    project.Focus_SetNote(72, EMultiSel::kSingle);
    project.Focus_Zone_StepHigher(true);
    EXPECT_EQ(project.Focus_GetZoneId(), Zone(72).GetId());
    project.Focus_SetNote(108, EMultiSel::kSingle);
    project.Focus_Note_StepHigher();
    EXPECT_EQ(project.Focus_GetNoteId(), 108);
    project.Focus_SetStroke(TakeAt(72, 4), CProject::kNonExclusive);
    project.Focus_Take_Step(1, true);
    EXPECT_EQ(project.Focus_GetStrokeId(), TakeAt(72, 4));
}

TEST_F(FocusOpsTest, FocusChangesReachTheViews) {
    AddTakes();
    project.Focus_SetNote(48, EMultiSel::kSingle);
    Delivered();
    EXPECT_TRUE(project.Focus_SetNote(60, EMultiSel::kSingle));
    const std::vector<CSync> syncs = Delivered();
    ASSERT_EQ(syncs.size(), 1u);
    EXPECT_TRUE(syncs[0][EParamFocus::m_zoneID]);
    EXPECT_TRUE(syncs[0][EParamFocus::m_noteID]);
}

} // namespace
