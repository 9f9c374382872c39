// The import page's imports with the dialogs answered from a script: the labels and
// application states of each outcome, Cancel while an import runs, damaged and
// unreadable files, files dropped on the keyboard, the manual dialog's choices and
// remapping.
#include "app/controls/AudioFileList.h"
#include "app/controls/SpinCtrl.h"
#include "app/controls/SpinCtrlNote.h"
#include "tests/Src/Tab/Import/ImportPageFixture.h"
#include "tests/support/Screenshot.h"

#include <wx/button.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <fstream>

namespace ImportPageTest {
namespace {

using Project::EParamZone;

// Three notes in a 48 kHz file of 3 s, at 0.25 s, 1.25 s and 2.25 s.
constexpr int kFileFrames = 144000;
// Each half-open range is 24000 frames, or 0.5 s of tone, with 0.5 s of silence between the notes
// and 0.25 s before the first and after the last. The silence is what lets the multi-assignment
// cut the file into three.
const std::vector<std::pair<int, int>> kThreeNotes = {{12000, 36000}, {60000, 84000}, {108000, 132000}};

// The helpers read the project and the recorded states at the moment of the call, so a test has to
// let the event loop settle after an import before it asks them.
class TabImportActionsTest : public ImportPageTest {
protected:
    // What the project holds, to compare before and after an import.
    struct SContents {
        // These are counts only: equal contents mean that nothing was added or removed on balance,
        // not that each zone kept its values.
        int media, zones, strokes;
        bool operator==(const SContents&) const = default;
    };
    SContents Contents() { return {Project().Media_Cnt(), Project().Zone_Cnt(), Project().Stroke_GetCnt()}; }
    // With no state recorded yet, the pair holds kAppStateCnt, so a comparison fails cleanly where
    // back() on an empty vector would be undefined.
    std::pair<EAppState, wxString> LastState() const {
        return states.seen.empty() ? std::pair<EAppState, wxString>{kAppStateCnt, ""} : states.seen.back();
    }
    // The root keys are sorted, so the order of the zones in the project does not matter; two
    // zones on one root key would show up as two entries.
    std::vector<int> Roots() {
        std::vector<int> roots;
        for (auto it = Project().Zone_CBegin(); it != Project().Zone_CEnd(); ++it)
            roots.push_back((*it)->Get(EParamZone::m_rootKey).ToInt());
        std::sort(roots.begin(), roots.end());
        return roots;
    }
    // The event goes straight to the page's handler, so neither the mouse nor the button's enabled
    // state takes part. Settle then delivers what the handler queued before the caller checks
    // anything.
    void Click(const char* button) {
        wxCommandEvent event(wxEVT_BUTTON, XRCID(button));
        event.SetEventObject(Control<wxButton>(button));
        page->GetEventHandler()->ProcessEvent(event);
        Settle();
    }
};

TEST_F(TabImportActionsTest, AddingFilesSelectsExactlyTheNewOnes) {
    const std::string first = WriteWav("first.wav", kRate48, kFileFrames, kThreeNotes);
    // This puts an older file into the project, so that the selection checked below has something
    // to leave out.
    ASSERT_TRUE(page->ImportSingleFiles(60, wxArrayString(1, wxString(first)), false));
    Settle();
    // Each entry in dialogs.files answers one chooser. Only one is queued here, so the second
    // ImportFilesDialog finds no answer and counts as cancelled.
    dialogs.files.push_back(wxArrayString());
    for (const std::string& path :
         {WriteWav("second.wav", kRate48, 48000, {{0, 24000}}), WriteAiff("third.aif", 22050)})
        dialogs.files.back().Add(path);
    EXPECT_TRUE(page->ImportFilesDialog(false));
    Settle();
    EXPECT_EQ(dialogs.choosers.back().message, "Select Files to Import...");
    EXPECT_EQ(StatusText(), "Add completed successfully. Now assign the file(s) to the keyboard.");
    EXPECT_EQ(LastState().first, kAppStateIdle);
    EXPECT_EQ(Project().Media_Cnt(), 3);
    std::vector<int32_t> selected;
    Control<CAudioFileList>("ID_LISTCTRL_FILE_LIST")->GetSelectedFileIDs(selected);
    std::vector<wxString> names;
    for (int32_t id : selected)
        names.push_back(Project().Media_Get(id)->GetName());
    // The list may report its selection in any order, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<wxString>{"second.wav", "third.aif"}));
    // The folder of the chosen files is remembered as the media folder.
    EXPECT_EQ(host.registry.GetMediaDir(), wxString(dir.Path().string()));

    // A cancelled chooser says so and adds nothing.
    EXPECT_FALSE(page->ImportFilesDialog(false));
    EXPECT_EQ(StatusText(), "Add cancelled.");
    EXPECT_EQ(Project().Media_Cnt(), 3);
}

TEST_F(TabImportActionsTest, AFolderAddsItsAudioFiles) {
    const std::filesystem::path folder = dir.Path() / "takes";
    std::filesystem::create_directory(folder);
    // 9600 bytes of 16-bit mono are 4800 frames, or 0.1 s at 48 kHz.
    TestSupport::WriteFileBytes((folder / "one.wav").string(),
                                AudioFixtures::Wave(1, 1, kRate48, 16, std::string(9600, '\1')));
    TestSupport::WriteFileBytes((folder / "two.wav").string(),
                                AudioFixtures::Wave(1, 1, kRate48, 16, std::string(9600, '\1')));
    // A file that is not audio is passed over in a folder: the count stays at two and the import
    // still reports success.
    TestSupport::WriteFileBytes((folder / "readme.txt").string(), "not audio");
    dialogs.folders.push_back(folder.string());
    EXPECT_TRUE(page->ImportDirDialog(false));
    Settle();
    EXPECT_EQ(dialogs.choosers.back().message, "Adding folder...");
    EXPECT_EQ(StatusText(), "Add completed successfully. Now assign the file(s) to the keyboard.");
    EXPECT_EQ(Project().Media_Cnt(), 2);
    // Here the chosen folder itself is remembered, where the file chooser keeps the folder that
    // holds the files.
    EXPECT_EQ(host.registry.GetMediaDir(), wxString(folder.string()));

    EXPECT_FALSE(page->ImportDirDialog(false));
    EXPECT_EQ(StatusText(), "Add cancelled.");
}

// The files and the folders chosen together are one import: what it refused, from the files
// and from the folders, comes in one box over the page, and so does what it changed.
TEST_F(TabImportActionsTest, FilesAndFoldersChosenTogetherSayWhatTheyRefusedInOneBoxOverThePage) {
    const std::filesystem::path folder = dir.Path() / "takes";
    std::filesystem::create_directory(folder);
    const std::string empty = (dir.Path() / "empty.wav").string();
    TestSupport::WriteFileBytes(empty, "");
    const std::string text = (folder / "notes.wav").string();
    TestSupport::WriteFileBytes(text, "not a recording");
    TestSupport::WriteFileBytes((folder / "good.wav").string(),
                                AudioFixtures::Wave(1, 1, kRate48, 16, std::string(9600, '\1')));
    wxArrayString chosen;
    chosen.Add(empty);
    chosen.Add(WriteWav("take.wav", kRate48, 48000, {{0, 40000}}));
    chosen.Add(folder.string() + "/");
    dialogs.files.push_back(chosen);
    EXPECT_TRUE(page->ImportFilesDialog(false));
    Settle();
    // Of the four candidates, take.wav and good.wav get in; the empty file and the text under a
    // WAV name are refused without stopping the rest.
    EXPECT_EQ(Project().Media_Cnt(), 2);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    // The refused file chosen directly comes first, then the one found in the folder, with a blank
    // line between the two reports.
    EXPECT_EQ(dialogs.boxes[0].message.ToStdString(),
              "Unable to open " + empty + ".\nThe file is empty (0 bytes).\n\nUnable to open " + text +
                  ".\nThe file is not a WAV file.");
    EXPECT_EQ(dialogs.boxes[0].caption, "Unable to open audio file");
    EXPECT_EQ(dialogs.boxes[0].parent, page);

    // Two more takes on a key that has its sample: the import says they are inactive.
    dialogs.boxes.clear();
    chosen.Clear();
    for (const char* name : {"soft.wav", "hard.wav"})
        chosen.Add(WriteWav(name, kRate48, 48000, {{0, 40000}}));
    // The first take on key 60 becomes the sample of its zone, so this import raises no box; only
    // the two takes that follow are inactive.
    ASSERT_TRUE(page->ImportSingleFiles(
        60, wxArrayString(1, WriteWav("mid.wav", kRate48, 48000, {{0, 40000}})), false));
    Settle();
    EXPECT_TRUE(dialogs.boxes.empty());
    ASSERT_TRUE(page->ImportSingleFiles(60, chosen, false));
    Settle();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].message,
              "The 2 samples added are inactive: a zone sends one sample to the instrument, the one whose "
              "dot is set on its Sample tab; a zone holds up to 16 samples to choose from.");
    EXPECT_EQ(dialogs.boxes[0].caption, "Import summary");
    EXPECT_EQ(dialogs.boxes[0].parent, page);
    EXPECT_EQ(StatusText(), "Assign completed successfully.");
}

