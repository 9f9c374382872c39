// The downloader against the simulated instrument: an older version replaced by name or by
// split name, in its old place when the bank is the same; the new sample selected; a busy
// instrument; a deletion the instrument refuses; a cancelled transfer; a full memory answered
// in the delete dialog, full by its blocks or by its count of files.
#include "Src/Tab/Encode/DlgDelete.h"
#include "lib/filemanager/gui/FileListSimple.h"
#include "lib/foundation/filestream/DODIFileStream.h"
#include "tests/Src/Tab/Encode/EngineFixture.h"
#include "tests/app/audio/gui/UserInput.h"
#include "tests/support/GuiEnvironment.h"

#include <wx/button.h>

namespace {

using namespace EngineTest;
using CDl = CDownloader;

// The default bank of Local, for tests that do not depend on the bank.
constexpr uint32_t kAnyBank = 0xFFFFFFFF;

// Each test fills a model, connects it and starts a job, then reads from the owner's calls how it
// ended. The text "done" is followed by a code, which in these tests is 0 for success, 1 for a
// cancelled transfer and 2 for a failure, and then by the message.
class DownloaderTest : public EngineFixture {
protected:
    // A sample file on disk named name.vsmp4 whose metadata carry the name and bank.
    wxString Local(const wxString& name, uint32_t bank = kAnyBank, size_t bytes = 100) {
        const wxString path = wxString(dir.Path().string()) + "/" + name + ".vsmp4";
        Quarn::FileStream::CMetaData meta(bank, 0xFFFFFFFF, name, 0xFFFFFFFF, 0xFFFFFFFF,
                                          Quarn::FileSystem::CFileType::s_kVSMP,
                                          wxDateTime(1, wxDateTime::Jun, 2021), 405, 0);
        Quarn::FileStream::DODIFileOutputStream out(path, meta,
                                                    Quarn::FileStream::DODIFileOutputStream::EVersion_1);
        EXPECT_TRUE(out.IsOk());
        // Filled with v, while the samples already on the instrument hold s, so old and new
        // contents can be told apart.
        const std::string payload(bytes, 'v');
        EXPECT_EQ(out.Write(payload.data(), payload.size()), payload.size());
        // Closed before the path is handed out, so the file is complete when the downloader opens
        // it.
        EXPECT_TRUE(out.Close());
        return path;
    }
    static void AddSample(SModel& model, uint32_t bank, uint32_t location, const std::string& name,
                          size_t bytes = 100) {
        TestSupport::Sim::SFile& file =
            model.AddFile({kSampLib, bank, location}, name, std::vector<uint8_t>(bytes, 's'));
        file.type = Quarn::FileSystem::CFileType::s_kVSMP.GetType();
        // The same version number as Local writes, so the tests differ in name, bank and size but
        // not in this.
        file.version = 405;
    }
    // Connect comes first because OnConnect takes the manager it leaves in m_manager. The hook
    // passes the manager's results on to the downloader, which needs them to go from one stage of
    // a job to the next.
    void ConnectDownloader(const SModel& model) {
        Connect(model);
        m_app.onReady = [this](Quarn::ProtocolManager::EResult result) { downloader.OnReady(result); };
        downloader.OnConnect(m_manager.get());
    }
    // Runs until the owner heard the end of the job.
    bool WaitForDone() {
        // The last call must begin with "done", and the manager must be idle as well, so that a
        // following check finds no request under way. A "done" left from an earlier job would also
        // match, which is why tests that loop clear the calls first.
        return TestSupport::RunEventsUntil([&] {
            return !owner.calls.empty() && owner.calls.back().rfind("done", 0) == 0 && m_manager->IsIdle();
        });
    }
    // Where the sample of that name lies on the instrument, as "bank/location", or "none".
    std::string Where(const std::string& name) {
        // Each entry reads like "1/5 Cello_Soft 4.2". It is split at the first space because the
        // name has spaces of its own.
        for (const std::string& sample : InstrumentSamples())
            if (sample.substr(sample.find(' ') + 1) == name)
                return sample.substr(0, sample.find(' '));
        return "none";
    }

