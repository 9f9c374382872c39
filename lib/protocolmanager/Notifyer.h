#pragma once

#include "app/core/DialogService.h"
#include "lib/filemanager/Notifyer.h"
#include "lib/protocolmanager/IProgress.h"

#include <utility>

namespace Quarn::ProtocolManager {

// The file manager's fan-out, extended so that the user interface learns of the events
// too: failures become status lines or error dialogs, progress reaches the progress sink,
// and the sink's cancel request travels back. Its error dialogs are nested loops of the
// connection (loops), which an unplug inside them destroys together with this notifyer.
class CNotifyer : public FileManager::CNotifyer {
public:
    CNotifyer(IProgress& progress, CDialogsOf loops) : m_progress(progress), m_loops(std::move(loops)) {}

    void OnState(uint32_t partition, EState state, const wxString& text) override;
    void OnState(uint32_t partition, EState state, EState otherState, const wxString& text) override;
    bool OnCommandProgress(uint32_t partition, ECommand command, const SInfo& info) override;
    void OnCommandCompleted(const SCmdInfo& info) override;
    void OnPartitionState(uint32_t partition, EResult result, const Protocol::FileTransfer::CPartInfo& info,
                          const Protocol::FileTransfer::CFilePtrList& files, const wxString& text,
                          bool localUpdate) override;

    void HandleState(EState state, const wxString& text);

private:
    IProgress& m_progress;
    CDialogsOf m_loops;
    // The most recent failure text, kept across events and runs of one connection.
    wxString m_lastError;
};

} // namespace Quarn::ProtocolManager
