#pragma once

#include "lib/foundation/thread/ThreadBase.h"
#include "tests/support/EventLoop.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace TestSupport {

// What the test's workers share with the test. Workers hold it by shared pointer, so it outlives whichever
// handler or runner started them. Each task's work waits until the test releases it.
class CWorkBoard {
public:
    // Lets a task's work finish (with its planned result).
    void Release(unsigned task);
    void ReleaseAll();
    // The result a task's work answers; success unless planned otherwise.
    void PlanResult(unsigned task, Quarn::Thread::EResult result);
    // Whether cancelled work stops waiting at once (as most work does) or runs on regardless.
    void SetCancelEndsWork(bool ends);

    // Tasks whose work has begun, in that order.
    std::vector<unsigned> Started();
    // Tasks whose work is under way now, and the most there ever were at once.
    int Active();
    int MostActive();
    // Tasks whose work saw its cancel flag set.
    std::set<unsigned> SawCancel();
    // Worker objects not yet freed.
    int Alive();

    // Called by the workers.
    void OnCreated();
    void OnFreed();
    Quarn::Thread::EResult Work(unsigned task, const Quarn::Thread::CThreadBase& worker);

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::set<unsigned> m_released;
    bool m_releaseAll = false;
    bool m_cancelEndsWork = true;
    std::map<unsigned, Quarn::Thread::EResult> m_results;
    std::vector<unsigned> m_started;
    std::set<unsigned> m_sawCancel;
    int m_active = 0;
    int m_mostActive = 0;
    int m_alive = 0;
};

// A worker for one task of a board; its thread can be made to fail to be created.
class CTestWorker : public Quarn::Thread::CThreadBase {
public:
    CTestWorker(std::shared_ptr<CWorkBoard> board, unsigned task, bool failCreate = false);
    ~CTestWorker() override;

    unsigned Task() const { return m_task; }

protected:
    Quarn::Thread::EResult DoThreadedWork() override;
    wxThreadError CreateOSThread() override;

private:
    std::shared_ptr<CWorkBoard> m_board;
    unsigned m_task;
    bool m_failCreate;
};

// The setting of every worker test: the toolkit, a fresh board, and at the end every worker released and
// gone, down to its thread.
class CWorkerTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureToolkit(); }
    void TearDown() override;

    CTestWorker* NewWorker(unsigned task, bool failCreate = false) {
        return new CTestWorker(m_board, task, failCreate);
    }

    std::shared_ptr<CWorkBoard> m_board = std::make_shared<CWorkBoard>();
    const int m_threadsBefore = CountThreads();
};

} // namespace TestSupport
