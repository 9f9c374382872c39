// Delete, convert and the instrument's selected file against the simulated instrument.
#include "tests/lib/filemanager/FileManagerPeer.h"
#include "tests/lib/filemanager/LocalFiles.h"
#include "tests/support/ScratchDir.h"

using namespace FileManagerTest;
using Quarn::FileManager::SFileSpec;
using Types = std::vector<Queue::EType>;

namespace {

const SFileSpec kPadSpec(0, 0, 3), kLeadSpec(0, 0, 12);

TestSupport::Sim::SModel WithTwoSounds() {
    TestSupport::Sim::SModel model = TestSupport::Sim::CSimInstrument::DefaultModel();
    // Small blocks make the two files differ in block count, so the queued deletes can be told
    // apart.
    model.partitions[0].info.blockSize = 16;
    model.partitions[0].freeBlocks = 100;
    model.AddFile(kPadSpec, "Pad", std::vector<uint8_t>(40, 1));
    model.AddFile(kLeadSpec, "Lead", std::vector<uint8_t>(20, 2));
    return model;
}

class DeleteTest : public FileManagerSimTest {
protected:
    DeleteTest() : FileManagerSimTest(WithTwoSounds()) {}
    void SetUp() override {
        FileManagerSimTest::SetUp();
        StartUp();
    }
    // The requests sent since the given count.
    std::vector<unsigned int> Since(size_t from) {
        // The count must be taken before the command under test; what remains is that command's
        // own traffic.
        const std::vector<unsigned int> all = Requests();
        return {all.begin() + static_cast<long>(from), all.end()};
    }
    // Asks the manager's cache, not the simulated instrument. GetFile returns 0 when it finds the
    // file.
    bool Cached(const SFileSpec& spec) const {
        Quarn::FileManager::CFile* file = nullptr;
        return m_fm->GetPartitionConst(0)->GetFile(spec, &file) == 0;
    }
};

TEST_F(DeleteTest, DeletesShareOneBracketAndLeaveTheCacheAtOnce) {
    const size_t from = Requests().size();
    const size_t ready = Count(kReady);
    ASSERT_EQ(m_fm->DeleteAsync({kPadSpec, kLeadSpec}), CFileManager::kSuccess);
    // Begin is already on its way and no longer in the queue, though it appears among the requests
    // below. Both deletes share one Begin and End and one state read.
    EXPECT_EQ(m_fm->QueuedTypes(), (Types{Queue::kDelete, Queue::kDelete, Queue::kPartState, Queue::kEnd}));
    // Block counts of the cached files: 40 and 20 bytes in blocks of 16.
    EXPECT_EQ(static_cast<const Queue::CDelete*>(m_fm->CurrentQueueEntry(0))->GetBlockCnt(), 3u);
    EXPECT_EQ(static_cast<const Queue::CDelete*>(m_fm->CurrentQueueEntry(1))->GetBlockCnt(), 2u);
    // Checked before the wait: the files leave the cache when the delete is queued, not when the
    // instrument confirms it.
    EXPECT_FALSE(Cached(kPadSpec));
    EXPECT_FALSE(Cached(kLeadSpec));
    ASSERT_TRUE(WaitReady(ready));

    EXPECT_EQ(Since(from),
              (std::vector<unsigned int>{Wire::kReqBegin, Wire::kReqFileDelete, Wire::kReqFileDelete,
                                         Wire::kQryPartState, Wire::kReqEnd}));
    EXPECT_TRUE(Model().Bank(0, 0)->files.empty());
    EXPECT_EQ(Count("started 0 5 Deleting..."), 2u);
    // The completion of a delete carries no address; both numbers after the partition are
    // 0xFFFFFFFF.
    EXPECT_EQ(Count("completed 0/4294967295/4294967295 5 0 Delete completed successfully. "), 2u);
}

TEST_F(DeleteTest, DeletingAFileOnlyQueuedForDownloadDropsTheDownload) {
    TestSupport::CScratchDir scratch;
    const std::string path = scratch / "Take.tbin";
    WriteTBIN(path, 0xFFFFFFFF, 0xFFFFFFFF);
    const SFileSpec first(0, 1, 0), second(0, 1, 1);
    // Held back by the lock, the queue takes later commands as it would while running.
    ASSERT_TRUE(m_fm->Queue_Lock());
    std::vector<std::unique_ptr<Queue::CEntry>> downloads;
    for (const SFileSpec& spec : {first, second})
        downloads.push_back(std::make_unique<Queue::CDownload>(
            spec, 4, Quarn::FileManager::CLocalFile::S_GetPtr(wxString::FromUTF8(path))));
    ASSERT_EQ(m_fm->QueueEntries(std::move(downloads)), CFileManager::kSuccess);
    // A queued download already counts as a cached file, which is what lets DeleteAsync accept its
    // address.
    ASSERT_TRUE(Cached(second));
    // Read after both downloads were queued, so their blocks are already taken off. Dropping one
    // of them must give back its 4.
    const uint32_t freeBlocks = m_fm->GetPartitionConst(0)->GetFreeBlocks();

    ASSERT_EQ(m_fm->DeleteAsync({second}), CFileManager::kSuccess);
    // No delete is queued, since the file never reached the instrument. The first download and the
    // shared closing entries stay.
    EXPECT_EQ(m_fm->QueuedTypes(), (Types{Queue::kBegin, Queue::kDownload, Queue::kPartState, Queue::kEnd}));
    EXPECT_EQ(m_fm->CurrentQueueEntry(1)->GetLocation(), first);
    EXPECT_FALSE(Cached(second));
    EXPECT_EQ(m_fm->GetPartitionConst(0)->GetFreeBlocks(), freeBlocks + 4) << "the queued download's blocks";

    // A file on the instrument is deleted as usual, inside the same bracket.
    ASSERT_EQ(m_fm->DeleteAsync({kPadSpec}), CFileManager::kSuccess);
    // The new delete goes in ahead of the state read, so the read still reports the partition
    // after all changes.
    EXPECT_EQ(m_fm->QueuedTypes(),
              (Types{Queue::kBegin, Queue::kDownload, Queue::kDelete, Queue::kPartState, Queue::kEnd}));
    // Drops what is still queued, so none of it runs when the test ends.
    EXPECT_TRUE(m_fm->Queue_Abort());
}

TEST_F(DeleteTest, ConvertedFilesAreReadBack) {
    const size_t from = Requests().size();
    const size_t ready = Count(kReady);
    ASSERT_EQ(m_fm->ConvertAsync({kPadSpec}), CFileManager::kSuccess);
    // Converting is one queue entry but two requests: the file's information is read again after
    // the conversion, within the same bracket.
    EXPECT_EQ(m_fm->QueuedTypes(), (Types{Queue::kConvert, Queue::kPartState, Queue::kEnd}));
    ASSERT_TRUE(WaitReady(ready));

    EXPECT_EQ(Since(from),
              (std::vector<unsigned int>{Wire::kReqBegin, Wire::kReqFileConvert, Wire::kQryFileInfo,
                                         Wire::kQryPartState, Wire::kReqEnd}));
    EXPECT_EQ(Count("started 0 19 Converting..."), 1u);
    EXPECT_EQ(Count("completed 0/0/3 19 0 Convert completed successfully. "), 1u);
}

// The first half selects "Lead" and the second reads it back as 0/0/12, so their order matters.
// Selecting reports no address of its own. Neither bracket holds a state read, as no file or block
// count changes.
TEST_F(DeleteTest, FocusIsSetAndReadInABracketWithoutAStateRead) {
    size_t from = Requests().size();
    size_t ready = Count(kReady);
    ASSERT_EQ(m_fm->SetFocusAsync(kLeadSpec), CFileManager::kSuccess);
    ASSERT_TRUE(WaitReady(ready));
    EXPECT_EQ(Since(from),
              (std::vector<unsigned int>{Wire::kReqBegin, Wire::kReqFileSetFocus, Wire::kReqEnd}));
    EXPECT_EQ(Model().focus, kLeadSpec);
    EXPECT_EQ(Count("completed 0/4294967295/4294967295 15 0 Select completed successfully. "), 1u);

    from = Requests().size();
    ready = Count(kReady);
    ASSERT_EQ(m_fm->GetFocusAsync(0), CFileManager::kSuccess);
    ASSERT_TRUE(WaitReady(ready));
    EXPECT_EQ(Since(from),
              (std::vector<unsigned int>{Wire::kReqBegin, Wire::kQryFileGetFocus, Wire::kReqEnd}));
    EXPECT_EQ(Count("completed 0/0/12 16 0 Get Selected completed successfully. "), 1u);
    EXPECT_TRUE(m_fm->GetPartitionConst(0)->IsFullListingForced()) << "the next state read lists the files";
}

TEST_F(DeleteTest, RefusalsQueueNothing) {
    const SFileSpec outside(32, 0, 0);
    // One address outside the partitions refuses the whole list, so "Pad" must still be cached
    // afterwards.
    EXPECT_EQ(m_fm->DeleteAsync({kPadSpec, outside}), CFileManager::kArgumentError);
    EXPECT_EQ(m_fm->ConvertAsync({outside}), CFileManager::kArgumentError);
    EXPECT_EQ(m_fm->SetFocusAsync(outside), CFileManager::kArgumentError);
    EXPECT_EQ(m_fm->GetFocusAsync(32), CFileManager::kArgumentError);
    EXPECT_TRUE(Cached(kPadSpec));
    EXPECT_TRUE(m_fm->IsReady());

    // The answer to this Begin is not awaited, which keeps the manager busy for all the commands
    // below.
    ASSERT_EQ(m_fm->SendBeginAsync(0), CFileManager::kSuccess);
    const struct {
        const char* what;
        // Held as functions because the commands must run inside the loop, each under its own
        // trace, and not while the table is built.
        std::function<CFileManager::EResult()> command;
    } busy[] = {
        {"delete", [&] { return m_fm->DeleteAsync({kPadSpec}); }},
        {"convert", [&] { return m_fm->ConvertAsync({kPadSpec}); }},
        {"set focus", [&] { return m_fm->SetFocusAsync(kPadSpec); }},
        {"get focus", [&] { return m_fm->GetFocusAsync(0); }},
    };
    for (const auto& c : busy) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.command(), CFileManager::kNotReady);
    }
    EXPECT_EQ(m_fm->GetDetailedErrorString(), "Instrument is not ready");
    // A refused delete must not have taken the file out of the cache first.
    EXPECT_TRUE(Cached(kPadSpec));
}

} // namespace
