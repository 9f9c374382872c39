/*
 * Checks how many workers may run at once, the events a worker posts, and a handler that starts
 * workers, reports their completions and lets them be freed. The handler tests take workers from
 * the shared board, pump the event loop and read what reached the recorder. A worker holds a slot
 * of the handler from Start until its completion is reported, and a cancelled handler accepts no
 * further worker.
 */
#include "lib/foundation/thread/ThreadHandler.h"

#include "lib/foundation/thread/Processors.h"

#include "tests/lib/foundation/thread/TestWorker.h"
#include "tests/support/EventLoop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sched.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Quarn::Thread;
using EThreadResult = Quarn::Thread::EResult;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using TestSupport::CTestWorker;
using TestSupport::RunEventLoopUntil;

namespace {

// Writes down what a handler reports, and whether a new worker could have been started from inside the
// completion.
class CRecorder : public IThreadHandler {
public:
    void Thread_OnCompleted(EThreadResult result, CThreadBase& worker) override {
        auto& testWorker = dynamic_cast<CTestWorker&>(worker);
        log.push_back("completed " + std::to_string(testWorker.Task()) + " result " + std::to_string(result) +
                      " slot " + std::to_string(worker.GetID()));
        if (handler) {
            // Sampled during the callback, because the point is whether the slot is already free
            // at that moment and not just afterwards.
            couldStartFromCompletion = handler->CanStartThread();
        }
    }
    void Thread_OnAllCancelled() override { log.push_back("all cancelled"); }

    std::vector<std::string> log;
    CThreadHandler* handler = nullptr;
    bool couldStartFromCompletion = false;
};

using WorkerThreads = TestSupport::CWorkerTest;

TEST(WorkerLimit, OnePerProcessorAtMost128) {
    struct SCase {
        uint32_t asked;
        int processors;
        int limit;
    };
    // Asking for 0 means one worker per processor, held between 1 and 128: 200 processors give
    // 128, and -1 gives 1. Another number is taken as it is, even above the processor count, so 4
    // on 2 processors stays 4, but 500 is cut to 128.
    const SCase cases[] = {
        {0, 8, 8}, {0, 1, 1}, {0, 128, 128}, {0, 200, 128}, {0, -1, 1},
        {0, 0, 1}, {1, 8, 1}, {1, 200, 1},   {4, 2, 4},     {500, 8, 128},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ComputeThreadLimit(static_cast<EThreadCnt>(c.asked), c.processors), c.limit)
            << "asked " << c.asked << " on " << c.processors << " processors";
    }
}

// A process confined to some processors (a container, or taskset) gets one worker per processor it may
// use, not per processor of the machine.
TEST(WorkerLimit, CountsOnlyTheProcessorsThisProcessMayUse) {
    EXPECT_GE(GetUsableProcessorCount(), 1);
    int confined = 0;
    // The affinity call with 0 changes the calling thread alone, so a thread of its own keeps the
    // restriction away from the rest of the tests.
    std::thread([&] {
        cpu_set_t one;
        CPU_ZERO(&one);
        // The processor the thread is running on is one it may use, which a fixed number would not
        // guarantee inside a container.
        CPU_SET(sched_getcpu(), &one);
        // A failed assertion leaves just this lambda; confined then stays 0 and the check after
        // the join fails too.
        ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
        confined = GetUsableProcessorCount();
    }).join();
    EXPECT_EQ(confined, 1);
}

TEST_F(WorkerThreads, EventsCarryTheirIdValueTextAndWorker) {
    // Declared before the worker, so it outlives the worker that points to it.
    struct SSink : wxEvtHandler {
        std::vector<std::string> seen;
        CThreadBase* sender = nullptr;
    } sink;
    sink.Bind(EVT_WORKER, [&](CWorkerEvent& event) {
        sink.seen.push_back(std::to_string(event.GetId()) + " " + std::to_string(event.GetInt()) + " " +
                            event.GetString().utf8_string());
        EXPECT_EQ(&event.GetWorker(), sink.sender);
    });

    // Never started: the events are posted from here, and the worker may simply be deleted.
    std::unique_ptr<CTestWorker> worker(NewWorker(0));
    sink.sender = worker.get();
    worker->Post_Started(); // no handler yet: goes nowhere
    worker->Init(&sink, 3);
    EXPECT_EQ(worker->GetID(), 3u);
    worker->Post_Started();
    worker->Post_Progress(42);
    // The non-ASCII character shows that text survives the way through the event unchanged.
    worker->Post_Message(wxString::FromUTF8("halfway \xC3\xA9"));
    worker->Post_Completed(static_cast<EThreadResult>(9));

    // Five events are posted but four arrive, as the one posted before Init had no receiver.
    ASSERT_TRUE(RunEventLoopUntil([&] { return sink.seen.size() >= 4; }));
    // Each entry is event id, value and text, so an event without text ends in a space. The
    // worker's own id 3 does not appear, since GetId on the event tells the kind of event.
    EXPECT_THAT(sink.seen, ElementsAre("201 0 ", "202 42 ", "203 0 halfway \xC3\xA9", "204 9 "));
}

