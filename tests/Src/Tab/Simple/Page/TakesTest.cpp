/*
 * Exercises the page's work on takes: focusing and removing them, copying marker and loop edits
 * between strokes, the context menus, loop tuning, pasting zone properties, choosing and revealing
 * files, and detecting the root key. Most tests edit the project, deliver the change, call the
 * page or send it a menu command, and then read the strokes back by id. Menus are checked through
 * the page's record of shown items. Split ends in a command that the host records.
 */
#include "Src/Panel/Graph/GraphEvents.h"
#include "Src/Panel/Graph/Marker.h"
#include "app/controls/Combo.h"
#include "app/project/ProjectOwner.h"
#include "app/singlepage/StrokeMarkers.h"
#include "tests/Src/Tab/Simple/Page/SyncFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace SimplePage {
namespace {

using Project::CProject;

// The different starts matter: if all takes began at the same frame, copying absolute positions
// and copying positions relative to the start would give the same result.
class PageTakesTest : public PageSyncTest {
protected:
    // The three takes start at 0, 1000 and 2000 frames, loop from 20000 and stop at 40000.
    void SetUp() override {
        PageSyncTest::SetUp();
        {
            Project::CScopedAccess access(Project());
            // Take 0 is left out because it already starts at 0.
            for (int i : {1, 2}) {
                Project().Stroke_Set(*Stroke(i), EParamStroke::m_start, Project::SValue(1000.0 * i),
                                     Project::EStrokeSet::kNormal);
            }
        }
        Deliver();
    }
    // Looks the stroke up by id on each call, so the tests need not hold a pointer across an edit.
    const Project::CStroke* Stroke(int take) { return Project().Stroke_Get(strokes[take]); }
    double Number(int take, EParamStroke param) { return Stroke(take)->Get(param).GetNumber(); }
    // Serves both the page's own menu ids and those from XRCID, since both arrive as wxEVT_MENU.
    void Command(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        page->GetEventHandler()->ProcessEvent(event);
        Deliver();
    }
};

TEST_F(PageTakesTest, ADoubleClickMakesATakeExclusiveOrSwitchesOffTheZoneOfItsOnlyActiveTake) {
    page->SetTakeFocus(1, CProject::kExclusive);
    Deliver();
    EXPECT_EQ(Values(EParamStroke::m_isEnabled), (std::vector<double>{0, 1, 0}));
    EXPECT_EQ(Project().Focus_GetStrokeId(), strokes[1]);
    const Project::CZone* zone = Project().Zone_GetFromStroke(strokes[1]);
    EXPECT_NE(zone->Get(Project::EParamZone::m_isEnabled).GetNumber(), 0);

    // Take 1 is now the only active one, so the same call has a different effect: the zone is
    // switched off, while the focus stays on the take.
    page->SetTakeFocus(1, CProject::kExclusive);
    Deliver();
    EXPECT_EQ(Project().Zone_GetFromStroke(strokes[1])->Get(Project::EParamZone::m_isEnabled).GetNumber(), 0);
    EXPECT_EQ(Project().Focus_GetStrokeId(), strokes[1]);

    int32_t id = 0;
    // The takes are numbered 0 to 2, so 3 is the first number without one.
    EXPECT_FALSE(page->GetTakeId(3, id));
}

TEST_F(PageTakesTest, TheTakeMenuOffersItsItemsAndRemoveTakesTheWholeSelection) {
    page->Take_OnRightDown(7);
    EXPECT_TRUE(page->shown.empty());
    page->Take_OnRightDown(1);
    ASSERT_EQ(page->shown.size(), 1u);
    ASSERT_EQ(page->shown[0].size(), 2u);
    EXPECT_EQ(page->shown[0][0].label, "Activate Sample");
    EXPECT_EQ(page->shown[0][1].label, "Remove Selected Sample");
    // The menu was opened on take 1, but all three strokes are selected and all three are removed.
    Command(CTabSimple::kMenuTakeRemove);
    EXPECT_EQ(Project().Stroke_GetCnt(), 0);
}

TEST_F(PageTakesTest, AMarkerEditIsCopiedToTheOtherSelectedStrokesInOneChangeSet) {
    {
        Project::CScopedAccess access(Project());
        Project().Stroke_FSet(EParamStroke::m_loopEnabled, Project::SValue(true),
                              Project::EStrokeSet::kNormal);
        // Only the focused stroke's loop start moves, so the others differ from it until the page
        // copies the edit.
        Project().Stroke_Set(*Stroke(0), EParamStroke::m_loopStart, Project::SValue(30000.0),
                             Project::EStrokeSet::kNormal);
    }
    // The setup must be delivered first; otherwise ChangeSetsOf, which delivers events itself,
    // could count its change sets too.
    Deliver();
    EXPECT_EQ(ChangeSetsOf([this] { page->GraphHandler_MarkerUpdated(); }), 1);
    const CStrokeMarkers focused(*Stroke(0), CStrokeMarkers::kForceNone);
    for (int take : {1, 2}) {
        const CStrokeMarkers markers(*Stroke(take), CStrokeMarkers::kForceNone);
        // The focused loop begins 30000 frames after its start and is 10000 long. Take 1, starting
        // at 1000, is therefore expected to loop from about 31000 with the same length.
        EXPECT_NEAR(markers.GetLoopBegin() - markers.GetStart(), focused.GetLoopBegin() - focused.GetStart(),
                    1.0)
            << take;
        EXPECT_NEAR(markers.GetLoopLength(), focused.GetLoopLength(), 1.0) << take;
    }
}

TEST_F(PageTakesTest, TheContextMenuEnablesItsMarkersByPositionAndSplitImportsTheRest) {
    page->GraphHandler_ShowContextMenu(10000.0);
    ASSERT_EQ(page->shown.size(), 1u);
    std::map<int, bool> enabled;
    for (const SShownItem& item : page->shown[0]) {
        // Reading an id that the menu does not list gives false from the map, so a missing item
        // counts as disabled.
        enabled[item.id] = item.enabled;
    }
    EXPECT_TRUE(enabled[CTabSimple::kContextStart]);
    EXPECT_FALSE(enabled[CTabSimple::kContextLoopBegin]); // no loop
    EXPECT_TRUE(enabled[CTabSimple::kContextStop]);
    EXPECT_FALSE(enabled[CTabSimple::kContextEnable]);

    // After the stop nothing is split.
    page->GraphHandler_ShowContextMenu(41000.0);
    // The command carries no position. The split happens where the context menu was last opened,
    // so that call has to come first.
    Command(CTabSimple::kContextSplit);
    EXPECT_TRUE(host->commands.empty());

    page->GraphHandler_ShowContextMenu(30000.0);
    Command(CTabSimple::kContextSplit);
    // The stroke now ends at the split, and the rest, 30001 to 40000, becomes the selection. The
    // page does not import it directly but sends the import command to its host.
    EXPECT_EQ(Number(0, EParamStroke::m_stop), 30000.0);
    EXPECT_EQ(page->GetSelectionRange().m_first, 30001);
    EXPECT_EQ(page->GetSelectionRange().m_end, 40000);
    EXPECT_EQ(host->commands, (std::vector<int>{XRCID("ID_MENUITEM_IMPORT_SELECTION")}));
}

TEST_F(PageTakesTest, ASelectionDragOffersItsMenuOnlyForARange) {
    for (const auto& [first, end, shown] : {std::tuple{1000, 1000, false}, {1000, 5000, true}}) {
        // Cleared for each row so that the count covers one drag only. The range 1000 to 1000 is
        // empty and must not open a menu.
        page->shown.clear();
        CGraphMarkerEvent event(wxEVT_GRAPH_MARKER);
        event.markerType = kMarkerSelection;
        event.phase = kDragStop;
        event.range = {first, end};
        page->GetEventHandler()->ProcessEvent(event);
        EXPECT_EQ(page->shown.size(), shown ? 1u : 0u) << end;
    }
    // This reads the menu left by the last row, so the row that shows one has to stay last.
    EXPECT_EQ(page->shown[0][0].label, "Zoom Selection");
    EXPECT_EQ(page->shown[0][1].label, "Import Selection");
}

TEST_F(PageTakesTest, CopyingTheLoopPlacesItRelativeToEachStrokesStart) {
    {
        Project::CScopedAccess access(Project());
        Project().Stroke_Set(*Stroke(0), EParamStroke::m_loopEnabled, Project::SValue(true),
                             Project::EStrokeSet::kNormal);
    }
    Deliver();
    // Taken before the command, both to show that the source loop does not move and to work out
    // the expected positions.
    const CStrokeMarkers before(*Stroke(0), CStrokeMarkers::kForceNone);
    Command(XRCID("ID_MENUITEM_LOOP_COPY_ALL"));
    const CStrokeMarkers after(*Stroke(0), CStrokeMarkers::kForceNone);
    EXPECT_EQ(after.GetLoopBegin(), before.GetLoopBegin());
    for (int take : {1, 2}) {
        const CStrokeMarkers markers(*Stroke(take), CStrokeMarkers::kForceNone);
        EXPECT_TRUE(markers.IsLoopEnabled()) << take;
        // Stroke 0 starts at 0, so its loop begin is also its offset. With a loop from 20000, take
        // 1 gets 21000 and take 2 gets 22000.
        EXPECT_NEAR(markers.GetLoopBegin(), 1000.0 * take + before.GetLoopBegin(), 1.0) << take;
    }
}

TEST_F(PageTakesTest, LoopTuneMovesTheStopByAHundredthOfThePeriod) {
    {
        Project::CScopedAccess access(Project());
        Project().Stroke_Set(*Stroke(0), EParamStroke::m_loopEnabled, Project::SValue(true),
                             Project::EStrokeSet::kNormal);
    }
    Deliver();
    ASSERT_TRUE(page->GetStroke());
    const CStrokeMarkers before(*Stroke(0), CStrokeMarkers::kForceNone);
    const double stop = before.GetLoopBegin() + before.GetLoopLength();
    page->LoopTune(1.0);
    // The exact step is 44100 / 440 / 100, about 1.002 frames, which the tolerance of 0.05 allows
    // for.
    Deliver();
    // 44.1 kHz and the file's 440 Hz tone: a hundredth of a period is one frame.
    EXPECT_NEAR(Number(0, EParamStroke::m_stop), stop + 1.0, 0.05);
    // The opposite step has to lead back to the first stop, so tuning up and down does not drift.
    page->LoopTune(-1.0);
    Deliver();
    EXPECT_NEAR(Number(0, EParamStroke::m_stop), stop, 0.05);
}

TEST_F(PageTakesTest, PastingZonePropertiesCopiesTheZoneAndOnlyTheSelectedStrokes) {
    Project::CZone& target = TestSupport::AddZone(Project(), 72, 72, 72);
    Project::CStroke& other = TestSupport::AddStroke(Project(), target, media);
    Project().SortDocument();
    // From here on the stroke and its zone are looked up by this id, which stays valid when the
    // document is sorted or edited.
    const int32_t otherId = other.GetId();
    {
        Project::CScopedAccess access(Project());
        Project().Zone_Set(*Project().Zone_GetFromStroke(strokes[0]), Project::EParamZone::m_zoneMode,
                           Project::SValue(int32_t(1)));
        Project().Stroke_Set(*Stroke(0), EParamStroke::m_detune, Project::SValue(int32_t(33)),
                             Project::EStrokeSet::kNormal);
    }
    // The new stroke is not selected yet, so its zone takes over the mode while the stroke keeps
    // its own detune.
    page->PasteZoneProperties(Project().Zone_GetFromStroke(strokes[0]),
                              Project().Zone_GetFromStroke(otherId));
    Deliver();
    EXPECT_EQ(Project().Zone_GetFromStroke(otherId)->Get(Project::EParamZone::m_zoneMode).ToInt(), 1);
    EXPECT_NE(Project().Stroke_Get(otherId)->Get(EParamStroke::m_detune).ToInt(), 33);

    // With the target stroke selected, the same paste also copies the detune of 33. The source
    // stroke need not be selected.
    Project().Focus_Selection_Set(Project::CFocus::kStrokes, {otherId});
    page->PasteZoneProperties(Project().Zone_GetFromStroke(strokes[0]),
                              Project().Zone_GetFromStroke(otherId));
    EXPECT_EQ(Project().Stroke_Get(otherId)->Get(EParamStroke::m_detune).ToInt(), 33);
}

TEST_F(PageTakesTest, AnAudioFileChoiceFocusesTheEarliestStrokeInAnEnabledZone) {
    const int32_t other =
        TestSupport::AddMedia(Project(), WriteAudio(dir.Path() / "Strings" / "D4.wav", 293.66)).GetId();
    Project::CZone& off = TestSupport::AddZone(Project(), 50, 50, 50);
    Project::CStroke& early = TestSupport::AddStroke(Project(), off, other);
    Project::CZone& on = TestSupport::AddZone(Project(), 80, 80, 80);
    Project::CStroke& late = TestSupport::AddStroke(Project(), on, other);
    // This stroke starts later than the other one. By position alone the other would be chosen,
    // but its zone is switched off below.
    late.SetDirect(EParamStroke::m_start, Project::SValue(2000.0));
    Project().SortDocument();
    const int32_t lateId = late.GetId();
    (void)early;
    Project().Zone_Enable(*Project().Zone_GetFromStroke(early.GetId()), false, false);
    // The file, zones and strokes were added straight to the project, so the page is sent
    // everything once before the choice is made.
    Touch();
    wxCommandEvent chosen(wxEVT_CHOICE, Find("ID_COMBO_WAVFILE")->GetId());
    // The choice is matched by file name, without the Strings folder.
    chosen.SetString("D4.wav");
    page->GetEventHandler()->ProcessEvent(chosen);
    Deliver();
    EXPECT_EQ(Project().Focus_GetStrokeId(), lateId);
}

TEST_F(PageTakesTest, ShowFileRevealsTheFocusedFileAndTheUriKeepsAPathOneArgument) {
    wxCommandEvent press(wxEVT_BUTTON, Find("ID_BUTTON_SHOW2")->GetId());
    page->GetEventHandler()->ProcessEvent(press);
    ASSERT_EQ(page->revealed.size(), 1u);
    EXPECT_TRUE(page->revealed[0].EndsWith("C4.wav"));
    // Slashes stay, while the space, both quotes, the dollar sign, parentheses and backticks are
    // percent-encoded. A space becomes %20, for example, so the path cannot split into two
    // arguments or be expanded.
    EXPECT_EQ(CTabSimple::S_FileUri("/tmp/a b/'q\"$(x)`y`.wav"),
              "file:///tmp/a%20b/%27q%22%24%28x%29%60y%60.wav");
}

} // namespace
} // namespace SimplePage

