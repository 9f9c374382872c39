#include "lib/filemanager/Queue.h"

#include <algorithm>

namespace Quarn::FileManager::Queue {

CQueue::CQueue(IProgress* progress) : m_progress(progress) {
    OnCreate();
}

void CQueue::OnCreate() {
    if (m_progress)
        m_progress->OnCreate();
}

void CQueue::Enqueue(std::unique_ptr<CEntry> entry) {
    Insert(m_entries.end(), entry);
}

void CQueue::EnqueueFirst(std::unique_ptr<CEntry> entry) {
    Insert(m_entries.begin(), entry);
}

CQueue::Entries::iterator CQueue::FindFirst(EType type, uint32_t partition) {
    return std::find_if(m_entries.begin(), m_entries.end(), [&](const std::unique_ptr<CEntry>& held) {
        return held->GetType() == type && held->GetLocation().partition == partition;
    });
}

void CQueue::Insert(Entries::iterator at, std::unique_ptr<CEntry>& entry) {
    const CEntry& added = **m_entries.insert(at, std::move(entry));
    if (m_progress)
        m_progress->OnAdd(added);
}

bool CQueue::EnqueueBefore(EType type, std::unique_ptr<CEntry>& entry) {
    const auto at = FindFirst(type, entry->GetLocation().partition);
    if (at == m_entries.end())
        return false;
    Insert(at, entry);
    return true;
}

bool CQueue::EnqueueBeforePartState(std::unique_ptr<CEntry>& entry) {
    return EnqueueBefore(kPartState, entry) || EnqueueBefore(kPartStateAndFileList, entry);
}

bool CQueue::EnqueueBeforeEnd(std::unique_ptr<CEntry>& entry) {
    return EnqueueBefore(kEnd, entry);
}

CEntry* CQueue::PeekAt(uint32_t index) const {
    return index < m_entries.size() ? m_entries[index].get() : nullptr;
}

CEntry* CQueue::Find(const SFileSpec& spec) const {
    const auto found =
        std::find_if(m_entries.begin(), m_entries.end(),
                     [&](const std::unique_ptr<CEntry>& held) { return held->GetLocation() == spec; });
    return found == m_entries.end() ? nullptr : found->get();
}

bool CQueue::Remove(const CEntry* entry) {
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&](const std::unique_ptr<CEntry>& held) { return held.get() == entry; });
    if (found == m_entries.end())
        return false;
    if (m_progress)
        m_progress->OnRemove(**found, true);
    m_entries.erase(found);
    return true;
}

std::unique_ptr<CEntry> CQueue::Dequeue() {
    std::unique_ptr<CEntry> entry = std::move(m_entries.front());
    m_entries.pop_front();
    m_lastType = entry->GetType();
    m_lastPartition = entry->GetLocation().partition;
    m_dequeued = true;
    if (m_progress)
        m_progress->OnRemove(*entry, false);
    return entry;
}

} // namespace Quarn::FileManager::Queue
