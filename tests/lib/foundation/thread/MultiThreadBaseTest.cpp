/*
 * Drives a runner of numbered tasks through whole runs on a real event loop and checks which tasks
 * it creates, what it reports and in which order. The test runner turns each callback into a line
 * of its log, while the shared board holds every worker's work back until the test releases it, so
 * a test decides when completions happen. A run goes through Init with a task count, then
 * StartThreads, then waits on the board or the log between releases. Creation can be checked right
 * after StartThreads, but completions need the event loop to be pumped first.
 */
#include "lib/foundation/thread/MultiThreadBase.h"
#include "lib/foundation/thread/Processors.h"

#include "tests/lib/foundation/thread/TestWorker.h"
#include "tests/support/EventLoop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <vector>

using namespace Quarn::Thread;
using EThreadResult = Quarn::Thread::EResult;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Not;
using ::testing::UnorderedElementsAreArray;
using TestSupport::CTestWorker;
using TestSupport::CWorkBoard;
using TestSupport::RunEventLoopUntil;

namespace {

// Long enough that an abort seen in a test can only have come from the last completion, never from the
// cancel limit running out.
constexpr int kNeverMs = 10 * 60 * 1000;

// A runner of test tasks that writes down every callback; what it does on an error or at the end can be
// set per test.
class CTestRunner : public CMultiThreadBase {
public:
    explicit CTestRunner(std::shared_ptr<CWorkBoard> board) : m_board(std::move(board)) {}

    // Lines read "completed N", "error N", "all completed" or "abort R". Tests compare whole
    // strings and Ended parses them, so the wording is part of the contract.
    std::vector<std::string> log;
    // Holds tasks in order of creation, including one whose thread then fails to be created,
    // because the number is noted before the worker is made.
    std::vector<unsigned> created;
    // Read while a worker is being made, so it has to be filled before the task's turn comes.
    std::set<unsigned> failCreate;
    std::function<void(CTestRunner&)> onError = [](CTestRunner&) {};
    // Runs after "all completed" and after an abort, but not when a run stops on a failed last
    // task.
    std::function<void()> onEnd = [] {};

    bool Ended() const {
        return std::any_of(log.begin(), log.end(), [](const std::string& line) {
            // The rfind call tests for a prefix, so "abort 7" and "abort -1" both count as an end.
            // A run whose last completion is an error logs neither form, and a test of that case
            // has to wait on the log's size instead.
            return line == "all completed" || line.rfind("abort", 0) == 0;
        });
    }

protected:
    CThreadBase* MultiThread_CreateThread(unsigned task) override {
        created.push_back(task);
        return new CTestWorker(m_board, task, failCreate.count(task) != 0);
    }
    void MultiThread_OnCompleted(CThreadBase& worker) override {
        log.push_back("completed " + TaskOf(worker));
    }
    void MultiThread_OnAllCompleted() override {
        log.push_back("all completed");
        // Stays the last statement, since the runner may be gone when it returns.
        End();
    }
    void MultiThread_OnError(CThreadBase& worker) override {
        log.push_back("error " + TaskOf(worker));
        // The line is logged before the hook runs, so a hook that cancels finds its error already
        // in the log, ahead of the abort.
        onError(*this);
    }
    void MultiThread_Abort(int reason) override {
        log.push_back("abort " + std::to_string(reason));
        End();
    }

private:
    // A copy runs, since the hook may destroy this runner and with it the hook itself.
    void End() {
        const auto end = onEnd;
        end();
    }

    static std::string TaskOf(CThreadBase& worker) {
        // The cast to a reference throws if a worker of another type turns up; workers derived
        // from CTestWorker pass.
        return std::to_string(dynamic_cast<CTestWorker&>(worker).Task());
    }

