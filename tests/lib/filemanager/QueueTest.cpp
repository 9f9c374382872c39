#include "lib/filemanager/Queue.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

using namespace Quarn::FileManager;
using namespace Quarn::FileManager::Queue;

namespace {

// Writes down what enters and leaves the queue.
class CHook : public IProgress {
public:
    void OnCreate() override { log.push_back("create"); }
    void OnAdd(const CEntry& entry) override { log.push_back("add " + std::to_string(entry.GetType())); }
    void OnRemove(const CEntry& entry, bool unexecuted) override {
        log.push_back((unexecuted ? "drop " : "run ") + std::to_string(entry.GetType()));
    }
    std::vector<std::string> log;
};

std::vector<std::pair<EType, uint32_t>> Shape(const CQueue& queue) {
    std::vector<std::pair<EType, uint32_t>> shape;
    for (uint32_t i = 0; CEntry* entry = queue.PeekAt(i); ++i)
        shape.emplace_back(entry->GetType(), entry->GetLocation().partition);
    return shape;
}

// Begin, a download, a listing and End, all of the partition.
void EnqueueRun(CQueue& queue, uint32_t partition) {
    queue.Enqueue(std::make_unique<CBegin>(partition));
    queue.Enqueue(std::make_unique<CDownload>(SFileSpec(partition, 0, 1), 3, CLocalFilePtr()));
    queue.Enqueue(std::make_unique<CPartStateAndFileList>(partition));
    queue.Enqueue(std::make_unique<CEnd>(partition));
}

using Shape_t = std::vector<std::pair<EType, uint32_t>>;

} // namespace

TEST(CommandQueue, NewQueueAndFirstDequeue) {
    CHook hook;
    CQueue queue(&hook);
    EXPECT_EQ(queue.GetLastEntryType(), kNoEntry);
    EXPECT_EQ(queue.GetLastEntryPartition(), 0xFFFFFFFFu);
    EXPECT_TRUE(queue.IsFirstEntry());
    queue.Enqueue(std::make_unique<CDelete>(SFileSpec(4, 0, 2), 9));
    const std::unique_ptr<CEntry> entry = queue.Dequeue();
    EXPECT_EQ(entry->GetType(), kDelete);
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_FALSE(queue.IsFirstEntry());
    EXPECT_EQ(queue.GetLastEntryType(), kDelete);
    EXPECT_EQ(queue.GetLastEntryPartition(), 4u);
    EXPECT_EQ(hook.log, (std::vector<std::string>{"create", "add 7", "run 7"}));
}

TEST(CommandQueue, InsertionBeforeThePartitionsClosingSteps) {
    CQueue queue;
    EnqueueRun(queue, 0);
    EnqueueRun(queue, 0); // a second run of the same partition: new steps go to the first
    std::unique_ptr<CEntry> other = std::make_unique<CDelete>(SFileSpec(1, 0, 0), 1);
    EXPECT_FALSE(queue.EnqueueBeforePartState(other));
    EXPECT_FALSE(queue.EnqueueBeforeEnd(other));
    ASSERT_NE(other, nullptr);

    std::unique_ptr<CEntry> step = std::make_unique<CDelete>(SFileSpec(0, 0, 5), 1);
    EXPECT_TRUE(queue.EnqueueBeforePartState(step));
    EXPECT_EQ(step, nullptr);
    std::unique_ptr<CEntry> state = std::make_unique<CPartState>(0);
    EXPECT_TRUE(queue.EnqueueBeforeEnd(state));
    std::unique_ptr<CEntry> later = std::make_unique<CMove>(SFileSpec(0, 0, 5), SFileSpec(0, 0, 6));
    EXPECT_TRUE(queue.EnqueueBeforePartState(later)); // the state-only read comes first
    queue.EnqueueFirst(std::make_unique<CGetFocus>(0));
    EXPECT_EQ(Shape(queue), (Shape_t{{kGetFocus, 0},
                                     {kBegin, 0},
                                     {kDownload, 0},
                                     {kDelete, 0},
                                     {kPartStateAndFileList, 0},
                                     {kMove, 0},
                                     {kPartState, 0},
                                     {kEnd, 0},
                                     {kBegin, 0},
                                     {kDownload, 0},
                                     {kPartStateAndFileList, 0},
                                     {kEnd, 0}}));
}

TEST(CommandQueue, EndMissing) {
    CQueue queue;
    queue.Enqueue(std::make_unique<CBegin>(2));
    std::unique_ptr<CEntry> state = std::make_unique<CPartState>(2);
    EXPECT_FALSE(queue.EnqueueBeforeEnd(state));
    EXPECT_EQ(queue.GetSize(), 1u);
}

TEST(CommandQueue, FindAndRemove) {
    CHook hook;
    CQueue queue(&hook);
    EnqueueRun(queue, 3);
    CEntry* begin = queue.Find(SFileSpec(3));
    ASSERT_NE(begin, nullptr);
    EXPECT_EQ(begin->GetType(), kBegin);
    EXPECT_EQ(queue.Find(SFileSpec(3, 0, 1))->GetType(), kDownload);
    EXPECT_EQ(queue.Find(SFileSpec(3, 0, 2)), nullptr);

    const CDelete stranger(SFileSpec(3, 0, 1), 1);
    EXPECT_FALSE(queue.Remove(&stranger));
    EXPECT_TRUE(queue.Remove(queue.Find(SFileSpec(3, 0, 1))));
    EXPECT_EQ(queue.GetSize(), 3u);
    EXPECT_EQ(hook.log.back(), "drop 4");
    EXPECT_EQ(queue.PeekAt(3), nullptr);
}

TEST(CommandQueue, UploadEntriesAndTheirFiles) {
    TestSupport::CScratchDir dir;
    const std::string temp = dir / ".entry_3.temp";
    TestSupport::WriteFileBytes(temp, "partial");
    {
        CUploadTempFile entry(SFileSpec(0, 0, 3), 1, std::make_unique<CFile>(), CLocalFile::S_GetPtr(temp));
        CFile* first = entry.GetMeta();
        first->GetMetaData().SetName("First");
        entry.SetMeta(std::make_unique<CFile>());
        EXPECT_EQ(first->GetMetaData().GetName(), "First"); // still alive
    }
    EXPECT_FALSE(std::filesystem::exists(temp));

    struct CStream : Quarn::Stream::IOutput {
        bool IsOk() const override { return true; }
        unsigned long Write(const void*, unsigned long size) override { return size; }
        unsigned long LastWrite() const override { return 0; }
        long long SetPos(long long pos) override { return pos; }
        long long GetPos() const override { return 0; }
        long long GetSize() const override { return 0; }
        bool Close() override { return closed = true; }
        bool closed = false;
    } stream;
    {
        CUploadStream entry(SFileSpec(0, 0, 4), 1, std::make_unique<CFile>(), &stream);
        EXPECT_EQ(entry.GetStream(), &stream);
    }
    EXPECT_FALSE(stream.closed);
}
