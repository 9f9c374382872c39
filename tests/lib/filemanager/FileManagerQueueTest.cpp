/*
 * Runs the queue engine entry by entry against the simulated instrument and checks four views of
 * the same command: the entries still queued, the requests that arrived, the lines the listener
 * heard, and the cached file counts. The fixture completes the whole start-up first, so each test
 * begins idle with both partitions read. Tests note a request index or a "Ready" count before the
 * step they measure, then run the event loop until a further "Ready" is heard. Faults are injected
 * before the command that is to meet them. The later tests hold the queue locked, or call reply
 * handlers directly, to reach states that traffic alone would not hold still.
 */
#include "tests/lib/filemanager/FileManagerPeer.h"

using namespace FileManagerTest;
using Quarn::FileManager::SFileSpec;
using Types = std::vector<Queue::EType>;
using Entries = std::vector<std::unique_ptr<Queue::CEntry>>;

namespace {

// Three files in the first bank of each partition; the second file of the sample
// library is larger than the size announced file by file.
TestSupport::Sim::SModel WithFiles() {
    TestSupport::Sim::SModel model = TestSupport::Sim::CSimInstrument::DefaultModel();
    // The first two sizes sit on either side of a limit: 0x20000 bytes is not announced by itself,
    // 0x20001 is. LargeFilesAloneAnnounceTheirPartition relies on exactly these two, so change
    // them together with that test.
    model.AddFile(SFileSpec(0, 0, 0), "Bass", std::vector<uint8_t>(0x20000, 1));
    model.AddFile(SFileSpec(0, 0, 1), "Lead", std::vector<uint8_t>(0x20001, 2));
    model.AddFile(SFileSpec(0, 0, 2), "Pad", std::vector<uint8_t>(64, 3));
    for (uint32_t i = 0; i < 3; ++i)
        model.AddFile(SFileSpec(1, 0, i), "Prog" + std::to_string(i), std::vector<uint8_t>(32, 4));
    return model;
}

// Makes bare delete entries in the order given, with no brackets or state reads. The engine adds
// those itself when the entries go through QueueEntries, which is what the tests look at.
Entries Deletes(std::initializer_list<SFileSpec> specs) {
    Entries entries;
    for (const SFileSpec& spec : specs)
        entries.push_back(std::make_unique<Queue::CDelete>(spec, 0));
    return entries;
}

class QueueTest : public FileManagerSimTest {
protected:
    QueueTest() : FileManagerSimTest(WithFiles()) {}
    void SetUp() override {
        FileManagerSimTest::SetUp();
        // StartUp uses the manager and hook that the base SetUp has just made, so it has to come
        // second.
        StartUp();
    }
    // Makes the instrument answer a request of this kind with result 1. The skip count lets that
    // many go through first: Fail(kReqFileDelete, 1) lets one delete succeed and fails the next.
    void Fail(unsigned int messageId, unsigned int skip = 0) {
        m_sim.Instrument().Inject(Dufa::Port::kProtocolFileTransfer, messageId,
                                  TestSupport::Sim::SFault::Result(1), skip);
    }
    // Counts lines that start with the prefix; rfind with position 0 can only match at the very
    // start. It serves for lines whose tail varies, while Count needs the whole line.
    size_t Heard(const std::string& prefix) const {
        return static_cast<size_t>(
            std::count_if(m_listener.events.begin(), m_listener.events.end(),
                          [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
    }
    // The requests from the given one on, of the kinds a queue's brackets and deletes send.
    std::vector<unsigned int> Sent(size_t from) {
        // The index is a position in Requests(), taken before the command under test, so start-up
        // traffic is left out. Order is kept, and requests of other kinds are dropped.
        std::vector<unsigned int> sent;
        const auto all = Requests();
        for (size_t i = from; i < all.size(); ++i)
            if (all[i] == Wire::kReqBegin || all[i] == Wire::kReqEnd || all[i] == Wire::kReqFileDelete ||
                all[i] == Wire::kQryPartState)
                sent.push_back(all[i]);
        return sent;
    }
    // Announcements of a partition's cache holding that many files.
    size_t Announced(uint32_t partition, uint32_t files) const {
        const std::string prefix = "partition " + std::to_string(partition) + " 0 ";
        // The leading blank keeps a count of 3 from also matching 13.
        const std::string suffix = " " + std::to_string(files) + " Partition cache update: Download local";
        return static_cast<size_t>(
            std::count_if(m_listener.events.begin(), m_listener.events.end(), [&](const std::string& line) {
                // The text between prefix and suffix is not compared. The length check must come
                // first, because the subtraction on the next line would wrap around for a line
                // shorter than the suffix.
                return line.rfind(prefix, 0) == 0 && line.size() > suffix.size() &&
                       line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0;
            }));
    }
    // Gives the partition of each waiting entry, up to the null past the end. The entry now
    // running has left the queue and is not included.
    std::vector<uint32_t> QueuedPartitions() const {
        std::vector<uint32_t> partitions;
        for (uint32_t i = 0; m_fm->CurrentQueueEntry(i); ++i)
            partitions.push_back(m_fm->CurrentQueueEntry(i)->GetLocation().partition);
        return partitions;
    }
};

TEST_F(QueueTest, DeletesInOnePartitionShareOneBracketAndLaterCommandsJoinBeforeTheStateRead) {
    const size_t from = Requests().size();
    ASSERT_EQ(m_fm->QueueEntries(Deletes({{0, 0, 0}, {0, 0, 1}})), CFileManager::kSuccess);
    // The Begin starts at once and becomes the current entry, so only four of the group's five
    // entries are still queued.
    ASSERT_NE(m_fm->Current(), nullptr);
    EXPECT_EQ(m_fm->Current()->GetType(), Queue::kBegin);
    EXPECT_EQ(m_fm->QueuedTypes(), (Types{Queue::kDelete, Queue::kDelete, Queue::kPartState, Queue::kEnd}));
    EXPECT_EQ(m_fm->GetPartitionConst(0)->GetFileCnt(), 1u) << "queued deletes show at once";

    // This command arrives while the bracket of partition 0 is still queued to close. Its delete
    // is placed ahead of the state read, so the read covers it too and no second bracket is
    // needed.
    ASSERT_EQ(m_fm->QueueEntries(Deletes({{0, 0, 2}})), CFileManager::kSuccess);
    EXPECT_EQ(m_fm->QueuedTypes(),
              (Types{Queue::kDelete, Queue::kDelete, Queue::kDelete, Queue::kPartState, Queue::kEnd}));
    // The count is taken before the event loop runs, so the "Ready" left over from the start-up
    // cannot satisfy the wait.
    ASSERT_TRUE(WaitReady(Count(kReady)));
    EXPECT_EQ(Sent(from),
              (std::vector<unsigned int>{Wire::kReqBegin, Wire::kReqFileDelete, Wire::kReqFileDelete,
                                         Wire::kReqFileDelete, Wire::kQryPartState, Wire::kReqEnd}));
    // Completion is reported per delete, not per command: two from the first command and one from
    // the second.
    EXPECT_EQ(Heard("completed 0/4294967295/4294967295 5 0 Delete completed successfully."), 3u);
    EXPECT_TRUE(Model().Bank(0, 0)->files.empty());
    EXPECT_EQ(m_fm->GetPartitionConst(0)->GetFileCnt(), 0u);
    EXPECT_EQ(m_fm->GetPartitionConst(0)->GetBeginCnt(), 0);
}

TEST_F(QueueTest, PartitionsGetBracketGroupsInTheOrderTheyFirstAppear) {
    ASSERT_EQ(m_fm->QueueEntries(Deletes({{1, 0, 0}, {0, 0, 0}, {1, 0, 1}})), CFileManager::kSuccess);
    EXPECT_EQ(m_fm->QueuedTypes(), (Types{Queue::kDelete, Queue::kDelete, Queue::kPartState, Queue::kEnd,
                                          Queue::kBegin, Queue::kDelete, Queue::kPartState, Queue::kEnd}));
    // Partition 1 is named first and collects both of its deletes, although partition 0 comes
    // between them. Its Begin is already running, so it shows four entries; partition 0 shows four
    // with its Begin included.
    EXPECT_EQ(QueuedPartitions(), (std::vector<uint32_t>{1, 1, 1, 1, 0, 0, 0, 0}));
    ASSERT_TRUE(WaitReady(Count(kReady)));
    EXPECT_EQ(Model().Bank(1, 0)->files.size(), 1u);
    EXPECT_EQ(Model().Bank(0, 0)->files.size(), 2u);
}

TEST_F(QueueTest, NestedBracketsAreAnsweredWithoutTheWire) {
    ASSERT_EQ(m_fm->SendBeginAsync(0), CFileManager::kSuccess);
    // The bracket stays open once the manager is idle again, which gives the next command an outer
    // bracket to nest in.
    ASSERT_TRUE(WaitFor([&] { return m_fm->IsReady(); }));
    EXPECT_EQ(m_fm->GetPartitionConst(0)->GetBeginCnt(), 1);
    const size_t from = Requests().size();

    ASSERT_EQ(m_fm->QueueEntries(Deletes({{0, 0, 2}})), CFileManager::kSuccess);
    ASSERT_TRUE(WaitReady(Count(kReady)));
    // The command's own Begin and End send nothing while the outer bracket is open; the delete and
    // the state read still go out.
    EXPECT_EQ(Sent(from), (std::vector<unsigned int>{Wire::kReqFileDelete, Wire::kQryPartState}));
    EXPECT_EQ(m_fm->GetPartitionConst(0)->GetBeginCnt(), 1);

    ASSERT_EQ(m_fm->SendEndAsync(0), CFileManager::kSuccess);
    ASSERT_TRUE(WaitFor([&] { return m_fm->GetPartitionConst(0)->GetBeginCnt() == 0; }));
    // Only the End that brings the count to 0 reaches the instrument.
    EXPECT_EQ(Sent(from).back(), Wire::kReqEnd);
}

TEST_F(QueueTest, CancelAfterTheFirstEntryStopsTheQueueAndClosesTheBracket) {
    m_listener.cancel = true;
    const size_t from = Requests().size();
    const size_t progress = Heard("progress");
    ASSERT_EQ(m_fm->QueueEntries(Deletes({{0, 0, 0}, {0, 0, 1}})), CFileManager::kSuccess);
    EXPECT_EQ(Heard("progress"), progress) << "no progress is asked before the first entry has run";
    ASSERT_TRUE(WaitReady(Count(kReady)));
    EXPECT_EQ(Count("state 4294967294 5 Cancelled"), 1u);
    EXPECT_EQ(m_fm->GetDetailedErrorString(), "Operation was cancelled by user");
    // The cleanup re-reads the open partition and closes its bracket.
    EXPECT_EQ(Sent(from), (std::vector<unsigned int>{Wire::kReqBegin, Wire::kQryPartState, Wire::kReqEnd}));
    // No delete was sent, so the instrument still has all three files. The cache had already
    // dropped to one when the deletes were queued, which is why the cleanup has to read the
    // partition again.
    EXPECT_EQ(Model().Bank(0, 0)->files.size(), 3u);
    EXPECT_EQ(m_fm->GetPartitionConst(0)->GetFileCnt(), 3u) << "the re-read brings the cache back";
    EXPECT_EQ(m_fm->GetPartitionConst(0)->GetBeginCnt(), 0);
}

TEST_F(QueueTest, FailedEntryIsReportedAndThePartitionReread) {
    // The first delete succeeds, the second fails and the third is never sent. The request list
    // below therefore holds two deletes, and 3 - 1 = 2 files remain.
    Fail(Wire::kReqFileDelete, 1);
    const size_t from = Requests().size();
    ASSERT_EQ(m_fm->QueueEntries(Deletes({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}})), CFileManager::kSuccess);
    ASSERT_TRUE(WaitReady(Count(kReady)));
    EXPECT_EQ(Heard("state 4294967294 5 "), 1u);
    EXPECT_EQ(Heard("completed 0/4294967295/4294967295 5 2 Delete failed: "), 1u);
    EXPECT_EQ(Sent(from),
              (std::vector<unsigned int>{Wire::kReqBegin, Wire::kReqFileDelete, Wire::kReqFileDelete,
                                         Wire::kQryPartState, Wire::kReqEnd}));
    EXPECT_EQ(m_fm->GetPartitionConst(0)->GetFileCnt(), 2u);
    EXPECT_TRUE(m_fm->IsReady());
    // Location 1 still holds its file because its delete was the one that failed, so it can be
    // deleted now.
    EXPECT_EQ(m_fm->QueueEntries(Deletes({{0, 0, 1}})), CFileManager::kSuccess)
        << "later commands are accepted";
    ASSERT_TRUE(WaitReady(Count(kReady)));
}

TEST_F(QueueTest, TwoFailedCleanupsGiveUpWithTheReconnectMessage) {
    // Partition 1 is left open, then a delete in partition 0 fails: the first cleanup's
    // re-read fails and the second cleanup cannot close the brackets.
    ASSERT_EQ(m_fm->SendBeginAsync(1), CFileManager::kSuccess);
    ASSERT_TRUE(WaitFor([&] { return m_fm->IsReady(); }));
    // Both faults have to be in place before the command starts: the delete sets off the first
    // cleanup, and the state read then breaks it.
    Fail(Wire::kReqFileDelete);
    Fail(Wire::kQryPartState);
    ASSERT_EQ(m_fm->QueueEntries(Deletes({{0, 0, 0}})), CFileManager::kSuccess);
    // The wait is for the state 6 line and not for "Ready", as the manager does not become ready
    // again here.
    ASSERT_TRUE(WaitFor([&] { return Heard("state 4294967294 6 ") > 0; }));
    const std::string last = m_listener.events.back();
    EXPECT_EQ(last.rfind("state 4294967294 6 Unable to handle error (", 0), 0u) << last;
    EXPECT_NE(last.find(").\n\nPlease re-connect the USB-cable and try again."), std::string::npos) << last;
    EXPECT_EQ(Heard("state 4294967294 5 "), 1u) << "errors inside a cleanup are not reported";
    EXPECT_FALSE(m_fm->IsReady());
}

class CleanupWithNothingToDo : public QueueTest, public ::testing::WithParamInterface<unsigned int> {};

TEST_P(CleanupWithNothingToDo, ReturnsToIdleAndReportsReady) {
    // The parameter is the number of requests to let through. There is one request per partition,
    // so 0 fails the first and 1 fails the second. Switching invalidation off uses the same
    // request as switching it on.
    Fail(Wire::kReqInvalidateEnable, GetParam());
    const size_t ready = Count(kReady);
    ASSERT_EQ(m_fm->Shutdown_InvalidateDisableAsync(), CFileManager::kSuccess);
    ASSERT_TRUE(WaitReady(ready));
    EXPECT_TRUE(m_fm->IsReady());
    EXPECT_EQ(Heard("state 4294967294 5 Unable to send InvalidateEnable: 1"), 1u);
    EXPECT_EQ(m_listener.events.back(), kReady);
    EXPECT_EQ(m_fm->GetPartitionStatesAndFileListsAsync(), CFileManager::kSuccess);
    // The cleanup already brought the count to at least ready + 1, so this wait needs one more
    // "Ready", from the command just started.
    ASSERT_TRUE(WaitReady(ready + 1));
}

// The failing entry is the first of two (no partition needs cleaning) or the last one.
INSTANTIATE_TEST_SUITE_P(FailingEntry, CleanupWithNothingToDo, ::testing::Values(0u, 1u));

TEST_F(QueueTest, LockedCommandsWaitAndAbortPutsThePartitionsBack) {
    ASSERT_TRUE(m_fm->Queue_Lock());
    // The lock does not nest: a second call is refused while the first one holds.
    EXPECT_FALSE(m_fm->Queue_Lock());
    const size_t from = Requests().size();
    const size_t announced = Heard("partition 0 ");
    ASSERT_EQ(m_fm->QueueEntries(Deletes({{0, 0, 0}})), CFileManager::kSuccess);
    ASSERT_EQ(m_fm->QueueEntries(Deletes({{0, 0, 1}, {1, 0, 0}})), CFileManager::kSuccess);
    // Both deletes in partition 0 show in the cache at once, 3 - 2 = 1, even though nothing has
    // been sent.
    EXPECT_EQ(m_fm->GetPartitionConst(0)->GetFileCnt(), 1u);
    EXPECT_EQ(Heard("partition 0 "), announced) << "listeners are not told while locked";
    Settle();
    EXPECT_TRUE(Sent(from).empty()) << "nothing is sent while locked";

    EXPECT_TRUE(m_fm->Queue_Abort());
    EXPECT_FALSE(m_fm->Queue_IsLocked());
    EXPECT_EQ(m_fm->QueuedTypes(), Types{});
    EXPECT_EQ(m_fm->GetPartitionConst(0)->GetFileCnt(), 3u);
    EXPECT_EQ(m_fm->GetPartitionConst(1)->GetFileCnt(), 3u);
    // One announcement per partition, although two commands had changed partition 0.
    EXPECT_EQ(Announced(0, 3), 1u);
    EXPECT_EQ(Announced(1, 3), 1u);
    Settle();
    EXPECT_TRUE(Sent(from).empty());
    EXPECT_TRUE(m_fm->IsReady());
}

TEST_F(QueueTest, UnlockAnnouncesTheCacheAndRunsTheLockedCommands) {
    ASSERT_TRUE(m_fm->Queue_Lock());
    ASSERT_EQ(m_fm->QueueEntries(Deletes({{0, 0, 0}})), CFileManager::kSuccess);
    ASSERT_EQ(m_fm->QueueEntries(Deletes({{0, 0, 1}})), CFileManager::kSuccess);
    // Counted before the unlock, because unlocking is what starts the queue.
    const size_t ready = Count(kReady);
    EXPECT_TRUE(m_fm->Queue_UnLock());
    // The listener hears the cache once for both commands, with the one file left of three.
    EXPECT_EQ(Announced(0, 1), 1u);
    ASSERT_TRUE(WaitReady(ready));
    EXPECT_EQ(Model().Bank(0, 0)->files.size(), 1u);
    // No lock is held any more, so there is nothing to release.
    EXPECT_FALSE(m_fm->Queue_UnLock());
}

TEST_F(QueueTest, EraseRepliesAreAccountedAgainstQueuedErases) {
    // The lock keeps the entries queued, so completions can be fed in by hand while the queue
    // stands still.
    ASSERT_TRUE(m_fm->Queue_Lock());
    Entries erases;
    erases.push_back(std::make_unique<Queue::CErase>(0, 5));
    erases.push_back(std::make_unique<Queue::CErase>(0, 3));
    ASSERT_EQ(m_fm->QueueEntries(std::move(erases)), CFileManager::kSuccess);
    // Six finished blocks use up the first erase of 5 and take 1 from the second, leaving it 3 - 1
    // = 2. Nothing is left over, hence 0.
    EXPECT_EQ(m_fm->Queue_OnEraseCompleted(0, 6), 0u);
    EXPECT_EQ(m_fm->QueuedTypes(), (Types{Queue::kBegin, Queue::kErase, Queue::kPartState, Queue::kEnd}));
    // Under the lock the Begin is still queued at index 0, so the remaining erase is at index 1.
    EXPECT_EQ(static_cast<const Queue::CErase*>(m_fm->CurrentQueueEntry(1))->GetBlockCnt(), 2u);
    // Nine blocks against the 2 still queued leave 7 unaccounted for. Partition 1 has no queued
    // erase, so its 4 come back whole.
    EXPECT_EQ(m_fm->Queue_OnEraseCompleted(0, 9), 7u);
    EXPECT_EQ(m_fm->Queue_OnEraseCompleted(1, 4), 4u);
    EXPECT_TRUE(m_fm->Queue_Abort());
}

TEST_F(QueueTest, LargeFilesAloneAnnounceTheirPartition) {
    const struct {
        uint32_t location;
        size_t announcements;
    } cases[] = {{0, 0}, {1, 1}};
    for (const auto& c : cases) {
        Entries read;
        read.push_back(std::make_unique<Queue::CFileInfo>(SFileSpec(0, 0, c.location)));
        const size_t ready = Count(kReady);
        ASSERT_EQ(m_fm->QueueEntries(std::move(read)), CFileManager::kSuccess);
        // Taken after queueing and before the event loop runs, so only announcements made while
        // the queue runs are counted.
        const size_t before = Announced(0, 3);
        ASSERT_TRUE(WaitReady(ready));
        EXPECT_EQ(Announced(0, 3) - before, c.announcements) << c.location;
    }
}

TEST_F(QueueTest, RepliesOutsideTheirStateAreIgnored) {
    const size_t heard = m_listener.events.size();
    // The manager is idle and expects none of these replies. Successes and errors are both tried,
    // since an error taken seriously would start a cleanup or mark the partition invalid.
    m_fm->OnDeleteCompleted(FT::kError, "late");
    m_fm->OnConvertCompleted(FT::kSuccess, SFileSpec(0, 0, 0), "late");
    m_fm->OnInvalidateEnableCompleted(FT::kError, 0);
    m_fm->OnBeginSent(FT::kError, 0, "late");
    m_fm->OnPartitionState(FT::kError, FT::CFilePtrList(), FT::CPartInfo(), "late");
    m_fm->OnFileInfoCompleted(FT::kSuccess, FT::CFile(), "late");
    EXPECT_EQ(m_listener.events.size(), heard);
    EXPECT_TRUE(m_fm->IsReady());
    EXPECT_TRUE(m_fm->GetPartitionConst(0)->IsValid());
}

} // namespace
