/*
 * Drives the virtual audio file list against a small project: sorting, row texts, type-ahead, the
 * popup menu, requests, selection and dragging. The fixture adds six files, hands their ids to the
 * list and puts its own clock and bell in place. Input goes in as hand-made wx events, and what
 * the list sends is gathered by handlers on the frame. Queued events arrive only when Received
 * runs, so tests call it both to check events and to drop those of earlier steps. Changes to the
 * project are made by the handlers a test binds, in answer to the list's requests.
 */
#include "tests/app/controls/ControlsFixture.h"
#include "tests/app/controls/LoadLayout.h"

#include "app/controls/AudioFileList.h"
#include "app/project/MediaFile.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"
#include "tests/support/Screenshot.h"

#include <wx/dataobj.h>
#include <wx/menu.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Project::CMediaFile;

// The current project as the project manager holds it, with a few audio files.
class CAudioFilesProject : public Project::IProjectOwner {
public:
    // As a member of the fixture this is registered before SetUp creates the list and stays so
    // until after TearDown.
    CAudioFilesProject() { S_Register(this); }
    ~CAudioFilesProject() override { S_Register(nullptr); }
    Project::CProject* GetProject() override { return &project; }
    void SetProject(const Project::CProject&) override {}

    Project::CProject project{"Strings"};
};

// Opens the row callbacks of the virtual list to the test.
class CTestList : public CAudioFileList {
public:
    using CAudioFileList::CAudioFileList;
    using CAudioFileList::OnGetItemImage;
    using CAudioFileList::OnGetItemText;
};

class AudioFileListTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        // The names are out of order and in mixed case, so sorted rows cannot come from the order
        // of insertion. That order is kept in ids, while byName finds the id for a name.
        for (const char* name :
             {"drums.wav", "bass1.wav", "Alto.wav", "brass.wav", "cello.wav", "Bass2.wav"}) {
            const int32_t id = current.project.Media_Add(CMediaFile(wxString("/takes/") + name, 44100));
            ids.push_back(id);
            byName[name] = id;
        }
        list = new CTestList(frame, 77, wxPoint(0, 0), wxSize(300, 200), wxLC_REPORT | wxLC_VIRTUAL);
        list->Init();
        // Type-ahead depends on the time between keys; reading it from now lets a test set the
        // pauses without waiting.
        list->SetClock([this] { return now; });
        list->SetBell([this] { ++bells; });
        list->SetContents(ids);
        // Command events climb from a window to its parents, so handlers on the frame see what the
        // list sends.
        for (wxEventType type :
             {wxEVT_FILELIST_ITEM_SELECTED, wxEVT_FILELIST_ITEM_DESELECTED, wxEVT_FILELIST_DELETE_REQUEST,
              wxEVT_FILELIST_ENABLE_REQUEST, wxEVT_FILELIST_DISABLE_REQUEST}) {
            frame->Bind(wxEventTypeTag<wxCommandEvent>(type), [this](wxCommandEvent& event) {
                EXPECT_EQ(event.GetEventObject(), list);
                received.emplace_back(event.GetEventType(), event.GetId());
            });
        }
    }

    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        // A virtual list asks for its texts when they are read, so a change in the project shows
        // here without a refresh.
        for (long row = 0; row < list->GetItemCount(); ++row) {
            rows.push_back(list->GetItemText(row).ToStdString());
        }
        return rows;
    }
    std::vector<std::string> Selected() const {
        std::vector<std::string> names;
        for (long row = 0; row < list->GetItemCount(); ++row) {
            if (list->GetItemState(row, wxLIST_STATE_SELECTED)) {
                names.push_back(list->GetItemText(row).ToStdString());
            }
        }
        return names;
    }
    // Runs a character event through the list's handlers before returning, so a changed selection
    // can be checked at once; events that the list queues still wait for Received.
    void Type(int code, int modifiers = 0) {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = code;
        event.m_uniChar = code;
        event.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
        event.m_altDown = (modifiers & wxMOD_ALT) != 0;
        event.SetEventObject(list);
        list->ProcessWindowEvent(event);
    }
    void Command(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(list);
        list->ProcessWindowEvent(event);
    }
    // A value of -1 means no row or no column: a column click sets only the column, a selection
    // event only the row.
    void ListEvent(wxEventType type, long row = -1, int column = -1) {
        wxListEvent event(type, list->GetId());
        event.m_itemIndex = row;
        event.m_col = column;
        event.SetEventObject(list);
        list->ProcessWindowEvent(event);
    }
    // Delivers what the list queued and answers it.
    std::vector<std::pair<wxEventType, int>> Received() {
        // Pending events reach the frame's handlers here. The swap empties the collection, so the
        // next call returns only what has come since.
        wxTheApp->ProcessPendingEvents();
        std::vector<std::pair<wxEventType, int>> taken;
        taken.swap(received);
        return taken;
    }
    std::vector<int32_t> SelectedIds() const {
        std::vector<int32_t> selected;
        list->GetSelectedFileIDs(selected);
        return selected;
    }

    CAudioFilesProject current;
    std::vector<int32_t> ids;
    std::map<std::string, int32_t> byName;
    CTestList* list = nullptr;
    int64_t now = 50000;
    int bells = 0;
    std::vector<std::pair<wxEventType, int>> received;
};

