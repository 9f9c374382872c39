// The partition panel connected as the Manager page connects it, to the protocol manager that
// reads the simulated instrument: usage texts and displays, controls per file-manager state,
// status texts, the warning bar, split panes, refresh, clean and format, and the command
// interface it is for its panes.
#include "lib/filemanager/LocalFileCollection.h"
#include "lib/filemanager/gui/DroppedFilesStorage.h"
#include "lib/filemanager/gui/UsageBase.h"
#include "tests/lib/filemanager/TestModel.h"
#include "tests/lib/filemanager/gui/CommandLog.h"
#include "tests/lib/filemanager/gui/PartitionFixture.h"

#include <wx/button.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/srchctrl.h>

#include <functional>

namespace {

using namespace FileManagerGuiTest;
using Quarn::FileManager::ICallback;
using Quarn::FileManager::ICommand;

// Each test calls ShowPanel itself, because the model, the layout and the command object differ
// from test to test. ShowPanel uses fatal assertions, which leave only ShowPanel, so the tests
// check HasFatalFailure before they touch the panel.
class PartitionCtrlTest : public PartitionTest {
protected:
    // Strings and Brass in a sample library of 1 MiB used, 1 MiB deleted and 2 MiB free.
    static SModel FourMegabytes() {
        // A block is 4096 bytes, so 256 blocks make 1 MiB. The 1024 blocks set here add up to 4
        // MiB, which gives the percentages the tests expect: 25 used, 25 deleted and 50 free.
        SModel model = Capable(StringsAndBrass());
        auto& partition = model.partitions[0];
        partition.otherBlocks1 = 256;
        partition.deletedBlocks = 256;
        partition.freeBlocks = 512;
        return model;
    }

