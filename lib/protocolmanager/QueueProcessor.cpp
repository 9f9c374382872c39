#include "lib/protocolmanager/QueueProcessor.h"

namespace Quarn::ProtocolManager {

CQueueProcessor::CQueueProcessor(CQueue* queue, IQueueProcessor* owner) : m_queue(queue), m_owner(owner) {}

CQueueProcessor::~CQueueProcessor() {
    m_current.reset();
    QueueCleanup();
}

void CQueueProcessor::QueueProcess() {
    // A completion reported from inside an entry's own Execute must not run the next one
    // there; it is remembered, so that an entry whose completion came at once goes on.
    if (m_executing) {
        m_completedWhileExecuting = true;
        return;
    }
    for (;;) {
        m_current.reset();
        if (!m_queue)
            return;
        if (m_queue->IsEmpty()) {
            m_queue.reset();
            const IQueueProcessor::EResult result = m_failed      ? IQueueProcessor::kFailed
                                                    : m_cancelled ? IQueueProcessor::kCancelled
                                                                  : IQueueProcessor::kSuccess;
            // The owner usually deletes this processor here: touch nothing afterwards.
            m_owner->OnQueueProcessed(result);
            return;
        }
        m_current.reset(m_queue->Dequeue());
        m_executing = true;
        m_completedWhileExecuting = false;
        const int32_t executed = m_current->Execute();
        m_executing = false;
        if (m_abandoned) {
            QueueDelete();
            return;
        }
        if (executed != 0) {
            m_failed = true;
            const SQueueError error = m_current->GetError();
            m_owner->OnQueueEntryFailed(IQueueProcessor::kFailed, error);
            continue;
        }
        if (!m_current->WasSynchronous() && !m_completedWhileExecuting)
            return;
    }
}

void CQueueProcessor::QueueHandleResult(IQueueProcessor::EResult result) {
    if (result == IQueueProcessor::kSuccess)
        QueueProcess();
    else
        QueueDelete();
}

bool CQueueProcessor::Abandon() {
    if (m_executing) {
        m_abandoned = true;
        return false;
    }
    QueueDelete();
    return true;
}

void CQueueProcessor::QueueDelete() {
    m_current.reset();
    m_queue.reset();
}

void CQueueProcessor::QueueCleanup() {
    if (m_queue)
        QueueDelete();
}

} // namespace Quarn::ProtocolManager
