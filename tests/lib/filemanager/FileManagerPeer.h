#pragma once

// The file manager on a port open on the simulated instrument, with a listener and a
// protocol-manager hook that write down what they hear, and commands made of raw queue
// entries so that the queue engine can be driven entry by entry.

#include "lib/filemanager/FileManager.h"
#include "lib/protocol/filetransfer/FileTransferTypes.h"
#include "tests/lib/filemanager/RecordingListener.h"
#include "tests/support/siminstrument/SimConnection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace FileManagerTest {

namespace FT = Quarn::Protocol::FileTransfer;
namespace Wire = Dufa::Protocol::FileTransfer;
using Quarn::FileManager::CFileManager;
namespace Queue = Quarn::FileManager::Queue;

// What the listener hears when the file manager is ready for work.
inline const std::string kReady = "state 4294967294 0 Ready";

class CRecordingHook : public Quarn::FileManager::Hack_IFileManager {
public:
    void OnPartitionListCompleted() override { ++partitionLists; }
    void OnInvalidate(uint32_t) override {}
    void OnInvalidate(const Quarn::FileManager::SFileSpec&) override {}
    void OnContentVersion(uint32_t version) override { contentVersions.push_back(version); }

    int partitionLists = 0;
    std::vector<uint32_t> contentVersions;
};

class CFileManagerPeer : public CFileManager {
public:
    using CFileManager::CFileManager;
    using CFileManager::DazuzezoReserved;
    using CFileManager::FTResult;

    // A command of the given entries, started the way every command starts.
    EResult QueueEntries(std::vector<std::unique_ptr<Queue::CEntry>> entries) {
        CQueueStarter starter(*this);
        for (auto& entry : entries)
            starter.queue.Enqueue(std::move(entry));
        return Queue_Command(starter);
    }
    // The types of the entries still queued, in order.
    std::vector<Queue::EType> QueuedTypes() const {
        std::vector<Queue::EType> types;
        for (uint32_t i = 0; CurrentQueue() && CurrentQueue()->PeekAt(i); ++i)
            types.push_back(CurrentQueue()->PeekAt(i)->GetType());
        return types;
    }
    const Queue::CEntry* Current() const { return CurrentEntry(); }
    // A queued entry by position; null past the end.
    const Queue::CEntry* CurrentQueueEntry(uint32_t index) const {
        return CurrentQueue() ? CurrentQueue()->PeekAt(index) : nullptr;
    }

    // Operations the other parts of the file manager provide; not exercised here.
    EResult DownloadAsyncEx(const SDownloadSpec&, const Quarn::FileManager::CLocalFileCollection&,
                            EReplace) override {
        return kNotReady;
    }
    EResult SwapAsync(const FileSpecs&, const FileSpecs&) override { return kNotReady; }
    EResult MoveAsync(const FileSpecs&, const FileSpecs&) override { return kNotReady; }
    EResult CopyAsync(const FileSpecs&, const FileSpecs&) override { return kNotReady; }
    EResult SetFilePropsAsync(uint32_t, const FileSpecs&, const wxArrayString&,
                              const std::vector<uint32_t>&) override {
        return kNotReady;
    }
    EResult EraseDeletedBlocksAsync(uint32_t) override { return kNotReady; }
    EResult FormatAsync(uint32_t) override { return kNotReady; }
    EResult GetDependencyAsync(const FileSpecs&) override { return kNotReady; }
    EResult SetDependencyAsync(const SFileSpec&, const std::vector<Quarn::FileManager::SDepSpec>&) override {
        return kNotReady;
    }
    void OnEraseStarted() override {}
    int OnEraseProgress(double, double) override { return 0; }
    void OnEraseCompleted(FTResult, unsigned int, unsigned int, double, const wxString&) override {}
    void OnMoveCompleted(FTResult, const SFileSpec&, const wxString&) override {}
    void OnRenameCompleted(FTResult, const SFileSpec&, const wxString&) override {}
    void OnSwapCompleted(FTResult, const wxString&) override {}
    void OnCopyCompleted(FTResult, const SFileSpec&, const wxString&) override {}
    void OnGetDependency(FTResult, const SFileSpec&, const std::vector<Quarn::FileManager::SDepSpec>&,
                         const wxString&) override {}
    void OnSetDependency(FTResult, const SFileSpec&, const wxString&) override {}
    void OnInvalidatePartition(unsigned int) override {}
    void OnInvalidateBank(unsigned int, unsigned int) override {}
    void OnInvalidateFile(unsigned int, unsigned int, unsigned int) override {}
    void OnSetCategoryCompleted(FTResult, const wxString&) override {}
};

