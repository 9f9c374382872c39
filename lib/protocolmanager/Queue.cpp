#include "lib/protocolmanager/Queue.h"

#include <stdexcept>

namespace Quarn::ProtocolManager {

CQueue::~CQueue() {
    // Front to back, as the entries would have run.
    while (!m_entries.empty())
        m_entries.pop_front();
}

void CQueue::Enqueue(CQueueEntry* entry) {
    m_entries.emplace_back(entry);
    ++m_startSize;
}

void CQueue::EnqueueFirst(CQueueEntry* entry) {
    m_entries.emplace_front(entry);
    ++m_startSize;
}

CQueueEntry* CQueue::Peek() const {
    if (m_entries.empty())
        throw std::out_of_range("CQueue::Peek on an empty queue");
    return m_entries.front().get();
}

CQueueEntry* CQueue::PeekAt(uint32_t index) const {
    return index < m_entries.size() ? m_entries[index].get() : nullptr;
}

CQueueEntry* CQueue::Dequeue() {
    CQueueEntry* entry = m_entries.front().release();
    m_entries.pop_front();
    m_dequeued = true;
    return entry;
}

} // namespace Quarn::ProtocolManager