    // Declared before the downloader, which is constructed with it, and so also destroyed after
    // it.
    CRecordingOwner owner;
    CDownloader downloader{owner};
};

TEST_F(DownloaderTest, WithoutAnOlderVersionTheFileGoesToAFreeLocationAndIsSelected) {
    SModel model = Instrument();
    AddSample(model, 0, 0, "Other");
    ConnectDownloader(model);
    const wxString path = Local("Cello_Soft 4.2", 1);

    ASSERT_EQ(downloader.DownloadAsync(path), CDl::kStarted);
    ASSERT_TRUE(WaitForDone());
    EXPECT_EQ(owner.calls, std::vector<std::string>{"done 0 Success"});
    EXPECT_EQ(Where("Other"), "0/0");
    const std::string placed = Where("Cello_Soft 4.2");
    ASSERT_NE(placed, "none");
    // The test does not fix the free location the file went to. It finds the sample by name and
    // requires the instrument's focus to be at that same place.
    const SFileSpec focus = m_sim->Instrument().Model().focus;
    EXPECT_EQ(std::to_string(focus.bank) + "/" + std::to_string(focus.location), placed);
    EXPECT_EQ(downloader.GetState(), CDl::kIdle);
}

TEST_F(DownloaderTest, AnOlderVersionInTheSameBankIsReplacedInItsPlace) {
    SModel model = Instrument();
    // 5000 bytes against the 300 of the new file, so a leftover of the old contents would show in
    // the byte comparison.
    AddSample(model, 1, 5, "Cello_Soft 4.2", 5000);
    ConnectDownloader(model);
    const wxString path = Local("Cello_Soft 4.2", 1, 300);

    ASSERT_EQ(downloader.DownloadAsync(path), CDl::kStarted);
    ASSERT_TRUE(WaitForDone());
    EXPECT_EQ(owner.calls, std::vector<std::string>{"done 0 Success"});
    EXPECT_EQ(InstrumentSamples(), std::vector<std::string>{"1/5 Cello_Soft 4.2"});
    EXPECT_EQ(InstrumentBytes(SFileSpec(kSampLib, 1, 5)), Payload(path));
}

TEST_F(DownloaderTest, AnOlderVersionInAnotherBankGivesWayToAnyLocation) {
    SModel model = Instrument();
    AddSample(model, 1, 5, "Cello_Soft 4.2", 5000);
    ConnectDownloader(model);
    // The file names bank 0 while the old version lies in bank 1. Exactly one sample may remain,
    // and it must not be at 1/5. Where it lands is left open.
    const wxString path = Local("Cello_Soft 4.2", 0, 300);

    ASSERT_EQ(downloader.DownloadAsync(path), CDl::kStarted);
    ASSERT_TRUE(WaitForDone());
    EXPECT_EQ(owner.calls, std::vector<std::string>{"done 0 Success"});
    const std::vector<std::string> samples = InstrumentSamples();
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_NE(samples[0], "1/5 Cello_Soft 4.2");
}

TEST_F(DownloaderTest, AnOlderRevisionIsReplacedOnlyWithinTheSameTenth) {
    // The instrument holds 4.25 in both cases. A new 4.2 replaces it because 4.25 belongs to the
    // same tenth, while 4.3 is another tenth, so both samples stay.
    struct SCase {
        const char* newName;
        std::vector<std::string> expected;
    };
    const SCase cases[] = {
        {"Cello_Soft 4.2", {"Cello_Soft 4.2"}},
        {"Cello_Soft 4.3", {"Cello_Soft 4.25", "Cello_Soft 4.3"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.newName);
        SModel model = Instrument();
        AddSample(model, 0, 3, "Cello_Soft 4.25");
        ConnectDownloader(model);
        // Without this the "done" of the previous case would satisfy WaitForDone at once.
        owner.calls.clear();
        ASSERT_EQ(downloader.DownloadAsync(Local(c.newName, 0)), CDl::kStarted);
        ASSERT_TRUE(WaitForDone());
        EXPECT_EQ(owner.calls, std::vector<std::string>{"done 0 Success"});
        std::vector<std::string> names;
        for (const std::string& sample : InstrumentSamples())
            names.push_back(sample.substr(sample.find(' ') + 1));
        // Sorted because the samples come with their locations, and the test does not fix where
        // the new one goes.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.expected);
        // The manager goes before the simulated instrument it talks to, and the next case connects
        // a new pair.
        m_manager.reset();
        m_sim.reset();
    }
}

TEST_F(DownloaderTest, ABusyInstrumentRefusesWithABox) {
    ConnectDownloader(Instrument());
    // Starts a request and runs no events after it, so the manager is still busy when the download
    // is tried.
    ASSERT_EQ(m_manager->GetPartitionStatesAndFileListsAsync(), 0u);
    ASSERT_FALSE(m_manager->IsIdle());

    // The refusal comes back from the call itself, with no waiting. The owner and the message box
    // both get the reason, in different words.
    EXPECT_EQ(downloader.DownloadAsync(Local("Cello_Soft 4.2")), CDl::kFailed);
    EXPECT_EQ(owner.calls, std::vector<std::string>{"done 2 Download failed: Instrument is busy"});
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "Download Failed");
    EXPECT_EQ(boxes.boxes[0].message, "Unable to download the generated file: Instrument is busy");
    EXPECT_EQ(boxes.boxes[0].parent, nullptr);
    // Browsing is refused in the same way but under its own caption, and its box gives the bare
    // reason.
    EXPECT_EQ(downloader.DeleteDlgAsync(), CDl::kFailed);
    EXPECT_EQ(owner.calls.back(), "done 2 Browse failed: Instrument is busy");
    EXPECT_EQ(boxes.boxes.back().caption, "Browse Failed");
    EXPECT_EQ(boxes.boxes.back().message, "Instrument is busy");
    // Lets the pending request finish, so that the test does not end in the middle of it.
    WaitForNextCall("ready 0");
}

TEST_F(DownloaderTest, ARefusedDeletionEndsTheJobAndSendsNothing) {
    SModel model = Instrument();
    AddSample(model, 1, 5, "Cello_Soft 4.2", 5000);
    ConnectDownloader(model);
    // Makes the instrument answer a delete request with an error. The old version has to go before
    // the new one is sent, so the job ends there and the old sample keeps its 5000 bytes.
    m_sim->Instrument().Inject(
        Dufa::Port::kProtocolFileTransfer, Dufa::Protocol::FileTransfer::kReqFileDelete,
        TestSupport::Sim::SFault::Result(Dufa::Protocol::FileTransfer::kInternalError));

    ASSERT_EQ(downloader.DownloadAsync(Local("Cello_Soft 4.2", 1, 300)), CDl::kStarted);
    ASSERT_TRUE(WaitForDone());
    EXPECT_EQ(owner.calls, std::vector<std::string>{"done 2 Delete failed"});
    EXPECT_EQ(downloader.GetState(), CDl::kIdle);
    EXPECT_EQ(m_sim->Instrument().Model().File(SFileSpec(kSampLib, 1, 5))->data.size(), 5000u);
}

TEST_F(DownloaderTest, ACancelledTransferIsReportedAsCancelled) {
    ConnectDownloader(Instrument());
    // This answer makes the progress display cancel. The owner hears of the cancelling first, and
    // the job then ends with code 1 and not with the 2 of a failure.
    m_progress.answer = 1;

    ASSERT_EQ(downloader.DownloadAsync(Local("Cello_Soft 4.2", 0, 200000)), CDl::kStarted);
    ASSERT_TRUE(WaitForDone());
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"cancel", "done 1 Download failed"}));
}

