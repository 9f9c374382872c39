// The bank download dialog driven under the test display, and the bank download feature
// through a protocol manager with the bank bit against the simulated instrument: the fit
// warnings, the switch to all banks, downloads that add to one bank or replace banks, and
// the conversion of older samples and programs offered to the dialog.
#include "lib/filemanager/bank/Bank.h"
#include "converter/lumbra5_archive.h"
#include "lib/filemanager/bank/DlgBankDownload.h"
#include "lib/foundation/filesystem/Folder.h"
#include "lib/protocolmanager/FeatureHandler.h"
#include "tests/lib/filemanager/FeatureManagerFixture.h"
#include "tests/lib/filemanager/repair/OldSample.h"
#include "tests/lib/filemanager/repair/RepairModel.h"
#include "tests/support/ProgramBuilder.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ScriptedDialogs.h"

#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include <filesystem>
#include <functional>

namespace BankTest {

namespace {

using namespace ProtocolManagerTest;
using Quarn::FileManager::CLocalFileCollection;
using Quarn::FileManager::SFileSpec;
using Quarn::FileManager::Feature::CBank;
using Quarn::FileManager::Feature::CDlgBankDownload;

// Indexes into the partitions of the test model and the first number of each file spec built here,
// so the sounds live in partition 0 and the programs in partition 1.
constexpr uint32_t kSampLib = 0;
constexpr uint32_t kPrograms = 1;

// Waits for the shown bank dialog, lets the test look at it, then clicks one of its buttons.
class CDialogClicker : public wxTimer {
public:
    // The timer ticks every 20 ms from construction on. It must exist before the call that opens
    // the dialog, because that call blocks in the modal loop and only that loop delivers the
    // ticks.
    CDialogClicker(int button, std::function<void(CDlgBankDownload&)> look)
        : m_button(button), m_look(std::move(look)) {
        Start(20);
    }
    void Notify() override {
        // Nothing happens on a tick that finds no modal bank dialog on the screen, so the timer
        // can start long before the dialog does. A dialog opened by Open() is shown without being
        // modal and is passed over.
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<CDlgBankDownload*>(window);
            if (!dialog || !dialog->IsModal() || !dialog->IsShownOnScreen())
                continue;
            // Stopped before the look runs, since a look may run events itself while it waits for
            // a conversion. A tick in that nested loop would enter Notify() again and click twice.
            Stop();
            if (m_look)
                m_look(*dialog);
            // The id must belong to a child of the dialog, as the window found is used without a
            // check.
            wxWindow* button = dialog->FindWindow(m_button);
            wxCommandEvent click(wxEVT_BUTTON, m_button);
            click.SetEventObject(button);
            // The click is queued, not handled here. Notify() returns first, and the dialog then
            // takes the click from its own loop, where it may open a question box or end the modal
            // state.
            button->GetEventHandler()->AddPendingEvent(click);
            // Set after the look has returned. An ASSERT that fails in the look leaves only the
            // look, so the button is still pressed and the blocked call can come back.
            shown = true;
            return;
        }
    }
    bool shown = false;

private:
    int m_button;
    std::function<void(CDlgBankDownload&)> m_look;
};

// Fixture for both ways into the bank download. With Open() a test holds a modeless dialog and
// reads its texts directly; with Bank().Download() or DownloadAsyncEx() the feature opens its own
// modal dialog, and a CDialogClicker set up beforehand has to press the button.
class BankTest : public FileManagerTest::FeatureManagerTest {
protected:
    static void SetUpTestSuite() {
        // The static functions hide those of the base class and do not override them, so the base
        // set-up is called by name. The maker has to be registered before a test connects, or the
        // handler for the bank bit would not be found.
        ManagerSampleModelTest::SetUpTestSuite();
        Quarn::FileManager::Feature::RegisterBankFeature();
    }
    // Empties the whole table of makers, so suites that run later in the same process start
    // without the bank feature.
    static void TearDownTestSuite() { Quarn::FileManager::Feature::FeatureMakers() = {}; }
    void TearDown() override {
        // The order matters: the timer goes first so that no tick looks for a dialog during the
        // teardown, and the dialog is told to go before the manager it was constructed with.
        m_clicker.reset();
        if (m_dialog)
            m_dialog->Destroy();
        m_manager.reset();
    }
    // The sound partition with two banks of the given size, the first holding some sounds.
    static SModel Instrument(uint32_t bankSize, uint32_t held) {
        // The sample model must already have two banks in the sound partition. The sounds fill
        // bank 0 from location 0 upwards, so Instrument(50, 42) leaves 8 free locations in the
        // first bank and 50 in the second.
        SModel model = SampleModel();
        model.partitions[kSampLib].banks[0].entryCount = bankSize;
        model.partitions[kSampLib].banks[1].entryCount = bankSize;
        // The names run "Held 0", "Held 1" and so on, with a blank. Tests that offer the same
        // sounds again build the same names with the prefix "Held ".
        for (uint32_t i = 0; i < held; ++i)
            model.AddFile({kSampLib, 0, i}, "Held " + std::to_string(i), std::vector<uint8_t>(100, 7)).type =
                Quarn::FileSystem::CFileType::s_kVSMP.GetType();
        return model;
    }
    void ConnectBank(const SModel& model) {
        ConnectOnDisplay(model, kFeatureBank);
        // A failed ASSERT in a helper leaves the helper, not the test. Bank() relies on this
        // handler being there, as it dereferences it unchecked.
        ASSERT_NE(m_manager->GetFeatureHandler().Get(kFeatureBank), nullptr);
    }
    // A fresh instrument for the next case of a table: the dialog of the last case goes.
    void Reconnect(const SModel& model) {
        if (m_dialog)
            m_dialog->Destroy();
        // Cleared so that TearDown() does not destroy the same dialog a second time if connecting
        // fails before the next Open().
        m_dialog = nullptr;
        m_manager.reset();
        // Emptied so that messages of the previous connection are not taken for those of the new
        // one.
        m_app.calls.clear();
        ConnectBank(model);
    }
    // Throws std::bad_cast if the handler under the bank bit is of another class, which fails the
    // test at once.
    CBank& Bank() { return dynamic_cast<CBank&>(*m_manager->GetFeatureHandler().Get(kFeatureBank)); }
    // Sounds written into a folder of the scratch folder, each with the bank of its header.
    void WriteSounds(const std::string& folder, uint32_t count, uint32_t bank = kNone,
                     const std::string& prefix = "New") {
        // Creates parent folders as needed and accepts a folder that exists, so several calls can
        // fill one folder. They need different prefixes, since a count of 2 with "New" writes
        // New0.vsmp and New1.vsmp each time.
        std::filesystem::create_directories(m_scratch.Path() / folder);
        for (uint32_t i = 0; i < count; ++i)
            FileManagerTest::WriteInstrumentFile(
                (m_scratch.Path() / folder / (prefix + std::to_string(i) + ".vsmp")).string(),
                wxString::FromUTF8(prefix + std::to_string(i)), Quarn::FileSystem::CFileType::s_kVSMP, 200,
                bank);
    }
    // An empty name gives the scratch folder itself. Subfolders are taken in at every depth, so a
    // test offers one set of files by naming the folder it wrote them to.
    CLocalFileCollection Folder(const std::string& folder = std::string()) {
        CLocalFileCollection files;
        files.AddFolder(Quarn::FileSystem::CFolder(wxString::FromUTF8((m_scratch.Path() / folder).string())),
                        Quarn::FileManager::kSubFoldersAll);
        return files;
    }
    CDlgBankDownload& Open(const CLocalFileCollection& files, uint32_t bank = 0) {
        // Kept in m_dialog because TearDown() and Reconnect() destroy the dialog from there. A
        // second Open() without Reconnect() in between would lose the first dialog.
        m_dialog = new CDlgBankDownload(files, "sound", *m_manager, kSampLib, bank,
                                        CDlgBankDownload::kActionAdd, Owner());
        // Show() and not ShowModal(), so control comes back to the test while the dialog is on the
        // screen.
        m_dialog->Show();
        EXPECT_TRUE(TestSupport::RunEventsUntil([&] { return m_dialog->IsShownOnScreen(); }));
        return *m_dialog;
    }
    // Chooses add or replace as the user does, by the radio button's event.
    static void ChooseReplace(CDlgBankDownload& dialog, bool replace) {
        // wxWidgets sends no event when a radio button is set from code. The event is therefore
        // sent by hand, and the dialog has worked out its warning again by the time ProcessEvent()
        // returns.
        dialog.SetReplaceBank(replace);
        wxCommandEvent event(wxEVT_RADIOBUTTON, wxID_ANY);
        dialog.GetEventHandler()->ProcessEvent(event);
    }
    static std::vector<std::string> Items(CDlgBankDownload& dialog) {
        // The entries keep the order of the list, which lets a test look at the last one with
        // back().
        auto* list = wxDynamicCast(dialog.FindWindow(CDlgBankDownload::kIdBankList), wxChoice);
        std::vector<std::string> items;
        for (unsigned i = 0; i < list->GetCount(); ++i)
            items.push_back(list->GetString(i).ToStdString());
        return items;
    }
    bool WaitIdle() {
        // A download goes on after DownloadAsyncEx() has returned. The files of the simulated
        // instrument are compared after this wait, as before it the transfer may still be under
        // way.
        return TestSupport::RunEventsUntil([&] { return m_manager->IsIdle(); });
    }
    // The loops of a dialog the test opens itself, as the feature's are of the dialog it opens.
    CDlgBankDownload::FDialogs Owner() {
        // The function captures the fixture, so a dialog that holds it must not be used after the
        // fixture is gone.
        return [this](wxWindow* parent) { return m_owner.Dialogs(parent); };
    }

