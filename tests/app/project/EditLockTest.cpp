// A project locked for a generation refuses every edit of the document and tells the lock's
// notice; what it refuses changes nothing, what would change nothing stays silent, the focus
// stays free, and unlocking refreshes the views once something was refused.
#include "app/project/Project.h"
#include "tests/app/project/OpsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Project::CProject;
using Project::EClass;
using Project::ENoteExtend;
using Project::EParamGlobal;
using Project::EParamMedia;
using Project::EParamNote;
using Project::EParamPreset;
using Project::EStrokeSet;

// Two zones with a take each, a second take at 72 left disabled, all from one media file.
class EditLockTest : public TestSupport::ProjectOpsTest {
protected:
    // Leaves the project with three takes, the first one focused, and no change sets waiting.
    void SetUp() override {
        ProjectOpsTest::SetUp();
        media = AddMedia("/takes/a.wav");
        first = AddTake(60, media);
        second = AddTake(72, media);
        third = AddTake(72, media, 100.0);
        ASSERT_GT(third, 0);
        ASSERT_FALSE(IsTakeEnabled(third));
        // Whole takes in a one-second file, their positions settled.
        for (const int32_t id : {first, second, third}) {
            CStroke& take = *project.Stroke_GetX(id);
            take.SetDirect(EParamStroke::m_end, SValue(44100.0));
            take.SetDirect(EParamStroke::m_stop, SValue(40000.0));
            project.Stroke_Pre(take);
            project.Stroke_Post(take);
        }
        // The edit that works on the focused strokes needs a focus, or it would change nothing.
        project.Focus_SetStroke(first, CProject::kNonExclusive);
        // Takes the change sets queued by the preparation off the project, so that a test sees
        // only those it causes itself.
        Delivered();
    }

    // The notice does no more than count, so a test can tell an edit that was refused from one
    // that was silently ignored.
    void Lock() {
        project.Edit_Lock([this] { ++refusals; });
    }

    // What differs between the project and the state before, the focus aside.
    std::vector<Project::CSyncItem> ChangedSince(const CProject& before) const {
        // The focus may move while the project is locked, so its items are taken out before the
        // comparison. What remains is a change of the document itself.
        std::vector<Project::CSyncItem> items = before.GetDiff(project).GetItems();
        std::erase_if(items,
                      [](const Project::CSyncItem& item) { return item.GetClass() == EClass::kFocus; });
        return items;
    }

    int32_t media = 0;
    int32_t first = 0;
    int32_t second = 0;
    int32_t third = 0;
    int refusals = 0;
};

// One edit as a function of the project it acts on, so that the same edit can run on an unlocked
// copy and on the locked project. The identifiers come in as arguments because the table is built
// once, while each test sets up its own project.
struct SEdit {
    std::string name;
    std::function<void(CProject&, int32_t media, int32_t stroke, int32_t disabled)> run;
};

