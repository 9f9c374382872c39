#include "lib/protocolmanager/QueueProcessor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Quarn::ProtocolManager;

using Log = std::vector<std::string>;

// An entry that writes its name into a log when it runs and when it is deleted.
class CScriptedEntry : public CQueueEntry {
public:
    CScriptedEntry(Log& log, std::string name, bool synchronous, int32_t result = 0)
        : m_log(log), m_name(std::move(name)), m_synchronous(synchronous), m_result(result) {
        if (result != 0)
            m_error = {"message " + m_name, "title " + m_name, "text " + m_name};
    }
    ~CScriptedEntry() override { m_log.push_back("~" + m_name); }
    int32_t Execute() override {
        m_log.push_back("run " + m_name);
        if (duringExecute)
            duringExecute();
        return m_result;
    }
    bool WasSynchronous() const override { return m_synchronous; }

    std::function<void()> duringExecute;

private:
    Log& m_log;
    std::string m_name;
    bool m_synchronous;
    int32_t m_result;
};

class CRecordingQueueOwner : public IQueueProcessor {
public:
    explicit CRecordingQueueOwner(Log& log) : m_log(log) {}
    void OnQueueProcessed(EResult result) override { m_log.push_back("processed " + std::to_string(result)); }
    void OnQueueEntryFailed(EResult result, const SQueueError& error) override {
        m_log.push_back("failed " + std::to_string(result) + " " + error.message.ToStdString() + "|" +
                        error.title.ToStdString() + "|" + error.text.ToStdString());
    }

private:
    Log& m_log;
};

class QueueProcessorTest : public testing::Test {
protected:
    // The processor takes the queue over once made.
    ~QueueProcessorTest() override {
        if (!m_processor)
            delete m_queue;
    }

    CScriptedEntry* Add(const std::string& name, bool synchronous, int32_t result = 0) {
        auto* entry = new CScriptedEntry(m_log, name, synchronous, result);
        m_queue->Enqueue(entry);
        return entry;
    }
    CQueueProcessor& Processor() {
        if (!m_processor)
            m_processor = std::make_unique<CQueueProcessor>(m_queue, &m_owner);
        return *m_processor;
    }

    Log m_log;
    CRecordingQueueOwner m_owner{m_log};
    CQueue* m_queue = new CQueue;
    std::unique_ptr<CQueueProcessor> m_processor;
};

TEST_F(QueueProcessorTest, AnEmptyQueueReportsSuccessAtOnce) {
    Processor().QueueProcess();
    EXPECT_EQ(m_log, (Log{"processed 0"}));
    EXPECT_EQ(Processor().GetQueue(), nullptr);
}

TEST_F(QueueProcessorTest, SynchronousEntriesAllRunInTheFirstCall) {
    Add("a", true);
    Add("b", true);
    Processor().QueueProcess();
    EXPECT_EQ(m_log, (Log{"run a", "~a", "run b", "~b", "processed 0"}));
}

TEST_F(QueueProcessorTest, AWaitingEntryStaysUntilTheOwnerResumes) {
    Add("wait", false);
    Add("next", true);
    Processor().QueueProcess();
    EXPECT_EQ(m_log, (Log{"run wait"}));
    Processor().QueueProcess();
    EXPECT_EQ(m_log, (Log{"run wait", "~wait", "run next", "~next", "processed 0"}));
}

TEST_F(QueueProcessorTest, AResumeFromInsideExecuteRunsNothingThere) {
    CScriptedEntry* first = Add("first", true);
    CScriptedEntry* second = Add("second", true);
    first->duringExecute = [this] { Processor().QueueProcess(); };
    second->duringExecute = [this] {
        m_log.push_back(Processor().GetQueue()->IsEmpty() ? "queue empty" : "?");
    };
    Processor().QueueProcess();
    EXPECT_EQ(m_log, (Log{"run first", "~first", "run second", "queue empty", "~second", "processed 0"}));
}

TEST_F(QueueProcessorTest, AWaitingEntryWhoseCompletionCameFromInsideExecuteGoesOn) {
    CScriptedEntry* first = Add("first", false);
    Add("second", true);
    first->duringExecute = [this] { Processor().QueueProcess(); };
    Processor().QueueProcess();
    EXPECT_EQ(m_log, (Log{"run first", "~first", "run second", "~second", "processed 0"}));
}

TEST_F(QueueProcessorTest, ARunAbandonedFromInsideExecuteEndsWhenExecuteReturns) {
    CScriptedEntry* first = Add("first", true);
    Add("never", true);
    bool endedAtOnce = true;
    first->duringExecute = [&] { endedAtOnce = Processor().Abandon(); };
    Processor().QueueProcess();
    EXPECT_FALSE(endedAtOnce);
    EXPECT_EQ(m_log, (Log{"run first", "~first", "~never"}));
    EXPECT_EQ(Processor().GetQueue(), nullptr);
    Processor().QueueProcess();
    EXPECT_EQ(m_log.size(), 3u);
}