    // Looked up by id, since the window is a CUsageCircle in the compact layout and a CUsageBar in
    // the other.
    wxWindow* Usage() { return m_panel->FindWindow(CPartitionCtrl::kIdUsage); }
    wxString UsageTip() { return Usage()->GetToolTipText(); }
    std::vector<std::string> m_events;
    // Writes down the panel's events at the frame, which they reach because command events travel
    // up through the parents. ShowPanel must have run, as it creates the frame, and a second call
    // in one test would record each event twice.
    void RecordEvents() {
        for (const auto& [type, name] : {std::pair{&EVT_PARTITIONCTRL_SELECTION_CHANGE, "selection"},
                                         std::pair{&EVT_PARTITIONCTRL_DOWNLOAD_MODE_ENABLE, "download mode"},
                                         std::pair{&EVT_PARTITIONCTRL_BUTTON_WARNING, "button 1"},
                                         std::pair{&EVT_PARTITIONCTRL_BUTTON_WARNING2, "button 2"}})
            m_panelFrame->Bind(
                *type, [this, name = std::string(name)](wxCommandEvent&) { m_events.push_back(name); });
    }
};

TEST_F(PartitionCtrlTest, ConnectedAsTheManagerPageItShowsTheUsageOnceThePartitionIsRead) {
    ShowPanel(FourMegabytes());
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(dynamic_cast<CUsageCircle*>(Usage()));
    EXPECT_EQ(Usage()->GetSize(), wxSize(29, 29));
    // The instrument is already connected here, but the panel has not been told of any partition
    // state. Until then it shows dashes and keeps its list disabled.
    EXPECT_EQ(m_panel->GetUsageText(), "-- MB used, -- MB free");
    EXPECT_EQ(UsageTip(), "No synth connected");
    EXPECT_FALSE(Left().IsEnabled());
    EXPECT_FALSE(Right().IsShown());

    RefreshPartition();
    EXPECT_EQ(m_panel->GetUsageText(), "1.0 MB used, 3.0 MB free");
    EXPECT_EQ(UsageTip(), "1.0 MB used, 3.0 MB free (of which 1.0 MB deleted)");
    auto* circle = dynamic_cast<CUsageCircle*>(Usage());
    // 256 of 1024 blocks are 25 percent. The circle keeps deleted space apart from free space,
    // while the text above adds the two into 3.0 MB free.
    EXPECT_DOUBLE_EQ(circle->GetUsed(), 25.0);
    EXPECT_DOUBLE_EQ(circle->GetDeleted(), 25.0);
    EXPECT_DOUBLE_EQ(circle->GetFree(), 50.0);
    EXPECT_TRUE(m_panel->IsCleanEnabled());
    EXPECT_TRUE(m_panel->IsRenameSupported());
    // 512 free blocks and 256 deleted ones make 768: deleted space counts as free.
    EXPECT_EQ(m_panel->GetFreeBytes(), 768u * 4096);
    EXPECT_TRUE(Left().IsEnabled());
    EXPECT_EQ(Left().GetList().GetItemCount(), 2);
    EXPECT_FALSE(m_panel->GetExpanded());
    EXPECT_FALSE(m_panel->GetLoadOnArrowKeys());

    // The refresh key of the list asks again; the panel stays the one listener.
    const size_t before = m_sim->Instrument().Received().size();
    // This clicks the first row before it presses the key, which is why one row is selected
    // afterwards. The selection survives the new listing.
    RefreshByKey();
    EXPECT_GT(m_sim->Instrument().Received().size(), before);
    EXPECT_EQ(m_panel->GetSelection().size(), 1u) << "the clicked row";
    TestSupport::SaveScreenshot(*m_panelFrame, "partition-panel-single");
}

TEST_F(PartitionCtrlTest, ControlsFollowTheFileManagerState) {
    ShowPanel(FourMegabytes());
    ASSERT_FALSE(HasFatalFailure());
    RecordEvents();
    RefreshPartition();
    m_status.calls.clear();

    // The states are handed straight to the panel, without the instrument, so each row shows the
    // effect of one call. A download is the one busy state that leaves the panes enabled, and
    // ready is the one state here that turns the cancel control off.
    const struct {
        ICallback::EState state;
        bool enabled, downloading;
        std::vector<std::string> status, events;
    } cases[] = {
        {ICallback::kStateBusy, false, false, {}, {}},
        {ICallback::kStateReady, true, false, {"cancel off"}, {}},
        {ICallback::kStateBusyDownload, true, true, {}, {"download mode"}},
        {ICallback::kStateError, false, false, {}, {}},
        {ICallback::kStateConnected, false, false, {}, {}},
        {ICallback::kStateReady, true, false, {"cancel off"}, {}},
    };
    for (const auto& c : cases) {
        // Both logs are emptied for each row, so that a status text or event from the row before
        // cannot satisfy this one.
        m_status.calls.clear();
        m_events.clear();
        m_panel->OnState(kSampLib, c.state, "");
        Settle();
        EXPECT_EQ(Left().IsEnabled(), c.enabled) << c.state;
        EXPECT_EQ(m_panel->FindWindow(CPartitionCtrl::kIdUsageText)->IsEnabled(), c.enabled) << c.state;
        EXPECT_EQ(Left().IsDownloading(), c.downloading) << c.state;
        EXPECT_EQ(m_status.calls, c.status) << c.state;
        EXPECT_EQ(m_events, c.events) << c.state;
        EXPECT_EQ(m_panel->GetFileManagerState(), c.state);
    }

    // Commands: the started text at once, the completed text after.
    m_status.calls.clear();
    // The delete is only reported to the panel, never carried out. The expected log therefore
    // holds just what the panel makes of the three callbacks, and the "End" text of the last one
    // is not shown.
    m_panel->OnCommandStarted(kSampLib, ICallback::kCmdDelete, "Deleting Brass...");
    m_panel->OnCommandCompleted(ICallback::SCmdInfo(kSampLib, ICallback::kCmdDelete, ICallback::kSuccess,
                                                    SFileSpec(0, 0, 1), "Delete completed successfully.",
                                                    ""));
    m_panel->OnCommandCompleted(
        ICallback::SCmdInfo(kSampLib, ICallback::kCmdEnd, ICallback::kSuccess, SFileSpec(0), "End", ""));
    EXPECT_EQ(m_status.calls, (std::vector<std::string>{"cancel on", "status Deleting Brass...", "cancel off",
                                                        "status Delete completed successfully."}));

    // A warning with one button, whose click reaches the parents.
    CPartitionCtrl::SWarning warning;
    warning.kind = 2;
    warning.text = "One sound seems to be broken.";
    warning.showButton1 = true;
    warning.button1Label = "Delete Broken";
    m_panel->ShowWarning(warning);
    // The bar changes the layout, so the button's position is read only after the pending events
    // have run.
    Settle();
    auto* button = dynamic_cast<wxButton*>(m_panel->FindWindow(CPartitionCtrl::kIdButton1));
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->IsShown());
    EXPECT_EQ(button->GetLabel(), "Delete Broken");
    EXPECT_FALSE(m_panel->FindWindow(CPartitionCtrl::kIdButton2)->IsShown());
    m_events.clear();
    // The click takes screen coordinates: the button's top left corner on the screen plus half its
    // size, which is its middle.
    Click(button->GetScreenRect().GetPosition() + button->GetSize() / 2);
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return !m_events.empty(); }));
    EXPECT_EQ(m_events, std::vector<std::string>{"button 1"});
    TestSupport::SaveScreenshot(*m_panelFrame, "partition-panel-warning");

    // A disconnection resets the usage and the warning bar.
    m_status.calls.clear();
    // Only the panel is told of the disconnection; the simulated instrument stays plugged in. The
    // button is hidden rather than destroyed, so the pointer found earlier can still be asked.
    m_panel->OnState(kSampLib, ICallback::kStateDisconnected, "");
    EXPECT_EQ(m_panel->GetUsageText(), "-- MB used, -- MB free");
    EXPECT_EQ(UsageTip(), "No synth connected");
    EXPECT_FALSE(button->IsShown());
    EXPECT_FALSE(Left().IsEnabled());
    EXPECT_EQ(m_status.calls, std::vector<std::string>{"cancel off"});
}

