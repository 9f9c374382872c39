// The protocol manager on the device layer's socket bus (VESK_TEST_INSTRUMENT), with the
// simulated instrument in the test peer at the other end: it connects, a download arrives
// in the instrument byte for byte, and the peer's end is an unplug.
#include "lib/usb/Settings.h"
#include "tests/lib/protocolmanager/SampleModelFixture.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/SimPeerProcess.h"

#include <chrono>
#include <csignal>
#include <filesystem>

namespace {

using namespace ProtocolManagerTest;
using Quarn::FileManager::ICommand;

class ManagerSocketPeerTest : public ManagerSampleModelTest {
protected:
    ManagerSocketPeerTest() { TestSupport::EnsureToolkit(); }

    // The instrument pauses the milliseconds after each block it takes.
    void ConnectThroughPeer(int blockDelayMs = 1) {
        m_peer = std::make_unique<TestSupport::CSimPeerProcess>(
            VESK_SIM_PEER, m_scratch / "bus",
            std::vector<std::string>{"--plain-memory", "--product-id", std::to_string(kOwnFamilyId),
                                     "--os-version", "307", "--build", "12", "--transfer-delay-ms",
                                     std::to_string(blockDelayMs), "--dump-dir", Dump().string()});
        ASSERT_TRUE(m_peer->IsListening());
        StartManager(nullptr);
        ASSERT_TRUE(WaitFor("ready 0")) << testing::PrintToString(m_app.calls);
        m_app.calls.clear();
    }
    std::filesystem::path Dump() const { return m_scratch.Path() / "dump"; }
    // The files the peer wrote out, by name.
    std::map<std::string, std::string> Dumped() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(Dump()))
            files[entry.path().filename().string()] = TestSupport::ReadFileBytes(entry.path());
        return files;
    }
    void TearDown() override {
        m_manager.reset();
        m_peer.reset();
    }

    TestSupport::CScratchDir m_scratch;
    std::unique_ptr<TestSupport::CSimPeerProcess> m_peer;
};

TEST_F(ManagerSocketPeerTest, ADownloadArrivesInTheInstrumentByteForByte) {
    ConnectThroughPeer();
    // Several of the instrument's blocks, each byte telling its place.
    std::string payload(100000, '\0');
    for (size_t index = 0; index < payload.size(); ++index)
        payload[index] = static_cast<char>(index * 7 + index / 251);
    const wxString lead = Write("Lead.vsmp", Quarn::FileSystem::CFileType::s_kVSMP, payload);
    ASSERT_EQ(m_manager->DownloadAsyncEx({{0, kNone, kNone}}, Files({lead}), ICommand::kReplaceNever),
              ICommand::kSuccess);
    ASSERT_TRUE(WaitFor("ready 0")) << testing::PrintToString(m_app.calls);
    EXPECT_EQ(m_manager->GetPartitionConst(0)->GetFileCntState(), 1u);

    const std::map<std::string, std::string> dumped = Dumped();
    ASSERT_EQ(dumped.size(), 1u) << testing::PrintToString(dumped);
    EXPECT_EQ(dumped.begin()->first.rfind("0-0-", 0), 0u) << dumped.begin()->first;
    // The container's header travels as the file's attributes; the instrument holds the body.
    EXPECT_EQ(dumped.begin()->second, payload);
}

// An instrument that takes its time over a block answers it only once it has taken it: the
// editor's next write never waits on the block, here longer than a write may wait.
TEST_F(ManagerSocketPeerTest, ASlowInstrumentAnswersABlockOnlyOnceItHasTakenIt) {
    struct SRestore {
        ~SRestore() { Quarn::USB::Timings().writeWait = writeWait; }
        std::chrono::milliseconds writeWait = Quarn::USB::Timings().writeWait;
    } restore;
    Quarn::USB::Timings().writeWait = std::chrono::milliseconds(300);
    ASSERT_NO_FATAL_FAILURE(ConnectThroughPeer(1000));
    const wxString lead = Write("Lead.vsmp", Quarn::FileSystem::CFileType::s_kVSMP, std::string(1000, 'x'));
    ASSERT_EQ(m_manager->DownloadAsyncEx({{0, kNone, kNone}}, Files({lead}), ICommand::kReplaceNever),
              ICommand::kSuccess);
    EXPECT_TRUE(WaitFor("ready 0")) << testing::PrintToString(m_app.calls);
    EXPECT_EQ(Dumped().size(), 1u);
}

TEST_F(ManagerSocketPeerTest, ThePeerKilledIsAnUnplug) {
    ConnectThroughPeer();
    EXPECT_EQ(m_peer->Stop(SIGKILL), 128 + SIGKILL);
    ASSERT_TRUE(WaitFor("closed")) << testing::PrintToString(m_app.calls);
    EXPECT_FALSE(m_manager->IsConnected());
    EXPECT_EQ(m_manager->GetFileManager(), nullptr);
}

} // namespace