// A key whose zone is full refuses the stroke: the import did what it could, which is
// no failure, and says that duplicates were removed.
TEST_F(TabImportActionsTest, AFullKeyGivesDuplicatesRemovedInTheIdleState) {
    const std::string take = WriteWav("take.wav", kRate48, 48000, {{0, 40000}});
    const int32_t media = Project().Media_Add(Project::CMediaFile(take, kRate48));
    // Sixteen strokes are as many as a zone holds, so the import below finds no room at key 60.
    for (int i = 0; i < 16; ++i)
        AddStrokeAt(media, 60, 0, 48000);
    const SContents before = Contents();
    EXPECT_TRUE(page->ImportSingleFiles(60, wxArrayString(1, wxString(take)), false));
    Settle();
    EXPECT_EQ(StatusText(), "Assign completed successfully. Duplicates were removed.");
    // The "-" is what CStates records for a state that came without a message: the idle state
    // leaves the result label in the status line.
    EXPECT_EQ(LastState(), (std::pair<EAppState, wxString>{kAppStateIdle, "-"}));
    // The media count is unchanged too, so a path the project already has is not added a second
    // time.
    EXPECT_EQ(Contents(), before);
}

TEST_F(TabImportActionsTest, BadFilesGiveTheFailureLabelAndStateAndAddNothing) {
    struct SCase {
        const char* name;
        std::string bytes;
        const char* state;
    };
    const std::string wave = AudioFixtures::Wave(1, 1, kRate48, 16, std::string(4000, '\1'));
    std::string badSizes = wave;
    badSizes[16] = '\x7f'; // the format chunk claims more than the file holds
    // The cut file keeps 30 bytes, fewer than the 44 of a plain WAV header, so it is recognised as
    // a WAV file but cannot be read. The text file fails earlier, on its format.
    for (const SCase& row : {SCase{"notes.txt", "plain text", "Import Failed: Format is unknown"},
                             {"cut.wav", wave.substr(0, 30), "Import Failed: Unable to access file"},
                             {"sizes.wav", badSizes, "Import Failed: Unable to access file"}}) {
        const std::string path = (dir.Path() / row.name).string();
        TestSupport::WriteFileBytes(path, row.bytes);
        const SContents before = Contents();
        // Without this, the "Add failed." of an earlier row would satisfy the check for a later
        // one.
        states.messages.clear();
        dialogs.files.push_back(wxArrayString(1, wxString(path)));
        // The dialog returns true although nothing gets in; false is what a cancelled chooser
        // gives. The outcome has to be read from the messages and the state.
        EXPECT_TRUE(page->ImportFilesDialog(false));
        Settle();
        // The label is looked up among all messages, because the text of the error state has
        // replaced it in the status line by now.
        EXPECT_TRUE(states.Said("Add failed.")) << row.name;
        EXPECT_EQ(StatusText(), row.state) << row.name;
        EXPECT_EQ(LastState(), (std::pair<EAppState, wxString>{kAppStateError, row.state})) << row.name;
        EXPECT_EQ(Contents(), before) << row.name;
    }
    // A file that cannot be read at all (a folder under an audio file's name), as an assignment.
    const std::filesystem::path unreadable = dir.Path() / "folder.wav";
    std::filesystem::create_directory(unreadable);
    const SContents before = Contents();
    // Unlike the dialog, the direct call returns false when its only file fails.
    EXPECT_FALSE(page->ImportSingleFiles(60, wxArrayString(1, wxString(unreadable.string())), false));
    Settle();
    EXPECT_TRUE(states.Said("Assign failed."));
    EXPECT_EQ(LastState().first, kAppStateError);
    // Only the prefix is fixed here; the reason after it is left open and printed if the check
    // fails.
    EXPECT_TRUE(LastState().second.StartsWith("Import Failed: ")) << LastState().second;
    EXPECT_EQ(Contents(), before);
    EXPECT_FALSE(dialogs.boxes.empty());
}