namespace SimplePage {
namespace {

TEST_F(PageSyncTest, ReanalysingTheRootKeyMovesTheStrokeToTheDetectedNoteAndSaysSo) {
    struct SCase {
        double frequency;
        int note;
        const char* name;
        int root;
    };
    // Each starting root key differs from the note to be detected, so a run that changed nothing
    // would fail.
    for (const SCase& row : {SCase{440.0, 69, "A4", 40}, SCase{220.0, 57, "A3", 45}}) {
        const wxString file = wxString::Format("tone%d.wav", int(row.frequency));
        const int32_t tone =
            TestSupport::AddMedia(Project(), WriteAudio(dir.Path() / file.ToStdString(), row.frequency))
                .GetId();
        Project::CStroke& stroke = TestSupport::AddStroke(
            Project(), TestSupport::AddZone(Project(), row.root, row.root, row.root), tone);
        for (const auto& [p, value] :
             {std::pair{EParamStroke::m_end, 44100.0}, {EParamStroke::m_stop, 40000.0}}) {
            // The number is wrapped in the type the parameter already has, as the table holds
            // plain doubles for both.
            stroke.SetDirect(p, Project::SValue(stroke.Get(p).GetType(), value));
        }
        const int32_t id = stroke.GetId();
        Project().SortDocument();
        // Focus and selection are both narrowed to the new stroke, so the three strokes of the
        // fixture take no part.
        Project().Focus_SetStroke(id, Project::CProject::kNonExclusive);
        Project().Focus_Selection_Set(Project::CFocus::kStrokes, {id});
        Touch();
        // Must exist before the page opens its message box, so that the box is recorded instead of
        // waiting for a user. A new one per row keeps the count at one.
        TestSupport::CScriptedDialogs boxes;
        page->ReanalyzeRootKey();
        Deliver();
        ASSERT_EQ(boxes.boxes.size(), 1u) << row.frequency;
        EXPECT_EQ(boxes.boxes[0].caption, "Reanalyze Root Key") << row.frequency;
        EXPECT_EQ(boxes.boxes[0].message, wxString("Sample Root Key detected: ") + row.name) << row.frequency;
        // The zone is looked up through the stroke again, because the stroke may have moved to
        // another zone with the detected key.
        EXPECT_EQ(Project().Zone_GetFromStroke(id)->Get(Project::EParamZone::m_rootKey).ToInt(), row.note)
            << row.frequency;
    }
}

} // namespace
} // namespace SimplePage