// Order without regard to case. A plain byte comparison would put Bass2.wav ahead of bass1.wav, as
// capitals sort before small letters.
const std::vector<std::string> kAscending = {"Alto.wav",  "bass1.wav", "Bass2.wav",
                                             "brass.wav", "cello.wav", "drums.wav"};

TEST_F(AudioFileListTest, SortsByNameWithoutCaseAndEachClickOnTheNameColumnFlipsTheDirection) {
    EXPECT_EQ(list->GetColumnCount(), 1);
    wxListItem column;
    column.SetMask(wxLIST_MASK_TEXT);
    ASSERT_TRUE(list->GetColumn(0, column));
    EXPECT_EQ(column.GetText(), "Name");
    EXPECT_EQ(Rows(), kAscending);

    // The list starts out ascending, so the first click gives the reverse and the second restores
    // the order.
    ListEvent(wxEVT_LIST_COL_CLICK, -1, 0);
    EXPECT_EQ(list->IsSortDescending(), 1);
    EXPECT_EQ(Rows(), std::vector<std::string>(kAscending.rbegin(), kAscending.rend()));
    ListEvent(wxEVT_LIST_COL_CLICK, -1, 0);
    EXPECT_EQ(Rows(), kAscending);
    TestSupport::SaveScreenshot(*frame, "audio_file_list");
}

TEST_F(AudioFileListTest, RowTextsForDisabledFilesBadRowsAndBadColumns) {
    current.project.Media_Enable(byName["brass.wav"], false);
    // Row 3 of the sorted list is brass.wav; disabling it in the project is enough to put its name
    // in parentheses.
    EXPECT_EQ(list->GetItemText(3), "(brass.wav)");
    EXPECT_EQ(list->GetItemText(2), "Bass2.wav");
    // Only the Name column exists in the control, yet the callback also answers column 1, with the
    // file's size. Column 2 is the first it refuses.
    EXPECT_EQ(list->OnGetItemText(1, 1),
              current.project.Media_Get(byName["bass1.wav"])->GetFormattedSizeString());
    EXPECT_EQ(list->OnGetItemText(1, 2), "Error: Invalid column");
    // Six files fill rows 0 to 5, so row 6 is the first bad one: it yields an error text here and
    // a null pointer from GetItemAtIndex.
    EXPECT_EQ(list->OnGetItemText(6, 0), "Error: Invalid item");
    EXPECT_EQ(list->OnGetItemImage(2), 0);
    EXPECT_EQ(list->GetItemAtIndex(6), nullptr);
    EXPECT_EQ(list->GetItemAtIndex(0)->GetId(), byName["Alto.wav"]);
}