    // Supplies the answers to message boxes and to file and folder choosers, and records what was
    // asked. A test fills in the answers before the step that asks.
    TestSupport::CScriptedDialogs m_script;
    TestSupport::CScratchDir m_scratch;
    // Set for dialogs a test opens itself. The dialogs the feature opens belong to the feature and
    // are reached through the look of the clicker.
    CDlgBankDownload* m_dialog = nullptr;
    std::unique_ptr<CDialogClicker> m_clicker;
    Quarn::CLoopOwner m_owner;
};

TEST_F(BankTest, AddWarnsOfMissingLocationsWhichReplaceFrees) {
    ConnectBank(Instrument(50, 42));
    WriteSounds("New", 20);
    CDlgBankDownload& dialog = Open(Folder("New"));
    EXPECT_EQ(dialog.GetTitle(), "Sound Download");
    EXPECT_EQ(dialog.GetHeaderText(), "This will download sounds to the destination bank in instrument.");
    EXPECT_EQ(dialog.GetSourceText(), "20 sounds");
    // The list ends with the second bank here. The "All Banks" entry shows up in the next test,
    // where one bank cannot take the offered sounds.
    EXPECT_EQ(Items(dialog), (std::vector<std::string>{"Bank A (42 sounds)", "Bank B (0 sounds)"}));
    // Bank A has 50 - 42 = 8 free locations, and 20 sounds need 20 - 8 = 12 more.
    EXPECT_EQ(dialog.GetWarningText(), "Bank requires 12 additional free locations.");
    EXPECT_FALSE(dialog.IsDownloadEnabled());
    TestSupport::SaveScreenshot(dialog, "bank_download_add_warning");

    ChooseReplace(dialog, true);
    // Replacing gives up the 42 sounds held, so all 50 locations count and the 20 sounds fit.
    EXPECT_EQ(dialog.GetWarningText(), "");
    EXPECT_TRUE(dialog.IsDownloadEnabled());
    EXPECT_TRUE(dialog.IsReplaceBank());
    EXPECT_EQ(dialog.GetDestinationBank(), 0);
}

TEST_F(BankTest, MoreFilesThanABankHoldsSwitchToAllBanks) {
    ConnectBank(Instrument(4, 0));
    WriteSounds("New", 9);
    CDlgBankDownload& dialog = Open(Folder("New"));
    // Nine sounds do not fit into a bank of 4, so the dialog opens on all banks with replace
    // chosen, although Open() asked for bank 0 and for adding.
    EXPECT_TRUE(dialog.IsAllBanks());
    EXPECT_TRUE(dialog.IsReplaceBank());
    EXPECT_EQ(Items(dialog).back(), "All Banks (0 sounds)");
    EXPECT_EQ(dialog.GetDestinationBank(), CDlgBankDownload::kAllBanks);
    // Two banks of 4 locations hold 8 sounds even when emptied, one less than the 9 offered.
    EXPECT_EQ(dialog.GetWarningText(), "Partition can only contain 8 sounds.");
    EXPECT_FALSE(dialog.IsDownloadEnabled());
    ChooseReplace(dialog, false);
    // Nothing is held, so all 8 locations are free and 9 - 8 = 1 is lacking.
    EXPECT_EQ(dialog.GetWarningText(), "Partition requires 1 additional free location.");
    EXPECT_FALSE(dialog.IsDownloadEnabled());
}

// More sounds than the whole partition has locations: adding says how many locations are
// lacking, replacing how many sounds the partition holds. A partition without banks has
// no locations at all.
TEST_F(BankTest, PartitionTooSmallForTheOfferedSounds) {
    // With two banks, 17 - 8 = 9 locations are lacking, which is more than the 8 the partition has
    // in all; without banks 1 is lacking against 0. In the test before, 1 was lacking against 8,
    // and the text spoke of an additional free location instead.
    const struct {
        uint32_t banks, offered;
        bool replace;
        std::string warning;
    } cases[] = {
        {2, 17, false, "Partition does not have 9 locations."},
        {2, 17, true, "Partition can only contain 8 sounds."},
        {0, 1, false, "Partition does not have 1 location."},
        {0, 1, true, "Partition can only contain 0 sounds."},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.warning);
        SModel model = Instrument(4, 0);
        model.partitions[kSampLib].banks.resize(row.banks);
        Reconnect(model);
        // Each count gets a folder of its own. In a shared folder the single sound of a later row
        // would be offered together with the 17 written before.
        const std::string folder = "New" + std::to_string(row.offered);
        WriteSounds(folder, row.offered);
        CDlgBankDownload& dialog = Open(Folder(folder));
        EXPECT_TRUE(dialog.IsAllBanks());
        // Called for the adding rows too, because a dialog that opens on all banks for want of
        // room starts with replace chosen.
        ChooseReplace(dialog, row.replace);
        EXPECT_EQ(dialog.GetWarningText(), row.warning);
        EXPECT_FALSE(dialog.IsDownloadEnabled());
    }
}

