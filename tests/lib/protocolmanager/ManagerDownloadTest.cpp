// Downloads through the protocol manager against the simulated instrument: the extension
// check with its choice of another partition, and the comparison with its question.
#include "tests/lib/protocolmanager/SampleModelFixture.h"

#include <wx/defs.h>

namespace {

using namespace ProtocolManagerTest;
using Quarn::FileManager::ICommand;

// Adds nothing to the sample model fixture; it gives these tests a suite name of their own.
class ManagerDownloadTest : public ManagerSampleModelTest {};

TEST_F(ManagerDownloadTest, AFileGoesToThePartitionThatTakesIt) {
    ConnectSampleModel();
    const auto files = Files({Write("Lead.vsmp", Quarn::FileSystem::CFileType::s_kVSMP)});
    EXPECT_EQ(m_manager->DownloadAsyncEx({{0, kNone, kNone}}, files, ICommand::kReplaceNever),
              ICommand::kSuccess);
    ASSERT_TRUE(WaitFor("ready 0"));
    // Just the first two calls are compared, because what follows them up to "ready 0" depends on
    // the progress of the transfer. The label comes before "busy", so the preparation happens
    // ahead of the run.
    EXPECT_EQ(std::vector<std::string>(m_app.calls.begin(), m_app.calls.begin() + 2),
              (std::vector<std::string>{"label0 Preparing download..", "busy"}));
    EXPECT_EQ(m_manager->GetPartitionConst(0)->GetFileCntState(), 1u);
}

TEST_F(ManagerDownloadTest, FilesTheTargetRefusesGoToAnotherPartitionThatTakesThem) {
    ConnectSampleModel();
    const auto files = Files({Write("Song.vprg", FileManagerTest::kProgramType)});
    EXPECT_EQ(m_manager->DownloadAsyncEx({{0, kNone, kNone}}, files, ICommand::kReplaceNever),
              ICommand::kSuccess);
    // Already recorded when the call returns: the views are moved to partition 1 while the target
    // is being chosen, before the run has ended.
    EXPECT_EQ(m_progress.calls, (std::vector<std::string>{"view 1 -1"}));
    ASSERT_TRUE(WaitFor("ready 0"));
    EXPECT_EQ(m_manager->GetPartitionConst(1)->GetFileCntState(), 1u);
}

TEST_F(ManagerDownloadTest, FilesNoPartitionTakesAreRefused) {
    ConnectSampleModel();
    // The content is of the same type as Lead.vsmp, which partition 0 takes, so the refusal comes
    // from the extension .xyz.
    const auto files = Files({Write("Odd.xyz", Quarn::FileSystem::CFileType::s_kVSMP)});
    EXPECT_EQ(m_manager->DownloadAsyncEx({{0, kNone, kNone}}, files, ICommand::kReplaceNever),
              ICommand::kTypeError);
    EXPECT_TRUE(m_manager->IsIdle());
    EXPECT_TRUE(m_app.calls.empty());
}

TEST_F(ManagerDownloadTest, AskingAboutFilesTheInstrumentHoldsCanCancelTheDownload) {
    ConnectSampleModel();
    const wxString held = Write("Held.vsmp", Quarn::FileSystem::CFileType::s_kVSMP);
    // Puts the file on the instrument first, so that the second download has something to ask
    // about.
    ASSERT_EQ(m_manager->DownloadAsyncStrict({{0, kNone, kNone}}, Files({held}), ICommand::kReplaceNever),
              ICommand::kSuccess);
    ASSERT_TRUE(WaitFor("ready 0"));
    // Drops the calls of the first download; the last check would otherwise find its "busy" and
    // "ready 0".
    m_app.calls.clear();
    const wxString added = Write("Added.vsmp", Quarn::FileSystem::CFileType::s_kVSMP);
    EXPECT_EQ(
        m_manager->DownloadAsyncStrict({{0, kNone, kNone}}, Files({held, added}), ICommand::kReplaceAsk),
        ICommand::kCancelled);
    ASSERT_FALSE(m_dialogs.boxes.empty());
    // rfind with position 0 tests for a prefix. The rest of the question is left open.
    EXPECT_EQ(m_dialogs.boxes.back().rfind("Download: ", 0), 0u);
    EXPECT_EQ(m_dialogs.styles.back(), wxOK | wxCANCEL | wxICON_INFORMATION);
    EXPECT_TRUE(m_manager->IsIdle());
    // The label is set before the question, and the missing "busy" shows that the cancel came
    // before a run was started.
    EXPECT_EQ(m_app.calls, (std::vector<std::string>{"label0 Preparing download.."}));
}

// The user cancels while the file manager goes from one entry of a delete to the next: the run
// ends cancelled, with no failure box, as a cancel inside an entry does.
TEST_F(ManagerDownloadTest, ACancelBetweenTheEntriesOfARunEndsItCancelledWithoutAFailureBox) {
    ConnectSampleModel();
    const auto files = Files({Write("First.vsmp", Quarn::FileSystem::CFileType::s_kVSMP),
                              Write("Second.vsmp", Quarn::FileSystem::CFileType::s_kVSMP)});
    ASSERT_EQ(m_manager->DownloadAsyncEx({{0, kNone, kNone}}, files, ICommand::kReplaceNever),
              ICommand::kSuccess);
    ASSERT_TRUE(WaitFor("ready 0"));
    ICommand::FileSpecs held;
    const auto& list = m_manager->GetPartitionConst(0)->GetFileListConst();
    // The keys are taken from the partition's own list, so the delete names the places where the
    // files really ended up.
    for (auto it = list.Begin(); it != list.End(); ++it)
        held.push_back(it->first);
    // Two entries are the least that have a step between them for the cancel to fall into.
    ASSERT_EQ(held.size(), 2u);
    m_app.calls.clear();
    // Set after the download has ended, since it would otherwise cancel that run.
    m_app.listener.cancel = true;
    ASSERT_EQ(m_manager->DeleteAsync(held), ICommand::kSuccess);
    // Waits for either ending, so a run that wrongly ends as failed is reported at once below with
    // its calls, not by a timeout.
    ASSERT_TRUE(
        TestSupport::RunEventLoopUntil([&] { return m_app.Heard("ready 1") || m_app.Heard("ready 2"); }));
    EXPECT_TRUE(m_app.Heard("ready 2")) << testing::PrintToString(m_app.calls);
    for (const std::string& call : m_app.calls)
        EXPECT_EQ(call.rfind("dialog ", 0), std::string::npos) << call;
    EXPECT_TRUE(m_manager->IsIdle());
}

} // namespace