    std::shared_ptr<CWorkBoard> m_board;
};

// The range is half open: Tasks(0, 3) gives 0, 1, 2. A from above to would wrap the unsigned
// difference into a huge size.
std::vector<unsigned> Tasks(unsigned from, unsigned to) {
    std::vector<unsigned> tasks(to - from);
    std::iota(tasks.begin(), tasks.end(), from);
    return tasks;
}

// Has to build the same text as MultiThread_OnCompleted, since the tests compare the two.
std::vector<std::string> CompletedLines(const std::vector<unsigned>& tasks) {
    std::vector<std::string> lines;
    for (unsigned task : tasks) {
        lines.push_back("completed " + std::to_string(task));
    }
    return lines;
}

class TaskRunner : public TestSupport::CWorkerTest {
protected:
    void SetUp() override {
        CWorkerTest::SetUp();
        // A runner is a timer, which needs the toolkit.
        m_runner = std::make_unique<CTestRunner>(m_board);
    }

    // Drops the result of StartThreads; tests that care about it call Init and StartThreads
    // themselves.
    void Start(CTestRunner& runner, unsigned count) {
        runner.Init(count);
        EXPECT_EQ(runner.GetThreadLimit(), static_cast<int>(m_limit));
        runner.StartThreads();
    }

    // Still alive during TearDown, which lets the remaining workers finish before the fixture
    // destroys the runner.
    std::unique_ptr<CTestRunner> m_runner;
    // Tasks a run may run at once on this machine; tests that need two at once skip on one processor.
    const unsigned m_limit =
        static_cast<unsigned>(ComputeThreadLimit(eThreadCnt_PerProcessor, GetUsableProcessorCount()));
};

// No event loop runs here, so the checks see just the state that StartThreads leaves behind.
TEST_F(TaskRunner, RunWithoutTasksStartsNothingAndNeverReports) {
    m_runner->Init(0);
    EXPECT_TRUE(m_runner->StartThreads());
    EXPECT_FALSE(m_runner->IsError());
    EXPECT_TRUE(m_runner->created.empty());
    EXPECT_FALSE(m_runner->IsRunning());
    EXPECT_TRUE(m_runner->log.empty());
}

TEST_F(TaskRunner, RunsAtMostTheLimitAndStartsTheNextTaskInOrderOnEachCompletion) {
    CTestRunner& runner = *m_runner;
    const unsigned limit = m_limit;
    // With a limit of 4 this makes 7 tasks: 0 to 3 start at once, 4 follows the completion of 0,
    // and 5 and 6 follow later ones.
    const unsigned count = limit + 3;
    Start(runner, count);

    EXPECT_THAT(runner.created, ElementsAreArray(Tasks(0, limit)));
    // Being created does not mean that the work has begun on its thread, so the test waits until
    // every first task is under way. The exact MostActive check below depends on this.
    ASSERT_TRUE(RunEventLoopUntil([&] { return m_board->Started().size() == limit; }));

    m_board->Release(0);
    ASSERT_TRUE(RunEventLoopUntil([&] { return runner.log.size() == 1; }));
    EXPECT_THAT(runner.log, ElementsAre("completed 0"));
    // Just one replacement has been made for one completion: with a limit of 4, tasks 0 to 4.
    EXPECT_THAT(runner.created, ElementsAreArray(Tasks(0, limit + 1)));

    // Also covers tasks not created yet, which then finish as soon as they start.
    m_board->ReleaseAll();
    ASSERT_TRUE(RunEventLoopUntil([&] { return runner.Ended(); }));
    EXPECT_THAT(runner.created, ElementsAreArray(Tasks(0, count)));
    EXPECT_EQ(m_board->MostActive(), static_cast<int>(limit));
    // Drops the end line. Completions of parallel tasks may come in any order, so they are
    // compared unordered, while a second end report would still show up as an extra entry.
    const std::vector<std::string> completions(runner.log.begin(), runner.log.end() - 1);
    EXPECT_THAT(completions, UnorderedElementsAreArray(CompletedLines(Tasks(0, count))));
    EXPECT_EQ(runner.log.back(), "all completed");

    // The run has reported its end: a cancel now arms nothing.
    runner.Cancel(7);
    EXPECT_FALSE(runner.IsRunning());
}

TEST_F(TaskRunner, ManyQuickTasksEachReportOnceAndTheRunEndsOnce) {
    CTestRunner& runner = *m_runner;
    // Released before the start, so no task waits and completions can follow each other closely.
    m_board->ReleaseAll();
    const unsigned count = 3 * m_limit + 50;
    Start(runner, count);
    ASSERT_TRUE(RunEventLoopUntil([&] { return runner.Ended(); }));

    EXPECT_THAT(runner.created, ElementsAreArray(Tasks(0, count)));
    const std::vector<std::string> completions(runner.log.begin(), runner.log.end() - 1);
    EXPECT_THAT(completions, UnorderedElementsAreArray(CompletedLines(Tasks(0, count))));
    EXPECT_EQ(runner.log.back(), "all completed");
    // An upper bound rather than an equality, because tasks this short may not overlap at all.
    EXPECT_LE(m_board->MostActive(), static_cast<int>(m_limit));
}

TEST_F(TaskRunner, FailedTaskStartsNoReplacementAndAFailingLastTaskEndsWithTheErrorAlone) {
    CTestRunner& runner = *m_runner;
    const unsigned limit = m_limit;
    if (limit < 2) {
        GTEST_SKIP() << "needs two tasks at once";
    }
    // Any result other than eSuccess makes the runner report an error. It has to be planned before
    // the task is released, as the work looks it up when it finishes.
    m_board->PlanResult(0, static_cast<EThreadResult>(9));
    m_board->PlanResult(limit, static_cast<EThreadResult>(9));
    Start(runner, limit + 1);

    m_board->Release(0);
    ASSERT_TRUE(RunEventLoopUntil([&] { return runner.log.size() == 1; }));
    EXPECT_THAT(runner.log, ElementsAre("error 0"));
    // With a limit of 4, tasks 0 to 3 were created and 4 is still waiting, although the slot of
    // task 0 is free.
    EXPECT_THAT(runner.created, ElementsAreArray(Tasks(0, limit)));

    // The first success starts the last task; the others start nothing more.
    for (unsigned task = 1; task < limit; ++task) {
        m_board->Release(task);
    }
    // One error plus limit - 1 successes gives limit lines. The last task cannot add one yet, as
    // it has not been released.
    ASSERT_TRUE(RunEventLoopUntil([&] { return runner.log.size() == limit; }));
    EXPECT_THAT(runner.created, ElementsAreArray(Tasks(0, limit + 1)));

    // The last completion is a failure: the run just stops.
    m_board->Release(limit);
    ASSERT_TRUE(RunEventLoopUntil([&] { return runner.log.size() == limit + 1; }));
    EXPECT_EQ(runner.log.back(), "error " + std::to_string(limit));
    EXPECT_FALSE(runner.Ended());
    EXPECT_FALSE(runner.IsRunning());
}

TEST_F(TaskRunner, CancelWhileTheLastTasksFinishReportsEachCompletionThenOnlyTheAbort) {
    CTestRunner& runner = *m_runner;
    runner.SetCancelLimit(kNeverMs);
    // The work now ignores the cancel and waits for ReleaseAll, which lets it succeed after the
    // cancel.
    m_board->SetCancelEndsWork(false);
    Start(runner, 2);
    // On one processor just task 0 has started, and the cancel keeps task 1 from being created, so
    // a single completion is expected.
    const unsigned running = std::min(m_limit, 2u);
    ASSERT_TRUE(RunEventLoopUntil([&] { return m_board->Started().size() == running; }));

    runner.Cancel(7);
    EXPECT_TRUE(runner.IsRunning());
    m_board->ReleaseAll();
    ASSERT_TRUE(RunEventLoopUntil([&] { return runner.Ended(); }));

    // Every task completed successfully, yet the run does not report success after a cancel.
    const std::vector<std::string> completions(runner.log.begin(), runner.log.end() - 1);
    EXPECT_THAT(completions, UnorderedElementsAreArray(CompletedLines(Tasks(0, running))));
    EXPECT_EQ(runner.log.back(), "abort 7");
    // The flag is read when work finishes, after the cancel here, so every running task is
    // recorded.
    EXPECT_EQ(m_board->SawCancel().size(), running);
}

TEST_F(TaskRunner, FailedTaskCancelledByTheSubclassEndsWithItsCodeOnce) {
    CTestRunner& runner = *m_runner;
    runner.SetCancelLimit(kNeverMs);
    // Cancels from inside the error callback, the way a subclass would give up on its first
    // failure.
    runner.onError = [](CTestRunner& self) { self.Cancel(5); };
    m_board->SetCancelEndsWork(false);
    if (m_limit < 2) {
        GTEST_SKIP() << "needs two tasks at once";
    }
    m_board->PlanResult(0, static_cast<EThreadResult>(2));
    Start(runner, 3);
    ASSERT_TRUE(RunEventLoopUntil([&] { return m_board->Started().size() == std::min(m_limit, 3u); }));

    m_board->Release(0);
    // The abort is not in the log yet, because the other started tasks are still held by the
    // board.
    ASSERT_TRUE(RunEventLoopUntil([&] { return runner.log.size() == 1; }));
    m_board->ReleaseAll();
    ASSERT_TRUE(RunEventLoopUntil([&] { return runner.Ended(); }));
    EXPECT_EQ(runner.log.front(), "error 0");
    EXPECT_EQ(runner.log.back(), "abort 5");
    EXPECT_EQ(std::count(runner.log.begin(), runner.log.end(), "abort 5"), 1);
    EXPECT_THAT(runner.log, Not(Contains("all completed")));
}

TEST_F(TaskRunner, WorkerThatOutlivesTheCancelLimitKeepsItsStateAndItsLateResultIsDropped) {
    // The job state a subclass frees at its abort; the worker holds its own share of it.
    struct SJob {
        std::vector<int> written = std::vector<int>(1, 0);
    };
    auto job = std::make_shared<SJob>();
    // Observes the job without holding a share, so it tells when the last owner has let go.
    const std::weak_ptr<SJob> watch = job;

    struct CJobWorker : CTestWorker {
        CJobWorker(std::shared_ptr<CWorkBoard> board, std::shared_ptr<SJob> job)
            : CTestWorker(std::move(board), 0), m_job(std::move(job)) {}
        EThreadResult DoThreadedWork() override {
            const EThreadResult result = CTestWorker::DoThreadedWork();
            // Runs after the runner has aborted and dropped its share; without the worker's own
            // share this would write to freed memory.
            m_job->written[0] = 1;
            return result;
        }
        std::shared_ptr<SJob> m_job;
    };
    struct CJobRunner : CTestRunner {
        CJobRunner(std::shared_ptr<CWorkBoard> board, std::shared_ptr<SJob>& job)
            : CTestRunner(board), m_board(std::move(board)), m_job(job) {}
        CThreadBase* MultiThread_CreateThread(unsigned) override { return new CJobWorker(m_board, m_job); }
        void MultiThread_Abort(int reason) override {
            // The onEnd hook is left at its default here, so the runner still exists for the reset
            // that follows.
            CTestRunner::MultiThread_Abort(reason);
            m_job.reset();
        }
        std::shared_ptr<CWorkBoard> m_board;
        // A reference to the test's own variable, which is how the test can see the reset made at
        // the abort.
        std::shared_ptr<SJob>& m_job;
    } runner(m_board, job);

    m_board->SetCancelEndsWork(false);
    // Runs out while task 0 is still held, so the abort comes from the limit and not from a
    // completion.
    runner.SetCancelLimit(20);
    runner.Init(1);
    ASSERT_TRUE(runner.StartThreads());
    ASSERT_TRUE(RunEventLoopUntil([&] { return m_board->Started().size() == 1; }));

    // A second cancel before the end replaces the reason.
    runner.Cancel(7);
    runner.Cancel(9);
    ASSERT_TRUE(RunEventLoopUntil([&] { return runner.Ended(); }));
    EXPECT_THAT(runner.log, ElementsAre("abort 9"));
    EXPECT_EQ(job, nullptr);
    EXPECT_EQ(m_board->Active(), 1);

    m_board->Release(0);
    ASSERT_TRUE(RunEventLoopUntil([&] { return m_board->Alive() == 0; }));
    // The late success adds no "completed 0" line.
    EXPECT_THAT(runner.log, ElementsAre("abort 9"));
    // Alive drops in the base destructor, which runs after the members of CJobWorker are
    // destroyed, so the worker's share is already gone here.
    EXPECT_TRUE(watch.expired());
}

TEST_F(TaskRunner, ThreadThatCannotBeCreatedCancelsTheRunWithMinusOne) {
    CTestRunner& runner = *m_runner;
    if (m_limit < 2) {
        GTEST_SKIP() << "needs two tasks at once";
    }
    runner.SetCancelLimit(kNeverMs);
    runner.failCreate = {1};
    m_board->SetCancelEndsWork(false);
    runner.Init(3);
    EXPECT_FALSE(runner.StartThreads());
    EXPECT_TRUE(runner.IsError());
    // Task 0 starts, task 1 fails, and task 2 is not tried.
    EXPECT_THAT(runner.created, ElementsAre(0u, 1u));
    // Task 0 still works, so the abort waits for its completion.
    EXPECT_TRUE(runner.IsRunning());

    m_board->Release(0);
    ASSERT_TRUE(RunEventLoopUntil([&] { return runner.Ended(); }));
    EXPECT_THAT(runner.log, ElementsAre("completed 0", "abort -1"));
    EXPECT_EQ(m_board->SawCancel(), std::set<unsigned>{0});
}

TEST_F(TaskRunner, RunnerMayBeDestroyedFromItsEndReport) {
    for (bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "after an abort" : "after all completed");
        // A raw pointer, because the hook deletes the runner in the middle of its own callback.
        auto* runner = new CTestRunner(m_board);
        bool destroyed = false;
        runner->onEnd = [&] {
            destroyed = true;
            delete runner;
        };
        runner->SetCancelLimit(kNeverMs);
        runner->Init(1);
        ASSERT_TRUE(runner->StartThreads());
        if (cancelled) {
            // No event is handled between StartThreads and this call, so the cancel comes before
            // any completion report, even though the first pass already released task 0 on this
            // board.
            runner->Cancel(7);
        } else {
            m_board->Release(0);
        }
        ASSERT_TRUE(RunEventLoopUntil([&] { return destroyed; }));
        // The worker may outlive its runner, so it is waited for before the next pass reuses the
        // board.
        EXPECT_TRUE(RunEventLoopUntil([&] { return m_board->Alive() == 0; }));
    }
}

TEST_F(TaskRunner, DisposedRunnerLetsGoOfItsRunningWorkersAndReportsNothing) {
    CTestRunner& runner = *m_runner;
    Start(runner, 1);
    ASSERT_TRUE(RunEventLoopUntil([&] { return m_board->Started().size() == 1; }));
    runner.Cancel(7);
    // Drops the pending cancel along with the worker, so neither "abort 7" nor a completion is
    // logged.
    runner.Dispose();
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_EQ(runner.GetThreadLimit(), 0);

    m_board->Release(0);
    EXPECT_TRUE(RunEventLoopUntil([&] { return m_board->Alive() == 0; }));
    EXPECT_TRUE(runner.log.empty());
}

} // namespace
