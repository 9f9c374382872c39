/*
 * Checks the keyboard engine against a real project and a receiver for its events. The engine
 * shows either a state built from the project or one built from a preview, and State() reads
 * whichever is in focus. Changes to the project reach the engine with Delivered(), so a test
 * edits, delivers and then reads. The DnD_Effect calls work on a copy, DnD_IsValid just answers,
 * and DnD_Perform and the Select calls change the project itself or, for a zone copy, queue an
 * event. Several tests plant a false zone header in the state to see whether it was rebuilt.
 */
#include "app/kbd/Engine.h"
#include "tests/app/kbd/KbdFixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Kbd;
using Project::CFocus;
using Project::ENoteExtend;

// Zones at 48, 60 and 72 with two takes each; the zone at 60 focused alone.
class EngineTest : public TestSupport::KbdProjectTest {
protected:
    void SetUp() override {
        KbdProjectTest::SetUp();
        media = AddMedia("/tmp/a.wav");
        for (int root : {48, 60, 72}) {
            AddTake(root, media, 0.0);
            AddTake(root, media, 100.0);
        }
        FocusNote(60);
    }

    // Checks that nothing changed the project since the copy was taken and no change set went out.
    void ExpectUnchanged(const Project::CProject& before) {
        EXPECT_TRUE(before.GetDiff(project).IsEmpty());
        EXPECT_TRUE(Delivered().empty());
    }

    // Reads the state in focus, so it speaks of the preview only while one is shown; callers check
    // GetVisualFocus first.
    bool InPreviewZone(int key) { return Engine().GetVisualState().GetState(key).inEnabledZone; }

    int media = 0;
};

TEST_F(EngineTest, KeysFollowTheProject) {
    EXPECT_EQ(Engine().GetVisualFocus(), CEngine::kStateProject);
    EXPECT_EQ(Engine().GetKeyFocused(), 60);
    ASSERT_EQ(State().GetZones().size(), 3u);
    // Lowest root first.
    EXPECT_EQ(State().GetZones()[0].root, 48);
    // Note 60 is C4 in the numbering used here: 60 / 12 - 1 = 4.
    EXPECT_EQ(State().GetZones()[1].label, "C4");
    const Project::CZone& zone = Zone(60);
    // The edges are read from the project, so the test does not depend on how neighbouring zones
    // share the keys between them.
    const int btm = zone.Get(Project::EParamZone::m_btmNote).ToInt();
    const int top = zone.Get(Project::EParamZone::m_topNote).ToInt();
    EXPECT_TRUE(State().GetState(btm).leftEdge);
    EXPECT_TRUE(State().GetState(top).rightEdge);
    EXPECT_TRUE(State().GetState(60).isRoot);
    EXPECT_TRUE(State().GetState(60).zoneFocused);
    EXPECT_EQ(State().GetState(60).strokeCount, 2);
    // Ordinals count from 0 in the order of the roots.
    EXPECT_EQ(State().GetState(48).zoneOrdinal, 0u);
    EXPECT_EQ(State().GetState(72).zoneOrdinal, 2u);
    // Only the focused zone lists its takes, with their flags.
    ASSERT_EQ(State().GetZones()[1].takes.size(), 2u);
    EXPECT_TRUE(State().GetZones()[0].takes.empty());
    // Either take may hold the focus after setup, so the flags of both are joined before the test.
    const unsigned flags = State().GetZones()[1].takes[0].flags | State().GetZones()[1].takes[1].flags;
    EXPECT_TRUE(flags & CVisualState::kTakeFocused);
}

TEST_F(EngineTest, AFocusedStrokeChangeRebuildsOnlyTheTakes) {
    const std::vector<int32_t> ids = StrokeIds(60);
    // Picks the take that is not focused, whichever that is, so that the call below really changes
    // the focus.
    const int other = ids[0] == project.Focus_GetStrokeId() ? ids[1] : ids[0];
    // With both takes selected, focusing the other one leaves the selection as it is.
    project.Focus_Selection_Add(CFocus::kStrokes, other);
    Delivered();
    // A marker that only a rebuild of the key vector would remove.
    Engine().GetVisualState().AddZoneHeader(100, 100, 100);
    const int refreshes = panel.refreshes;

    // Non-exclusive keeps both takes selected, so the change set carries a new focus and no new
    // selection.
    project.Focus_SetStroke(other, Project::CProject::kNonExclusive);
    ASSERT_EQ(Delivered().size(), 1u);
    // The planted header is still there, so the keys were not rebuilt, although the panel was
    // asked to repaint.
    EXPECT_EQ(State().GetZones().back().root, 100);
    EXPECT_GT(panel.refreshes, refreshes);
    for (const CVisualState::STake& take : State().GetZones()[1].takes)
        EXPECT_EQ((take.flags & CVisualState::kTakeFocused) != 0, take.strokeId == other);

    // A zone change rebuilds the keys.
    project.Zone_Set(Zone(72), Project::EParamZone::m_isEnabled, Project::SValue(false));
    Delivered();
    EXPECT_EQ(State().GetZones().size(), 2u);
    EXPECT_TRUE(State().GetState(72).inDisabledZone);
}

