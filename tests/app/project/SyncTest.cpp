/*
 * Checks how a change set answers queries. Items go into a CSync, a filter holding one slot per
 * object class decides which of them IsAdd, IsEdit and the parameter index see, and the level can
 * answer parameter queries with no item present. The later tests cover what copying and assigning
 * carry over, and how an event takes its own copy of the set through the wx queue.
 */
#include "app/project/Sync.h"
#include "app/project/SFocus.h"

#include <gtest/gtest.h>

#include <wx/init.h>

using namespace Project;

// The set holds one item for zone 130 throughout and only the slot changes: a fresh filter hides
// the item, Flt_Any shows it, focus on 131 hides it and focus on 130 shows it again.
TEST(Sync, FilterDecidesWhichStructuralItemsAreSeen) {
    CSync sync;
    sync.Add(CSyncItem(EClass::kZone, EAction::kAdd, 130));
    EXPECT_FALSE(sync.IsAdd(EClass::kZone));
    sync.Flt_Any(EClass::kZone);
    EXPECT_TRUE(sync.IsAdd(EClass::kZone));
    sync.Flt_Focus(EClass::kZone, 131);
    EXPECT_FALSE(sync.IsAdd(EClass::kZone));
    sync.Flt_Focus(EClass::kZone, 130);
    EXPECT_TRUE(sync.IsAdd(EClass::kZone));
    EXPECT_FALSE(sync.IsRemove(EClass::kZone));
    EXPECT_FALSE(sync.IsEdit(EClass::kZone));
    // Structural items carry no parameter, so no parameter test finds them.
    EXPECT_FALSE(sync[EParamZone::m_rootKey]);
}

// No item is added here. The level alone satisfies the parameter index, while action queries stay
// false until Flt_Invalidate without an argument has marked the slots.
TEST(Sync, LevelAllAnswersParameterTestsButNotActionTests) {
    CSync sync(ESync::kAll);
    EXPECT_TRUE(sync[EParamZone::m_rootKey]);
    EXPECT_TRUE(sync[EParamStroke::m_start]);
    EXPECT_TRUE(sync[EParamSystem::volume]);
    EXPECT_FALSE(sync.IsRemove(EClass::kStroke));
    sync.Flt_Invalidate();
    EXPECT_TRUE(sync.IsRemove(EClass::kStroke));
    EXPECT_TRUE(sync.IsMove(EClass::kZone));
    EXPECT_TRUE(sync.IsEdit(EClass::kSystem));
}

// The set is empty, so each true answer comes from the kMedia slot. Flt_Any must not weaken a slot
// that already holds kIdInvalidate, and the zone slot is unaffected.
TEST(Sync, InvalidatedSlotAnswersEverythingAndSurvivesFltAny) {
    CSync sync;
    sync.Flt_Invalidate(EClass::kMedia);
    sync.Flt_Any(EClass::kMedia);
    EXPECT_EQ(sync.GetFilter().GetId(EClass::kMedia), kIdInvalidate);
    EXPECT_TRUE(sync[EParamMedia::m_fullName]);
    EXPECT_TRUE(sync.IsAdd(EClass::kMedia));
    EXPECT_FALSE(sync.IsAdd(EClass::kZone));
}

TEST(Sync, ParameterTestsFollowTheFilter) {
    CSync sync;
    sync.Add(CSyncItem(EParamSystem::volume));
    sync.Add(CSyncItem(140, EParamZone::m_topNote));
    sync.Add(CSyncItem(60, EParamNote::m_gain));
    // The default slot of the system class equals the items' id.
    EXPECT_TRUE(sync[EParamSystem::volume]);
    EXPECT_FALSE(sync[EParamSystem::playKbd]);
    EXPECT_FALSE(sync[EParamZone::m_topNote]);
    sync.Flt_Any(EClass::kZone);
    EXPECT_TRUE(sync[EParamZone::m_topNote]);
    EXPECT_FALSE(sync[EParamZone::m_btmNote]);
    // A parameter item also counts as an edit of its class, although no structural item was added.
    EXPECT_TRUE(sync.IsEdit(EClass::kZone));
    // The item belongs to zone 140, so focus on 141 hides it even though the parameter matches.
    sync.Flt_Focus(EClass::kZone, 141);
    EXPECT_FALSE(sync[EParamZone::m_topNote]);
    sync.Flt_Focus(EClass::kNote, 60);
    EXPECT_TRUE(sync[EParamNote::m_gain]);
    EXPECT_FALSE(sync[EParamNote::m_detune]);
    sync.Flt_Ignore(EClass::kNote);
    EXPECT_FALSE(sync[EParamNote::m_gain]);
}

// No filter call is made, so this relies on the stroke slot a new set starts with. The kAdd item
// carries kIdAny, which does not match that slot; the edit item carries kIdIgnore and does.
TEST(Sync, IgnoredSlotStillMatchesItemsOfStrokesBeingBuilt) {
    CSync sync;
    sync.Add(CSyncItem(EClass::kStroke, EAction::kAdd, kIdAny));
    sync.Add(CSyncItem(kIdIgnore, EParamStroke::m_start));
    EXPECT_FALSE(sync.IsAdd(EClass::kStroke));
    EXPECT_TRUE(sync.IsEdit(EClass::kStroke)); // -1 compared like an id
    EXPECT_FALSE(sync[EParamStroke::m_start]); // but parameter tests stay off
}