// Every entry must change the project prepared in SetUp, and the first test asserts this before it
// tries the lock. An entry for a new edit needs values that differ from the prepared ones.
const std::vector<SEdit>& Edits() {
    using SValue = Project::SValue;
    using EParamStroke = Project::EParamStroke;
    using EParamZone = Project::EParamZone;
    static const std::vector<SEdit> edits = {
        {"GlobalDetune",
         [](CProject& p, int32_t, int32_t, int32_t) { p.Set(EParamGlobal::m_detune, SValue(17)); }},
        {"NoteGain",
         [](CProject& p, int32_t, int32_t, int32_t) { p.Note_Set(60, EParamNote::m_gain, SValue(2.0)); }},
        {"Preset",
         [](CProject& p, int32_t, int32_t, int32_t) { p.Preset_Set(EParamPreset::m_release, SValue(3)); }},
        {"StrokeDetune",
         [](CProject& p, int32_t, int32_t s, int32_t) {
             p.Stroke_Set(*p.Stroke_Get(s), EParamStroke::m_detune, SValue(17), EStrokeSet::kNormal);
         }},
        {"StrokeStartForced",
         [](CProject& p, int32_t, int32_t s, int32_t) {
             // A forced set is a separate case: forcing must not get past the lock.
             p.Stroke_Set(*p.Stroke_Get(s), EParamStroke::m_start, SValue(5000.0), EStrokeSet::kForce);
         }},
        {"FocusedStrokesDetune",
         [](CProject& p, int32_t, int32_t, int32_t) {
             // Names no stroke and works on the focus, which the test therefore restores after
             // each edit.
             p.Stroke_FSet(EParamStroke::m_detune, SValue(-9), EStrokeSet::kNormal);
         }},
        {"TakeDisabled", [](CProject& p, int32_t, int32_t s, int32_t) { p.Stroke_Enable(s, false); }},
        {"TakeFocusedExclusively",
         [](CProject& p, int32_t, int32_t, int32_t d) { p.Focus_SetStroke(d, CProject::kExclusive); }},
        {"ZoneMode",
         [](CProject& p, int32_t, int32_t, int32_t) {
             const Project::CZone& zone = *p.Zone_GetFromRoot(60);
             // Subtracting from 1 turns 0 into 1 and 1 into 0, so the edit is a real change
             // whichever of the two modes the zone starts in.
             p.Zone_Set(zone, EParamZone::m_zoneMode, SValue(1 - zone.Get(EParamZone::m_zoneMode).ToInt()));
         }},
        {"ZoneTopKey",
         [](CProject& p, int32_t, int32_t, int32_t) {
             p.Zone_Set(*p.Zone_GetFromRoot(60), EParamZone::m_topNote, SValue(62));
         }},
        {"Transpose", [](CProject& p, int32_t, int32_t, int32_t) { p.Zones_Transpose(1, 0); }},
        {"ZoneMoved",
         [](CProject& p, int32_t, int32_t, int32_t) {
             p.Zone_Move(60, 64, CProject::kMoveZone, ENoteExtend::kShare, ENoteExtend::kShare);
         }},
        {"ZonesMerged",
         [](CProject& p, int32_t, int32_t, int32_t) {
             // Key 72 already has a zone, unlike key 64 in the move before, so this move runs into
             // an existing zone.
             p.Zone_Move(60, 72, CProject::kMoveZone, ENoteExtend::kShare, ENoteExtend::kShare);
         }},
        {"ZoneRemoved",
         [](CProject& p, int32_t, int32_t, int32_t) {
             p.Zone_Remove(60, CProject::kFocusUpdate, CProject::kRemoveUnusedMedia, ENoteExtend::kShare);
         }},
        {"ZoneCopied",
         [](CProject& p, int32_t, int32_t, int32_t) { p.Zone_Copy(p.Zone_GetFromRoot(60), 48); }},
        {"ZoneDisabled",
         [](CProject& p, int32_t, int32_t, int32_t) { p.Zone_Enable(*p.Zone_GetFromRoot(60), false, true); }},
        {"TakeAdded",
         [](CProject& p, int32_t m, int32_t, int32_t) {
             // A take with nothing but its media file set, added at key 50, where the prepared
             // project has no root.
             Project::CStroke stroke;
             stroke.Set(Project::EParamStroke::m_fileID, SValue(m));
             p.Stroke_AddX(50, stroke, CProject::kExclusive);
         }},
        {"TakeImported",
         [](CProject& p, int32_t m, int32_t, int32_t) {
             p.Stroke_AddFromAudioFile(m, 1.0f, 50, Project::EStrokeType(0), 0, 44100, 0, 40000, false, 0, 0,
                                       true, CProject::kUp, true);
         }},
        {"TakeRemoved",
         [](CProject& p, int32_t, int32_t s, int32_t) { p.Stroke_Remove(s, CProject::kFocusUpdate); }},
        {"TakeMoved",
         [](CProject& p, int32_t, int32_t s, int32_t) { p.Stroke_Move(s, 72, CProject::kFocusUpdate); }},
        {"TakeCopied",
         [](CProject& p, int32_t, int32_t s, int32_t) { p.Stroke_Copy(s, 50, CProject::kFocusUpdate); }},
        {"MediaAdded",
         [](CProject& p, int32_t, int32_t, int32_t) { p.Media_Add(Project::CMediaFile("/b.wav", 44100)); }},
        {"MediaRemoved", [](CProject& p, int32_t m, int32_t, int32_t) { p.Media_Remove(m); }},
        {"MediaDisabled", [](CProject& p, int32_t m, int32_t,
                             int32_t) { p.Media_Set(m, EParamMedia::m_isEnabled, SValue(false)); }},
    };
    return edits;
}

