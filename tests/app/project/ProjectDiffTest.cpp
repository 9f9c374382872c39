/*
 * Checks how two states of a project are compared into a change set. The fixture builds one
 * project and clones it, a test edits the clone, and the diff from the old to the new state is
 * flattened into tuples so that content and order are compared at once. Edits name a parameter;
 * added and removed objects carry none. The expected lists follow the walk through the project,
 * not the order in which the edits were made.
 */
#include "app/project/Project.h"
#include "tests/app/project/ProjectFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

using namespace Project;
using TestSupport::AddMedia;
using TestSupport::AddStroke;
using TestSupport::AddZone;

namespace {

// An item as (action, class, id, param) for comparing whole change sets.
using Item = std::tuple<EAction, EClass, int32_t, int32_t>;

// Tuples bring a ready comparison for whole vectors, so a missing, extra or misplaced item fails
// the test.
std::vector<Item> Items(const CSync& sync) {
    std::vector<Item> items;
    for (const CSyncItem& item : sync.GetItems())
        items.emplace_back(item.GetAction(), item.GetClass(), item.GetId(), item.GetParam());
    return items;
}

Item Edit(EClass cls, int32_t id, int32_t param) {
    return {EAction::kEdit, cls, id, param};
}

Item Structural(EAction action, EClass cls, int32_t id) {
    return {action, cls, id, CSyncItem::kNoParam};
}

// Two media files, zones at 48 (strokes 1, 2) and 60 (stroke 3).
class ProjectDiff : public ::testing::Test {
protected:
    // Identifiers are handed out in order of creation: media 1 and 2, zones 129 and 130, strokes 1
    // to 3. The clone has to come last, because anything added after it would show up as a
    // difference.
    void SetUp() override {
        AddMedia(before, "/takes/a.wav");
        AddMedia(before, "/takes/b.wav");
        CZone& low = AddZone(before, 48, 17, 54);
        CZone& high = AddZone(before, 60, 55, 84);
        AddStroke(before, low, 1, 100.0);
        AddStroke(before, low, 2, 200.0);
        AddStroke(before, high, 1, 300.0);
        after.reset(before.Clone());
    }

    std::vector<Item> Diff() const { return Items(before.GetDiff(*after)); }

