#include "lib/protocol/filetransfer/Messages.h"
#include "tests/lib/protocol/filetransfer/ClientFixture.h"
#include "tests/support/siminstrument/SimFileTransfer.h"

#include <optional>

namespace FileTransferTest {
namespace {

using TestSupport::Sim::SFault;
using TestSupport::Sim::SModel;

SModel ThreePartitions() {
    SModel model;
    model.AddPartition("Samp Lib", {{"A", 4}, {"B", 4}, {"C", 4}});
    model.AddPartition("Program", {{"Programs", 8}});
    model.AddPartition("Zezud", {});
    return model;
}

class DiscoveryTest : public ClientTest {
protected:
    DiscoveryTest() : ClientTest(ThreePartitions()) {}
};

TEST_F(DiscoveryTest, PartitionListThenOneBankListPerPartitionInTurn) {
    Discover();
    EXPECT_EQ(m_recorder.Count("OnPartitionList"), 1);
    EXPECT_EQ(m_recorder.Last("OnPartitionList").total, 3u);
    EXPECT_EQ(m_recorder.Last("OnPartitionList").text, "Success");
    EXPECT_TRUE(m_client->IsIdle());
    std::vector<unsigned int> asked;
    for (const auto& request : Instrument().Received())
        if (request.messageId == Wire::kQryBankList)
            asked.push_back(request.messageId);
    EXPECT_EQ(asked.size(), 3u);

    const FT::CPartInfo& samples = m_client->GetPartInfo(0);
    EXPECT_EQ(samples.index, 0);
    EXPECT_EQ(samples.props.name, "Samp Lib");
    EXPECT_EQ(samples.props.bankCount, 3u);
    EXPECT_EQ(samples.props.banks[2].GetBankName_UI(), "C");
    EXPECT_EQ(samples.props.banks[2].GetEntryCnt(), 4u);
    EXPECT_EQ(m_client->GetPartInfo(2).props.bankCount, 0u);
}

TEST_F(ClientTest, NoPartitionsCompletesAtOnceWithoutBankLists) {
    Model().partitions.clear();
    Discover();
    EXPECT_EQ(m_recorder.Last("OnPartitionList").total, 0u);
    EXPECT_EQ(Received(Wire::kQryBankList), 0);
}

TEST_F(ClientTest, ChunkSizeFollowsTheDeviceBufferAndTheWriteAlignment) {
    // The instrument's buffer of 16384 bytes leaves 16342 for data.
    EXPECT_EQ(m_client->GetMaxChunkSize(), 16342u);
    Model().partitions[0].info.writeAlign = 512;
    Discover();
    EXPECT_EQ(m_client->ChunkBufferCheckAlignment(m_client->GetMaxChunkSize(), 0), 15872u);
    Model().partitions[0].info.writeAlign = 0;
    Discover();
    EXPECT_EQ(m_client->ChunkBufferCheckAlignment(16342, 0), 16342u) << "no alignment divides nothing";
}

struct SCapabilityCase {
    unsigned int version;
    const char* product;
    const char* partition;
    bool flagLast;
    bool eraseFlag;
    bool depsFlag;
    bool erase;
    bool deps;
};

class CapabilityTest : public ::testing::TestWithParam<SCapabilityCase> {};

TEST_P(CapabilityTest, EraseAndDependencySupportByVersion) {
    const SCapabilityCase& c = GetParam();
    SModel model;
    model.productName = c.product;
    model.protocols[Dufa::Port::kProtocolFileTransfer] = c.version;
    TestSupport::Sim::CSimConnection sim(model);
    ASSERT_TRUE(sim.Connect());
    CRecorder recorder;
    FT::CFileTransfer client(&sim.Port(), &recorder);
    client.SetProtocolVersion(static_cast<int>(c.version));
    Wire::CRpyPartList::SInfo entry;
    Wire::SetName(entry.name, c.partition);
    entry.flagLast = c.flagLast;
    entry.eraseSupported = c.eraseFlag;
    entry.depsSupported = c.depsFlag;
    EXPECT_EQ(client.Hack_IsEraseSupported(entry), c.erase);
    EXPECT_EQ(client.Hack_IsDepsSupported(entry), c.deps);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, CapabilityTest,
    ::testing::Values(SCapabilityCase{4, "Korvo 3", "Samp Lib", false, false, true, true, false},
                      SCapabilityCase{4, "Korvo 3", "Program", true, true, true, false, false},
                      SCapabilityCase{4, "Vesk Zenta", "Program", true, false, false, true, false},
                      SCapabilityCase{4, "Vesk Zenta", "Samp Lib", true, false, false, false, false},
                      SCapabilityCase{5, "Korvo 3", "Samp Lib", false, false, true, false, false},
                      SCapabilityCase{5, "Korvo 3", "Samp Lib", true, true, true, true, false},
                      SCapabilityCase{6, "Korvo 3", "Samp Lib", false, true, true, true, true}));

TEST_F(ClientTest, RequestsAreRefusedWhenBusyOrForAnotherPartition) {
    EXPECT_EQ(m_client->SendBeginAsync(32), FT::kPartitionError);
    EXPECT_EQ(m_client->SendEndAsync(0), FT::kPartitionError) << "no partition is open";
    EXPECT_EQ(m_client->GetPartitionStateOnlyAsync(0), FT::kPartitionError);
    EXPECT_EQ(m_client->GetFileListAsync(Wire::kNone), FT::kPartitionError)
        << "none is not the open partition";
    Discover();
    Open(1);
    EXPECT_EQ(m_client->GetFileInfoAsync(SFileSpec(0, 0, 0)), FT::kPartitionError);
    ASSERT_EQ(m_client->GetPartitionStateOnlyAsync(1), FT::kSuccess);
    EXPECT_EQ(m_client->GetPartitionListAsync(), FT::kBusy);
    EXPECT_EQ(m_client->SendEndAsync(1), FT::kBusy);
    ASSERT_TRUE(WaitFor("OnPartitionState"));
    EXPECT_TRUE(m_recorder.calls.size() > 0 && m_client->IsIdle());
    ASSERT_EQ(m_client->SendEndAsync(1), FT::kSuccess);
    ASSERT_TRUE(WaitFor("OnEndSent"));
    EXPECT_EQ(m_recorder.Last("OnEndSent").spec.partition, 1u);
    EXPECT_EQ(m_client->GetCurrentPartition(), -1);
}

TEST_F(ClientTest, ReplyOfAnotherKindFailsTheClientUntilReset) {
    Instrument().Inject(Dufa::Port::kProtocolFileTransfer, Wire::kQryPartList, SFault::NoReply());
    ASSERT_EQ(m_client->GetPartitionListAsync(), FT::kSuccess);
    Wire::CAckEnd stray(&Family());
    stray.result = 0;
    Instrument().Send(stray);
    ASSERT_TRUE(WaitFor("OnError"));

    EXPECT_EQ(m_recorder.Last("OnError").text, "Unexpected message: CAckEnd (m_state == 9)");
    EXPECT_EQ(m_client->GetState(), FT::CFileTransfer::kFailed);
    EXPECT_EQ(m_client->GetPartitionListAsync(), FT::kBusy);
    m_client->Reset();
    EXPECT_TRUE(m_client->IsIdle());
    Discover();
}

TEST_F(ClientTest, NoReplyEndsInTheTimeoutWithoutCompletion) {
    Instrument().Inject(Dufa::Port::kProtocolFileTransfer, Wire::kQryPartList, SFault::NoReply());
    ASSERT_EQ(m_client->GetPartitionListAsync(), FT::kSuccess);
    ASSERT_TRUE(m_client->IsRunning()) << "the reply timer is armed";
    m_client->Notify();

    EXPECT_EQ(m_recorder.Last("OnError").text, "Timeout: No reply from synth");
    EXPECT_EQ(m_recorder.Count("OnPartitionList"), 0);
    EXPECT_EQ(m_client->GetState(), FT::CFileTransfer::kFailed);
}

TEST_F(ClientTest, CutReplyIsDroppedAndTheRequestStillWaits) {
    Discover();
    Open(0);
    Model().partitions[0].notices = true;
    Instrument().Inject(Dufa::Port::kProtocolFileTransfer, Wire::kQryPartState, SFault::ShortReply(4));
    ASSERT_EQ(m_client->GetPartitionStateOnlyAsync(0), FT::kSuccess);
    // A notice sent after the cut reply arrives after it.
    Family().NoticePartition(0);
    ASSERT_TRUE(WaitFor("OnInvalidatePartition"));

    EXPECT_EQ(m_recorder.Count("OnPartitionState"), 0);
    EXPECT_EQ(m_client->GetState(), FT::CFileTransfer::kPartStateAsked);
    EXPECT_TRUE(m_client->IsRunning()) << "the timeout still ends the wait";
}

TEST_F(ClientTest, BankListOfAPartitionNotListedFailsTheDiscovery) {
    Instrument().Inject(Dufa::Port::kProtocolFileTransfer, Wire::kQryBankList, SFault::NoReply());
    ASSERT_EQ(m_client->GetPartitionListAsync(), FT::kSuccess);
    ASSERT_TRUE(m_sim.WaitFor([&] { return m_client->GetState() == FT::CFileTransfer::kBankListAsked; }));
    Wire::CRpyBankList stray(&Family());
    stray.result = 0;
    stray.partition = 40;
    Instrument().Send(stray);
    ASSERT_TRUE(WaitFor("OnPartitionList"));

    EXPECT_EQ(m_recorder.Last("OnPartitionList").result, FT::kError);
    EXPECT_EQ(m_recorder.Last("OnPartitionList").text, "CRpyBankList failed: 2");
}

class ListingTest : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        Model().partitions[0].info.depsSupported = true;
        auto& kick = Model().AddFile(SFileSpec(0, 0, 1), "Kick", std::vector<uint8_t>(100, 1));
        kick.crc = 0x1234;
        kick.date = 1700000000;
        Model().AddFile(SFileSpec(0, 0, 3), "Snare", {}).deps = {FT::SDepSpec(SFileSpec(1, 0, 2))};
        Model().AddFile(SFileSpec(0, 1, 0), "Pad", {});
        Discover();
        Open(0);
    }
};