TEST_F(PartitionCtrlTest, CountedInSlotsSuccessTextsWaitForTheQueueToEnd) {
    SModel model = StringsAndBrass();
    // With this flag set, the usage is given as files against slots instead of megabytes.
    model.partitions[0].info.flags[5] = true;
    ShowPanel(model);
    ASSERT_FALSE(HasFatalFailure());
    RefreshPartition();
    EXPECT_EQ(m_panel->GetUsageText(), "2 / 32 used");
    EXPECT_EQ(UsageTip(), "2 / 32 used");
    // 2 of 32 slots are 6.25 percent, and the display holds the whole number 6.
    EXPECT_DOUBLE_EQ(dynamic_cast<CUsageBase*>(Usage())->GetUsed(), 6.0);

    m_status.calls.clear();
    // Two downloads finish before the queue does. "Strings downloaded." never appears in the
    // expected log: only the text of the last success is shown, at the end.
    for (const char* name : {"Strings", "Brass"}) {
        m_panel->OnCommandStarted(kSampLib, ICallback::kCmdDownload, wxString("Downloading ") + name);
        m_panel->OnCommandCompleted(ICallback::SCmdInfo(kSampLib, ICallback::kCmdDownload,
                                                        ICallback::kSuccess, SFileSpec(0),
                                                        wxString(name) + " downloaded.", ""));
    }
    m_panel->OnState(kSampLib, ICallback::kStateReady, "");
    EXPECT_EQ(m_status.calls, (std::vector<std::string>{"cancel on", "status Downloading Strings",
                                                        "cancel off", "status Downloading Brass",
                                                        "cancel off", "status Brass downloaded."}));
}