// The space check: the offered sounds need whole blocks, the partition offers its free and
// deleted blocks and, when a bank is replaced, the blocks of the sounds it removes. A
// partition that counts locations only is never short of space.
TEST_F(BankTest, SpaceWarningsFollowTheLocationWarning) {
    // Two sounds need two blocks: 1.5 MB.
    constexpr uint32_t kBlock = 786432;
    // Row 1 has 16 free locations and lacks only the two blocks, 2 x 786432 = 1572864 bytes or 1.5
    // MB. Row 2 has 4 - 3 = 1 free location for 2 sounds, so both shortages share one warning. Row
    // 3 removes two held sounds of one block each, exactly the two blocks needed. Row 4 has the
    // same shortage as row 1 but does not count space.
    const struct {
        const char* what;
        uint32_t bankSize, held;
        bool replace, locationsOnly;
        std::string warning;
    } cases[] = {
        {"room for the sounds, not for their data", 16, 0, false, false,
         "1.5 MB additional free space required."},
        {"neither room nor data", 4, 3, false, false,
         "Bank requires 1 additional free location\nand 1.5 MB additional free space."},
        {"replacing frees the data of the bank", 16, 2, true, false, ""},
        {"a partition that counts locations only", 16, 0, false, true, ""},
    };
    WriteSounds("New", 2);
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        SModel model = Instrument(row.bankSize, row.held);
        model.partitions[kSampLib].info.blockSize = kBlock;
        // This flag marks the partition as one that counts locations only; the last row sets it
        // and gets no warning about space.
        model.partitions[kSampLib].info.flags[5] = row.locationsOnly;
        // With no free block at all, space can come only from the sounds that a replace removes.
        model.partitions[kSampLib].freeBlocks = 0;
        Reconnect(model);
        CDlgBankDownload& dialog = Open(Folder("New"));
        ChooseReplace(dialog, row.replace);
        EXPECT_EQ(dialog.GetWarningText(), row.warning);
        EXPECT_EQ(dialog.IsDownloadEnabled(), row.warning.empty());
    }
}