TEST_F(EngineTest, TheHoldingZoneDoesNotTakeTheFocusedKey) {
    Project::CZone holding(Project::CInstrument::kHoldingKey);
    const int id = project.Zone_Add(holding, ENoteExtend::kShare).GetId();
    project.SortDocument();
    Project::CStroke stroke;
    stroke.Set(Project::EParamStroke::m_fileID, Project::SValue(media));
    project.Stroke_AddX(Project::CInstrument::kHoldingKey, stroke, Project::CProject::kNonExclusive);
    Delivered();
    project.Focus_SetZone(id);
    Delivered();
    // Without this the checks below could pass simply because the focus never moved.
    ASSERT_EQ(project.Focus_GetZoneId(), id);
    EXPECT_NE(Engine().GetKeyFocused(), Project::CInstrument::kHoldingKey);
    // -1 stands for no focused key. Holding together with the line above, it also shows that the
    // holding key has a number of its own.
    EXPECT_EQ(Engine().GetKeyFocused(), -1);
    for (const CVisualState::SZone& zone : State().GetZones())
        EXPECT_NE(zone.root, Project::CInstrument::kHoldingKey);
}

TEST_F(EngineTest, InstrumentRangeChangesSetTheSynthRange) {
    // Two different values are set in turn, so the test cannot pass on a range that happened to be
    // there from the start.
    project.System_Set(Project::EParamSystem::instLoNote, Project::SValue(int32_t{40}));
    Delivered();
    EXPECT_EQ(Engine().GetKbdProps().lowestSynthKey, 40);
    project.System_Set(Project::EParamSystem::instLoNote, Project::SValue(int32_t{36}));
    Delivered();
    EXPECT_EQ(Engine().GetKbdProps().lowestSynthKey, 36);
}

TEST_F(EngineTest, ValidityTestsAndPreviewsLeaveTheProjectAlone) {
    const std::unique_ptr<Project::CProject> before(project.Clone());
    struct SCase {
        EAction action;
        EEntity entity;
        int key;
    };
    // Each case must be valid, as the test is about a possible action leaving no trace, not about
    // a refused one.
    const SCase cases[] = {
        {kActionMove, kEntityZoneRoot, 62},   {kActionMove, kEntityZoneHeader, 66},
        {kActionCopy, kEntityZoneRoot, 90},   {kActionCopy, kEntityZoneHeader, 91},
        {kActionRemove, kEntityZoneRoot, 60}, {kActionMove, kEntityStroke, 72},
        {kActionCopy, kEntityStroke, 48},     {kActionRemove, kEntityStroke, 60},
        {kActionMove, kEntityNone, 60},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.action << "/" << c.entity << "/" << c.key);
        EXPECT_TRUE(Engine().DnD_IsValid(c.action, c.entity, c.key));
        Engine().DnD_Effect(c.action, c.entity, c.key, true);
        ExpectUnchanged(*before);
    }
    // The previews that do not go through DnD_Effect get the same check.
    Engine().DnD_Effect_FileDrop(30);
    Engine().DnD_Effect_SelectZones({48, 72}, true);
    Engine().DnD_Effect_SelectTakes({kTakeFirst}, false);
    ExpectUnchanged(*before);
    // The zone copies in the table were previewed only; performing them would have sent events.
    EXPECT_TRUE(receiver.events.empty());
}

TEST_F(EngineTest, PreviewsShowTheActionOnACopy) {
    Engine().DnD_Effect(kActionMove, kEntityZoneHeader, 84, false);
    EXPECT_EQ(Engine().GetVisualFocus(), CEngine::kStatePreview);
    EXPECT_TRUE(State().GetState(84).isRoot);
    // The focused key comes from the preview too, though the project's focused zone is still
    // rooted at 60.
    EXPECT_EQ(Engine().GetKeyFocused(), 84);

    // Ending the preview brings the project's state back at once, without a change set.
    Engine().DnD_Effect_None();
    EXPECT_EQ(Engine().GetVisualFocus(), CEngine::kStateProject);
    EXPECT_TRUE(State().GetState(60).isRoot);
    EXPECT_FALSE(State().GetState(84).isRoot);

    // After a copy both roots are there, where the move above left only the new one.
    Engine().DnD_Effect(kActionCopy, kEntityZoneRoot, 90, false);
    EXPECT_TRUE(State().GetState(90).isRoot);
    EXPECT_TRUE(State().GetState(60).isRoot);
}

