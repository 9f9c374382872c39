/*
 * Fans each incoming event out to the listeners registered in one row per partition. State events
 * go through a walk over the rows that remembers whom it has served, while the other events walk
 * the single row of their partition. Both walks call the listeners directly, one after another,
 * and pass over entries whose tracked listener has been destroyed.
 */
#include "lib/filemanager/Notifyer.h"

#include <algorithm>

namespace Quarn::FileManager {

template <typename FAction> void CNotifyer::ForEachInRow(uint32_t partition, FAction action) {
    if (partition >= kPartitionCnt)
        return;
    // The reference is to the vector, not to an element, and the loop goes by index: a listener
    // may register another during its call, and the growing vector would invalidate iterators.
    // Entries are never erased, so indexes stay put.
    const std::vector<SListener>& row = m_rows[partition].listeners;
    for (size_t i = 0; i < row.size(); ++i)
        if (ICallback* listener = row[i].Live())
            action(*listener);
}

template <typename FAction>
void CNotifyer::ForEachDistinct(bool (*inRow)(uint32_t row, uint32_t partition), uint32_t partition,
                                FAction action) {
    std::vector<ICallback*> served;
    for (uint32_t r = 0; r < kPartitionCnt; ++r) {
        if (!inRow(r, partition))
            continue;
        const std::vector<SListener>& row = m_rows[r].listeners;
        for (size_t i = 0; i < row.size(); ++i) {
            ICallback* listener = row[i].Live();
            if (!listener || std::find(served.begin(), served.end(), listener) != served.end())
                continue;
            // Noted before the call, because the listener may be destroyed during it; afterwards
            // the pointer is only compared, not followed. A listener in rows 0 and 2 is called
            // once, with row 0.
            served.push_back(listener);
            action(*listener, r);
        }
    }
}

void CNotifyer::OnState(uint32_t partition, EState state, const wxString& text) {
    // kAllListeners selects every row; any other number outside the rows selects none.
    ForEachDistinct([](uint32_t r, uint32_t p) { return p == kAllListeners || r == p; }, partition,
                    [&](ICallback& listener, uint32_t r) { listener.OnState(r, state, text); });
}

void CNotifyer::OnState(uint32_t partition, EState state, EState otherState, const wxString& text) {
    ForEachDistinct([](uint32_t, uint32_t) { return true; }, partition,
                    [&](ICallback& listener, uint32_t r) {
                        // All rows are walked here, and r is the listener's first live row, which
                        // decides between the two states.
                        listener.OnState(r, r == partition ? state : otherState, text);
                    });
}

void CNotifyer::OnCommandStarted(uint32_t partition, ECommand command, const wxString& text) {
    ForEachInRow(partition,
                 [&](ICallback& listener) { listener.OnCommandStarted(partition, command, text); });
}

bool CNotifyer::OnCommandProgress(uint32_t partition, ECommand command, const SInfo& info) {
    bool cancel = false;
    ForEachInRow(partition, [&](ICallback& listener) {
        // A request to cancel does not end the walk, so the remaining listeners still hear of the
        // progress.
        if (listener.OnCommandProgress(partition, command, info))
            cancel = true;
    });
    return cancel;
}

void CNotifyer::OnCommandCompleted(const SCmdInfo& info) {
    ForEachInRow(info.spec.partition, [&](ICallback& listener) { listener.OnCommandCompleted(info); });
}

void CNotifyer::OnPartitionState(uint32_t partition, EResult result,
                                 const Protocol::FileTransfer::CPartInfo& info,
                                 const Protocol::FileTransfer::CFilePtrList& files, const wxString& text,
                                 bool localUpdate) {
    ForEachInRow(partition, [&](ICallback& listener) {
        listener.OnPartitionState(partition, result, info, files, text, localUpdate);
    });
}

void CNotifyer::OnFileState(uint32_t partition, const Protocol::FileTransfer::CFile& file) {
    ForEachInRow(partition, [&](ICallback& listener) { listener.OnFileState(partition, file); });
}

ICommand::EResult CNotifyer::RegisterCallback(uint32_t partition, ICallback* listener) {
    if (partition >= kPartitionCnt || !listener)
        return ICommand::kArgumentError;
    // The flag is kept beside the weak reference because a null reference alone could mean either
    // a destroyed listener or one that was never tracked. An untracked listener is held as a bare
    // pointer, so it must stay alive for as long as events can arrive.
    auto* tracked = dynamic_cast<wxTrackable*>(listener);
    m_rows[partition].listeners.push_back({listener, tracked, tracked != nullptr});
    ++m_rows[partition].count;
    return ICommand::kSuccess;
}

uint32_t CNotifyer::GetListenerCnt(uint32_t partition) const {
    return partition < kPartitionCnt ? m_rows[partition].count : 0;
}

} // namespace Quarn::FileManager