TEST_F(BankTest, AllOfferedSoundsAlreadyOnTheInstrument) {
    ConnectBank(Instrument(16, 2));
    std::filesystem::create_directories(m_scratch.Path() / "Old");
    // The prefix yields "Held 0" and "Held 1", the names that Instrument() has put into bank 0.
    WriteSounds("Old", 2, kNone, "Held ");
    CDlgBankDownload& dialog = Open(Folder("Old"));
    EXPECT_EQ(dialog.GetWarningText(), "All sounds are already downloaded.");
    // Both files stay in the count of sources, and the number already on the instrument follows in
    // brackets. With 2 of 2 there, nothing is left to download.
    EXPECT_EQ(dialog.GetSourceText(), "2 sounds (2 already downloaded)");
    EXPECT_FALSE(dialog.IsDownloadEnabled());
    // Replacing the bank that holds them makes them downloadable again.
    ChooseReplace(dialog, true);
    EXPECT_EQ(dialog.GetWarningText(), "");
    EXPECT_TRUE(dialog.IsDownloadEnabled());
}

TEST_F(BankTest, EmptyFolderFindsNoSources) {
    ConnectBank(Instrument(16, 0));
    std::filesystem::create_directories(m_scratch.Path() / "Empty");
    CDlgBankDownload& dialog = Open(Folder("Empty"));
    EXPECT_EQ(dialog.GetSourceText(), "No valid source files found!");
    EXPECT_FALSE(dialog.IsDownloadEnabled());
    // The folder button stays on view, so the user can pick another folder from the same dialog.
    EXPECT_TRUE(dialog.FindWindow(CDlgBankDownload::kIdFolder)->IsShown());
}

TEST_F(BankTest, DetailsShowTheFoldersOfTheOfferedFiles) {
    ConnectBank(Instrument(16, 0));
    WriteSounds("Set", 2, kNone, "Top");
    WriteSounds("Set/A/B", 3, kNone, "Deep");
    CDlgBankDownload& dialog = Open(Folder("Set"));
    wxCommandEvent click(wxEVT_BUTTON, CDlgBankDownload::kIdDetails);
    // ProcessEvent() handles the click before it returns, so the label and the tree can be read
    // straight away.
    dialog.GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(dialog.FindWindow(CDlgBankDownload::kIdDetails)->GetLabel(), "Hide Details <<");
    EXPECT_EQ(dialog.GetSummaryText(), "5 sounds in 2 folders to download:");
    const wxTreeCtrl& tree = dialog.GetTree();
    // wxTreeCtrl keeps its place in the cookie, which has to be the same variable for
    // GetFirstChild() and each GetNextChild().
    wxTreeItemIdValue cookie;
    std::vector<std::string> top;
    for (wxTreeItemId item = tree.GetFirstChild(tree.GetRootItem(), cookie); item.IsOk();
         item = tree.GetNextChild(tree.GetRootItem(), cookie))
        top.push_back(tree.GetItemText(item).ToStdString());
    // Sorted so that the comparison does not depend on the order in which the folder was read. The
    // three sounds further down appear at this level only through their folder "A".
    std::sort(top.begin(), top.end());
    EXPECT_EQ(top, (std::vector<std::string>{"A", "Top0", "Top1"}));
    TestSupport::SaveScreenshot(dialog, "bank_download_details");
}