TEST_F(TabImportActionsTest, SingleAndMultiAssignmentAndTheirLimits) {
    const std::string tiny = WriteWav("tiny.wav", kRate48, 100, {{0, 100}});
    EXPECT_FALSE(page->ImportSingleFiles(60, wxArrayString(1, wxString(tiny)), false));
    Settle();
    EXPECT_TRUE(states.Said("File is too large to be a single sample. No stroke assigned."));
    EXPECT_EQ(LastState(),
              (std::pair<EAppState, wxString>{kAppStateError, "Import Failed: Sample too large"}));
    EXPECT_EQ(Project().Stroke_GetCnt(), 0);

    // The focused file, cut into its three notes from the start key on.
    const std::string notes = WriteWav("notes.wav", kRate48, kFileFrames, kThreeNotes);
    // The multi-assign button is given no path and works on the file in focus, so the focus has to
    // be set, and delivered by Settle, before the click.
    Project().Focus_SetMedia(Project().Media_Add(Project::CMediaFile(notes, kRate48)));
    Settle();
    Control<CSpinCtrlNote>("ID_PANEL_SPINNOTE_AUTO_STROKE_START")->SetNoteNumber(48);
    Control<CSpinCtrl>("ID_SPINCTRL_NOTE_ASSIGN_INTERVAL")->SetValue(2);
    Click("ID_BUTTON_MULTI_ASSIGN");
    EXPECT_EQ(StatusText(), "Assign completed successfully.");
    // The first note goes to the start key and each further one an interval higher: 48, 48 + 2, 48
    // + 4.
    EXPECT_EQ(Roots(), (std::vector<int>{48, 50, 52}));
    EXPECT_FALSE(TestSupport::SaveScreenshot(*frame, "import_page_multi_assign").empty());

    // Remapping: refused at interval 0, otherwise from the start key at the interval.
    Control<CSpinCtrl>("ID_SPINCTRL_NOTE_ASSIGN_INTERVAL")->SetValue(0);
    Click("ID_BUTTON_MULTI_REMAP");
    EXPECT_EQ(StatusText(), "Nothing to do since remap interval is 0.");
    Control<CSpinCtrl>("ID_SPINCTRL_NOTE_ASSIGN_INTERVAL")->SetValue(3);
    Control<CSpinCtrlNote>("ID_PANEL_SPINNOTE_AUTO_STROKE_START")->SetNoteNumber(60);
    Click("ID_BUTTON_MULTI_REMAP");
    EXPECT_EQ(StatusText(), "Remapping completed.");
    // The remap moves the zones that exist and creates none: there are still three roots, at 60,
    // 60 + 3 and 60 + 6, and none of the old ones is left.
    EXPECT_EQ(Roots(), (std::vector<int>{60, 63, 66}));
}