// The whole stack: the simulated instrument, its port and a file manager on it.
class FileManagerSimTest : public ::testing::Test {
protected:
    explicit FileManagerSimTest(
        TestSupport::Sim::SModel model = TestSupport::Sim::CSimInstrument::DefaultModel())
        : m_sim(std::move(model)) {}

    void SetUp() override {
        ASSERT_TRUE(m_sim.Connect());
        m_fm = std::make_unique<CFileManagerPeer>(&m_sim.Port(), Quarn::FileManager::SConfig(), nullptr);
        m_fm->SetHook(&m_hook);
        m_fm->SetProtocolVersion(static_cast<int>(Model().protocols[Dufa::Port::kProtocolFileTransfer]));
    }

    TestSupport::Sim::SModel& Model() { return m_sim.Instrument().Model(); }
    bool WaitFor(const std::function<bool()>& done) { return m_sim.WaitFor(done); }
    // Runs the event loop until the listener heard "Ready" once more than before.
    bool WaitReady(size_t before) {
        return WaitFor([&] { return Count("state 4294967294 0 Ready") > before; });
    }
    size_t Count(const std::string& line) const {
        return static_cast<size_t>(std::count(m_listener.events.begin(), m_listener.events.end(), line));
    }
    // The requests of the file-transfer protocol that reached the instrument.
    std::vector<unsigned int> Requests() {
        std::vector<unsigned int> ids;
        for (const auto& request : m_sim.Instrument().Received())
            if (request.protocolId == Dufa::Port::kProtocolFileTransfer)
                ids.push_back(request.messageId);
        return ids;
    }
    int Received(unsigned int messageId) {
        const auto ids = Requests();
        return static_cast<int>(std::count(ids.begin(), ids.end(), messageId));
    }
    // Lets the event loop run a while, for replies that should change nothing.
    void Settle() {
        int turns = 0;
        m_sim.WaitFor([&] { return ++turns > 50; });
    }
    // The partition list, then every partition registered with the listener.
    void ReadPartitionList() {
        ASSERT_EQ(m_fm->RegisterCallback(0, &m_listener), CFileManager::kSuccess);
        ASSERT_EQ(m_fm->Init_GetPartitionListAsync(), CFileManager::kSuccess);
        ASSERT_TRUE(WaitFor([&] { return m_hook.partitionLists > 0; })) << m_fm->GetDetailedErrorString();
        for (uint32_t i = 0; i < m_fm->GetPartitionCnt(); ++i)
            ASSERT_EQ(m_fm->RegisterCallback(i, &m_listener), CFileManager::kSuccess);
    }
    // The whole start-up, ending "Ready" with every partition read.
    void StartUp() {
        ReadPartitionList();
        ASSERT_EQ(m_fm->Init_GetContentVersionAsync(), CFileManager::kSuccess);
        ASSERT_TRUE(WaitFor([&] { return !m_hook.contentVersions.empty(); }));
        size_t ready = Count("state 4294967294 0 Ready");
        ASSERT_EQ(m_fm->Init_InvalidateEnableAsync(), CFileManager::kSuccess);
        ASSERT_TRUE(WaitReady(ready));
        ready = Count("state 4294967294 0 Ready");
        ASSERT_EQ(m_fm->GetPartitionStatesAndFileListsAsync(), CFileManager::kSuccess);
        ASSERT_TRUE(WaitReady(ready));
    }

    TestSupport::Sim::CSimConnection m_sim;
    CRecordingHook m_hook;
    CRecordingListener m_listener;
    std::unique_ptr<CFileManagerPeer> m_fm;
};

} // namespace FileManagerTest
