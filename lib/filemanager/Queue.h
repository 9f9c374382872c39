#pragma once

// The ordered steps the file manager works through one at a time. Later commands can
// be merged into a running queue: a step can be placed before a given kind of step of
// the same partition, so that the state read closing a partition's run still comes
// after every change to that partition. Searches take the first match and compare
// partitions only.

#include "lib/filemanager/Entry.h"

#include <deque>
#include <memory>

namespace Quarn::FileManager::Queue {

// Sees every step that enters or leaves the queue.
class IProgress {
public:
    virtual void OnCreate() = 0;
    virtual void OnAdd(const CEntry& entry) = 0;
    // unexecuted: the step leaves without being carried out.
    virtual void OnRemove(const CEntry& entry, bool unexecuted) = 0;
    virtual ~IProgress() = default;
};

class CQueue {
public:
    explicit CQueue(IProgress* progress = nullptr);
    CQueue(const CQueue&) = delete;
    CQueue& operator=(const CQueue&) = delete;

    void OnCreate();

    bool IsEmpty() const { return m_entries.empty(); }
    uint32_t GetSize() const { return static_cast<uint32_t>(m_entries.size()); }
    // True until the first dequeue.
    bool IsFirstEntry() const { return !m_dequeued; }

    void Enqueue(std::unique_ptr<CEntry> entry);
    void EnqueueFirst(std::unique_ptr<CEntry> entry);
    // Each takes the entry only when it finds its place, and answers whether it did.
    bool EnqueueBefore(EType type, std::unique_ptr<CEntry>& entry);
    // Before the partition's state read (a state-only read first, else a listing).
    bool EnqueueBeforePartState(std::unique_ptr<CEntry>& entry);
    bool EnqueueBeforeEnd(std::unique_ptr<CEntry>& entry);

    // The queue must not be empty.
    CEntry& Peek() const { return *m_entries.front(); }
    // Null past the end.
    CEntry* PeekAt(uint32_t index) const;
    CEntry* Find(const SFileSpec& spec) const;
    // Deletes a held entry without executing it; false when it is not held.
    bool Remove(const CEntry* entry);
    // Takes the first entry out for execution; the queue must not be empty.
    std::unique_ptr<CEntry> Dequeue();

    EType GetLastEntryType() const { return m_lastType; }
    uint32_t GetLastEntryPartition() const { return m_lastPartition; }
    bool IsErrorCleanup() const { return m_errorCleanup; }
    void SetErrorCleanup(bool cleanup) { m_errorCleanup = cleanup; }
    bool IsDownloading() const { return m_downloading; }
    void SetDownloading(bool downloading) { m_downloading = downloading; }
    uint32_t GetErrorCleanupCnt() const { return m_errorCleanupCnt; }
    void SetErrorCleanupCnt(uint32_t count) { m_errorCleanupCnt = count; }

private:
    using Entries = std::deque<std::unique_ptr<CEntry>>;

    Entries::iterator FindFirst(EType type, uint32_t partition);
    void Insert(Entries::iterator at, std::unique_ptr<CEntry>& entry);

    Entries m_entries;
    EType m_lastType = kNoEntry;
    uint32_t m_lastPartition = 0xFFFFFFFF;
    bool m_dequeued = false;
    bool m_errorCleanup = false;
    bool m_downloading = false;
    uint32_t m_errorCleanupCnt = 0;
    IProgress* m_progress;
};

} // namespace Quarn::FileManager::Queue