TEST_F(AudioFileListTest, AFileTheProjectNoLongerHoldsShowsNoNameAndSortsLast) {
    current.project.Media_Remove(byName["bass1.wav"]);
    // The list still holds the removed file's id, so there are six rows until the contents are set
    // anew. Passing -1 twice leaves the ascending order in force.
    list->SortList(-1, -1);
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"Alto.wav", "Bass2.wav", "brass.wav", "cello.wav", "drums.wav", ""}));
    // Descending order turns round the five named rows only; the missing file stays at the end, so
    // this is no mirror image of the list above.
    list->SortList(0, 1);
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"drums.wav", "cello.wav", "brass.wav", "Bass2.wav", "Alto.wav", ""}));
    EXPECT_EQ(list->GetItemAtIndex(5), nullptr);
}

TEST_F(AudioFileListTest, TypeAheadFindsPrefixesStepsOnTheSameLetterAndRingsWhenTheSelectionMatchedBefore) {
    struct SStep {
        int64_t time;
        char key;
        std::string selected;
        int bells;
    };
    // The steps build on each other: search word, selection and bell total carry over. The pause
    // is measured from the previous key, not from the start of the word. From 5000 to 6199 no gap
    // reaches 1000 ms, so the four b's form one word, while the gap from 100 to 1100 is exactly
    // 1000 and starts a new one.
    const std::vector<SStep> steps = {
        {0, 'b', "bass1.wav", 0},    // first letter: the first match from the top
        {100, 'R', "brass.wav", 0},  // "br" within a second, any case
        {1100, 'b', "brass.wav", 0}, // a second later: "b" from the selected row itself
        {1200, 'c', "brass.wav", 1}, // "bc" matches nothing; the selection matched "b": bell
        {1300, 'd', "brass.wav", 1}, // "bcd" nothing, and the selection did not match "bc": silent
        {5000, 'b', "brass.wav", 1}, // fresh "b" from the selection
        {5100, 'b', "bass1.wav", 1}, // "bb" matches nothing: the next "b" after brass, wrapping
        {5200, 'b', "Bass2.wav", 1}, // and on
        {6199, 'b', "brass.wav", 1}, // 999 ms later still the same word
        {7199, 'a', "Alto.wav", 1},  // 1000 ms later a new word
        {7300, 'x', "Alto.wav", 2},  // "ax": bell
    };
    // The step at 6199 tells the two readings apart: as a new word, "b" would match the selected
    // Bass2.wav and stay there, but as a repeated letter it moves on to brass.wav.
    for (const SStep& step : steps) {
        now = step.time;
        Type(step.key);
        EXPECT_EQ(Selected(), std::vector<std::string>{step.selected})
            << "at " << step.time << " '" << step.key << "'";
        EXPECT_EQ(bells, step.bells) << "at " << step.time;
    }
}

TEST_F(AudioFileListTest, WithNothingSelectedAMissRingsOnlyForTheFirstCharacter) {
    now = 0;
    // The search word is empty before this key, and having no selection counts as a match for it,
    // so the miss rings. Ten milliseconds later the word is "zq", and no selection does not match
    // "z", so the second miss is silent.
    Type('z');
    EXPECT_EQ(bells, 1);
    now = 10;
    Type('q');
    EXPECT_EQ(bells, 1) << "the empty selection matched only the empty prefix";
    EXPECT_TRUE(Selected().empty());
}

TEST_F(AudioFileListTest, KeysWithModifiersOrOutsideTheCharactersAreLeftToTheList) {
    // A plain b would select bass1.wav, so an empty selection shows that type-ahead ignored the
    // key.
    for (int modifiers : {int(wxMOD_CONTROL), int(wxMOD_ALT)}) {
        Type('b', modifiers);
    }
    Type(WXK_F5);
    // The space is a printable character, yet it does not start a search either.
    Type(' ');
    Type(WXK_LEFT);
    EXPECT_TRUE(Selected().empty());
    EXPECT_TRUE(list->GetSearchText().empty());
    EXPECT_TRUE(Received().empty());
}