TEST_F(EngineTest, OnlyPerformChangesTheProject) {
    ASSERT_TRUE(Engine().DnD_IsValid(kActionMove, kEntityZoneHeader, 84));
    Engine().DnD_Perform(kActionMove, kEntityZoneHeader, 84);
    Delivered();
    EXPECT_EQ(project.Zone_GetFromRoot(60), nullptr);
    ASSERT_NE(project.Zone_GetFromRoot(84), nullptr);
    EXPECT_EQ(Engine().GetVisualFocus(), CEngine::kStateProject);
    EXPECT_TRUE(State().GetState(84).isRoot);

    // Counted before the copy and after the zone move, as the copy takes the focused stroke, which
    // now lies in the zone at 84.
    const int strokes = Zone(72).Stroke_Cnt();
    Engine().DnD_Perform(kActionCopy, kEntityStroke, 72);
    Delivered();
    EXPECT_EQ(Zone(72).Stroke_Cnt(), strokes + 1);
}

TEST_F(EngineTest, AMoveToAnInvalidPlaceIsPreviewedAsRemoval) {
    // Both 60 and 72 selected, 60 focused: moving 60 to 105 would take 72 past C8.
    project.Focus_Selection_Add(CFocus::kZones, Zone(72).GetId());
    Delivered();
    ASSERT_TRUE(project.Focus_Selection_IsMulti(CFocus::kZones));
    // Selected zones move by the same distance: 60 to 105 is 45 keys, which puts 72 at 117, while
    // C8 is 108.
    EXPECT_FALSE(Engine().DnD_IsValid(kActionMove, kEntityZoneHeader, 105));

    Engine().DnD_Effect(kActionMove, kEntityZoneHeader, 105, false);
    EXPECT_EQ(Engine().GetVisualFocus(), CEngine::kStatePreview);
    // Both selected zones vanish from the preview and none appears at 105; the unselected one at
    // 48 stays.
    EXPECT_FALSE(InPreviewZone(60));
    EXPECT_FALSE(InPreviewZone(72));
    EXPECT_FALSE(InPreviewZone(105));
    EXPECT_TRUE(InPreviewZone(48));
}

TEST_F(EngineTest, AStrokeCannotGoToAFullZone) {
    // Fourteen more takes join the two from setup, which fills the zone with 16.
    for (int i = 2; i < 16; ++i)
        AddTake(72, media, 200.0 + i);
    Delivered();
    EXPECT_FALSE(Engine().DnD_IsValid(kActionCopy, kEntityStroke, 72));
    // No zone is rooted at 84, so the limit of the zone at 72 does not matter there.
    EXPECT_TRUE(Engine().DnD_IsValid(kActionCopy, kEntityStroke, 84));
}

TEST_F(EngineTest, AZoneCopyOnDropIsLeftToTheView) {
    const int zones = project.Zone_Cnt();
    Engine().DnD_Perform(kActionCopy, kEntityZoneRoot, 90);
    Engine().DnD_Perform(kActionCopy, kEntityZoneHeader, 91);
    EXPECT_TRUE(receiver.events.empty()); // queued, not processed
    Delivered();
    EXPECT_EQ(project.Zone_Cnt(), zones);
    ASSERT_EQ(receiver.events.size(), 2u);
    EXPECT_EQ(receiver.events[0].GetType(), CPnlKbdEvent::kZoneCopy);
    // The hitbox tells the view which part was dragged; the key is where it was dropped. Events
    // arrive in the order of the drops.
    EXPECT_EQ(receiver.events[0].GetHitbox(), kHitZoneRoot);
    EXPECT_EQ(receiver.events[0].GetKey(), 90);
    EXPECT_EQ(receiver.events[1].GetHitbox(), kHitZoneHeader);
    EXPECT_EQ(receiver.events[1].GetKey(), 91);
}