TEST_F(DownloaderTest, AFullMemoryAsksWhichSamplesToDelete) {
    // Two blocks free; the new file needs five, the old version frees one.
    SModel model = Instrument(2);
    AddSample(model, 0, 0, "Cello_Soft 4.2", 100);
    AddSample(model, 0, 1, "Brass", 3 * kBlock);
    AddSample(model, 0, 2, "Flute", kBlock);
    ConnectDownloader(model);
    // Two free blocks and the one from the old version make three, so two are still missing. Brass
    // holds three and is enough by itself, which is why Flute must survive.
    const wxString path = Local("Cello_Soft 4.2", 1, 5 * kBlock - 200);

    // Set up before the download starts, because the dialog opens inside DownloadAsync and the
    // call returns after it was answered.
    AnswerDeleteDialog({"Brass"}, true);
    ASSERT_EQ(downloader.DownloadAsync(path), CDl::kStarted);
    ASSERT_TRUE(WaitForDone());
    EXPECT_EQ(owner.calls, std::vector<std::string>{"done 0 Success"});
    ASSERT_FALSE(dialogTexts.empty());
    EXPECT_EQ(dialogTexts[0], "Sample Memory Full");
    EXPECT_EQ(Where("Brass"), "none");
    EXPECT_EQ(Where("Flute"), "0/2");
    const std::string placed = Where("Cello_Soft 4.2");
    ASSERT_NE(placed, "none");
    // The file names bank 1, so it does not take the old version's place in bank 0.
    EXPECT_NE(placed, "0/0");
}