TEST_F(PartitionCtrlTest, SplitPanesShareTheWidth) {
    // The first argument asks for the layout that is not compact, which has the bar and the longer
    // usage text. The second pane is allowed through the configuration, but ShowPanel leaves the
    // panel unsplit.
    ShowPanel(FourMegabytes(), false, wxSize(900, 520), nullptr,
              [](SConfig& config) { config.m_secondPane = true; });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(dynamic_cast<CUsageBar*>(Usage()));
    EXPECT_EQ(Usage()->GetSize(), wxSize(350, 8));
    // An odd width shows where the spare pixel goes. Half of 801 is 400 for the left pane; the
    // other 401 less 20 leave 381 for the right one, and 400 + 20 + 381 is 801 again.
    m_panelFrame->SetClientSize(801, 520);
    Settle();
    ASSERT_EQ(m_panel->GetSize().x, 801);
    // The result is the state after the call: true here, and false when the split is taken away
    // below.
    EXPECT_TRUE(m_panel->SetSplitPane(true));
    Settle();
    RefreshPartition();
    EXPECT_TRUE(Right().IsShown());
    EXPECT_EQ(Left().GetSize().x, 400);
    EXPECT_EQ(Right().GetSize().x, 381) << "the other half, less the twenty pixels between them";
    EXPECT_EQ(Right().GetList().GetItemCount(), 2);
    EXPECT_EQ(m_panel->GetUsageText(), "Samp Lib partition: 1.0 MB used, 3.0 MB available.");

    // A row chosen in the right pane makes it the focused one and clears the left.
    Click(RowPoint(Left(), 0));
    Click(RowPoint(Right(), 1));
    EXPECT_EQ(m_panel->GetFocused(), &Right());
    EXPECT_EQ(Left().GetList().GetSelectedItemCount(), 0);
    EXPECT_EQ(m_panel->GetSelection(), (std::vector<SFileSpec>{SFileSpec(0, 0, 1)}));
    // Selecting all files touches the focused pane alone, so the left list stays without a
    // selection.
    m_panel->SelectAllFiles(true);
    EXPECT_EQ(Right().GetList().GetSelectedItemCount(), 2);
    EXPECT_EQ(Left().GetList().GetSelectedItemCount(), 0);
    TestSupport::SaveScreenshot(*m_panelFrame, "partition-panel-split");

    EXPECT_FALSE(m_panel->SetSplitPane(false));
    EXPECT_FALSE(Right().IsShown());
    EXPECT_EQ(m_panel->GetFocused(), &Right()) << "still the active pane";
}