TEST_F(AudioFileListTest, RemoveEnableAndDisableRequestsActOnTheSelectionInTheProject) {
    // The owner, as the import page carries the requests out.
    frame->Bind(wxEVT_FILELIST_DISABLE_REQUEST, [this](wxCommandEvent& event) {
        std::vector<int32_t> selected;
        list->GetSelectedFileIDs(selected);
        for (int32_t id : selected) {
            current.project.Media_Enable(id, false);
        }
        // wx tries the most recently bound handler first, so this one runs before the fixture's.
        // Without Skip the event would end here and Received would not report it.
        event.Skip();
    });
    frame->Bind(wxEVT_FILELIST_ENABLE_REQUEST, [this](wxCommandEvent& event) {
        for (int32_t id : SelectedIds()) {
            current.project.Media_Enable(id, true);
        }
        event.Skip();
    });
    frame->Bind(wxEVT_FILELIST_DELETE_REQUEST, [this](wxCommandEvent& event) {
        // The loop runs over a copy of the ids, so removing files cannot disturb it.
        for (int32_t id : SelectedIds()) {
            current.project.Media_Remove(id);
        }
        std::vector<int32_t> left;
        for (auto it = current.project.Media_CBegin(); it != current.project.Media_CEnd(); ++it) {
            left.push_back(it->GetId());
        }
        // The list keeps its own ids and must be told of the removal, or the removed files would
        // remain as rows without a name. New contents also clear the selection.
        list->SetContents(left);
        event.Skip();
    });

    EXPECT_EQ(list->CreatePopupMenu(), nullptr) << "no selection, no menu";
    list->SelectFileIDs({byName["cello.wav"], byName["Alto.wav"]});
    // The ids come back in row order, Alto.wav first, not in the order they were asked for.
    EXPECT_EQ(SelectedIds(), (std::vector<int32_t>{byName["Alto.wav"], byName["cello.wav"]}));
    // Drops the events of the selection above, so that the comparison after the command sees the
    // request alone.
    Received();

    auto menuLabels = [this] {
        // The caller owns the menu; the labels are copied out before it is deleted.
        std::unique_ptr<wxMenu> menu(list->CreatePopupMenu());
        std::vector<std::pair<int, std::string>> labels;
        for (const wxMenuItem* item : menu->GetMenuItems()) {
            labels.emplace_back(item->GetId(),
                                item->IsSeparator() ? "-" : item->GetItemLabelText().ToStdString());
        }
        return labels;
    };
    const int separator = wxID_SEPARATOR;
    EXPECT_EQ(menuLabels(), (std::vector<std::pair<int, std::string>>{
                                {20022, "Disable"}, {separator, "-"}, {20021, "Remove"}}));
    Command(CAudioFileList::kMenuDisable);
    EXPECT_EQ(Received(), (std::vector<std::pair<wxEventType, int>>{{wxEVT_FILELIST_DISABLE_REQUEST, 0}}));
    EXPECT_EQ(Rows()[0], "(Alto.wav)");
    EXPECT_EQ(Rows()[4], "(cello.wav)");
    // The first entry follows the state of the selected files: 20022 offers Disable while they are
    // enabled, 20023 offers Enable once they are disabled. The selection has outlasted the change.
    EXPECT_EQ(menuLabels().front(), (std::pair<int, std::string>{20023, "Enable"}));
    Command(CAudioFileList::kMenuEnable);
    EXPECT_EQ(Received(), (std::vector<std::pair<wxEventType, int>>{{wxEVT_FILELIST_ENABLE_REQUEST, 0}}));
    EXPECT_EQ(Rows()[0], "Alto.wav");

    Command(CAudioFileList::kMenuRemove);
    // The removal happens inside this call, when the queued request reaches the handler bound
    // above.
    Received();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"bass1.wav", "Bass2.wav", "brass.wav", "drums.wav"}));
    EXPECT_TRUE(Selected().empty());

    // Backspace and Delete ask too, but only with a selection; both are consumed.
    Type(WXK_DELETE);
    EXPECT_TRUE(Received().empty());
    list->SelectFileID(byName["drums.wav"]);
    Received();
    Type(WXK_BACK);
    Received();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"bass1.wav", "Bass2.wav", "brass.wav"}));
    list->SelectAllFiles();
    Type(WXK_DELETE);
    Received();
    EXPECT_EQ(list->GetItemCount(), 0);
}