    CProject before{"p"};
    std::unique_ptr<CProject> after;
};

TEST_F(ProjectDiff, AnUnchangedCopyGivesAnEmptySetOfLevelNone) {
    const CSync sync = before.GetDiff(*after);
    EXPECT_TRUE(sync.IsEmpty());
    EXPECT_EQ(sync.GetLevel(), ESync::kNone);
}

// The edits run from stroke up to instrument, while the expected list starts at the instrument;
// this shows that the walk decides the order.
TEST_F(ProjectDiff, ParameterEditsOfEveryClassInStepOrder) {
    after->Stroke_GetX(2)->SetDirect(EParamStroke::m_start, SValue(250.0));
    after->Zone_GetFromIdX(130)->Set(EParamZone::m_eqLowCutEnable, SValue(true));
    after->Media_GetX(2)->Set(EParamMedia::m_isEnabled, SValue(false));
    after->Inst_Get().GetNote(60)->Set(EParamNote::m_gain, SValue(0.5));
    after->Inst_Get().GetEmbeddedPreset().Set(EParamPreset::m_release, SValue(int32_t{40}));
    after->Inst_Get().Set(EParamGlobal::m_revision, SValue(int32_t{2}));
    EXPECT_EQ(Diff(), (std::vector<Item>{
                          Edit(EClass::kGlobal, kIdNone, static_cast<int32_t>(EParamGlobal::m_revision)),
                          Edit(EClass::kPreset, kIdNone, static_cast<int32_t>(EParamPreset::m_release)),
                          Edit(EClass::kNote, 60, static_cast<int32_t>(EParamNote::m_gain)),
                          Edit(EClass::kMedia, 2, static_cast<int32_t>(EParamMedia::m_isEnabled)),
                          // Zone 129 and its stroke 2 are walked before zone 130.
                          Edit(EClass::kStroke, 2, static_cast<int32_t>(EParamStroke::m_start)),
                          Edit(EClass::kZone, 130, static_cast<int32_t>(EParamZone::m_eqLowCutEnable)),
                      }));
}

TEST_F(ProjectDiff, AMovedFocusComesFirst) {
    // Focusing stroke 3 also moves the zone focus to the zone that holds it, hence two focus
    // parameters are reported.
    after->Focus().SetStroke(3);
    after->Inst_Get().Set(EParamGlobal::m_revision, SValue(int32_t{2}));
    const CSync sync = before.GetDiff(*after);
    EXPECT_TRUE(sync[EParamFocus::m_strokeID]);
    EXPECT_TRUE(sync[EParamFocus::m_zoneID]);
    EXPECT_EQ(sync.GetItems().front().GetClass(), EClass::kFocus);
    EXPECT_EQ(sync.GetItems().back().GetClass(), EClass::kGlobal);
}

TEST_F(ProjectDiff, OneStrokeStartGivesExactlyOneItem) {
    after->Stroke_GetX(3)->SetDirect(EParamStroke::m_start, SValue(301.0));
    EXPECT_EQ(Diff(),
              (std::vector<Item>{Edit(EClass::kStroke, 3, static_cast<int32_t>(EParamStroke::m_start))}));
}

TEST_F(ProjectDiff, AddedAndRemovedObjectsWithTheirStrokes) {
    // Zone 129 goes, a new zone at 72 comes with two strokes, media file 2 goes and 3 comes.
    CZone& added = AddZone(*after, 72, 85, 96);
    // The clone goes on counting where the original stood, so the new zone becomes 131 and its
    // strokes 4 and 5.
    AddStroke(*after, added, 1);
    AddStroke(*after, added, 1);
    CProject& a = *after;
    std::unique_ptr<CProject> without(new CProject("p"));
    // Rebuild the new state without zone 129 and media file 2 by copying what stays.
    for (auto zone = a.Zone_CBegin(); zone != a.Zone_CEnd(); ++zone)
        if ((*zone)->GetId() != 129)
            without->Zone_Append(std::make_unique<CZone>(**zone));
    // Media file 1 and zone 130 are copied with their identifiers, so they match the old state and
    // yield no item.
    without->Media_Append(std::make_unique<CMediaFile>(*a.Media_Get(1)));
    auto third = std::make_unique<CMediaFile>("/takes/c.wav", 48000);
    third->SetId(3);
    without->Media_Append(std::move(third));

    // Within each class removals come before additions, and a removed or added zone is followed by
    // an item for each of its strokes.
    EXPECT_EQ(Items(before.GetDiff(*without)), (std::vector<Item>{
                                                   Structural(EAction::kRemove, EClass::kMedia, 2),
                                                   Structural(EAction::kAdd, EClass::kMedia, 3),
                                                   Structural(EAction::kRemove, EClass::kZone, 129),
                                                   Structural(EAction::kRemove, EClass::kStroke, 1),
                                                   Structural(EAction::kRemove, EClass::kStroke, 2),
                                                   Structural(EAction::kAdd, EClass::kZone, 131),
                                                   Structural(EAction::kAdd, EClass::kStroke, 4),
                                                   Structural(EAction::kAdd, EClass::kStroke, 5),
                                               }));
}

TEST_F(ProjectDiff, AStrokeMovedBetweenZonesIsRemovedThereAndAddedHere) {
    CZone* low = after->Zone_GetFromIdX(129);
    CZone* high = after->Zone_GetFromIdX(130);
    // The copy must be made before the removal, which would leave nothing to copy from. Strokes
    // are compared zone by zone, so identifier 2 leaves zone 129 and then enters zone 130, without
    // an item for either zone.
    high->Stroke_Add(*low->Stroke_GetFromId(2));
    low->Stroke_Remove(2);
    EXPECT_EQ(Diff(), (std::vector<Item>{
                          Structural(EAction::kRemove, EClass::kStroke, 2),
                          Structural(EAction::kAdd, EClass::kStroke, 2),
                      }));
}

TEST_F(ProjectDiff, SystemParametersNeverAppear) {
    CProject::S_System().Set(EParamSystem::tabFocus, SValue(int32_t{3}));
    EXPECT_TRUE(before.GetDiff(*after).IsEmpty());
    // The system object is shared beyond this test, so the default is put back for those that
    // follow.
    CProject::S_System().SetDefault(EParamSystem::tabFocus);
}

TEST(ProjectDiffNotes, NoteListsOfDifferentLengthAreWalkedAsFarAsBothReach) {
    CProject a("a");
    CProject b("b");
    // Comparing both ways puts the shorter note list on each side once; neither walk may run past
    // its end or report the surplus notes.
    b.Inst_Get().Dispose();
    EXPECT_TRUE(a.GetDiff(b).IsEmpty());
    EXPECT_TRUE(b.GetDiff(a).IsEmpty());
}

} // namespace