TEST(Sync, FocusFilterTakesTheFocusedObjects) {
    SFocus focus;
    focus.m_zoneId = 150;
    focus.m_note = 64;
    focus.m_mediaId = 2;
    CSync sync;
    sync.Flt_Focus(focus);
    EXPECT_EQ(sync.GetFilter().GetId(EClass::kZone), 150);
    EXPECT_EQ(sync.GetFilter().GetId(EClass::kNote), 64);
    EXPECT_EQ(sync.GetFilter().GetId(EClass::kMedia), 2);
    // No focused stroke: the stroke class is ignored.
    EXPECT_EQ(sync.GetFilter().GetId(EClass::kStroke), kIdIgnore);
    // The focus form leaves the global slot at kIdNone, since a global object has no focused id.
    EXPECT_EQ(sync.GetFilter().GetId(EClass::kGlobal), kIdNone);
}

// Levels combine upwards: adding kNone leaves kGraph in place, and adding kAll replaces it.
// IsGraph tests for exactly that level, so it turns false at kAll. The level is no item, hence
// IsEmpty stays true.
TEST(Sync, LevelOnlyRises) {
    CSync sync(ESync::kGraph);
    EXPECT_TRUE(sync.IsGraph());
    EXPECT_FALSE(sync.IsAll());
    EXPECT_TRUE(sync.IsEmpty());
    EXPECT_EQ(sync.GetDebugString(), "ESync::kGraph");
    sync.Add(ESync::kNone);
    EXPECT_EQ(sync.GetLevel(), ESync::kGraph);
    sync.Add(ESync::kAll);
    EXPECT_TRUE(sync.IsAll());
    EXPECT_FALSE(sync.IsGraph());
    EXPECT_EQ(sync.GetDebugString(), "ESync::kAll");
}

TEST(Sync, AssignmentKeepsTheTargetsFilterAndCopyTakesTheSources) {
    CSync source(ESync::kGraph);
    source.Add(CSyncItem(EClass::kZone, EAction::kRemove, 133));
    source.Add(CSyncItem(EClass::kZone, EAction::kRemove, 133));
    source.Flt_Any(EClass::kZone);

    CSync assigned;
    // This item is there to be overwritten: had assignment appended, the count below would be 3
    // instead of 2.
    assigned.Add(CSyncItem(EParamGlobal::m_name));
    assigned.Flt_Focus(EClass::kZone, 200);
    assigned = source;
    EXPECT_EQ(assigned.GetItems().size(), 2u); // replaced, duplicates kept
    EXPECT_EQ(assigned.GetLevel(), ESync::kGraph);
    EXPECT_EQ(assigned.GetFilter().GetId(EClass::kZone), 200);
    // The copied items concern zone 133, but the target still filters on 200 and so reports no
    // removal.
    EXPECT_FALSE(assigned.IsRemove(EClass::kZone));

    // Unlike assignment, copy construction brings the filter along, so the same items are visible
    // at once.
    const CSync copy(source);
    EXPECT_EQ(copy.GetFilter().GetId(EClass::kZone), kIdAny);
    EXPECT_TRUE(copy.IsRemove(EClass::kZone));
}

TEST(SyncEvent, CarriesItsOwnCopyThroughTheEventQueue) {
    wxInitializer init;
    ASSERT_TRUE(init.IsOk());
    CSync sync(ESync::kAll);
    sync.Add(CSyncItem(7, EParamMedia::m_isEnabled));
    // The pointer is compared, not dereferenced, in this test.
    const auto* project = reinterpret_cast<const CProject*>(&sync); // any address will do as identity
    auto* event = new CSyncEvent(project, sync);
    EXPECT_EQ(event->GetEventType(), wxEVT_SYNC);
    EXPECT_EQ(event->GetId(), -1);
    EXPECT_EQ(event->GetFlag(), 2);
    sync.Add(CSyncItem(8, EParamMedia::m_id)); // later changes stay out of the event

    wxEvtHandler handler;
    int delivered = 0;
    handler.Bind(wxEVT_SYNC, [&](CSyncEvent& received) {
        ++delivered;
        EXPECT_EQ(received.GetProject(), project);
        ASSERT_EQ(received.Get().GetItems().size(), 1u);
        EXPECT_EQ(received.Get().GetItems()[0].GetId(), 7);
    });
    // QueueEvent takes ownership of what it is given, so a clone is queued and the original is
    // deleted here. Nothing is delivered until ProcessPendingEvents runs, which is why the count
    // is still 0 in between.
    handler.QueueEvent(event->Clone());
    delete event;
    EXPECT_EQ(delivered, 0);
    handler.ProcessPendingEvents();
    EXPECT_EQ(delivered, 1);
}
