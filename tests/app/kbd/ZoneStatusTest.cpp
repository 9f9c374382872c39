/*
 * Checks when the import warnings on a zone's takes are cleared. An edit of the project yields a
 * change set, CZoneStatus reads it in OnSynchronize, and if the focused zone was moved or had its
 * range changed, the warnings of its takes go. Most tests edit the project and call Delivered()
 * before they count; others pass a handmade change set straight to OnSynchronize to isolate one
 * condition. Zone 60 has the focus, and zone 48 shows that other zones keep their warnings.
 */
#include "app/kbd/ZoneStatus.h"
#include "tests/app/kbd/KbdFixture.h"

#include <gtest/gtest.h>

#include <memory>

using Project::CProject;
using Project::EParamStroke;
using Project::EParamZone;
using Project::SValue;

// Zones at 48 and 60 whose takes all carry an import warning; 60 focused.
class ZoneStatusTest : public TestSupport::KbdProjectTest {
protected:
    void SetUp() override {
        KbdProjectTest::SetUp();
        media = AddMedia("/tmp/a.wav");
        for (int root : {48, 60}) {
            AddTake(root, media, 0.0);
            AddTake(root, media, 100.0);
        }
        for (int root : {48, 60})
            for (int32_t id : StrokeIds(root))
                Warn(id);
        // The focus decides which zone a move or range change clears; each zone has two takes with
        // a warning at this point.
        FocusNote(60);
    }

    // The id must belong to an existing take, as the result of the lookup is dereferenced.
    void Warn(int32_t id) {
        project.Stroke_Set(*project.Stroke_Get(id), EParamStroke::m_strokeWarnInfo, SValue(int32_t{1}),
                           Project::EStrokeSet::kNormal);
    }

    // How many takes of the zone rooted at the key carry a warning.
    int Warnings(int root) {
        int count = 0;
        // Needs a live CZoneStatus instance. The takes are looked up by the zone's present root,
        // so after a move the new key must be passed.
        for (int32_t id : StrokeIds(root))
            count += CZoneStatus::S_Get()->GetStatusStroke(id) ? 1 : 0;
        return count;
    }

    int media = 0;
};

TEST_F(ZoneStatusTest, MovingTheFocusedZoneClearsItsWarnings) {
    // Counted before the move, so that the 0 afterwards means cleared and not never set.
    ASSERT_EQ(Warnings(60), 2);
    ASSERT_TRUE(project.Zone_FMove(66, CProject::kMoveZone, Project::ENoteExtend::kShare,
                                   Project::ENoteExtend::kFill));
    Delivered();
    EXPECT_EQ(Warnings(66), 0);
    EXPECT_EQ(Warnings(48), 2);
}

TEST_F(ZoneStatusTest, ChangingTheFocusedRangeClearsItsWarnings) {
    const int btm = Zone(60).Get(EParamZone::m_btmNote).ToInt();
    project.Zone_FSet_Border(EParamZone::m_btmNote, SValue(int32_t(btm + 1)), Project::EBorder::kSplit);
    Delivered();
    // Shows that the border really moved by one key; the root is still 60.
    ASSERT_EQ(Zone(60).Get(EParamZone::m_btmNote).ToInt(), btm + 1);
    EXPECT_EQ(Warnings(60), 0);
    EXPECT_EQ(Warnings(48), 2);
}

TEST_F(ZoneStatusTest, AChangeSetThatAddsTheZoneNeverClears) {
    {
        // Holds the add, the focus and the move together in one change set; the block ends before
        // Delivered() so that the set is complete.
        Project::CScopedAccess access(project);
        Project::CStroke stroke;
        stroke.Set(EParamStroke::m_fileID, SValue(media));
        stroke.Set(EParamStroke::m_strokeWarnInfo, SValue(int32_t{2}));
        const int32_t id = project.Stroke_AddX(80, stroke, CProject::kExclusive);
        ASSERT_GE(id, 0);
        project.Focus_SetStroke(id, CProject::kExclusive);
        ASSERT_TRUE(project.Zone_FMove(82, CProject::kMoveZone, Project::ENoteExtend::kShare,
                                       Project::ENoteExtend::kFill));
    }
    const std::vector<Project::CSync> syncs = Delivered();
    ASSERT_EQ(syncs.size(), 1u);
    ASSERT_NE(project.Zone_GetFromRoot(82), nullptr);
    // Reduced to the focused zone, the set holds both an add and a move. The move alone would
    // clear, so the add is what keeps the warning.
    Project::CSync focused(syncs[0]);
    focused.Flt_Focus(Project::EClass::kZone, Zone(82).GetId());
    ASSERT_TRUE(focused.IsAdd(Project::EClass::kZone));
    ASSERT_TRUE(focused.IsMove(Project::EClass::kZone));
    EXPECT_EQ(Warnings(82), 1);
}