TEST_F(TabImportActionsTest, FilesDroppedOnTheKeyboardImportByNameOrAtTheKey) {
    wxArrayString named;
    named.Add(WriteWav("Harp-C4.wav", kRate48, 48000, {{0, 40000}}));
    named.Add(WriteWav("Harp-E4.wav", kRate48, 48000, {{0, 40000}}));
    // C4 is key 60 and E4 is key 64. With two named files the notes in the names decide, and the
    // key 40 passed along is not used.
    EXPECT_TRUE(page->ImportAuto(named, 40, false));
    Settle();
    EXPECT_EQ(Roots(), (std::vector<int>{60, 64}));
    EXPECT_EQ(StatusText(), "Assign completed successfully.");

    // A single file goes to the key it was dropped on: Pad-G4 lands on 40, not on the 67 of its
    // name.
    EXPECT_TRUE(
        page->ImportAuto(wxArrayString(1, WriteWav("Pad-G4.wav", kRate48, 48000, {{0, 40000}})), 40, false));
    Settle();
    EXPECT_EQ(Roots(), (std::vector<int>{40, 60, 64}));
}

TEST_F(TabImportActionsTest, TheManualDialogsChoicesImportWithItsStartKeyAndInterval) {
    wxArrayString files;
    files.Add(WriteWav("one.wav", kRate48, 48000, {{0, 40000}}));
    files.Add(WriteWav("two.wav", kRate48, 48000, {{0, 40000}}));
    // This path is never written to disk. It stands last, so the keys of the two good files do not
    // depend on how it is handled.
    files.Add((dir.Path() / "missing.wav").string());
    EXPECT_TRUE(page->ImportManual(files, false, 50, 4));
    Settle();
    // The start key is 50 and the interval 4, which gives 50 and 54; a third zone at 58 would mean
    // that the missing file had been counted in.
    EXPECT_EQ(Roots(), (std::vector<int>{50, 54}));
    // With no readable file at all the import returns false, where one missing file among good
    // ones still gave true.
    EXPECT_FALSE(page->ImportManual(wxArrayString(1, (dir.Path() / "none.wav").string()), false, 50, 4));
}

