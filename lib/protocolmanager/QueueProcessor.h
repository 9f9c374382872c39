#pragma once

#include "lib/protocolmanager/Queue.h"

#include <memory>

namespace Quarn::ProtocolManager {

// The owner of a run: hears the outcome of the whole run and each entry that failed.
class IQueueProcessor {
public:
    enum EResult : int32_t { kSuccess = 0, kCancelled = 1, kFailed = 2 };

    // The run is over and its queue deleted; the owner may delete the processor here.
    virtual void OnQueueProcessed(EResult result) = 0;
    virtual void OnQueueEntryFailed(EResult result, const SQueueError& error) = 0;
    virtual ~IQueueProcessor() = default;
};

// Runs the entries of one queue strictly one at a time. An entry either finishes inside
// Execute or waits until the owner calls QueueProcess again on its completion.
class CQueueProcessor {
public:
    CQueueProcessor(CQueue* queue, IQueueProcessor* owner);
    ~CQueueProcessor();
    CQueueProcessor(const CQueueProcessor&) = delete;
    CQueueProcessor& operator=(const CQueueProcessor&) = delete;

    void QueueProcess();
    // Success goes on as QueueProcess; anything else abandons the run without a report.
    void QueueHandleResult(IQueueProcessor::EResult result);
    void OnQueueEntryFailed() { m_failed = true; }
    void OnQueueEntryCancelled() { m_cancelled = true; }
    bool IsCancelled() const { return m_cancelled; }
    CQueue* GetQueue() const { return m_queue.get(); }
    void QueueDeleteCurrentEntry() { m_current.reset(); }
    void QueueDelete();
    void QueueCleanup();
    // Ends the run without a report, now or, when called from inside an entry's Execute,
    // as soon as that returns; answers whether it has ended already.
    bool Abandon();

private:
    std::unique_ptr<CQueue> m_queue;
    std::unique_ptr<CQueueEntry> m_current;
    IQueueProcessor* m_owner;
    bool m_failed = false;
    bool m_cancelled = false;
    bool m_executing = false;
    // A completion that arrived from inside Execute; the entry is then finished already.
    bool m_completedWhileExecuting = false;
    bool m_abandoned = false;
};

} // namespace Quarn::ProtocolManager