TEST_F(ZoneStatusTest, ARootKeyChangeAloneKeepsThem) {
    // The zone mapper moves borders along with a root; the change set is made here alone.
    const int32_t id = Zone(60).GetId();
    Project::CSync rootOnly;
    rootOnly.Add(Project::CSyncItem(id, EParamZone::m_rootKey));
    // Called directly, so that the set holds the root change and nothing else.
    CZoneStatus::S_Get()->OnSynchronize(project, rootOnly);
    Delivered();
    EXPECT_EQ(Warnings(60), 2);

    // The same root change plus a top note: the range change is enough to clear, and the root
    // change does not prevent it.
    Project::CSync range(rootOnly);
    range.Add(Project::CSyncItem(id, EParamZone::m_topNote));
    CZoneStatus::S_Get()->OnSynchronize(project, range);
    Delivered();
    EXPECT_EQ(Warnings(60), 0);
}

TEST_F(ZoneStatusTest, OnlyTheCurrentProjectIsCleared) {
    // The clone stands in for a project that is not the current one; the same change set is given
    // for both, so only the project differs.
    const std::unique_ptr<CProject> other(project.Clone());
    Project::CSync moved;
    moved.Add(Project::CSyncItem(Project::EClass::kZone, Project::EAction::kMove, Zone(60).GetId()));
    CZoneStatus::S_Get()->OnSynchronize(*other, moved);
    EXPECT_EQ(Warnings(60), 2);
    CZoneStatus::S_Get()->OnSynchronize(project, moved);
    // Counted without Delivered(): the warnings are gone by the time OnSynchronize returns.
    EXPECT_EQ(Warnings(60), 0);
}

TEST_F(ZoneStatusTest, ClearingAZoneByItsRoot) {
    CZoneStatus::S_Get()->ClearStatusNote(60);
    Delivered();
    EXPECT_EQ(Warnings(60), 0);
    EXPECT_EQ(Warnings(48), 2);
}

TEST_F(ZoneStatusTest, WithoutAValidFocusNothingHappens) {
    project.Focus_SetInvalid();
    // Delivers the loss of focus by itself, before the move is made.
    Delivered();
    ASSERT_FALSE(project.Focus_IsValid());
    ASSERT_TRUE(project.Zone_Move(60, 66, CProject::kMoveZone, Project::ENoteExtend::kShare,
                                  Project::ENoteExtend::kFill));
    Delivered();
    // The warnings travel with the takes to the new root, as no focused zone was there to clear.
    EXPECT_EQ(Warnings(66), 2);
}

TEST_F(ZoneStatusTest, StrokesZonesAndAllAreClearedOnRequest) {
    CZoneStatus& status = *CZoneStatus::S_Get();
    // An unknown take has no warning, and clearing it or a key without a zone does nothing;
    // neither adds to the two change sets counted below.
    EXPECT_FALSE(status.GetStatusStroke(9999));
    status.ClearStatusStroke(9999);
    status.ClearStatusNote(30);

    const std::vector<int32_t> ids = StrokeIds(48);
    status.ClearStatusStroke(ids[0]);
    EXPECT_FALSE(status.GetStatusStroke(ids[0]));
    EXPECT_TRUE(status.GetStatusStroke(ids[1]));

    // Three of the four warnings are left here, one in zone 48 and two in zone 60.
    status.ClearAll();
    const std::vector<Project::CSync> syncs = Delivered();
    EXPECT_EQ(syncs.size(), 2u); // the single clear, then all others in one change set
    EXPECT_EQ(Warnings(48) + Warnings(60), 0);
}

// Runs without the fixture and expects that no instance is left from an earlier test; it destroys
// its own for the same reason.
TEST(KbdZoneStatusSingleton, CreatedAndDestroyed) {
    EXPECT_EQ(CZoneStatus::S_Get(), nullptr);
    CZoneStatus* status = CZoneStatus::S_Create();
    EXPECT_EQ(CZoneStatus::S_Get(), status);
    CZoneStatus::S_Destroy();
    EXPECT_EQ(CZoneStatus::S_Get(), nullptr);
}