TEST_F(QueueProcessorTest, AFailingEntryIsReportedAndTheRestStillRuns) {
    Add("one", true);
    Add("two", true, 1);
    Add("three", true);
    Processor().QueueProcess();
    EXPECT_EQ(m_log, (Log{"run one", "~one", "run two", "failed 2 message two|title two|text two", "~two",
                          "run three", "~three", "processed 2"}));
}

TEST_F(QueueProcessorTest, TheRunResultAccumulatesReportedFailuresAndCancellations) {
    struct SCase {
        bool cancel;
        bool fail;
        const char* expected;
    };
    for (const SCase& c : {SCase{true, false, "processed 1"}, SCase{true, true, "processed 2"},
                           SCase{false, true, "processed 2"}, SCase{false, false, "processed 0"}}) {
        Log log;
        CRecordingQueueOwner owner(log);
        auto* queue = new CQueue;
        queue->Enqueue(new CScriptedEntry(log, "a", false));
        queue->Enqueue(new CScriptedEntry(log, "b", false));
        CQueueProcessor processor(queue, &owner);
        processor.QueueProcess();
        if (c.cancel)
            processor.OnQueueEntryCancelled();
        processor.QueueProcess();
        if (c.fail)
            processor.OnQueueEntryFailed();
        processor.QueueProcess();
        EXPECT_EQ(log.back(), c.expected) << c.cancel << c.fail;
    }
}

TEST_F(QueueProcessorTest, AnEntryAppendedWhileWaitingRunsAfterTheQueuedOnes) {
    Add("wait", false);
    Add("end", true);
    Processor().QueueProcess();
    Processor().GetQueue()->Enqueue(new CScriptedEntry(m_log, "late", true));
    Processor().QueueProcess();
    EXPECT_EQ(m_log, (Log{"run wait", "~wait", "run end", "~end", "run late", "~late", "processed 0"}));
}

TEST_F(QueueProcessorTest, TheOwnerMayDeleteTheProcessorWhenTheRunEnds) {
    class CDeletingOwner : public IQueueProcessor {
    public:
        void OnQueueProcessed(EResult result) override {
            processor.reset();
            ended = true;
        }
        void OnQueueEntryFailed(EResult, const SQueueError&) override {}
        std::unique_ptr<CQueueProcessor> processor;
        bool ended = false;
    } owner;
    Log log;
    auto* queue = new CQueue;
    queue->Enqueue(new CScriptedEntry(log, "a", true));
    owner.processor = std::make_unique<CQueueProcessor>(queue, &owner);
    owner.processor->QueueProcess();
    EXPECT_TRUE(owner.ended);
    EXPECT_EQ(log, (Log{"run a", "~a"}));
}

TEST_F(QueueProcessorTest, AbandoningOrReplacingARunDeletesTheRestUnexecutedAndSilently) {
    Add("wait", false);
    Add("never", true);
    Processor().QueueProcess();
    Processor().QueueHandleResult(IQueueProcessor::kFailed);
    EXPECT_EQ(m_log, (Log{"run wait", "~wait", "~never"}));
    EXPECT_EQ(Processor().GetQueue(), nullptr);

    Log log;
    CRecordingQueueOwner owner(log);
    auto* queue = new CQueue;
    queue->Enqueue(new CScriptedEntry(log, "x", false));
    queue->Enqueue(new CScriptedEntry(log, "y", true));
    auto processor = std::make_unique<CQueueProcessor>(queue, &owner);
    processor->QueueProcess();
    processor.reset();
    EXPECT_EQ(log, (Log{"run x", "~x", "~y"}));
}

TEST(QueueTest, KeepsOrderCountsAndTheFirstEntryFlag) {
    Log log;
    CQueue queue;
    EXPECT_TRUE(queue.IsFirstEntry());
    EXPECT_THROW(queue.Peek(), std::out_of_range);
    queue.Enqueue(new CScriptedEntry(log, "b", true));
    queue.EnqueueFirst(new CScriptedEntry(log, "a", true));
    queue.Enqueue(new CScriptedEntry(log, "c", true));
    EXPECT_EQ(queue.GetSize(), 3u);
    EXPECT_EQ(queue.GetStartSize(), 3u);
    EXPECT_EQ(queue.PeekAt(3), nullptr);
    EXPECT_EQ(queue.PeekAt(0), queue.Peek());

    std::unique_ptr<CQueueEntry> first(queue.Dequeue());
    first->Execute();
    EXPECT_FALSE(queue.IsFirstEntry());
    EXPECT_EQ(queue.GetStartSize(), 3u);
    first.reset();
    delete queue.Dequeue();
    delete queue.Dequeue();
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_FALSE(queue.IsFirstEntry());
    EXPECT_EQ(log, (Log{"run a", "~a", "~b", "~c"}));
}

TEST(QueueTest, DeletesWhatItStillHoldsFrontToBack) {
    Log log;
    {
        CQueue queue;
        queue.Enqueue(new CScriptedEntry(log, "1", true));
        queue.Enqueue(new CScriptedEntry(log, "2", true));
        queue.SetErrorCleanup(true);
        EXPECT_TRUE(queue.IsErrorCleanup());
    }
    EXPECT_EQ(log, (Log{"~1", "~2"}));
}

} // namespace