TEST_F(EditLockTest, EveryEditOfTheDocumentIsRefusedAndToldWhileLocked) {
    for (const SEdit& edit : Edits()) {
        SCOPED_TRACE(edit.name);
        {
            // The edit changes the project when it is not locked.
            const std::unique_ptr<CProject> before(project.Clone());
            // The trial runs on a copy, so the project itself is still unedited when the lock is
            // tested.
            CProject probe(project);
            edit.run(probe, media, first, third);
            // Without this check an edit that does nothing would pass the locked part for the
            // wrong reason. It is an ASSERT because the rest would then prove nothing.
            ASSERT_FALSE(before->GetDiff(probe).IsEmpty()) << "the edit changes nothing unlocked";
        }
        const std::unique_ptr<CProject> before(project.Clone());
        // The counter belongs to the fixture and runs on across the loop, so it starts at zero for
        // each edit.
        refusals = 0;
        Lock();
        edit.run(project, media, first, third);
        // Reports each changed item by class, identifier and parameter, which shows what slipped
        // past the lock and not merely that something did.
        for (const Project::CSyncItem& item : ChangedSince(*before))
            ADD_FAILURE() << "changed: class " << int(item.GetClass()) << " id " << item.GetId() << " param "
                          << item.GetParam();
        // At least one: the test does not fix how many times a compound edit runs into the lock.
        EXPECT_GE(refusals, 1);
        EXPECT_EQ(project.Zone_Cnt(), before->Zone_Cnt());
        EXPECT_EQ(project.Media_Cnt(), before->Media_Cnt());
        // Prepares the next round. Unlocking after a refusal queues a refresh and the edit may
        // have moved the focus, so the focus is set back and the queued change sets are taken off.
        project.Edit_Unlock();
        project.Focus_SetStroke(first, CProject::kNonExclusive);
        Delivered();
    }
}

TEST_F(EditLockTest, UnlockedTheSameEditsGoThroughAgain) {
    Lock();
    project.Set(EParamGlobal::m_detune, Project::SValue(17));
    project.Edit_Unlock();
    EXPECT_FALSE(project.Edit_IsLocked());
    // The identical call that was refused above now goes through. The refused value was not kept
    // or applied later by unlocking, so it has to be set again.
    project.Set(EParamGlobal::m_detune, Project::SValue(17));
    project.Zones_Transpose(1, 0);
    EXPECT_EQ(project.GetDetune(), 17);
    // A transposition by 1 moves the root from 60 to 61, so finding a zone there proves that zone
    // edits work again too.
    EXPECT_NE(project.Zone_GetFromRoot(61), nullptr);
    // The single refusal is the one from before unlocking; the two later edits add none.
    EXPECT_EQ(refusals, 1);
}

TEST_F(EditLockTest, WhatChangesNothingAndTheFocusStaySilent) {
    const int32_t detune = project.GetDetune();
    Lock();
    project.Set(EParamGlobal::m_detune, Project::SValue(detune));
    // The first take is enabled already, so this sets the value it has. The lock must compare
    // before it refuses, or views that write back unchanged values would set off the notice.
    project.Stroke_Set(*project.Stroke_Get(first), Project::EParamStroke::m_isEnabled, Project::SValue(true),
                       EStrokeSet::kNormal);
    // A non-exclusive focus only moves the focus and is allowed. The exclusive one is in the table
    // of refused edits.
    EXPECT_TRUE(project.Focus_SetStroke(second, CProject::kNonExclusive));
    project.Focus_Selection_AddAll();
    EXPECT_EQ(project.Focus_GetStrokeId(), second);
    EXPECT_EQ(refusals, 0);
    project.Edit_Unlock();
}

TEST_F(EditLockTest, UnlockingAfterARefusalRefreshesEveryView) {
    Lock();
    // A lock without a refusal leaves the views correct, so unlocking has nothing to announce.
    project.Edit_Unlock();
    EXPECT_TRUE(Delivered().empty()) << "nothing was refused";

    Lock();
    project.Set(EParamGlobal::m_detune, Project::SValue(17));
    EXPECT_TRUE(Delivered().empty()) << "a refused edit announced something";
    project.Edit_Unlock();
    const std::vector<Project::CSync> syncs = Delivered();
    // The refusal itself stays silent and the refresh comes on unlocking: one change set at level
    // kAll, which brings back the real value in a view that already shows the refused one.
    ASSERT_EQ(syncs.size(), 1u);
    EXPECT_EQ(syncs.front().GetLevel(), Project::ESync::kAll);
}

TEST_F(EditLockTest, ACopyOfALockedProjectIsNotLocked) {
    Lock();
    // Neither the lock nor its notice goes along with a copy: the copy accepts the edit and the
    // counter stays at 0, though the source is still locked.
    CProject copy(project);
    EXPECT_FALSE(copy.Edit_IsLocked());
    copy.Set(EParamGlobal::m_detune, Project::SValue(17));
    EXPECT_EQ(copy.GetDetune(), 17);
    EXPECT_EQ(refusals, 0);
    project.Edit_Unlock();
}

} // namespace
