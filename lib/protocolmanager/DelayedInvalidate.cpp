/*
 * Each new report is added to m_pending and restarts the one-shot timer; Notify or Send then
 * offers the whole list to the receiver. An accepted list stays in m_pending until Reset clears
 * it.
 */
#include "lib/protocolmanager/DelayedInvalidate.h"

#include <algorithm>

namespace Quarn::ProtocolManager {

CInvalidate::CInvalidate(IInvalidate& receiver) : m_receiver(receiver) {
    SetOwner(this);
}

CInvalidate::~CInvalidate() {
    Stop();
}

bool CInvalidate::IsEnqueued(uint32_t partition) const {
    return std::any_of(m_pending.begin(), m_pending.end(), [partition](const SInvalidate& item) {
        return item.isPartition && item.spec.partition == partition;
    });
}

bool CInvalidate::IsEnqueued(const FileManager::SFileSpec& file) const {
    return std::any_of(m_pending.begin(), m_pending.end(),
                       [&file](const SInvalidate& item) { return !item.isPartition && item.spec == file; });
}

void CInvalidate::Enqueue(uint32_t partition) {
    // A duplicate leaves without restarting the timer, so repeated reports cannot put off the
    // hand-over.
    if (IsEnqueued(partition))
        return;
    // The partition covers its files.
    std::erase_if(m_pending, [partition](const SInvalidate& item) {
        // With files of partitions 1 and 2 pending, a report for partition 1 removes its files and
        // keeps those of 2.
        return !item.isPartition && item.spec.partition == partition;
    });
    m_pending.emplace_back(partition);
    Delayed(kDelayMs);
}

void CInvalidate::Enqueue(const FileManager::SFileSpec& file) {
    if (IsEnqueued(file.partition) || IsEnqueued(file))
        return;
    m_pending.emplace_back(file);
    Delayed(kDelayMs);
}

bool CInvalidate::Offer() {
    if (m_receiver.Invalidate_OnSend(m_pending))
        return true;
    // A new report during this wait shortens it to the quiet time.
    Delayed(kRetryMs);
    return false;
}

bool CInvalidate::Send() {
    return !m_pending.empty() && Offer();
}

void CInvalidate::Notify() {
    if (!m_pending.empty())
        Offer();
}

void CInvalidate::Reset() {
    if (IsRunning())
        Stop();
    m_pending.clear();
}

} // namespace Quarn::ProtocolManager
