// Commands through the protocol manager against the simulated instrument: runs of their
// own while idle, at once inside a run, refusals, failures with their dialogs, uploads and
// bank uploads.
#include "lib/foundation/filesystem/Folder.h"
#include "lib/foundation/filesystem/TempFolder.h"
#include "tests/lib/protocolmanager/ManagerFixture.h"

#include <wx/defs.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>

namespace {

using namespace ProtocolManagerTest;
using Quarn::FileManager::ICommand;
using Quarn::FileManager::SFileSpec;

class ManagerCommandsTest : public ManagerTest {
protected:
    // The protocols of the requests the instrument received from the given one on.
    std::vector<unsigned int> RunsFrom(size_t first) const {
        // Requests of the control protocol are skipped and neighbours with the same protocol
        // collapse into one entry, so received ids 6, 6, 12, 12, 6 give 6, 12, 6. A control
        // request between two requests of one protocol does not split them, because runs.back() is
        // compared with the last entry kept.
        const auto& received = m_sim->Instrument().Received();
        std::vector<unsigned int> runs;
        for (size_t i = first; i < received.size(); ++i)
            if (received[i].protocolId != Dufa::Port::kProtocolCtrl &&
                (runs.empty() || runs.back() != received[i].protocolId))
                runs.push_back(received[i].protocolId);
        return runs;
    }
    // Read before a command and passed to RunsFrom, so that the requests made while connecting
    // stay out of the comparison.
    size_t ReceivedCnt() const { return m_sim->Instrument().Received().size(); }
};

TEST_F(ManagerCommandsTest, EveryCommandNeedsAConnection) {
    Start(Model(kUnknownId));
    const ICommand::FileSpecs files = {{0, 0, 0}};
    // The lambdas capture by reference and call nothing until the loop below, after Start has
    // built the manager without a Connect.
    const std::function<ICommand::EResult()> commands[] = {
        [&] { return m_manager->DeleteAsync(files); },
        [&] { return m_manager->UploadAsync({}, ICommand::kFolderFlat, Quarn::FileSystem::CFolder("")); },
        [&] { return m_manager->SetFocusAsync(files[0]); },
        [&] { return m_manager->GetPartitionStatesAndFileListsAsync(); },
        [&] { return m_manager->DownloadAsyncEx({}, {}, ICommand::kReplaceNever); },
        [&] { return m_manager->DownloadBankAsync({}, 0, 0); },
        [&] { return m_manager->BankUploadFolder(0, 0, "/tmp", ICommand::kFolderFlat); },
    };
    // The upload above has an empty file list, which a connected manager answers with
    // kArgumentError when a folder is given. kNotConnected here shows that the connection is
    // checked ahead of the arguments.
    for (const auto& command : commands)
        EXPECT_EQ(command(), ICommand::kNotConnected);
    EXPECT_TRUE(m_dialogs.boxes.empty());
}

TEST_F(ManagerCommandsTest, ACommandWhileIdleIsARunFramedByTheDisplay) {
    Connect();
    const size_t before = ReceivedCnt();
    // kSuccess says that the run was started, not that it has finished. The outcome comes later
    // through the application calls, as "ready 0" once WaitFor has let the events through.
    EXPECT_EQ(m_manager->GetPartitionStateAndFileListAsync(0), ICommand::kSuccess);
    EXPECT_EQ(m_manager->GetState(), CManager::kCommand);
    ASSERT_TRUE(WaitFor("ready 0"));
    EXPECT_EQ(m_app.calls, (std::vector<std::string>{"busy", "ready 0"}));
    // Protocol 6 opens and closes the run around 12. The number of requests within each stretch is
    // left open, since RunsFrom keeps one entry per stretch.
    EXPECT_EQ(RunsFrom(before), (std::vector<unsigned int>{6, 12, 6}));
    EXPECT_TRUE(m_manager->IsIdle());
}

TEST_F(ManagerCommandsTest, CommandsDuringARunRunAtOnceOrAreRefusedAsBusy) {
    Connect();
    // This run stays open until WaitFor below, and the checks in between depend on that. A wait
    // placed earlier would let it end and make the later commands start runs of their own.
    ASSERT_EQ(m_manager->GetPartitionStateAndFileListAsync(0), ICommand::kSuccess);
    EXPECT_EQ(m_manager->GetQueueMode(), CManager::kQueueAtOnce);
    // Refused while busy, with the reason.
    EXPECT_EQ(m_manager->SetFocusAsync({0, 0, 0}), ICommand::kNotReady);
    // Read directly after the refusal, before another command can leave a different detail.
    EXPECT_EQ(m_manager->GetDetailedErrorString(), kErrorBusy);
    EXPECT_EQ(m_manager->FormatAsync(0), ICommand::kNotReady);
    EXPECT_EQ(m_manager->GetPartitionStatesAndFileListsAsync(), ICommand::kNotReady);
    // Run at once: no run of its own, the file manager's answer comes back.
    EXPECT_EQ(m_manager->GetPartitionCnt(), 2u);
    // The result of the swap itself is left open, as the slots may hold nothing to swap. What
    // matters is that the request got past the connection check.
    const ICommand::EResult swapped = m_manager->SwapAsync({{0, 0, 0}}, {{0, 0, 1}});
    EXPECT_NE(swapped, ICommand::kNotConnected);
    ASSERT_TRUE(WaitFor("ready 0"));
    // A second "busy" would mean that the swap had begun a run of its own.
    EXPECT_EQ(std::count(m_app.calls.begin(), m_app.calls.end(), "busy"), 1);
}

// A partition no instrument has.
const ICommand::FileSpecs kNowhere = {{40, 0, 0}};

TEST_F(ManagerCommandsTest, ARefusedRequestShowsItsTextsWhenTheRunEnds) {
    Connect();
    // While idle the call answers kSuccess even for partition 40 of an instrument with two,
    // because the file manager sees the request inside the run. Its refusal then turns the end of
    // the run into "ready 1".
    EXPECT_EQ(m_manager->DeleteAsync(kNowhere), ICommand::kSuccess);
    ASSERT_TRUE(WaitFor("ready 1"));
    // Fetched after the run has ended, so that it is the text the dialog was built from.
    const std::string detail = m_manager->GetFileManager()->GetDetailedErrorString().ToStdString();
    EXPECT_EQ(m_app.calls, (std::vector<std::string>{"busy", "label0 Unable to delete: Input argument error",
                                                     "dialog Delete Failed: " + detail, "ready 1"}));
}

TEST_F(ManagerCommandsTest, ARequestRefusedAtOnceLeavesItsDetailAndAnswer) {
    Connect();
    ASSERT_EQ(m_manager->GetPartitionStateAndFileListAsync(0), ICommand::kSuccess);
    // Unlike the same request while idle, this one reaches the file manager within the call, so
    // the refusal is the return value and no dialog is needed to report it.
    EXPECT_EQ(m_manager->DeleteAsync(kNowhere), ICommand::kArgumentError);
    EXPECT_EQ(m_manager->GetDetailedErrorString(), m_manager->GetFileManager()->GetDetailedErrorString());
    // Refused at once, it does not count against the run.
    ASSERT_TRUE(WaitFor("ready 0"));
}

TEST_F(ManagerCommandsTest, AFailureTheFileManagerReportsShowsOperationFailed) {
    Connect();
    // The instrument holds no such file: the delete fails there, not in its entry.
    EXPECT_EQ(m_manager->DeleteAsync({{0, 0, 0}}), ICommand::kSuccess);
    ASSERT_TRUE(WaitFor("ready 1"));
    const std::string detail = m_manager->GetFileManager()->GetDetailedErrorString().ToStdString();
    // Compared with a refused request there is no label0 line, and the dialog is titled "Operation
    // Failed" in place of "Delete Failed".
    EXPECT_EQ(m_app.calls,
              (std::vector<std::string>{"busy", "dialog Operation Failed: " + detail, "ready 1"}));
}

TEST_F(ManagerCommandsTest, UploadNeedsFilesAndATargetFolder) {
    Connect();
    // The file list is checked before the folder: this call has a usable folder and still fails,
    // and the single box expected below shows that it asked nothing.
    EXPECT_EQ(m_manager->UploadAsync({}, ICommand::kFolderFlat, Quarn::FileSystem::CFolder("/tmp")),
              ICommand::kArgumentError);
    EXPECT_EQ(m_manager->GetDetailedErrorString(), "Internal Error: Nothing to upload.");
    // An empty folder makes the manager ask for one. No answer has been prepared, so the dialog
    // counts as cancelled and no run begins.
    EXPECT_EQ(m_manager->UploadAsync({{0, 0, 0}}, ICommand::kFolderFlat, Quarn::FileSystem::CFolder("")),
              ICommand::kCancelled);
    EXPECT_EQ(m_dialogs.boxes,
              (std::vector<std::string>{
                  "folder: Please select the folder where the uploaded files will be placed. in "}));
    EXPECT_TRUE(m_manager->IsIdle());
    EXPECT_TRUE(m_app.calls.empty());
}

TEST_F(ManagerCommandsTest, BankUploadAsksBeforeReplacingAFolderAndKeepsItOnCancel) {
    Connect();
    // The bank number is refused before the user is asked, which is why one box is expected after
    // both calls.
    EXPECT_EQ(m_manager->BankUploadFolder(0, 0xFFFFFFFF, "/tmp", ICommand::kFolderBankUI),
              ICommand::kArgumentError);
    Quarn::FileSystem::CTempFolder temp(Quarn::FileSystem::CTempFolder::ELifeSpan_Object);
    ASSERT_EQ(temp.Create(), 0);
    // Built with the manager's own GetSubFolderName, so the test prepares exactly the folder the
    // upload would write to. Any other name would leave nothing to replace, and no question would
    // be asked.
    const wxString target = temp.GetDir() + wxFileName::GetPathSeparator() +
                            m_manager->GetSubFolderName(ICommand::kFolderBankUI, 0, 0);
    ASSERT_TRUE(wxFileName::Mkdir(target, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const wxString kept = target + wxFileName::GetPathSeparator() + "kept.vsmp";
    // The temporary wxFFile closes at the end of the statement, so the file is complete before the
    // manager looks at the folder.
    ASSERT_TRUE(wxFFile(kept, "w").Write("x"));
    // Declining the question still gives kSuccess, whereas UploadAsync answers kCancelled when its
    // folder dialog is cancelled. That nothing happened shows in the kept file, the idle manager
    // and the empty call list.
    EXPECT_EQ(m_manager->BankUploadFolder(0, 0, temp.GetDir(), ICommand::kFolderBankUI), ICommand::kSuccess);
    ASSERT_EQ(m_dialogs.boxes.size(), 1u);
    EXPECT_EQ(m_dialogs.boxes[0], "Bank Upload: All files and subfolders in folder \"" +
                                      target.ToStdString() +
                                      "\" will be overwritten.\n\nDo you wish to continue?");
    EXPECT_EQ(m_dialogs.styles[0], wxOK | wxCANCEL | wxICON_QUESTION);
    EXPECT_TRUE(wxFileName::FileExists(kept));
    EXPECT_TRUE(m_manager->IsIdle());
    EXPECT_TRUE(m_app.calls.empty());
}

TEST_F(ManagerCommandsTest, BankUploadReplacesTheFolderOnceAgreed) {
    Connect();
    Quarn::FileSystem::CTempFolder temp(Quarn::FileSystem::CTempFolder::ELifeSpan_Object);
    ASSERT_EQ(temp.Create(), 0);
    const wxString target = temp.GetDir() + wxFileName::GetPathSeparator() +
                            m_manager->GetSubFolderName(ICommand::kFolderBankUI, 0, 0);
    ASSERT_TRUE(wxFileName::Mkdir(target, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const wxString stale = target + wxFileName::GetPathSeparator() + "stale.vsmp";
    ASSERT_TRUE(wxFFile(stale, "w").Write("x"));
    // One prepared answer for the one question. Without it the dialog would cancel, as in the test
    // before.
    m_dialogs.answers = {wxOK};
    EXPECT_EQ(m_manager->BankUploadFolder(0, 0, temp.GetDir(), ICommand::kFolderBankUI), ICommand::kSuccess);
    // Checked before WaitFor: the old content is removed within the call itself, ahead of the end
    // of the run.
    EXPECT_FALSE(wxFileName::FileExists(stale));
    // The instrument's bank is empty: the file manager refuses the upload.
    ASSERT_TRUE(WaitFor("ready 1"));
    const std::string detail = m_manager->GetFileManager()->GetDetailedErrorString().ToStdString();
    EXPECT_EQ(m_app.calls, (std::vector<std::string>{"busy", "label0 Unable to upload: Input argument error",
                                                     "dialog Upload Failed: " + detail, "ready 1"}));
}

TEST_F(ManagerCommandsTest, QueueUnlockIsARunOfItsOwn) {
    Connect();
    // The lock has to be held first. Releasing it is what starts the run that WaitFor then sees
    // end with "ready 0".
    ASSERT_TRUE(m_manager->Queue_Lock());
    EXPECT_TRUE(m_manager->Queue_UnLock());
    ASSERT_TRUE(WaitFor("ready 0"));
}

} // namespace