TEST_F(BankTest, BankFoldersReplaceEveryBankThroughTheFeature) {
    ConnectBank(Instrument(16, 3));
    // Files of several banks are told apart on a partition that keeps files in their banks.
    m_manager->Hack_SetDedicatedBanks(kSampLib, true);
    // The bank in the header of each sound agrees with its folder: 0 in "Bank A" and 1 in "Bank
    // B". Bank folders make the dialog offer to replace all banks without any choice by the user.
    WriteSounds("Backup/Bank A", 1, 0, "First");
    WriteSounds("Backup/Bank B", 1, 1, "Second");
    m_script.answers = {wxYES};
    std::string warning;
    m_clicker =
        std::make_unique<CDialogClicker>(CDlgBankDownload::kIdDownload, [&](CDlgBankDownload& dialog) {
            // Copied out while the dialog is alive, because the feature's dialog is finished with
            // by the time the test compares the text.
            warning = dialog.GetWarningText().ToStdString();
            EXPECT_TRUE(dialog.IsAllBanks());
            TestSupport::SaveScreenshot(dialog, "bank_download_all_banks");
        });
    // The spec names bank 0, yet both banks are replaced, as the dialog's choice of all banks
    // counts. The call blocks until the clicker has pressed "Download" and the question is
    // answered.
    EXPECT_EQ(m_manager->DownloadAsyncEx({SFileSpec(kSampLib, 0)}, Folder("Backup"),
                                         Quarn::FileManager::ICommand::kReplaceNever),
              Quarn::FileManager::ICommand::kSuccess);
    EXPECT_TRUE(m_clicker->shown);
    EXPECT_EQ(warning, "This will replace all banks.");
    ASSERT_EQ(m_script.boxes.size(), 1u);
    EXPECT_EQ(m_script.boxes[0].caption, "Bank Download");
    EXPECT_EQ(m_script.boxes[0].message,
              "This will replace all sounds in all banks.\n\nDo you wish to continue?");
    ASSERT_TRUE(WaitIdle());
    // Each entry reads bank/location and name. The three held sounds are gone, and each new sound
    // has the first location of its own bank.
    EXPECT_EQ(m_sim->Instrument().Model().FileNames(kSampLib),
              (std::vector<std::string>{"0/0 First0", "1/0 Second0"}));
}

TEST_F(BankTest, AddModeDownloadsIntoTheChosenBank) {
    ConnectBank(Instrument(16, 1));
    WriteSounds("New", 2);
    // Without a look the dialog is accepted as it opens, so the test shows that the bank of the
    // spec is the one preselected and that adding is the default.
    m_clicker = std::make_unique<CDialogClicker>(CDlgBankDownload::kIdDownload, nullptr);
    EXPECT_EQ(m_manager->DownloadAsyncEx({SFileSpec(kSampLib, 1)}, Folder("New"),
                                         Quarn::FileManager::ICommand::kReplaceNever),
              Quarn::FileManager::ICommand::kSuccess);
    EXPECT_TRUE(m_clicker->shown);
    // Destination and file list are kept by the feature after the dialog has closed.
    EXPECT_EQ(Bank().GetDestination(), 1u);
    EXPECT_EQ(Bank().GetFileList().GetCnt(), 2u);
    ASSERT_TRUE(WaitIdle());
    // The sound in bank 0 is untouched, and the new ones start at location 0 of bank 1, which was
    // empty.
    EXPECT_EQ(m_sim->Instrument().Model().FileNames(kSampLib),
              (std::vector<std::string>{"0/0 Held 0", "1/0 New0", "1/1 New1"}));
}

TEST_F(BankTest, ReplaceModeEmptiesTheChosenBankFirst) {
    ConnectBank(Instrument(16, 3));
    WriteSounds("New", 2);
    m_script.answers = {wxYES};
    m_clicker = std::make_unique<CDialogClicker>(
        CDlgBankDownload::kIdDownload, [](CDlgBankDownload& dialog) { ChooseReplace(dialog, true); });
    EXPECT_EQ(m_manager->DownloadAsyncEx({SFileSpec(kSampLib, 0)}, Folder("New"),
                                         Quarn::FileManager::ICommand::kReplaceNever),
              Quarn::FileManager::ICommand::kSuccess);
    ASSERT_EQ(m_script.boxes.size(), 1u);
    EXPECT_EQ(m_script.boxes[0].message,
              "This will replace all sounds in the destination bank.\n\nDo you wish to continue?");
    EXPECT_EQ(m_script.boxes[0].style, wxYES_NO | wxICON_QUESTION);
    ASSERT_TRUE(WaitIdle());
    // Held sounds took locations 0 to 2. New0 and New1 can stand at 0 and 1 only if the bank was
    // emptied before they were written.
    EXPECT_EQ(m_sim->Instrument().Model().FileNames(kSampLib),
              (std::vector<std::string>{"0/0 New0", "0/1 New1"}));
}

TEST_F(BankTest, MixedBanksOutsideBankFoldersAreAddedToAllBanks) {
    ConnectBank(Instrument(16, 0));
    m_manager->Hack_SetDedicatedBanks(kSampLib, true);
    // Sounds of banks 0 and 1 lie side by side in one folder. Two banks still lead to all banks,
    // but without bank folders the dialog starts with add, so nothing on the instrument is
    // removed.
    WriteSounds("Mixed", 1, 0, "First");
    WriteSounds("Mixed", 1, 1, "Second");
    m_clicker = std::make_unique<CDialogClicker>(CDlgBankDownload::kIdDownload, [](CDlgBankDownload& dialog) {
        EXPECT_TRUE(dialog.IsAllBanks());
        EXPECT_FALSE(dialog.IsReplaceBank());
        EXPECT_EQ(dialog.GetDestinationBank(), CDlgBankDownload::kAllBanks);
    });
    // Download() called directly returns 1 once the dialog is accepted. In this file it gives 0
    // when the download ends without that and 3 when the replace is refused. No wxYES is scripted,
    // as adding asks no question.
    EXPECT_EQ(Bank().Download(Folder("Mixed"), SFileSpec(kSampLib, 0)), 1);
    EXPECT_TRUE(m_script.boxes.empty());
    // The feature keeps the choice of all banks as the highest 32-bit value, which cannot be
    // mistaken for bank 0 or 1.
    EXPECT_EQ(Bank().GetDestination(), 0xFFFFFFFFu);
}

