#pragma once

// Collects the instrument's reports that a partition or a file has changed, waits until
// they have stopped for a moment and the receiver is free, and hands them over as one
// list. Main thread only: the timer's expiry is a toolkit timer event.

#include "lib/filemanager/base/Callback.h"

#include <wx/timer.h>

#include <vector>

namespace Quarn::ProtocolManager {

// One pending invalidation: a whole partition (bank and location -1) or one file.
struct SInvalidate {
    explicit SInvalidate(uint32_t partition) : isPartition(true), spec{partition, 0xFFFFFFFF, 0xFFFFFFFF} {}
    explicit SInvalidate(const FileManager::SFileSpec& file) : isPartition(false), spec(file) {}

    bool isPartition;
    FileManager::SFileSpec spec;
};

class IInvalidate {
public:
    // True when the receiver has taken the list.
    virtual bool Invalidate_OnSend(const std::vector<SInvalidate>& list) = 0;
    virtual ~IInvalidate() = default;
};

class CInvalidate : public wxTimer {
public:
    // The quiet time after the last report, and the wait after a refused hand-over.
    static constexpr int kDelayMs = 50;
    static constexpr int kRetryMs = 500;

    explicit CInvalidate(IInvalidate& receiver);
    ~CInvalidate() override;

    void Enqueue(uint32_t partition);
    void Enqueue(const FileManager::SFileSpec& file);
    bool IsEnqueued(uint32_t partition) const;
    bool IsEnqueued(const FileManager::SFileSpec& file) const;
    bool IsPending() const { return !m_pending.empty(); }
    const std::vector<SInvalidate>& GetPending() const { return m_pending; }
    // Offers the list now; false when there is nothing or the receiver refused it.
    bool Send();
    void Delayed(int ms) { Start(ms, wxTIMER_ONE_SHOT); }
    // Stops the timer and drops everything pending.
    void Reset();
    void Notify() override;

private:
    // Offers the list; a refusal is tried again after the retry time.
    bool Offer();

    IInvalidate& m_receiver;
    std::vector<SInvalidate> m_pending;
};

} // namespace Quarn::ProtocolManager