TEST_F(DownloaderTest, CancellingTheFullMemoryDialogLeavesTheInstrumentAsItWas) {
    SModel model = Instrument(2);
    AddSample(model, 0, 0, "Cello_Soft 4.2", 100);
    AddSample(model, 0, 1, "Brass", 3 * kBlock);
    ConnectDownloader(model);
    const std::vector<std::string> before = InstrumentSamples();

    AnswerDeleteDialog({"Brass"}, false);
    // The dialog comes before any deletion. Cancelling it returns kStopped, and even the old
    // version, which was due to be replaced, is still there.
    EXPECT_EQ(downloader.DownloadAsync(Local("Cello_Soft 4.2", 0, 5 * kBlock - 200)), CDl::kStopped);
    EXPECT_EQ(owner.calls, std::vector<std::string>{"done 2 Sample memory is full"});
    // Gives a late request the time to show itself before the samples are compared.
    Settle();
    EXPECT_TRUE(m_manager->IsIdle());
    EXPECT_EQ(InstrumentSamples(), before);
}

TEST_F(DownloaderTest, AMemoryFullByItsCountOfFilesKeepsDeleteOffUntilASampleIsSelected) {
    // Blocks to spare, but every entry of the sample library holds a file: no block is missing.
    SModel model = Instrument();
    AddSample(model, 0, 0, "Brass", kBlock);
    AddSample(model, 0, 1, "Flute", kBlock);
    // Each bank gets exactly as many entries as it has files, so a bank without files gets none
    // and no bank has a free place.
    for (TestSupport::Sim::SBank& bank : model.partitions[kSampLib].banks)
        bank.entryCount = static_cast<uint32_t>(bank.files.size());
    ConnectDownloader(model);

    using Quarn::FileManager::View::CFileListSimple;
    std::vector<std::string> seen;
    // Looked up at each use, because the dialog is made inside DownloadAsync and does not exist
    // yet when the script is written.
    const auto deleteButton = [] {
        return wxDynamicCast(UserInput::ShownModal<CDlgDelete>()->FindWindow(CDlgDelete::kDeleteId),
                             wxButton);
    };
    const auto look = [&] {
        const wxButton& button = *deleteButton();
        seen.push_back(Text(button.GetLabel()) + (button.IsEnabled() ? "" : " (disabled)"));
    };
    UserInput::CScript script({
        [] {
            const CDlgDelete* dialog = UserInput::ShownModal<CDlgDelete>();
            return dialog && dialog->IsShownOnScreen();
        },
        Pause(300),
        [&] {
            look();
            for (wxWindow* child : UserInput::ShownModal<CDlgDelete>()->GetChildren())
                if (auto* list = dynamic_cast<CFileListSimple*>(child))
                    for (long row = 0; row < list->GetItemCount(); ++row)
                        if (Text(list->GetItemText(row, CFileListSimple::kColName)) == "Brass")
                            UserInput::ClickRow(*list, row);
            return true;
        },
        Pause(300),
        [&] {
            look();
            UserInput::Click(*deleteButton());
            return true;
        },
    });
    // No blocks are missing, so a rule based on blocks alone would enable Delete at once. The
    // texts seen show it off until Brass is selected. Deleting Brass frees an entry, and the new
    // file can then be placed.
    ASSERT_EQ(downloader.DownloadAsync(Local("Cello_Soft 4.2", 0, 300)), CDl::kStarted);
    ASSERT_TRUE(WaitForDone());
    EXPECT_EQ(seen, (std::vector<std::string>{"Delete (disabled)", "Delete 1 Sample"}));
    EXPECT_EQ(owner.calls, std::vector<std::string>{"done 0 Success"});
    EXPECT_EQ(Where("Brass"), "none");
    EXPECT_EQ(Where("Flute"), "0/1");
    EXPECT_NE(Where("Cello_Soft 4.2"), "none");
}