TEST_F(ListingTest, WalksBanksAndFilesAndNeverFailsForOneFile) {
    // The kick's dependency list cannot be read; the pad's information cannot.
    Instrument().Inject(Dufa::Port::kProtocolFileTransfer, Wire::kQryFileGetDependency, SFault::Result(1));
    Instrument().Inject(Dufa::Port::kProtocolFileTransfer, Wire::kQryFileInfo, SFault::Result(3), 2);
    ASSERT_EQ(m_client->GetPartitionStateAndFileListAsync(0), FT::kSuccess);
    ASSERT_TRUE(WaitFor("OnPartitionStateAndFiles"));

    const SCall& listing = m_recorder.Last("OnPartitionStateAndFiles");
    EXPECT_EQ(listing.result, FT::kSuccess);
    EXPECT_EQ(listing.total, 3u) << "the state's file count";
    ASSERT_EQ(listing.files.size(), 3u);
    const FT::CFile& kick = listing.files[0];
    EXPECT_EQ(kick.GetSpec(), SFileSpec(0, 0, 1));
    EXPECT_EQ(kick.GetMetaData().GetName(), "Kick");
    EXPECT_EQ(kick.GetMetaData().GetSize(), 100u);
    EXPECT_EQ(kick.GetMetaData().GetCRC(), 0xFFFFFFFFu) << "checksums of this partition are not valid";
    EXPECT_EQ(kick.GetMetaData().GetDate().GetValue(), wxLongLong(1700000000) * 1000);
    EXPECT_EQ(kick.GetDepState(), FT::CFile::kDepsFailed);
    const FT::CFile& snare = listing.files[1];
    EXPECT_EQ(snare.GetDepState(), FT::CFile::kDepsValid);
    ASSERT_EQ(snare.GetDeps().size(), 1u);
    EXPECT_EQ(snare.GetDeps()[0].location, 2u);
    const FT::CFile& pad = listing.files[2];
    EXPECT_EQ(pad.GetSpec(), SFileSpec(0, 1, 0));
    EXPECT_EQ(pad.GetMetaData().GetName(), "(Unknown name)");
    EXPECT_EQ(pad.GetStatus(), Wire::kFileStatusUnreadable);
    EXPECT_NE(m_client->GetFile(SFileSpec(0, 0, 3)), nullptr);
    EXPECT_TRUE(m_client->IsIdle());
}