TEST_F(TabImportActionsTest, CancelWhileAnImportRunsKeepsWhatWasAddedInOneTransaction) {
    wxArrayString files;
    for (const char* name : {"a-C3.wav", "b-D3.wav", "c-E3.wav", "d-F3.wav"})
        files.Add(WriteWav(name, kRate48, 48000, {{0, 40000}}));
    // The user presses Cancel once the first file is in, while the import lets the event loop run.
    int presses = 0;
    // The bounds keep the press off the first and last reports, and the counter lets only one
    // press through. CallAfter queues the press, so it arrives when the import next runs the event
    // loop and not inside this progress report.
    states.onProgress = [&](int percent) {
        if (percent > 0 && percent < 100 && presses++ == 0)
            wxTheApp->CallAfter([this] {
                // The event carries the id and the object of the real Cancel button, so it takes
                // the same way through the handlers as a click.
                wxCommandEvent press(wxEVT_BUTTON, progressPanel->GetCancelButton()->GetId());
                press.SetEventObject(progressPanel->GetCancelButton());
                progressPanel->GetCancelButton()->GetEventHandler()->ProcessEvent(press);
            });
    };
    const uint32_t undoBefore = CUndoHandler::S_Get()->GetUndoSize();
    EXPECT_FALSE(page->ImportSingleFiles(48, files, false));
    Settle();
    EXPECT_TRUE(states.Said("Assign cancelled."));
    EXPECT_EQ(LastState(), (std::pair<EAppState, wxString>{kAppStateError, "Import Failed: Cancelled"}));
    // The turn in which the press arrives is not fixed, so the test accepts one to three strokes
    // of the four files: something was kept and something was left out.
    EXPECT_GE(Project().Stroke_GetCnt(), 1);
    EXPECT_LT(Project().Stroke_GetCnt(), 4);
    // However many strokes were kept, they make one undo point, so a single undo takes back the
    // cancelled import.
    EXPECT_EQ(CUndoHandler::S_Get()->GetUndoSize(), undoBefore + 1);
}

// Every turn an import gives the window, its first and its last included, belongs to the import:
// a close or a key that comes in one of them meets an import under way.
TEST_F(TabImportActionsTest, EveryTurnOfAnImportIsPartOfIt) {
    const wxArrayString files(1, WriteWav("a-C3.wav", kRate48, 48000, {{0, 40000}}));
    std::vector<int> outside;
    int steps = 0;
    // The callback runs inside each progress report and notes the percentage of every one that
    // finds the page not importing.
    states.onProgress = [&](int percent) {
        ++steps;
        if (!page->IsImporting())
            outside.push_back(percent);
    };
    EXPECT_TRUE(page->ImportSingleFiles(48, files, false));
    Settle();
    // Without at least two reports, the check for an empty list below would prove next to nothing.
    EXPECT_GT(steps, 1);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(outside.empty()) << "a turn at " << outside.front() << " % came before or after the import";
    EXPECT_FALSE(page->IsImporting());
}

TEST_F(TabImportActionsTest, AFileGoneAfterItsImportIsReportedWhenFocused) {
    wxArrayString files;
    files.Add(WriteWav("kept.wav", kRate48, 48000, {{0, 40000}}));
    files.Add(WriteWav("gone.wav", kRate48, 48000, {{0, 40000}}));
    dialogs.files.push_back(files);
    ASSERT_TRUE(page->ImportFilesDialog(false));
    Settle();
    // The lookup takes the full path, not the bare file name that GetName returns.
    const Project::CMediaFile* kept = Project().Media_GetFromName(files[0]);
    const Project::CMediaFile* gone = Project().Media_GetFromName(files[1]);
    ASSERT_TRUE(kept && gone);
    // Focusing the readable file first makes the later focus on the other one a real change,
    // whichever file the import left in focus, and gives the graph a curve that has to go.
    Project().Focus_SetMedia(kept->GetId());
    Settle();
    // Only the file on disk goes; its entry stays in the project and can still be focused.
    std::filesystem::remove(files[1].ToStdString());
    const SContents before = Contents();
    Project().Focus_SetMedia(gone->GetId());
    Settle();
    EXPECT_EQ(StatusText(), wxString::Format("File %s could not be read.", files[1]));
    // The graph is emptied, so the curve of the file focused before does not stay up under the
    // wrong name.
    EXPECT_TRUE(Graph().GetPlot()->GetCurves().empty());
    // Failing to read the file is only reported: its media entry stays, and no zone or stroke is
    // dropped.
    EXPECT_EQ(Contents(), before);
}

} // namespace
} // namespace ImportPageTest