// The instrument unplugged inside the delete dialog, once a sample is picked: the dialog ends by
// itself, and the job with it, without a notice and without touching what went.
TEST_F(DownloaderTest, AnUnplugInsideTheDeleteDialogEndsTheJobThere) {
    // A way of opening the delete dialog. Both calls return after the dialog has ended, so the
    // unplugging happens while they are still running.
    struct SCase {
        const char* what;
        std::function<CDl::EStart(CDl&)> start;
    };
    const SCase cases[] = {
        {"full memory",
         [this](CDl& loader) { return loader.DownloadAsync(Local("Cello_Soft 4.2", 1, 5 * kBlock - 200)); }},
        {"browse", [](CDl& loader) { return loader.DeleteDlgAsync(); }},
    };
    using Quarn::FileManager::View::CFileListSimple;
    // Gives null when no dialog is shown, so a step can ask for the button and simply be tried
    // again.
    const auto deleteButton = [] {
        const CDlgDelete* dialog = UserInput::ShownModal<CDlgDelete>();
        return dialog ? wxDynamicCast(dialog->FindWindow(CDlgDelete::kDeleteId), wxButton) : nullptr;
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        SModel model = Instrument(2);
        AddSample(model, 0, 0, "Cello_Soft 4.2", 100);
        AddSample(model, 0, 1, "Brass", 3 * kBlock);
        ConnectDownloader(model);
        // The check at the end expects no calls at all, so those of the previous case must go.
        owner.calls.clear();
        // The user picks Brass; the instrument goes; then the user presses Delete, if the
        // dialog is still there.
        UserInput::CScript script({
            [&] {
                CDlgDelete* dialog = UserInput::ShownModal<CDlgDelete>();
                if (!dialog || !dialog->IsShownOnScreen())
                    return false;
                for (wxWindow* child : dialog->GetChildren())
                    if (auto* list = dynamic_cast<CFileListSimple*>(child))
                        for (long row = 0; row < list->GetItemCount(); ++row)
                            if (Text(list->GetItemText(row, CFileListSimple::kColName)) == "Brass")
                                list->Select(row);
                // Selects the row directly. The next step waits until the dialog has enabled its
                // button, which shows that the selection arrived.
                return true;
            },
            [&] { return deleteButton() && deleteButton()->IsEnabled(); },
            [&] {
                m_sim->Instrument().Unplug();
                // Events run here, inside the step and inside the dialog's own loop, until the
                // application has heard of the closing. The downloader is told after that.
                EXPECT_TRUE(TestSupport::RunEventsUntil([&] { return m_app.Heard("closed"); }));
                downloader.OnDisconnect();
                return true;
            },
            [&] {
                if (CDlgDelete* dialog = UserInput::ShownModal<CDlgDelete>()) {
                    wxCommandEvent press(wxEVT_BUTTON, CDlgDelete::kDeleteId);
                    // Posted and not handled on the spot, so a dialog that had wrongly stayed open
                    // would treat it like a press by the user and go on with the deletion.
                    wxPostEvent(dialog, press);
                }
                return true;
            },
        });
        // kGone differs from the kStopped of a cancelled dialog: the owner is told nothing, so the
        // list of calls stays empty.
        EXPECT_EQ(c.start(downloader), CDl::kGone);
        // The dialog can end before the script's last step has run. The script uses variables of
        // this loop, so it has to finish within this pass.
        ASSERT_TRUE(TestSupport::RunEventsUntil([&] { return script.IsDone(); }));
        Settle();
        EXPECT_EQ(owner.calls, std::vector<std::string>());
        EXPECT_EQ(downloader.GetState(), CDl::kIdle);
        EXPECT_EQ(UserInput::ShownModal<CDlgDelete>(), nullptr);
        // Taken down in this order, manager first, so that the next case starts with a newly
        // connected instrument.
        m_manager.reset();
        m_sim.reset();
    }
}

} // namespace