TEST_F(AudioFileListTest, SelectionByIdsAndTheSelectionEvents) {
    list->SelectFileID(byName["brass.wav"]);
    EXPECT_EQ(Selected(), std::vector<std::string>{"brass.wav"});
    // An id of -1 leaves the selection alone, whereas an empty list of ids clears it.
    list->SelectFileID(-1);
    EXPECT_EQ(Selected(), std::vector<std::string>{"brass.wav"});
    list->SelectFileIDs({});
    EXPECT_TRUE(Selected().empty());
    Received();

    // The list reports a row selected only when it is the one selected row.
    list->SelectFileID(byName["bass1.wav"]);
    Received();
    // Row 1 is bass1.wav, the one selected row, so its event is passed on. The deselection of row
    // 4 is passed on although that row was not selected. Both carry the row as their id, where the
    // requests above carry 0.
    ListEvent(wxEVT_LIST_ITEM_SELECTED, 1);
    ListEvent(wxEVT_LIST_ITEM_DESELECTED, 4);
    EXPECT_EQ(Received(), (std::vector<std::pair<wxEventType, int>>{{wxEVT_FILELIST_ITEM_SELECTED, 1},
                                                                    {wxEVT_FILELIST_ITEM_DESELECTED, 4}}));
    list->SelectAllFiles();
    Received();
    ListEvent(wxEVT_LIST_ITEM_SELECTED, 2);
    EXPECT_TRUE(Received().empty());
}

TEST_F(AudioFileListTest, SameContentsChangeNothingWhileAnotherOrderRebuildsAndDeselects) {
    list->SelectFileID(byName["cello.wav"]);
    // An owner can hand over the same ids again without losing the user's selection. The same six
    // in reverse count as new contents, even though sorting brings out identical rows.
    list->SetContents(ids);
    EXPECT_EQ(Selected(), std::vector<std::string>{"cello.wav"});
    std::vector<int32_t> reversed(ids.rbegin(), ids.rend());
    list->SetContents(reversed);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(Rows(), kAscending);
    list->Clear();
    EXPECT_EQ(list->GetItemCount(), 0);
}

TEST_F(AudioFileListTest, ADragCarriesOnlyTheFirstSelectedFile) {
    EXPECT_EQ(list->CreateDragData(), nullptr);
    // The first file is the first by row: bass1.wav is row 1 and drums.wav row 5, whatever the
    // order of the ids given here.
    list->SelectFileIDs({byName["drums.wav"], byName["bass1.wav"]});
    std::unique_ptr<wxFileDataObject> data(list->CreateDragData());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetFilenames(), wxArrayString(1, "/takes/bass1.wav"));
}

TEST_F(AudioFileListTest, LayoutsCreateTheListByClassName) {
    // The subclass attribute makes the XRC loader create the named class in place of a plain
    // wxListCtrl, which it can do only if wx's run-time class information knows that name. With a
    // plain control the cast below would give null.
    wxPanel* panel = LoadLayoutPanel(frame, "file_list", R"(<?xml version="1.0"?>
<resource version="2.5.3.0"><object class="wxPanel" name="ID_FILE_LIST_PANEL">
  <object class="wxListCtrl" name="ID_LISTCTRL_FILE_LIST" subclass="CAudioFileList">
    <style>wxLC_REPORT|wxLC_VIRTUAL</style><size>200,100</size>
  </object>
</object></resource>)",
                                     "ID_FILE_LIST_PANEL");
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(dynamic_cast<CAudioFileList*>(panel->FindWindow(XRCID("ID_LISTCTRL_FILE_LIST"))), nullptr);
    // The resource object is shared by the whole process, so the layout is unloaded for the tests
    // that follow.
    wxXmlResource::Get()->Unload("file_list");
}

} // namespace