struct SInfoCase {
    const char* name;
    SFileSpec spec;
    std::optional<uint32_t> forced;
    FT::EResult result;
    const char* text;
    const char* fileName;
};

class FileInfoTest : public ListingTest, public ::testing::WithParamInterface<SInfoCase> {};

TEST_P(FileInfoTest, OneFilesInformation) {
    const SInfoCase& c = GetParam();
    if (c.forced)
        Instrument().Inject(Dufa::Port::kProtocolFileTransfer, Wire::kQryFileInfo, SFault::Result(*c.forced));
    ASSERT_EQ(m_client->GetFileInfoAsync(c.spec), FT::kSuccess);
    ASSERT_TRUE(WaitFor("OnFileInfoCompleted"));
    const SCall& info = m_recorder.Last("OnFileInfoCompleted");
    EXPECT_EQ(info.result, c.result);
    EXPECT_EQ(info.text, c.text);
    EXPECT_EQ(info.file.GetMetaData().GetName(), c.fileName);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileInfoTest,
                         ::testing::Values(SInfoCase{"file", SFileSpec(0, 0, 3), std::nullopt, FT::kSuccess,
                                                     "Success", "Snare"},
                                           SInfoCase{"empty", SFileSpec(0, 0, 9), std::nullopt, FT::kNoFile,
                                                     "Success", "(Unknown name)"},
                                           SInfoCase{"broken", SFileSpec(0, 0, 3), 3u, FT::kError,
                                                     "CRpyFileInfo failed: File error (3)", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClientTest, ResetContentVersionBeginAndEnd) {
    Model().contentVersion = 7;
    ASSERT_EQ(m_client->GetContentVersionAsync(), FT::kSuccess);
    ASSERT_TRUE(WaitFor("OnContentVersion"));
    EXPECT_EQ(m_recorder.Last("OnContentVersion").value, 7);
    ASSERT_EQ(m_client->SendResetAsync(), FT::kSuccess);
    ASSERT_TRUE(WaitFor("OnResetSent"));
    EXPECT_EQ(m_recorder.Last("OnResetSent").result, FT::kSuccess);
    Discover();
    ASSERT_EQ(m_client->SendBeginAsync(5), FT::kSuccess);
    ASSERT_TRUE(WaitFor("OnBeginSent"));
    EXPECT_EQ(m_recorder.Last("OnBeginSent").result, FT::kError) << "the instrument has no partition 5";
    EXPECT_EQ(m_client->GetCurrentPartition(), -1);
}

} // namespace
} // namespace FileTransferTest
