/*
 * Takes the manager through its start-up on the simulated instrument: connection, partition list,
 * content version, invalidation, then the partitions' contents. The fixture's ReadPartitionList
 * and StartUp issue these steps in order, each waiting for the one before. Tests then check the
 * requests sent, what the listener and the hook heard, and which calls are refused at each stage.
 * Some replies are withheld, failed or delivered by hand to stop the sequence midway. Two tests
 * stand apart and need no start-up: one for backup file names and one for the translation of
 * results.
 */
#include "tests/lib/filemanager/FileManagerPeer.h"

#include "lib/product/BackupFolder.h"
#include "tests/support/ScratchDir.h"

#include <filesystem>

using namespace FileManagerTest;
using Quarn::FileManager::ICallback;

namespace {

using Entries = std::vector<std::unique_ptr<Queue::CEntry>>;

const std::string kConnected = "state 4294967294 3 Instrument connected.";

TEST_F(FileManagerSimTest, StartUpEndsReadyWithEveryPartitionRead) {
    // Set before StartUp, which asks for the version; the hook must hear this same value once.
    Model().contentVersion = 7;
    EXPECT_FALSE(m_fm->IsConnected());
    StartUp();
    EXPECT_TRUE(m_fm->IsReady());
    ASSERT_EQ(m_fm->GetPartitionCnt(), 2u);
    EXPECT_EQ(m_fm->GetPartitionName(0), "Samp Lib");
    EXPECT_EQ(m_fm->GetPartitionName(1), "Program");
    for (uint32_t i = 0; i < 2; ++i) {
        const auto& partition = *m_fm->GetPartitionConst(i);
        EXPECT_TRUE(partition.IsValid() && partition.IsInSync() && partition.IsInvalidateEnabled()) << i;
        EXPECT_EQ(partition.GetBeginCnt(), 0) << i;
    }
    EXPECT_EQ(m_hook.contentVersions, std::vector<uint32_t>{7});
    EXPECT_EQ(m_listener.events.front(), kConnected);
    EXPECT_EQ(m_listener.events.back(), kReady);

    // Keeps only the requests that mark the stages. File and state queries in between are dropped,
    // so the expected list does not depend on how many files the model has.
    std::vector<unsigned int> seen;
    for (unsigned int id : Requests())
        if (id == Wire::kReqReset || id == Wire::kQryPartList || id == Wire::kQryContentVersion ||
            id == Wire::kReqInvalidateEnable || id == Wire::kReqBegin || id == Wire::kReqEnd)
            seen.push_back(id);
    // Invalidation is enabled once per partition, then each of the two partitions is read inside a
    // bracket of its own.
    EXPECT_EQ(seen,
              (std::vector<unsigned int>{Wire::kReqReset, Wire::kQryPartList, Wire::kQryContentVersion,
                                         Wire::kReqInvalidateEnable, Wire::kReqInvalidateEnable,
                                         Wire::kReqBegin, Wire::kReqEnd, Wire::kReqBegin, Wire::kReqEnd}));
}

// One protocol version, whether a reset request is sent under it, and what asking for the content
// version returns.
struct SVersionCase {
    int version;
    bool reset;
    CFileManager::EResult contentVersionResult;
};

TestSupport::Sim::SModel SpeakingVersion(int version) {
    TestSupport::Sim::SModel model = TestSupport::Sim::CSimInstrument::DefaultModel();
    // SetUp reads this entry and hands it to the manager, so it has to be in the model before the
    // fixture connects. That is why it goes in through the constructor.
    model.protocols[Dufa::Port::kProtocolFileTransfer] = static_cast<unsigned int>(version);
    return model;
}

class StartUpByVersion : public FileManagerSimTest, public ::testing::WithParamInterface<SVersionCase> {
protected:
    StartUpByVersion() : FileManagerSimTest(SpeakingVersion(GetParam().version)) {}
};

TEST_P(StartUpByVersion, ResetAndContentVersionOnlyWhereTheProtocolHasThem) {
    const SVersionCase c = GetParam();
    // Differs from 0, so a version read from the instrument can be told from the 0 reported
    // without asking.
    Model().contentVersion = 3;
    ReadPartitionList();
    EXPECT_EQ(Received(Wire::kReqReset), c.reset ? 1 : 0);
    EXPECT_EQ(m_listener.events.front(), kConnected);
    EXPECT_EQ(m_fm->GetPartitionCnt(), 2u);

    // Where the protocol lacks the query, the call returns kDoneAtOnce and sends nothing, yet the
    // hook still hears a version, 0. A caller waiting on the hook therefore goes on in both cases.
    EXPECT_EQ(m_fm->Init_GetContentVersionAsync(), c.contentVersionResult);
    ASSERT_TRUE(WaitFor([&] { return !m_hook.contentVersions.empty(); }));
    const bool asked = c.contentVersionResult == CFileManager::kSuccess;
    EXPECT_EQ(m_hook.contentVersions, std::vector<uint32_t>{asked ? 3u : 0u});
    EXPECT_EQ(Received(Wire::kQryContentVersion), asked ? 1 : 0);
    EXPECT_TRUE(m_fm->IsReady());
}

// Version 4 has neither request, version 7 has only the reset, and version 10 has both.
INSTANTIATE_TEST_SUITE_P(Versions, StartUpByVersion,
                         ::testing::Values(SVersionCase{4, false, CFileManager::kDoneAtOnce},
                                           SVersionCase{7, true, CFileManager::kDoneAtOnce},
                                           SVersionCase{10, true, CFileManager::kSuccess}));

TEST_F(FileManagerSimTest, TheModelsRestoreBackupsWithTheManagersNamingRule) {
    TestSupport::CScratchDir backup;
    TestSupport::WriteFileBytes(backup.Path() / "Program" / "Lead.vprg", "1");
    TestSupport::WriteFileBytes(backup.Path() / "Program" / "Lead#2.vprg", "2");
    ASSERT_TRUE(Quarn::Product::Backup_EnsureUniqueNames(
        Quarn::FileSystem::CFolder(wxString(backup.Path().string())), "Program"));
    // The number is kept and the # gives way to a space, so Lead#2.vprg becomes Lead 2.vprg.
    EXPECT_TRUE(std::filesystem::exists(backup.Path() / "Program" / "Lead 2.vprg"));
    EXPECT_FALSE(std::filesystem::exists(backup.Path() / "Program" / "Lead#2.vprg"));
}

TEST_F(FileManagerSimTest, StartUpRefusesCommandsAndClampsThePartitionCount) {
    // With no answer to the list query, the manager stays in kOpPartitionList long enough to try a
    // command and then to deliver a reply by hand.
    m_sim.Instrument().Inject(Dufa::Port::kProtocolFileTransfer, Wire::kQryPartList,
                              TestSupport::Sim::SFault::NoReply());
    ASSERT_EQ(m_fm->Init_GetPartitionListAsync(), CFileManager::kSuccess);
    // The reset goes out before the list query, so this state is reached only after the event loop
    // has run.
    ASSERT_TRUE(WaitFor([&] { return m_fm->GetOpState() == CFileManager::kOpPartitionList; }));
    Entries deletes;
    deletes.push_back(std::make_unique<Queue::CDelete>(Quarn::FileManager::SFileSpec(0, 0, 0), 0));
    EXPECT_EQ(m_fm->QueueEntries(std::move(deletes)), CFileManager::kNotReady)
        << "commands wait for the start-up";
    EXPECT_EQ(m_fm->GetDetailedErrorString(), "Instrument is not ready");
    // A reply that claims more partitions than there are slots for.
    std::vector<FT::CPartInfo> infos(40);
    for (size_t i = 0; i < infos.size(); ++i)
        infos[i].props.name = wxString::Format("P%d", static_cast<int>(i));
    // Of the 40 partitions P0 to P39 only the first 32 are kept, so the last valid index is 31.
    // The reply also ends the start-up step, and the hook is told once.
    m_fm->OnPartitionList(FT::kSuccess, infos.data(), 40, "");
    EXPECT_TRUE(m_fm->IsReady());
    EXPECT_EQ(m_fm->GetPartitionCnt(), 32u);
    EXPECT_EQ(m_fm->GetPartitionName(31), "P31");
    EXPECT_EQ(m_hook.partitionLists, 1);
    // Taking the lock shows that the queue is usable after the oversized list.
    EXPECT_TRUE(m_fm->Queue_Lock());
    EXPECT_TRUE(m_fm->Queue_Abort());
}

TEST_F(FileManagerSimTest, FailedPartitionListIsReportedAndStillCompletes) {
    m_sim.Instrument().Inject(Dufa::Port::kProtocolFileTransfer, Wire::kQryPartList,
                              TestSupport::Sim::SFault::Result(1));
    ASSERT_EQ(m_fm->Init_GetPartitionListAsync(), CFileManager::kSuccess);
    // The hook is called after a failure too. Without that call, a caller waiting for the list
    // would wait for ever.
    ASSERT_TRUE(WaitFor([&] { return m_hook.partitionLists > 0; }));
    EXPECT_TRUE(m_fm->IsReady());
    // The first 22 characters are the fixed text with its trailing blank; what follows depends on
    // the error and is left open.
    EXPECT_EQ(m_fm->GetDetailedErrorString().Left(22), "PartitionList failed: ");
}

TEST_F(FileManagerSimTest, ListenersRegisterWhenIdleOrDisconnectedOnly) {
    // Nothing has been requested yet, so this is the disconnected case. ReadPartitionList
    // registers again while the manager is idle.
    EXPECT_EQ(m_fm->RegisterCallback(0, &m_listener), CFileManager::kSuccess);
    ReadPartitionList();
    ASSERT_EQ(m_fm->GetPartitionStatesAndFileListsAsync(), CFileManager::kSuccess);
    // The read has started but the event loop has not run, so the manager is busy. A new listener
    // and a second read are both refused.
    EXPECT_EQ(m_fm->RegisterCallback(1, &m_listener), CFileManager::kNotReady);
    EXPECT_EQ(m_fm->GetPartitionStatesAndFileListsAsync(), CFileManager::kNotReady);
    ASSERT_TRUE(WaitReady(0));
    // The slots run from 0 to 31, so 32 is the first index out of range. The manager is idle again
    // by now, so the argument is what gets refused, not the moment.
    EXPECT_EQ(m_fm->RegisterCallback(32, &m_listener), CFileManager::kArgumentError);
}

TEST_F(FileManagerSimTest, DisconnectionForgetsThePartitionsAndLateRepliesChangeNothing) {
    StartUp();
    m_sim.Instrument().Unplug();
    ASSERT_TRUE(WaitFor([&] { return !m_fm->IsConnected(); }));
    EXPECT_EQ(m_listener.events.back(), "state 4294967294 4 Instrument disconnected.");
    EXPECT_EQ(m_fm->GetPartitionCnt(), 0u);
    EXPECT_EQ(m_fm->GetPartitionConst(0), nullptr);

    const size_t heard = m_listener.events.size();
    // Replies are delivered straight to the handlers, as if they had been under way when the cable
    // was pulled. None may reach the listener or change the state.
    m_fm->OnResetSent(FT::kSuccess, "");
    m_fm->OnContentVersion(9);
    m_fm->OnPartitionState(FT::kSuccess, FT::CPartInfo(), "");
    m_fm->OnEndSent(FT::kSuccess, 0, "");
    EXPECT_EQ(m_listener.events.size(), heard);
    EXPECT_EQ(m_fm->GetOpState(), CFileManager::kOpNotConnected);
    // Only the version from the start-up is there; the late 9 was not passed on.
    EXPECT_EQ(m_hook.contentVersions.size(), 1u);
}

TEST(FileManagerResults, ClientResultsTranslateForTheListener) {
    const std::pair<int, ICallback::EResult> cases[] = {
        {0, ICallback::kSuccess},         {1, ICallback::kUnknownError},    {2, ICallback::kCancelled},
        {3, ICallback::kBusyOrPartition}, {4, ICallback::kBusyOrPartition}, {5, ICallback::kSuccess},
        {6, ICallback::kBusyOrPartition},
    };
    // Several client results share one listener result: 3, 4 and 6 all become kBusyOrPartition,
    // and 5 counts as a success like 0.
    for (const auto& [client, expected] : cases)
        EXPECT_EQ(CFileManager::TranslateResult(static_cast<FT::EResult>(client)), expected) << client;
}

} // namespace