TEST_F(WorkerThreads, HandlerReportsEachCompletionWithItsResultAndFreesTheWorker) {
    CRecorder receiver;
    CThreadHandler handler(static_cast<EThreadCnt>(2), receiver);
    receiver.handler = &handler;
    EXPECT_EQ(handler.GetLimit(), 2);
    EXPECT_FALSE(handler.IsWorking());

    m_board->PlanResult(0, static_cast<EThreadResult>(9));
    ASSERT_EQ(handler.Start(NewWorker(0)), eSuccess);
    // One of the two slots is taken, so another worker still fits.
    EXPECT_TRUE(handler.CanStartThread());
    ASSERT_EQ(handler.Start(NewWorker(1)), eSuccess);
    EXPECT_TRUE(handler.IsWorking());
    EXPECT_FALSE(handler.CanStartThread());

    m_board->Release(0);
    ASSERT_TRUE(RunEventLoopUntil([&] { return receiver.log.size() == 1; }));
    // The slot is free during the call, so the receiver could start the next worker from there.
    EXPECT_TRUE(receiver.couldStartFromCompletion);
    EXPECT_TRUE(handler.IsWorking());

    m_board->Release(1);
    ASSERT_TRUE(RunEventLoopUntil([&] { return receiver.log.size() == 2; }));
    // The order is fixed because task 1 is released after the report of task 0. The planned 9
    // comes through unchanged, and an unplanned result shows as 0.
    EXPECT_THAT(receiver.log, ElementsAre("completed 0 result 9 slot 0", "completed 1 result 0 slot 1"));
    EXPECT_FALSE(handler.IsWorking());
    EXPECT_TRUE(handler.CanStartThread());

    // Asked to end after their completions, the workers free themselves.
    EXPECT_TRUE(RunEventLoopUntil([&] { return m_board->Alive() == 0; }));
}

TEST_F(WorkerThreads, CancelReachesRunningWorkersAndIsReportedOnceTheLastCompletes) {
    CRecorder receiver;
    CThreadHandler handler(static_cast<EThreadCnt>(2), receiver);
    ASSERT_EQ(handler.Start(NewWorker(0)), eSuccess);
    ASSERT_EQ(handler.Start(NewWorker(1)), eSuccess);
    // Both must have begun before the cancel, so that both are seen to notice it.
    ASSERT_TRUE(RunEventLoopUntil([&] { return m_board->Started().size() == 2; }));

    handler.Cancel();
    EXPECT_TRUE(handler.IsCancelled());
    EXPECT_FALSE(handler.CanStartThread());

    // Two completions in either order, then the final report. Nothing is released here, because
    // the board lets cancelled work end by itself unless told otherwise.
    ASSERT_TRUE(RunEventLoopUntil([&] { return receiver.log.size() == 3; }));
    EXPECT_THAT(m_board->SawCancel(), UnorderedElementsAre(0u, 1u));
    EXPECT_EQ(receiver.log.back(), "all cancelled");
    EXPECT_FALSE(handler.IsWorking());
    // All slots are empty, yet the cancel still keeps the handler closed.
    EXPECT_FALSE(handler.CanStartThread());
}

TEST_F(WorkerThreads, WorkerWhoseThreadCannotBeCreatedIsFreedAndLeavesItsSlot) {
    CRecorder receiver;
    CThreadHandler handler(static_cast<EThreadCnt>(1), receiver);

    EXPECT_EQ(handler.Start(NewWorker(0, true)), eFailure);
    EXPECT_FALSE(handler.IsWorking());
    EXPECT_TRUE(handler.CanStartThread());
    // Checked without pumping events: the worker is freed before Start returns.
    EXPECT_EQ(m_board->Alive(), 0);

    CTestWorker* worker = NewWorker(1);
    ASSERT_EQ(handler.Start(worker), eSuccess);
    // The pointer is still good here, because the worker's work waits for the release below. Slot
    // 0 is in use again after the failed start.
    EXPECT_EQ(worker->GetID(), 0u);
    m_board->Release(1);
    ASSERT_TRUE(RunEventLoopUntil([&] { return receiver.log.size() == 1; }));
    // The failed worker 0 leaves no line, so its failure is told by the result of Start alone.
    EXPECT_THAT(receiver.log, ElementsAre("completed 1 result 0 slot 0"));
}

TEST_F(WorkerThreads, HandlerDestroyedWhileWorkRunsHearsNothingAndTheWorkerStillEnds) {
    CRecorder receiver;
    auto handler = std::make_unique<CThreadHandler>(static_cast<EThreadCnt>(2), receiver);
    ASSERT_EQ(handler->Start(NewWorker(0)), eSuccess);
    ASSERT_EQ(handler->Start(NewWorker(1)), eSuccess);
    m_board->Release(0);
    // Worker 0 has finished its work, but no event of either worker has been handled when the handler goes.
    ASSERT_TRUE(TestSupport::WaitWithoutEvents(
        [&] { return m_board->Active() == 1 && m_board->Started().size() == 2; }));
    handler.reset();

    m_board->Release(1);
    // The workers are freed without their handler, while the event loop is pumped.
    EXPECT_TRUE(RunEventLoopUntil([&] { return m_board->Alive() == 0; }));
    EXPECT_TRUE(receiver.log.empty());
}

} // namespace