TEST_F(EngineTest, ASelectionBoxOverTheSameZonesIsNotPreviewedAgain) {
    Engine().DnD_Effect_SelectZones({48, 60, 72}, false);
    EXPECT_EQ(Engine().GetVisualFocus(), CEngine::kStatePreview);
    EXPECT_TRUE(State().GetState(48).zoneSelected);
    // With false as the second argument the last zone of the box gets the focus; further down,
    // true gives it to the first.
    EXPECT_TRUE(State().GetState(72).zoneFocused);
    // A marker that a new preview would clear.
    Engine().GetVisualState().AddZoneHeader(100, 100, 100);
    // Key 55 lies in the zone at 60, so the keys differ but the zones are the same three, and the
    // planted header survives.
    Engine().DnD_Effect_SelectZones({48, 55, 72}, false);
    EXPECT_EQ(State().GetZones().back().root, 100);
    Engine().DnD_Effect_SelectZones({60, 72}, false);
    // A different set of zones does build a new preview, so the last header is a real one again.
    EXPECT_EQ(State().GetZones().back().root, 72);
    EXPECT_FALSE(State().GetState(48).zoneSelected);

    Engine().DnD_Effect_None();
    // The same choice made for real: it goes into the project's focus and selection and needs
    // delivering.
    Engine().SelectZones({48, 60}, true);
    Delivered();
    EXPECT_EQ(project.Focus_GetZoneId(), Zone(48).GetId());
    EXPECT_TRUE(project.Focus_Selection_Contains(CFocus::kZones, Zone(60).GetId()));
}

TEST_F(EngineTest, ASelectionBoxOverTakesSelectsThemInTheFocusedZone) {
    Engine().DnD_Effect_SelectTakes({kTakeFirst, static_cast<ETakeArea>(1)}, false);
    EXPECT_EQ(Engine().GetVisualFocus(), CEngine::kStatePreview);
    // Index 1 is the zone at 60, second by root and the focused one, which is where take places
    // are looked up.
    for (const CVisualState::STake& take : State().GetZones()[1].takes)
        EXPECT_TRUE(take.flags & CVisualState::kTakeSelected);

    // The place is an index into the focused zone's strokes, so 1 selects the second id.
    Engine().SelectTakes({static_cast<ETakeArea>(1)}, false);
    Delivered();
    EXPECT_TRUE(project.Focus_Selection_Contains(CFocus::kStrokes, StrokeIds(60)[1]));
}

TEST_F(EngineTest, AFileDropPreviewShowsTheZoneTheImportWouldMake) {
    Engine().DnD_Effect_FileDrop(30);
    EXPECT_EQ(Engine().GetVisualFocus(), CEngine::kStatePreview);
    EXPECT_TRUE(State().GetState(30).isRoot);
    EXPECT_EQ(Engine().GetKeyFocused(), 30);

    wxArrayString files;
    files.Add("/tmp/x.wav");
    // The names are only passed on to the view in an event. Nothing is imported here, so the file
    // need not exist.
    Engine().OnFileDrop(kHitFileDrop, 30, files);
    Delivered();
    ASSERT_EQ(receiver.events.size(), 1u);
    EXPECT_EQ(receiver.events[0].GetType(), CPnlKbdEvent::kFilesDropped);
    EXPECT_EQ(receiver.events[0].GetHitbox(), kHitFileDrop);
    EXPECT_EQ(receiver.events[0].GetFiles(), files);
    // The next change set ends the preview.
    project.Focus_SetNote(48, Project::EMultiSel::kSingle);
    Delivered();
    EXPECT_EQ(Engine().GetVisualFocus(), CEngine::kStateProject);
}

TEST_F(EngineTest, KeyStatesRepaintOnlyOnAChange) {
    // This local count is the expected one; it moves on only where a repaint is due.
    int refreshes = panel.refreshes;
    Engine().SetKeyPlayed(64, true);
    EXPECT_EQ(panel.refreshes, ++refreshes);
    // Key 64 is already played and 200 is beyond the keyboard, so neither call changes a state or
    // repaints.
    Engine().SetKeyPlayed(64, true);
    Engine().SetKeyHL(200, true);
    EXPECT_EQ(panel.refreshes, refreshes);
    Engine().SetKeyHL(65, true);
    // Releasing all keys costs one repaint, not one per key, and leaves the highlight of 65 alone,
    // which is kept separately.
    Engine().SetAllKeysPlayed(false);
    EXPECT_EQ(panel.refreshes, refreshes + 2);
    EXPECT_TRUE(State().IsHL(65));
    EXPECT_FALSE(State().IsPlayed(64));

    // Once unregistered the panel is no longer asked, even though the highlight does change.
    Engine().Unregister(&panel);
    Engine().SetKeyHL(65, false);
    EXPECT_EQ(panel.refreshes, refreshes + 2);
}
