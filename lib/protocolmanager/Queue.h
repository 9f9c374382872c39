#pragma once

#include "lib/protocolmanager/QueueEntry.h"

#include <deque>
#include <memory>

namespace Quarn::ProtocolManager {

// The entries of one job in the order they run. The queue owns every entry it holds.
class CQueue {
public:
    CQueue() = default;
    ~CQueue();
    CQueue(const CQueue&) = delete;
    CQueue& operator=(const CQueue&) = delete;

    bool IsEmpty() const { return m_entries.empty(); }
    uint32_t GetSize() const { return static_cast<uint32_t>(m_entries.size()); }
    // Entries ever added; nothing decreases it.
    uint32_t GetStartSize() const { return m_startSize; }
    // True until the first Dequeue.
    bool IsFirstEntry() const { return !m_dequeued; }

    void Enqueue(CQueueEntry* entry);
    void EnqueueFirst(CQueueEntry* entry);
    // The front entry; throws std::out_of_range on an empty queue.
    CQueueEntry* Peek() const;
    // The entry at the index, null past the end.
    CQueueEntry* PeekAt(uint32_t index) const;
    // Removes the front entry and hands it to the caller. Only on a non-empty queue.
    CQueueEntry* Dequeue();

    bool IsErrorCleanup() const { return m_errorCleanup; }
    void SetErrorCleanup(bool cleanup) { m_errorCleanup = cleanup; }

private:
    std::deque<std::unique_ptr<CQueueEntry>> m_entries;
    uint32_t m_startSize = 0;
    bool m_dequeued = false;
    bool m_errorCleanup = false;
};

} // namespace Quarn::ProtocolManager
