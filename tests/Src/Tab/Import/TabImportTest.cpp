// The import page on the test display: its layout and event table, the file list,
// the graph with its stroke regions, the mouse selection with typed and stepped ends,
// the context menus, manual assignment, splitting at the cursor and playing.
#include "Src/Panel/Graph/PnlWaveGraph.h"
#include "Src/Tab/Import/ImportMenuIds.h"
#include "app/controls/AudioFileList.h"
#include "app/controls/SpinCtrl.h"
#include "app/controls/SpinCtrlNote.h"
#include "tests/Src/Tab/Import/ImportPageFixture.h"
#include "tests/support/Click.h"
#include "tests/support/Screenshot.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <map>
#include <set>

// This program embeds no test layouts of its own.
std::span<const SEmbeddedFile> TabLayouts() {
    return {};
}

namespace ImportPageTest {

// Collects the stroke ids from the graph's own markers, skipping markers of other types such as
// the selection. The ids are sorted because the plot's marker order is not part of what the tests
// check, so an expected list has to be given in ascending order.
std::vector<int> ImportPageTest::StrokeMarkers() const {
    std::vector<int> ids;
    for (const auto& marker : Graph().GetPlot()->GetMarkers()) {
        if (marker->GetType() == kMarkerStroke)
            ids.push_back(marker->GetStrokeId());
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Stands in for a finished mouse drag. The event goes straight to the page's handler with the
// drag-stop phase, so the plot itself sees no mouse input. Equal ends make an empty range, which
// the page takes as clearing the selection.
void ImportPageTest::GraphSelection(int first, int end) {
    CGraphMarkerEvent event(wxEVT_GRAPH_MARKER, 0);
    event.markerType = kMarkerSelection;
    event.phase = kDragStop;
    event.range = {first, end};
    page->GetEventHandler()->ProcessEvent(event);
    Settle(20);
}

// Sends the two events of a plain click in order: the button press that places the cursor, then a
// drag of zero length. The second one drops any earlier selection, so after this call the page has
// a cursor and no selection.
void ImportPageTest::GraphClick(int frame) {
    CGraphMouseEvent event(wxEVT_GRAPH_MOUSE, 0);
    event.action = CGraphMouseEvent::kLeftDown;
    event.frame = frame;
    event.mediaPos = frame;
    page->GetEventHandler()->ProcessEvent(event);
    GraphSelection(frame, frame);
}

namespace {

using Project::EParamStroke;

// The page's static event table, as the toolkit reads it.
struct CTableReader : CTabImport {
    // The toolkit's macros declare sm_eventTable as a protected static member, so it can only be
    // read from a derived class. No object of this type is made.
    static const wxEventTable& Table() { return sm_eventTable; }
};
using Project::EParamZone;

// A page over one 48 kHz file of 2 s (a tone in its first second) and one AIFF file,
// with strokes cut from the WAV file at keys 60 and 64 and one from the AIFF file.
class TabImportTest : public ImportPageTest {
protected:
    // The frame numbers leave gaps that the tests click into. The WAV file has 96000 frames:
    // stroke A covers 0 to 48000, stroke B 50000 to 90000, so 49000 and 93000 lie in no stroke.
    // Stroke C covers the whole AIFF file. Moving these ends changes what those clicks hit.
    void SetUp() override {
        ImportPageTest::SetUp();
        wav = AddMediaFile(WriteWav("a_piano.wav", kRate48, 96000, {{0, 48000}}), kRate48);
        aiff = AddMediaFile(WriteAiff("b_organ.aiff", 22050), 44100);
        strokeA = AddStrokeAt(wav, 60, 0, 48000);
        strokeB = AddStrokeAt(wav, 64, 50000, 90000);
        strokeC = AddStrokeAt(aiff, 67, 0, 22050);
        Settle();
    }

    // Focuses the WAV file through its row of the list, as a click does.
    void ClickRow(long row, bool control = false) {
        // The click lands 20 pixels into the row and halfway down it. With control held the row
        // joins the selection instead of replacing it. A failed ASSERT_TRUE leaves only this
        // helper, so the calling test carries on after it.
        CAudioFileList& list = *Control<CAudioFileList>("ID_LISTCTRL_FILE_LIST");
        wxRect rect;
        ASSERT_TRUE(list.GetItemRect(row, rect));
        TestSupport::ClickAndWait(list, {.at = wxPoint(rect.x + 20, rect.y + rect.height / 2),
                                         .modifiers = control ? wxMOD_CONTROL : wxMOD_NONE});
    }
    void ShowWav() {
        // Sets the focus through the project, so tests that are not about the list do not depend
        // on row positions or on a real click.
        Project().Focus_SetMedia(wav);
        Settle();
    }
    wxString Field(const char* name) const { return Control<wxTextCtrl>(name)->GetValue(); }
    void Spin(const char* name, wxEventType type) {
        // The event carries the button's id and object and starts at the button's handler. As a
        // command event it then travels up through the parents to the page's event table. The
        // native button is never pressed, so the step comes from the page alone.
        wxSpinEvent event(type, XRCID(name));
        event.SetEventObject(Control<wxSpinButton>(name));
        Control<wxSpinButton>(name)->GetEventHandler()->ProcessEvent(event);
        Settle(20);
    }
    void Type(const char* name, const wxString& text) {
        // Uses real key strokes, so the field must have the focus before they are sent; the first
        // wait gives it time to arrive. Selecting everything makes the text replace the old value,
        // and the return key raises the text-enter event that the page acts on.
        wxTextCtrl& field = *Control<wxTextCtrl>(name);
        field.SetFocus();
        field.SelectAll();
        Settle(30);
        wxUIActionSimulator keys;
        keys.Text(text.utf8_str());
        keys.Char(WXK_RETURN);
        Settle(80);
    }
    std::vector<std::pair<int, wxString>> MenuItems(int frame) {
        // Flattens the menu that the page would open at this frame into id and label pairs, in
        // menu order. Separators have no label and become "-", and GetItemLabelText leaves out
        // mnemonics and accelerators, so whole menus can be compared with plain lists.
        std::vector<std::pair<int, wxString>> items;
        const std::unique_ptr<wxMenu> menu = page->CreateGraphMenu(frame);
        for (const wxMenuItem* item : menu->GetMenuItems())
            items.emplace_back(item->GetId(), item->IsSeparator() ? wxString("-") : item->GetItemLabelText());
        return items;
    }
    int RootOf(int32_t stroke) {
        // The stroke must still be in the project and belong to a zone, because the zone is used
        // without a null check.
        return Project().Zone_GetFromStroke(stroke)->Get(EParamZone::m_rootKey).ToInt();
    }
    // Only for strokes that exist: Stroke_Get answers null for a removed one, as the undo test
    // below relies on.
    double Param(int32_t stroke, EParamStroke p) { return Project().Stroke_Get(stroke)->Get(p).GetNumber(); }

    int32_t wav = -1, aiff = -1, strokeA = -1, strokeB = -1, strokeC = -1;
};

// Checks the page as it stands before any file is focused: its identity, the default values of its
// controls, the controls kept hidden, and then the static event table entry by entry.
TEST_F(TabImportTest, ThePageStandsOnItsLayoutAndBindsEachHandlerOnce) {
    EXPECT_TRUE(page->IsKindOf(wxCLASSINFO(CTabBase)));
    EXPECT_EQ(page->Tab_GetId(), Project::ETabId::kImport);
    EXPECT_EQ(page->Tab_GetName(), "Audio File/Assign");
    EXPECT_EQ(Control<CSpinCtrl>("ID_SPINCTRL_NOTE_ASSIGN_INTERVAL")->GetValue(), 1);
    EXPECT_EQ(Control<CSpinCtrl>("ID_SPINCTRL_ANALYZE_THRESHOLD")->GetValue(), -45);
    EXPECT_TRUE(Control<wxCheckBox>("ID_CHECKBOX_MULTI_SAMPLE_CONTINUOUS")->GetValue());
    EXPECT_TRUE(Control<wxRadioButton>("ID_RADIOBUTTON_ASSIGN_NAME")->GetValue());
    EXPECT_FALSE(Control<wxRadioButton>("ID_RADIOBUTTON_ASSIGN_NUMBER")->GetValue());
    // The event is handed to the page and the button is not clicked, so the toolkit does not
    // switch the pair. Both values must therefore have been set by the page's handler.
    wxCommandEvent number(wxEVT_RADIOBUTTON, XRCID("ID_RADIOBUTTON_ASSIGN_NUMBER"));
    page->GetEventHandler()->ProcessEvent(number);
    EXPECT_FALSE(Control<wxRadioButton>("ID_RADIOBUTTON_ASSIGN_NAME")->GetValue());
    EXPECT_TRUE(Control<wxRadioButton>("ID_RADIOBUTTON_ASSIGN_NUMBER")->GetValue());
    for (const char* hidden :
         {"ID_CHECKBOX_FOCUSED_STROKE_ENABLED", "ID_BUTTON_MANUAL_DEASSIGN", "ID_CHECKBOX_MULTI_VELOCITY"})
        EXPECT_FALSE(Control<wxWindow>(hidden)->IsShown()) << hidden;

    // One entry per event and source: the twelve menu commands and the selection fields and spins.
    std::map<std::pair<wxEventType, int>, int> bindings;
    // The table has no length; it ends at an entry whose function pointer is null. Only the page's
    // own table is walked, not those of its base classes. The map starts each new key at zero, so
    // the increment counts the entries per event and id.
    for (const wxEventTableEntry* entry = CTableReader::Table().entries; entry->m_fn; ++entry)
        ++bindings[{entry->m_eventType, entry->m_id}];
    // The toolkit stops at the first handler that does not skip the event, so a second entry for
    // the same pair could sit in the table without showing in the page's behaviour. Counting the
    // entries brings it to light.
    for (const auto& [key, count] : bindings)
        EXPECT_EQ(count, 1) << key.second;
    // Walks the ids by counting up, so the menu commands have to stay a gapless range that begins
    // with kMenuAssignSample and ends with kMenuPlaySelection.
    for (int id = kMenuAssignSample; id <= kMenuPlaySelection; ++id)
        EXPECT_EQ(bindings.count({wxEVT_MENU, id}), 1u) << id;
    // Each spin button needs two entries, since up and down are separate event types, while a text
    // field needs only the one for the return key.
    const std::vector<std::pair<wxEventType, const char*>> selectionControls = {
        {wxEVT_TEXT_ENTER, "ID_TEXTCTRL_SELECTION_START"}, {wxEVT_TEXT_ENTER, "ID_TEXTCTRL_SELECTION_STOP"},
        {wxEVT_SPIN_UP, "ID_SPINBUTTON_SELECTION_START"},  {wxEVT_SPIN_DOWN, "ID_SPINBUTTON_SELECTION_START"},
        {wxEVT_SPIN_UP, "ID_SPINBUTTON_SELECTION_STOP"},   {wxEVT_SPIN_DOWN, "ID_SPINBUTTON_SELECTION_STOP"}};
    for (const auto& [type, name] : selectionControls)
        EXPECT_EQ(bindings.count({type, XRCID(name)}), 1u) << name;
}

TEST_F(TabImportTest, AFileChosenInTheListIsPlottedWithOneRegionPerStroke) {
    ClickRow(0);
    EXPECT_EQ(Project().Focus_GetMediaId(), wav);
    EXPECT_EQ(StrokeMarkers(), (std::vector<int>{strokeA, strokeB}));
    EXPECT_EQ(Graph().GetPlot()->GetCurves().size(), 1u);
    // Only the two ends of the message are compared, so the directory the test file was written to
    // does not matter.
    EXPECT_TRUE(StatusText().StartsWith("File ")) << StatusText();
    EXPECT_TRUE(StatusText().EndsWith("a_piano.wav opened successfully.")) << StatusText();
    EXPECT_TRUE(Control<wxButton>("ID_BUTTON_SINGLE_ASSIGN")->IsEnabled());
    EXPECT_TRUE(Control<wxButton>("ID_BUTTON_REMOVE_AUDIO_FILE")->IsEnabled());

    ClickRow(1);
    EXPECT_EQ(Project().Focus_GetMediaId(), aiff);
    // Only the AIFF stroke is left: the regions of the file shown before must go when the focus
    // moves to another file.
    EXPECT_EQ(StrokeMarkers(), std::vector<int>{strokeC});

    // Two rows selected: the focus stays, the check box follows the first selected file.
    Project().Media_Enable(aiff, false);
    // The AIFF file is now off and the WAV file still on, so the two selected files differ and it
    // shows which one the check box follows.
    Settle();
    ClickRow(0, true);
    std::vector<int32_t> selected;
    EXPECT_EQ(Control<CAudioFileList>("ID_LISTCTRL_FILE_LIST")->GetSelectedFileIDs(selected), 2);
    EXPECT_EQ(Project().Focus_GetMediaId(), aiff);
    const auto enabled = [&](int32_t id) {
        return Project().Media_Get(id)->Get(Project::EParamMedia::m_isEnabled).ToBool();
    };
    // Read before the tick and taken from whichever file the list names first, so the test does
    // not assume an order. If that file is on, both must end up off; if it is off, both must end
    // up on.
    const bool firstEnabled = enabled(selected.front());
    EXPECT_TRUE(Control<wxCheckBox>("ID_CHECKBOX_ENABLE_AUDIO_FILE")->IsEnabled());
    EXPECT_EQ(Control<wxCheckBox>("ID_CHECKBOX_ENABLE_AUDIO_FILE")->GetValue(), firstEnabled);
    // The event arrives without the box's own value having changed. Both files must get the
    // opposite of the first file's state, not each the opposite of its own.
    wxCommandEvent tick(wxEVT_CHECKBOX, XRCID("ID_CHECKBOX_ENABLE_AUDIO_FILE"));
    page->GetEventHandler()->ProcessEvent(tick);
    Settle();
    EXPECT_EQ(enabled(wav), !firstEnabled);
    EXPECT_EQ(enabled(aiff), !firstEnabled);
}

TEST_F(TabImportTest, RemovingWithoutSelectionDoesNothingAndRemapNeedsAZone) {
    ShowWav();
    // Clears the rows in the list while the project still has the WAV file, so removal has nothing
    // selected to work on.
    Control<CAudioFileList>("ID_LISTCTRL_FILE_LIST")->SelectFileIDs({});
    Settle();
    // A known text is put into the status line so that a message written by the remove command
    // would show as a difference.
    progressPanel->GetStatusText()->SetLabel("before");
    // Sent to the page directly, because a click on the button would reach the handler only while
    // the button is enabled.
    wxCommandEvent remove(wxEVT_BUTTON, XRCID("ID_BUTTON_REMOVE_AUDIO_FILE"));
    page->GetEventHandler()->ProcessEvent(remove);
    Settle();
    EXPECT_EQ(Project().Media_Cnt(), 2);
    EXPECT_EQ(StatusText(), "before");
    EXPECT_TRUE(Control<wxButton>("ID_BUTTON_MULTI_REMAP")->IsEnabled());

    // A zone goes when its last stroke goes: after all three removals the zone count is zero, and
    // with it the remap button is disabled.
    for (int32_t id : {strokeA, strokeB, strokeC})
        Project().Stroke_Remove(id, Project::CProject::kFocusMedia);
    Settle();
    EXPECT_EQ(Project().Zone_Cnt(), 0);
    EXPECT_FALSE(Control<wxButton>("ID_BUTTON_MULTI_REMAP")->IsEnabled());
}

// Follows one selection through its three inputs, each step starting from the frames the one
// before left behind, so the order of the steps matters. At 48 kHz, 24000 frames are 0.50 s and
// 72000 frames are 1.50 s.
TEST_F(TabImportTest, TheSelectionComesFromTheGraphTheFieldsAndTheSpins) {
    ShowWav();
    GraphSelection(24000, 72000);
    EXPECT_EQ(page->MouseSelection_GetStart(), 24000);
    EXPECT_EQ(page->MouseSelection_GetStop(), 72000);
    EXPECT_EQ(Field("ID_TEXTCTRL_SELECTION_START"), "0.50s");
    EXPECT_EQ(Field("ID_TEXTCTRL_SELECTION_STOP"), "1.50s");
    EXPECT_TRUE(Control<wxButton>("ID_BUTTON_MANUAL_ASSIGN")->IsEnabled());
    // The marker is looked up in the plot to show that the page also draws the selection it holds.
    // The check against the end comes first because the iterator is dereferenced next.
    const auto selection = Graph().GetPlot()->Marker_Find(kMarkerSelection);
    ASSERT_NE(selection, Graph().GetPlot()->GetMarkers().end());
    EXPECT_EQ((*selection)->GetFrmRange(), (VAudio::SFrmRange{24000, 72000}));

    // The unit after the number is accepted: 1.25 s times 48000 is frame 60000. The text "abc" is
    // no number and leaves the start where it was.
    Type("ID_TEXTCTRL_SELECTION_START", "1.25 s");
    EXPECT_EQ(page->MouseSelection_GetStart(), 60000);
    Type("ID_TEXTCTRL_SELECTION_START", "abc");
    EXPECT_EQ(page->MouseSelection_GetStart(), 60000);
    // 1.9 s is frame 91200, past the stop at 72000, so the start is held two frames before the
    // stop, at 71998.
    Type("ID_TEXTCTRL_SELECTION_START", "1.9");
    EXPECT_EQ(page->MouseSelection_GetStart(), 71998);
    // 0.1 s is frame 4800, before the start at 71998. The stop remains at 72000, which keeps the
    // distance of two frames.
    Type("ID_TEXTCTRL_SELECTION_STOP", "0.1");
    EXPECT_EQ(page->MouseSelection_GetStop(), 72000);

    // One step is 2400 frames, 0.05 s at this rate: the start goes from 71998 to 69598, and the
    // stop from 72000 up to 74400.
    Spin("ID_SPINBUTTON_SELECTION_START", wxEVT_SPIN_DOWN);
    EXPECT_EQ(page->MouseSelection_GetStart(), 71998 - 2400);
    Spin("ID_SPINBUTTON_SELECTION_STOP", wxEVT_SPIN_UP);
    EXPECT_EQ(page->MouseSelection_GetStop(), 74400);
    // The first step down would lead to 1000 - 2400 = -1400 and is held at 0; the two further
    // steps must stay there and not go negative, since -1 means no selection.
    page->MouseSelection_SetStartEx(1000);
    for (int i = 0; i < 3; ++i)
        Spin("ID_SPINBUTTON_SELECTION_START", wxEVT_SPIN_DOWN);
    EXPECT_EQ(page->MouseSelection_GetStart(), 0);

    wxWindow& shot = *frame;
    EXPECT_FALSE(TestSupport::SaveScreenshot(shot, "import_page_selection").empty());

    // A selection past the data allows no assignment; an empty one clears the fields.
    page->MouseSelection_SetStop(96001);
    // The file has 96000 frames, so a stop of 96001 is one frame too far. The selection then
    // counts as invalid even though its start, 0, lies in the file.
    Settle(20);
    EXPECT_FALSE(page->MouseSelection_IsValid());
    EXPECT_FALSE(Control<wxButton>("ID_BUTTON_MANUAL_ASSIGN")->IsEnabled());
    // Equal ends reset the start to -1, and the fields show "n/a" instead of a time.
    GraphSelection(5000, 5000);
    EXPECT_EQ(page->MouseSelection_GetStart(), -1);
    EXPECT_EQ(Field("ID_TEXTCTRL_SELECTION_START"), "n/a");
    EXPECT_EQ(Field("ID_TEXTCTRL_SELECTION_STOP"), "n/a");
}

TEST_F(TabImportTest, TheContextMenuFollowsTheClickAndAssignsTheSelection) {
    // Stroke A is put into a known state, since the first menu item reads Disable for an enabled
    // stroke and Enable for a disabled one.
    Project().Stroke_Enable(strokeA, true);
    ShowWav();
    using Items = std::vector<std::pair<int, wxString>>;
    // Frame 93000 lies behind stroke B, which ends at 90000, and nothing is selected, so only the
    // zoom items remain. Frame 10000 lies in stroke A and adds the items that work on a stroke.
    EXPECT_EQ(MenuItems(93000), (Items{{30518, "Zoom In"}, {30515, "Zoom Out"}, {30516, "Zoom Out Full"}}));
    EXPECT_EQ(MenuItems(10000), (Items{{30513, "Disable Sample"},
                                       {wxID_SEPARATOR, "-"},
                                       {30511, "Deassign Sample"},
                                       {30512, "Split Sample At Cursor"},
                                       {wxID_SEPARATOR, "-"},
                                       {30519, "Zoom Sample"},
                                       {30518, "Zoom In"},
                                       {30515, "Zoom Out"},
                                       {30516, "Zoom Out Full"}}));
    Project().Stroke_Enable(strokeB, false);
    Settle();
    EXPECT_EQ(MenuItems(60000).front(), (std::pair<int, wxString>{30514, "Enable Sample"}));

    // The selection lies in the free tail of the file, between 90000 and 96000. A click inside it
    // offers to assign it, and Zoom Selection takes the place of Zoom In.
    GraphSelection(91000, 95000);
    EXPECT_EQ(MenuItems(92000), (Items{{30510, "Assign Sample"},
                                       {wxID_SEPARATOR, "-"},
                                       {30517, "Zoom Selection"},
                                       {30515, "Zoom Out"},
                                       {30516, "Zoom Out Full"}}));
    // The note field decides the key of the new stroke; the root of its zone is checked against 72
    // below.
    Control<CSpinCtrlNote>("ID_PANEL_MANUAL_STROKE_NOTE")->SetNoteNumber(72);
    const int strokes = Project().Stroke_GetCnt();
    Menu(kMenuAssignSample);
    EXPECT_EQ(StatusText(), "Sample assigned.");
    EXPECT_EQ(Project().Stroke_GetCnt(), strokes + 1);
    // The new stroke must have taken the focus, since the checks that follow find it through the
    // focus. The selection it was made from is used up and reads -1 again.
    ASSERT_TRUE(Project().Focus_IsValid());
    EXPECT_EQ(RootOf(Project().Focus_GetStrokeId()), 72);
    EXPECT_EQ(Param(Project().Focus_GetStrokeId(), EParamStroke::m_begin), 91000);
    EXPECT_EQ(page->MouseSelection_GetStart(), -1);
    EXPECT_EQ(StrokeMarkers().size(), 3u);
    EXPECT_FALSE(TestSupport::SaveScreenshot(*frame, "import_page_regions").empty());
}

TEST_F(TabImportTest, SplittingAtTheCursorIsOneUndoStepWithTheZonesAboveMovedUp) {
    ShowWav();
    Project().Focus_SetStroke(strokeA, Project::CProject::kNonExclusive);
    Settle();
    // The cursor has to lie inside the focused stroke for the split to go ahead; 24000 is the
    // middle of stroke A.
    GraphClick(24000);
    EXPECT_TRUE(page->MouseCursor_IsSet());
    EXPECT_EQ(page->MouseCursor_Get(), 24000);
    EXPECT_FALSE(page->MouseSelection_IsValid());
    const auto items = page->CreateGraphMenu(24000);
    EXPECT_TRUE(items->IsEnabled(kMenuSplitSample));

    const uint32_t undoBefore = CUndoHandler::S_Get()->GetUndoSize();
    Menu(kMenuSplitSample);
    EXPECT_EQ(StatusText(), "Split at cursor completed.");
    // The two parts overlap around the cursor at 24000. The second begins 4800 frames before it,
    // at 19200, and the first ends at 24000 + 4800 - 1 = 28799.
    EXPECT_EQ(Param(strokeA, EParamStroke::m_end), 28799);
    // The second part needs the key above the first, 61, so the zones above make room by moving up
    // one key: stroke B goes from 64 to 65.
    EXPECT_EQ(RootOf(strokeB), 65);
    ASSERT_TRUE(Project().Focus_IsValid());
    // The id is kept because the undo removes the stroke, and the check after it has to ask for
    // this very one.
    const int32_t second = Project().Focus_GetStrokeId();
    EXPECT_EQ(RootOf(second), 61);
    EXPECT_EQ(Param(second, EParamStroke::m_begin), 19200);
    EXPECT_EQ(Param(second, EParamStroke::m_end), 48000);
    EXPECT_EQ(CUndoHandler::S_Get()->GetUndoSize(), undoBefore + 1);

    // A single undo must take back all three effects: the new stroke, the shortened end and the
    // moved keys.
    CUndoHandler::S_Get()->Undo();
    Settle();
    EXPECT_EQ(Project().Stroke_Get(second), nullptr);
    EXPECT_EQ(Param(strokeA, EParamStroke::m_end), 48000);
    EXPECT_EQ(RootOf(strokeB), 64);
}

TEST_F(TabImportTest, EachFailedSplitSaysWhyAndChangesNothing) {
    ShowWav();
    Project().Focus_SetStroke(strokeA, Project::CProject::kNonExclusive);
    Settle();
    // Frame 49000 lies in the gap between strokes A and B. Stroke A had the focus before, but the
    // click on empty ground decides, so there is no sample to split.
    GraphClick(49000);
    Menu(kMenuSplitSample);
    EXPECT_EQ(StatusText(), "Split at cursor failed: No sample selected.");

    // The click focuses the stroke under it; another zone's stroke focused since does not match.
    GraphClick(60000);
    Project().Focus_SetStroke(strokeA, Project::CProject::kNonExclusive);
    Settle();
    Menu(kMenuSplitSample);
    EXPECT_EQ(StatusText(), "Split at cursor failed: Zone focus mismatch.");

    // Frame 0 is the first frame of stroke A. The edge does not count as inside, since the first
    // part would have no frames before the cursor.
    GraphClick(0);
    Menu(kMenuSplitSample);
    EXPECT_EQ(StatusText(), "Split at cursor failed: Cursor is not inside the selected sample.");

    // The key above is full and the top key taken, so nothing can move up: the second part
    // cannot be made, and the first keeps its end.
    AddStrokeAt(aiff, 108, 0, 22050);
    for (int i = 0; i < 16; ++i)
        AddStrokeAt(aiff, 61, 0, 22050);
    Project().Focus_SetStroke(strokeA, Project::CProject::kNonExclusive);
    Settle();
    GraphClick(24000);
    // Both counts are taken after all the preparation, so they show what the failed split alone
    // leaves behind: no stroke and no undo step.
    const uint32_t undoBefore = CUndoHandler::S_Get()->GetUndoSize();
    const int strokes = Project().Stroke_GetCnt();
    Menu(kMenuSplitSample);
    EXPECT_EQ(StatusText(), "Sample assign failed.");
    EXPECT_EQ(Param(strokeA, EParamStroke::m_end), 48000);
    EXPECT_EQ(RootOf(strokeB), 64);
    EXPECT_EQ(Project().Stroke_GetCnt(), strokes);
    EXPECT_EQ(CUndoHandler::S_Get()->GetUndoSize(), undoBefore);
}

TEST_F(TabImportTest, ThePlayItemsAskTheViewToPlayWhatThePageOffers) {
    ShowWav();
    std::vector<int> played;
    // Button events travel up from the page to the frame, where this handler notes their ids in
    // order. It does not skip them, so they go no further.
    frame->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) { played.push_back(event.GetId()); });
    VAudio::SFrmRange range;
    // With neither a selection nor a cursor there is nothing to play. MouseCursor_Get still
    // answers 0 then, so only MouseCursor_IsSet tells an unset cursor from one at frame 0.
    EXPECT_FALSE(page->GetPlayRange(range));
    EXPECT_EQ(page->MouseCursor_Get(), 0);

    GraphSelection(1000, 5000);
    EXPECT_FALSE(page->MouseCursor_IsSet());
    EXPECT_EQ(page->MouseCursor_Get(), 0);
    ASSERT_TRUE(page->GetPlayRange(range));
    EXPECT_EQ(range, (VAudio::SFrmRange{1000, 5000}));
    Menu(kMenuPlaySelection);
    EXPECT_EQ(played, std::vector<int>{XRCID("ID_BUTTON_PLAY_AUDIO_NO_LOOP")});

    // The click replaces the selection by a cursor, and the range now runs from there to the end
    // of the file at 96000, not to the end of stroke A at 48000.
    GraphClick(30000);
    ASSERT_TRUE(page->GetPlayRange(range));
    EXPECT_EQ(range, (VAudio::SFrmRange{30000, 96000}));
    Menu(kMenuPlayStroke);
    EXPECT_EQ(played.back(), XRCID("ID_BUTTON_PLAY_AUDIO"));
    EXPECT_EQ(page->MouseSelection_GetStart(), -1);
}

} // namespace
} // namespace ImportPageTest