TEST_F(PartitionCtrlTest, FormatAndCleanAskTheFileManagerAndSayWhenTheyCannot) {
    ShowPanel(FourMegabytes());
    ASSERT_FALSE(HasFatalFailure());
    RefreshPartition();

    // The box is answered with No, so nothing may be sent: the call returns false, the status line
    // says so and both sounds are still in the instrument.
    m_boxes.answers = {wxNO};
    m_status.calls.clear();
    EXPECT_FALSE(m_panel->FormatPartition());
    ASSERT_EQ(m_boxes.boxes.size(), 1u);
    EXPECT_EQ(m_boxes.boxes[0].caption, "Format");
    EXPECT_EQ(m_boxes.boxes[0].message,
              "Are you sure you want to format the Samp Lib partition? All files will be lost.");
    EXPECT_EQ(m_boxes.boxes[0].style, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    EXPECT_EQ(m_status.calls, std::vector<std::string>{"status Format cancelled."});
    EXPECT_EQ(SimNames().size(), 2u);

    // Cleaning turns the 256 deleted blocks into free ones. The usage text does not change,
    // because it already counted them as free; what changes is that there is nothing left to
    // clean.
    EXPECT_TRUE(m_panel->CleanPartition());
    ASSERT_TRUE(WaitForReady()) << testing::PrintToString(m_app.calls)
                                << testing::PrintToString(m_status.calls);
    RefreshPartition();
    EXPECT_FALSE(m_panel->IsCleanEnabled());
    EXPECT_EQ(m_panel->GetUsageText(), "1.0 MB used, 3.0 MB free");

    // After the format all 1024 blocks are free, which gives 0.0 MB used and 4.0 MB free.
    m_boxes.answers = {wxYES};
    EXPECT_TRUE(m_panel->FormatPartition());
    ASSERT_TRUE(WaitForReady());
    RefreshPartition();
    EXPECT_TRUE(SimNames().empty());
    EXPECT_EQ(m_panel->GetUsageText(), "0.0 MB used, 4.0 MB free");

    m_sim->Instrument().Unplug();
    // The panel hears of the unplugging through the event loop. The commands below are issued only
    // once its own state has changed, otherwise they might still be accepted.
    ASSERT_TRUE(TestSupport::RunEventsUntil(
        [&] { return m_panel->GetFileManagerState() == ICallback::kStateDisconnected; }));
    m_status.calls.clear();
    // Yes is needed here, since No would end in "Format cancelled." before the file manager is
    // ever asked.
    m_boxes.answers = {wxYES};
    EXPECT_FALSE(m_panel->FormatPartition());
    EXPECT_FALSE(m_panel->CleanPartition());
    // The refresh event is sent straight to the list, without a key press. It is handled before
    // the call returns, so the log can be compared at once.
    wxCommandEvent refresh(EVT_FILELISTCTRL_REFRESH, kFileListId);
    refresh.SetEventObject(&Right().GetList());
    Right().GetList().ProcessWindowEvent(refresh);
    EXPECT_EQ(
        m_status.calls,
        (std::vector<std::string>{
            "status Unable to issue format command.", "status Unable to issue erase command.",
            "status Refresh failed: " + Text(m_manager->GetCommandErrorString(ICommand::kNotConnected))}));
}

TEST_F(PartitionCtrlTest, ThePanesCommandsPassThroughThePanelWhichRefusesThree) {
    // Created before the panel is shown, because ShowPanel hands its address to the panel as the
    // command object.
    CCommandLog log;
    ShowPanel(FourMegabytes(), true, wxSize(900, 520), &log);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(log.calls, std::vector<std::string>{"register 0"}) << "the panel alone listens";
    log.calls.clear();

    FileManagerTest::CRecordingListener pane;
    // The panel answers this registration itself: it reports success, yet the log stays empty. The
    // three refusals below do not reach the command object either, as the check on log.calls
    // shows.
    EXPECT_EQ(m_panel->RegisterCallback(kSampLib, &pane), ICommand::kSuccess);
    EXPECT_EQ(m_panel->DownloadAsyncStrict({}, {}, ICommand::kReplaceAsk), ICommand::kNotAllowed);
    EXPECT_EQ(m_manager->GetCommandErrorString(ICommand::kNotAllowed), "Operation is not allowed");
    EXPECT_EQ(m_panel->SetDependencyAsync(SFileSpec(0, 0, 0), {}), ICommand::kGenericError);
    EXPECT_EQ(m_panel->ConvertAsync({SFileSpec(0, 0, 0)}), ICommand::kGenericError);
    EXPECT_TRUE(log.calls.empty());

    // An error the panel would not produce by itself here, so getting it back proves that the
    // result came from the command object.
    log.answer = ICommand::kFileExists;
    EXPECT_EQ(m_panel->UploadAsync({SFileSpec(0, 0, 1)}, ICommand::kFolderBankUI,
                                   Quarn::FileSystem::CFolder("/somewhere/else")),
              ICommand::kFileExists);
    EXPECT_EQ(m_panel->MoveAsync({SFileSpec(0, 0, 1)}, {SFileSpec(0, 0, 4)}), ICommand::kFileExists);
    EXPECT_EQ(m_panel->GetFocusAsync(0), ICommand::kFileExists);
    EXPECT_EQ(log.calls,
              (std::vector<std::string>{"upload 0/1 mode 2 to ''", "move 0/1 to 0/4", "get focus 0"}));

    // The real file manager's partition state never reaches the pane's own listener.
    m_panel->ConnectFileManagerCommand(m_manager.get(), kSampLib);
    RefreshPartition();
    EXPECT_TRUE(pane.events.empty());
}

TEST_F(PartitionCtrlTest, EveryOtherCommandIsForwardedWithTheFileManagersResult) {
    CCommandLog log;
    ShowPanel(FourMegabytes(), true, wxSize(900, 520), &log);
    ASSERT_FALSE(HasFatalFailure());
    // One unusual result for the whole table: a forwarded command must return it unchanged, and
    // one that the panel answered itself would not.
    log.answer = ICommand::kFileExists;
    const std::vector<SFileSpec> one{SFileSpec(0, 0, 1)}, other{SFileSpec(0, 0, 4)};
    Quarn::FileManager::CLocalFileCollection files;
    const struct {
        const char* call;
        // Each command is wrapped in a function, so it is issued inside the loop, after the log
        // was emptied, and not while the table is built.
        std::function<ICommand::EResult()> issue;
    } cases[] = {
        {"download 0",
         [&] {
             return m_panel->DownloadAsyncEx({SFileSpec(0, 0, 1), 0}, files, ICommand::kReplaceAsk);
         }},
        {"upload stream 0/1", [&] { return m_panel->UploadStreamAsync(one[0], nullptr); }},
        {"delete 0/1", [&] { return m_panel->DeleteAsync(one); }},
        {"swap 0/1 with 0/4", [&] { return m_panel->SwapAsync(one, other); }},
        {"copy 0/1 to 0/4", [&] { return m_panel->CopyAsync(one, other); }},
        {"props 1 0/1: 'Horns'",
         [&] { return m_panel->SetFilePropsAsync(1, one, wxArrayString(1, "Horns"), {}); }},
        {"erase 0", [&] { return m_panel->EraseDeletedBlocksAsync(0); }},
        {"format 0", [&] { return m_panel->FormatAsync(0); }},
        {"dependencies 0/1", [&] { return m_panel->GetDependencyAsync(one); }},
        {"state 0", [&] { return m_panel->GetPartitionStateAndFileListAsync(0); }},
        {"focus 0/1", [&] { return m_panel->SetFocusAsync(one[0]); }},
    };
    for (const auto& c : cases) {
        log.calls.clear();
        EXPECT_EQ(c.issue(), ICommand::kFileExists) << c.call;
        // Comparing the whole log, and not just searching it, also catches a command that is
        // forwarded twice or brings another with it.
        EXPECT_EQ(log.calls, std::vector<std::string>{c.call});
    }
    // The text is compared with the log's own answer, so it must come from the connected command
    // object.
    EXPECT_EQ(m_panel->GetCommandErrorString(ICommand::kFileExists),
              log.GetCommandErrorString(ICommand::kFileExists));
    EXPECT_EQ(m_panel->GetDetailedErrorString(), "detail");
}

// Split panes over the sample library with Brass chosen in the right pane: the right pane is
// the focused one, and the left has no selection.
class FocusedPaneTest : public PartitionCtrlTest {
protected:
    // The closing assertions are the ground the tests stand on. A fatal failure in SetUp keeps the
    // test body from running, so no test acts on the wrong pane.
    void SetUp() override {
        PartitionCtrlTest::SetUp();
        ShowPanel(FourMegabytes(), true, wxSize(900, 520), nullptr,
                  [](SConfig& config) { config.m_secondPane = true; });
        ASSERT_FALSE(HasFatalFailure());
        m_panel->SetSplitPane(true);
        Settle();
        RefreshPartition();
        Click(RowPoint(Right(), 1));
        ASSERT_EQ(m_panel->GetFocused(), &Right());
        ASSERT_EQ(m_panel->GetSelection(), std::vector<SFileSpec>{SFileSpec(0, 0, 1)});
        ASSERT_EQ(Left().GetList().GetSelectedItemCount(), 0);
    }
};

TEST_F(FocusedPaneTest, DeleteSelectionAsksThePanesQuestionFirst) {
    const std::vector<std::string> both{"0/0 Strings", "0/1 Brass"};
    // The two refusals come first because Yes removes Brass, and the rows before it need Brass
    // present and selected.
    const struct {
        int answer;
        bool issued;
        std::vector<std::string> names;
    } cases[] = {
        {wxNO, false, both},
        {wxCANCEL, false, both},
        {wxYES, true, {"0/0 Strings"}},
    };
    for (const auto& c : cases) {
        m_boxes.boxes.clear();
        m_boxes.answers = {c.answer};
        m_status.calls.clear();
        // An old "ready" entry would end the wait below before the delete was carried out.
        m_app.calls.clear();
        EXPECT_EQ(m_panel->DeleteSelection(), c.issued) << c.answer;
        ASSERT_EQ(m_boxes.boxes.size(), 1u);
        EXPECT_EQ(Text(m_boxes.boxes[0].message), "Are you sure you want to delete the sound \"Brass\"?");
        EXPECT_EQ(m_boxes.boxes[0].caption, "Delete");
        EXPECT_EQ(m_boxes.boxes[0].style, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
        // The box belongs to the focused pane, not to the panel or the frame.
        EXPECT_EQ(m_boxes.boxes[0].parent, &Right());
        EXPECT_EQ(StatusHeard("status Delete cancelled."), !c.issued) << c.answer;
        if (c.issued) {
            // Waits only when a delete was issued. After a refusal no command runs, so no ready
            // report would come and the wait would fail.
            ASSERT_TRUE(WaitForReady());
        }
        EXPECT_EQ(SimNames(), c.names) << c.answer;
    }
}

// The restore command reaches the focused pane, which looks at the dropped files first: a
// dropped sound that misses nothing is forgotten, without a question.
TEST_F(FocusedPaneTest, RestoreReachesThePaneThroughThePanel) {
    const wxString brass = wxFileName::CreateTempFileName("restore");
    FileManagerTest::WriteInstrumentFile(brass.utf8_string(), "Brass", Quarn::FileSystem::CFileType::s_kVSMP,
                                         200);
    CDroppedFilesStorage& store = CDroppedFilesStorage::S_Get();
    // The storage is reached through a static accessor and shared with other tests, so whatever
    // they left in it has to go before the count means anything.
    store.Reset();
    store.Add(brass);
    m_panel->RestoreDependencies();
    EXPECT_EQ(store.GetCnt(), 0u);
    // No box may have come up: a question would have been written down here.
    EXPECT_TRUE(m_boxes.boxes.empty());
    store.SetEventSent(true);
    wxRemoveFile(brass);
}

TEST_F(FocusedPaneTest, UploadAndTheSearchBoxActOnTheFocusedPane) {
    // ChangeValue sets the text without sending a text event, unlike typing. The different texts
    // show later which of the two boxes was acted on.
    Left().GetSearchCtrl().ChangeValue("Str");
    Right().GetSearchCtrl().ChangeValue("Bra");
    m_panel->FocusSearchBox();
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] {
        const wxWindow* focus = wxWindow::FindFocus();
        // On some platforms the search box is made of several windows and the focus lands on the
        // text field inside it, so a child of the box counts too.
        return focus && (focus == &Right().GetSearchCtrl() || focus->GetParent() == &Right().GetSearchCtrl());
    }));
    long from = 0, to = 0;
    Right().GetSearchCtrl().GetSelection(&from, &to);
    // "Bra" has three characters, so a selection from 0 to 3 covers all of it.
    EXPECT_EQ(std::pair(from, to), std::pair(0L, 3L)) << "the search text chosen to be typed over";
    m_panel->ClearSearch();
    EXPECT_TRUE(Right().GetSearchCtrl().GetValue().empty());
    EXPECT_EQ(Left().GetSearchCtrl().GetValue(), "Str");
    Settle();

    // Brass to a folder of the computer that the user chooses.
    const wxString folder = wxFileName::CreateTempFileName("upload");
    // CreateTempFileName also creates a file of that name, which must go before a folder can take
    // its place.
    wxRemoveFile(folder);
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    // The scripted answer to the folder question. The manager was given m_dialogs when it was
    // connected.
    m_dialogs.folder = folder;
    m_app.calls.clear();
    m_panel->UploadSelection();
    ASSERT_TRUE(WaitForReady());
    wxArrayString uploaded;
    wxDir::GetAllFiles(folder, &uploaded);
    ASSERT_EQ(uploaded.size(), 1u);
    // GetName leaves out the folder and the extension, so only the sound's own name is compared.
    EXPECT_EQ(wxFileName(uploaded[0]).GetName(), "Brass");
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);

    // Refused by the file manager once the instrument is gone: the pane says so.
    m_sim->Instrument().Unplug();
    ASSERT_TRUE(TestSupport::RunEventsUntil(
        [&] { return m_panel->GetFileManagerState() == ICallback::kStateDisconnected; }));
    m_status.calls.clear();
    // Refused at once, so the text is in the log without a wait.
    m_panel->UploadSelection();
    EXPECT_EQ(m_status.calls,
              std::vector<std::string>{"status Upload failed: " +
                                       Text(m_manager->GetCommandErrorString(ICommand::kNotConnected))});
}

TEST_F(PartitionCtrlTest, FreeBytesBeyondFourGigabytesAreNotWrapped) {
    SModel model = FourMegabytes();
    // 1048576 blocks of 4096 bytes are exactly 2 to the power of 32, one more than 32 bits can
    // hold.
    model.partitions[0].freeBlocks = 1048576; // 4 GiB of 4 KiB blocks
    ShowPanel(model);
    ASSERT_FALSE(HasFatalFailure());
    RefreshPartition();
    // The 256 deleted blocks are added to the free ones, giving 4296015872 bytes. Cut to 32 bits,
    // that would be 1048576, or 1.0 MB. The ull suffix keeps the expected product itself from
    // overflowing. In the text, 4096 MB and 1 MB make 4097.0.
    EXPECT_EQ(m_panel->GetFreeBytes(), (1048576ull + 256) * 4096);
    EXPECT_EQ(m_panel->GetUsageText(), "1.0 MB used, 4097.0 MB free");
}

} // namespace