TEST_F(BankTest, RefusedBankReplaceIsReported) {
    ConnectBank(Instrument(16, 1));
    WriteSounds("New", 2);
    m_script.answers = {wxYES};
    m_clicker = std::make_unique<CDialogClicker>(
        CDlgBankDownload::kIdDownload, [](CDlgBankDownload& dialog) { ChooseReplace(dialog, true); });
    // Another job holds the queue.
    ASSERT_TRUE(m_manager->Queue_Lock());
    EXPECT_EQ(Bank().Download(Folder("New"), SFileSpec(kSampLib, 0)), 3);
    EXPECT_EQ(m_script.boxes.size(), 1u);
    // The choices made in the dialog are stored even though the replace was refused.
    EXPECT_EQ(Bank().GetDestination(), 0u);
    EXPECT_EQ(Bank().GetFileList().GetCnt(), 2u);
    const std::string status =
        "label0 Bank download failed: " +
        m_manager->GetCommandErrorString(Quarn::FileManager::ICommand::kNotReady).ToStdString();
    // The failure is reported twice: a short status text with the name of the error, and a
    // progress dialog with the detailed error.
    EXPECT_TRUE(m_app.Heard(status)) << testing::PrintToString(m_app.calls);
    EXPECT_EQ(m_progress.calls.back(),
              "dialog Bank Download Failed: " + m_manager->GetDetailedErrorString().ToStdString());
    // Ends the job begun with Queue_Lock() before TearDown() resets the manager.
    m_manager->Queue_Abort();
}

TEST_F(BankTest, CancelledDialogDownloadsNothing) {
    ConnectBank(Instrument(16, 0));
    WriteSounds("New", 2);
    m_clicker = std::make_unique<CDialogClicker>(CDlgBankDownload::kIdCancel, nullptr);
    EXPECT_EQ(Bank().Download(Folder("New"), SFileSpec(kSampLib, 0)), 0);
    // The wait comes before the comparison so that a transfer started in spite of the cancel would
    // be seen.
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(m_sim->Instrument().Model().FileNames(kSampLib).empty());
}

// A file the dialog cannot read as it measures the space, with the instrument unplugged
// inside the "File Error" box: the dialog reads nothing more of the partition, and the
// download ends there.
TEST_F(BankTest, AnUnplugInsideTheFileErrorBoxEndsTheBankDownload) {
    ConnectBank(Instrument(16, 0));
    WriteSounds("New", 1);
    CLocalFileCollection files = Folder("New");
    // Gone after it was offered; named after the readable one, whose folder the bank check
    // reads first and stops at.
    files.Add(wxString::FromUTF8((m_scratch.Path() / "New" / "Zero.vsmp").string()));
    // The function runs while a box is open. It waits for "closed" there, so the connection has
    // gone completely before the dialog's code carries on after the box.
    TestSupport::CBoxesDoingMeanwhile boxes([&] {
        m_sim->Instrument().Unplug();
        EXPECT_TRUE(TestSupport::RunEventsUntil([&] { return m_app.Heard("closed"); }));
    });
    // No clicker is set up. The call has to come back by itself, for nothing in the test would
    // press a button if the dialog were run.
    EXPECT_EQ(Bank().Download(files, SFileSpec(kSampLib, 0)), 0);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "File Error");
    // The simulator's model outlives the unplugging and can still be read to show that nothing
    // arrived.
    EXPECT_TRUE(m_sim->Instrument().Model().FileNames(kSampLib).empty());
}

// The dialog with its conversion hooks in reach, as the conversion base calls them.
class CConvertingBankDialog : public CDlgBankDownload {
public:
    using CDlgBankDownload::CDlgBankDownload;
    using CDlgBankDownload::DlgTranscodeBase_EnableUI;
    using CDlgBankDownload::DlgTranscodeBase_OnText;
};

TEST_F(BankTest, FilesChosenInTheDialogGoThroughTheConversion) {
    ConnectBank(Instrument(16, 0));
    WriteSounds("New", 2);
    // Opened with no files, so the 2 sounds counted below can have come only through the file
    // chooser.
    CDlgBankDownload& dialog = Open(CLocalFileCollection());
    // One entry for each chooser that opens; this single entry carries both paths, as a multiple
    // selection does.
    m_script.files = {wxArrayString()};
    for (const char* name : {"New0.vsmp", "New1.vsmp"})
        m_script.files.front().Add(wxString::FromUTF8((m_scratch.Path() / "New" / name).string()));
    wxCommandEvent click(wxEVT_BUTTON, CDlgBankDownload::kIdFiles);
    dialog.GetEventHandler()->ProcessEvent(click);
    ASSERT_EQ(m_script.choosers.size(), 1u);
    EXPECT_TRUE(m_script.choosers[0].style & wxFD_MULTIPLE);
    EXPECT_EQ(dialog.GetSourceText(), "2 sounds");
    EXPECT_TRUE(dialog.IsDownloadEnabled());
}

