#pragma once

// A listener that passes the file manager's events on to many listeners, registered
// per partition. States reach each distinct listener once; the other events reach
// every registration of the partition they are about. A listener that is a window (or
// anything else the toolkit tracks) leaves as it is destroyed, whoever destroys it.

#include "lib/filemanager/base/Command.h"

#include <wx/weakref.h>

#include <array>
#include <vector>

namespace Quarn::FileManager {

class CNotifyer : public ICallback {
public:
    void OnState(uint32_t partition, EState state, const wxString& text) override;
    void OnState(uint32_t partition, EState state, EState otherState, const wxString& text) override;
    void OnCommandStarted(uint32_t partition, ECommand command, const wxString& text) override;
    bool OnCommandProgress(uint32_t partition, ECommand command, const SInfo& info) override;
    void OnCommandCompleted(const SCmdInfo& info) override;
    void OnPartitionState(uint32_t partition, EResult result, const Protocol::FileTransfer::CPartInfo& info,
                          const Protocol::FileTransfer::CFilePtrList& files, const wxString& text,
                          bool localUpdate) override;
    void OnFileState(uint32_t partition, const Protocol::FileTransfer::CFile& file) override;

    // Duplicates are kept: a listener registered twice hears per-partition events twice.
    virtual ICommand::EResult RegisterCallback(uint32_t partition, ICallback* listener);
    uint32_t GetListenerCnt(uint32_t partition) const;

private:
    // Calls the action for every listener of the partition's row, reading the row anew
    // after each call so that listeners registered meanwhile are reached too. Events for
    // partitions beyond the rows are dropped.
    template <typename FAction> void ForEachInRow(uint32_t partition, FAction action);
    // Each distinct listener once, with the first row it is registered in.
    template <typename FAction>
    void ForEachDistinct(bool (*inRow)(uint32_t row, uint32_t partition), uint32_t partition, FAction action);

    struct SListener {
        ICallback* callback;
        // Set for a tracked listener, and null again once it is destroyed.
        wxWeakRef<wxTrackable> tracked;
        bool isTracked;
        // The listener, or null when it has gone.
        ICallback* Live() const { return isTracked && !tracked ? nullptr : callback; }
    };
    struct SRow {
        std::vector<SListener> listeners;
        uint32_t count = 0;
    };
    std::array<SRow, kPartitionCnt> m_rows;
};

} // namespace Quarn::FileManager
