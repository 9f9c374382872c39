/*
 * Gives worker threads work that a test can hold and release, and keeps count of the workers until
 * they are freed. A worker signs on with the board when constructed, blocks in Work on its own
 * thread, answers the planned result and signs off in its destructor. One lock guards all of the
 * board's state, and the getters return copies, so a test can read them while work runs.
 */
#include "tests/lib/foundation/thread/TestWorker.h"

#include <chrono>

using EThreadResult = Quarn::Thread::EResult;

namespace TestSupport {

namespace {
// Only keeps a broken test from hanging; work is normally released long before.
constexpr auto kWorkLimit = std::chrono::seconds(60);
// Cancel flags are set without a notification, so waiting work looks at them now and then.
constexpr auto kCancelPoll = std::chrono::milliseconds(5);
} // namespace

void CWorkBoard::Release(unsigned task) {
    std::lock_guard lock(m_lock);
    m_released.insert(task);
    m_changed.notify_all();
}

void CWorkBoard::ReleaseAll() {
    std::lock_guard lock(m_lock);
    m_releaseAll = true;
    m_changed.notify_all();
}

void CWorkBoard::PlanResult(unsigned task, EThreadResult result) {
    std::lock_guard lock(m_lock);
    m_results[task] = result;
}

void CWorkBoard::SetCancelEndsWork(bool ends) {
    std::lock_guard lock(m_lock);
    m_cancelEndsWork = ends;
}

std::vector<unsigned> CWorkBoard::Started() {
    std::lock_guard lock(m_lock);
    return m_started;
}

int CWorkBoard::Active() {
    std::lock_guard lock(m_lock);
    return m_active;
}

int CWorkBoard::MostActive() {
    std::lock_guard lock(m_lock);
    return m_mostActive;
}

std::set<unsigned> CWorkBoard::SawCancel() {
    std::lock_guard lock(m_lock);
    return m_sawCancel;
}

int CWorkBoard::Alive() {
    std::lock_guard lock(m_lock);
    return m_alive;
}

void CWorkBoard::OnCreated() {
    std::lock_guard lock(m_lock);
    ++m_alive;
}

void CWorkBoard::OnFreed() {
    std::lock_guard lock(m_lock);
    --m_alive;
}

EThreadResult CWorkBoard::Work(unsigned task, const Quarn::Thread::CThreadBase& worker) {
    std::unique_lock lock(m_lock);
    m_started.push_back(task);
    m_mostActive = std::max(m_mostActive, ++m_active);
    const auto end = std::chrono::steady_clock::now() + kWorkLimit;
    // Evaluated with the lock held, since wait_for takes it again before returning. A release made
    // before the work began counts too, because it is stored and not merely signalled.
    const auto mayFinish = [&] {
        return m_releaseAll || m_released.count(task) != 0 || (m_cancelEndsWork && worker.IsCancelled());
    };
    while (!mayFinish() && std::chrono::steady_clock::now() < end) {
        m_changed.wait_for(lock, kCancelPoll);
    }
    // Read once the waiting is over, whatever ended it, so work told to ignore its cancel is
    // recorded as well.
    if (worker.IsCancelled()) {
        m_sawCancel.insert(task);
    }
    --m_active;
    const auto planned = m_results.find(task);
    // The planned result is answered even after a cancel or a timeout.
    return planned != m_results.end() ? planned->second : Quarn::Thread::eSuccess;
}

CTestWorker::CTestWorker(std::shared_ptr<CWorkBoard> board, unsigned task, bool failCreate)
    : m_board(std::move(board)), m_task(task), m_failCreate(failCreate) {
    m_board->OnCreated();
}

CTestWorker::~CTestWorker() {
    m_board->OnFreed();
}

EThreadResult CTestWorker::DoThreadedWork() {
    return m_board->Work(m_task, *this);
}

wxThreadError CTestWorker::CreateOSThread() {
    return m_failCreate ? wxTHREAD_NO_RESOURCE : CThreadBase::CreateOSThread();
}

void CWorkerTest::TearDown() {
    m_board->ReleaseAll();
    // A freed worker object does not prove that its thread has ended, so the thread count has to
    // fall back as well.
    EXPECT_TRUE(
        RunEventLoopUntil([&] { return m_board->Alive() == 0 && CountThreads() <= m_threadsBefore; }));
}

} // namespace TestSupport