TEST_F(BankTest, WhileSamplesConvertTheDialogWaits) {
    ConnectBank(Instrument(16, 0));
    WriteSounds("New", 2);
    // Built here and not by Open(), which creates the plain dialog class. It is stored in m_dialog
    // all the same so that TearDown() destroys it.
    auto* dialog = new CConvertingBankDialog(Folder("New"), "sound", *m_manager, kSampLib, 0,
                                             CDlgBankDownload::kActionAdd, Owner());
    m_dialog = dialog;
    dialog->Show();
    ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return dialog->IsShownOnScreen(); }));
    // The two hooks are called by hand, so the waiting state can be examined at rest with no
    // conversion running.
    dialog->DlgTranscodeBase_EnableUI(false);
    dialog->DlgTranscodeBase_OnText("Converting samples... 40%");
    EXPECT_EQ(dialog->GetWarningText(), "Please wait for sample conversion to complete");
    EXPECT_EQ(dialog->GetSourceText(), "Converting samples... 40%");
    for (int id : {CDlgBankDownload::kIdFiles, CDlgBankDownload::kIdFolder, CDlgBankDownload::kIdCancel})
        EXPECT_FALSE(dialog->FindWindow(id)->IsEnabled()) << id;
    TestSupport::SaveScreenshot(*dialog, "bank_download_converting");
    dialog->DlgTranscodeBase_EnableUI(true);
    // Enabling the dialog again works the warning out afresh. Two sounds fit into an empty bank of
    // 16, so the text is empty.
    EXPECT_EQ(dialog->GetWarningText(), "");
    for (int id : {CDlgBankDownload::kIdFiles, CDlgBankDownload::kIdFolder, CDlgBankDownload::kIdCancel})
        EXPECT_TRUE(dialog->FindWindow(id)->IsEnabled()) << id;
}

// The test model as an instrument that takes the programs of an older model once they are
// converted, and whose sample library converts second-generation samples.
class CConvertingModel : public RepairTest::TConverting<FileManagerTest::CTestModel> {
public:
    // The program converter's id of the instrument that takes converted Lumbra 5 programs.
    static constexpr uint32_t kLumbra6 = 57;

    // The base is told to take the vsmp4 kind of sample. The program type gets the vl6p extension
    // added, so that converted programs count as files this instrument accepts.
    CConvertingModel() : TConverting(RepairTest::ETakes::kVsmp4) {
        caps = {kLumbra6, 307, 12};
        Get("Program")->fileSpecs.Add(Quarn::Product::CFileSpec(Quarn::FileSystem::CFileExtension("vl6p"),
                                                                Quarn::FileSystem::CFileType("vl6p")));
    }
};

class BankConversionTest : public BankTest {
protected:
    // Runs the set-up of BankTest first, then registers the maker for kOwnFamilyId, so instruments
    // connected in this suite are given the converting model.
    static void SetUpTestSuite() {
        BankTest::SetUpTestSuite();
        Quarn::Product::g_product.RegisterFamily(
            kOwnFamilyId,
            {[](const Quarn::Product::SCaps&, std::unique_ptr<Quarn::Product::CProductBase>& model) {
                 model = std::make_unique<CConvertingModel>();
                 return Quarn::Product::kResultOk;
             },
             nullptr});
    }
    // Names with extension but without folder, in the order of the collection. The extension is
    // what tells a converted file from its source.
    static std::vector<std::string> FileNames(const CLocalFileCollection& files) {
        std::vector<std::string> names;
        for (uint32_t i = 0; i < files.GetCnt(); ++i)
            names.push_back(files.Get(i)->GetFullName().ToStdString());
        return names;
    }
};

// While the samples of a chosen folder are converted, "Download", "Cancel" and closing the
// window do nothing; once converted, the dialog takes the converted files and downloads them.
TEST_F(BankConversionTest, DownloadWaitsForTheSampleConversion) {
    ConnectBank(Instrument(16, 0));
    std::filesystem::create_directories(m_scratch.Path() / "Old");
    for (const char* name : {"Choir.vsmp", "Flute.vsmp"})
        RepairTest::WriteOldSample(wxString::FromUTF8((m_scratch.Path() / "Old" / name).string()));
    m_script.folders = {wxString::FromUTF8((m_scratch.Path() / "Old").string())};
    // Answers the "Sample Conversion Required" box, which the folder click below brings up before
    // the conversion starts.
    m_script.answers = {wxYES};
    m_clicker =
        std::make_unique<CDialogClicker>(CDlgBankDownload::kIdDownload, [&](CDlgBankDownload& dialog) {
            wxCommandEvent folder(wxEVT_BUTTON, CDlgBankDownload::kIdFolder);
            dialog.GetEventHandler()->ProcessEvent(folder);
            ASSERT_TRUE(dialog.IsTranscoding());
            EXPECT_EQ(dialog.GetWarningText(), "Please wait for sample conversion to complete");
            // Both clicks are handled at once by ProcessEvent(). If one of them ended the dialog,
            // IsModal() would be false right after it.
            for (int id : {CDlgBankDownload::kIdDownload, CDlgBankDownload::kIdCancel}) {
                wxCommandEvent click(wxEVT_BUTTON, id);
                click.SetEventObject(dialog.FindWindow(id));
                dialog.GetEventHandler()->ProcessEvent(click);
                EXPECT_TRUE(dialog.IsModal()) << id;
            }
            dialog.Close();
            EXPECT_TRUE(dialog.IsModal());
            // Runs events inside the look until the conversion is over. The clicker presses
            // "Download" only after the look has returned, and that click is the one that counts.
            ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return !dialog.IsTranscoding(); }));
            EXPECT_EQ(dialog.GetSourceText(), "2 samples");
            EXPECT_TRUE(dialog.IsDownloadEnabled());
        });
    // Started without files, so everything downloaded comes from the folder chosen in the look.
    EXPECT_EQ(Bank().Download(CLocalFileCollection(), SFileSpec(kSampLib, 1)), 1);
    EXPECT_TRUE(m_clicker->shown);
    ASSERT_EQ(m_script.boxes.size(), 1u);
    EXPECT_EQ(m_script.boxes[0].caption, "Sample Conversion Required");
    // The list holds the converted files and not the ones in the chosen folder: Choir.vsmp has
    // become Choir.vsmp4.
    EXPECT_EQ(FileNames(Bank().GetFileList()), (std::vector<std::string>{"Choir.vsmp4", "Flute.vsmp4"}));
}

// A program of an older model is converted by the program converter as it is offered; the
// dialog hands back the converted program, which is what goes down to the instrument.
TEST_F(BankConversionTest, ProgramsOfAnotherModelAreConvertedBeforeTheDownload) {
    ConnectBank(Instrument(16, 0));
    std::filesystem::create_directories(m_scratch.Path() / "Lumbra 5");
    // Writes a real archive of the older model, since the converter has to be able to read it.
    TestSupport::CProgramBuilder(lumbra5::ArchiveConfig)
        .Save((m_scratch.Path() / "Lumbra 5" / "Grand.vl5p").string());
    m_clicker =
        std::make_unique<CDialogClicker>(CDlgBankDownload::kIdDownload, [&](CDlgBankDownload& dialog) {
            EXPECT_EQ(dialog.GetTitle(), "Program Download");
            EXPECT_EQ(dialog.GetSourceText(), "1 program");
            EXPECT_TRUE(dialog.IsDownloadEnabled());
        });
    EXPECT_EQ(Bank().Download(Folder("Lumbra 5"), SFileSpec(kPrograms, 0)), 1);
    EXPECT_TRUE(m_clicker->shown);
    // A copy of the list, taken before the next download passes through the manager.
    const CLocalFileCollection converted = Bank().GetFileList();
    EXPECT_EQ(FileNames(converted), std::vector<std::string>{"Grand.vl6p"});
    // The converter's own report of the conversion.
    ASSERT_EQ(m_script.boxes.size(), 1u);
    EXPECT_EQ(m_script.boxes[0].caption, "Program Converter");
    EXPECT_EQ(m_script.boxes[0].message.ToStdString(),
              "Done!\n\n1 program converted with minor issues.\n\nView log for details");
    // What the protocol manager then downloads into the bank.
    EXPECT_EQ(m_manager->DownloadAsyncEx({SFileSpec(kPrograms, Bank().GetDestination())}, converted,
                                         Quarn::FileManager::ICommand::kReplaceNever),
              Quarn::FileManager::ICommand::kSuccess);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(m_sim->Instrument().Model().FileNames(kPrograms), std::vector<std::string>{"0/0 Grand"});
}

// The instrument unplugged inside the program converter's report, while the dialog converts
// the programs it is offered: the dialog reads nothing of the partition afterwards, and the
// download ends there.
TEST_F(BankConversionTest, AnUnplugInsideTheProgramConversionEndsTheBankDownload) {
    ConnectBank(Instrument(16, 0));
    std::filesystem::create_directories(m_scratch.Path() / "Lumbra 5");
    TestSupport::CProgramBuilder(lumbra5::ArchiveConfig)
        .Save((m_scratch.Path() / "Lumbra 5" / "Grand.vl5p").string());
    // Here the box is the converter's report, so the connection is lost while the dialog is still
    // taking in its files, before it has been shown.
    TestSupport::CBoxesDoingMeanwhile boxes([&] {
        m_sim->Instrument().Unplug();
        EXPECT_TRUE(TestSupport::RunEventsUntil([&] { return m_app.Heard("closed"); }));
    });
    // Returns 0 although the program itself was converted, and again no clicker stands by to end a
    // dialog.
    EXPECT_EQ(Bank().Download(Folder("Lumbra 5"), SFileSpec(kPrograms, 0)), 0);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "Program Converter");
    EXPECT_TRUE(m_sim->Instrument().Model().FileNames(kPrograms).empty());
}

} // namespace

} // namespace BankTest
