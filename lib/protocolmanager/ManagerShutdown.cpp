// The last run of a connection, and the delayed invalidation's silent runs.
#include "lib/protocol/instrctrl/InstrCtrl.h"
#include "lib/protocol/midix/MIDIX.h"
#include "lib/protocol/usb/PortUSB.h"
#include "lib/protocolmanager/ConnectionChecks.h"
#include "lib/protocolmanager/FTRequests.h"
#include "lib/protocolmanager/Manager.h"
#include "lib/protocolmanager/Notifyer.h"
#include "lib/protocolmanager/ProtocolSwitches.h"
#include "lib/protocolmanager/UIRequests.h"

#include <wx/defs.h>

namespace Quarn::ProtocolManager {

int CManager::Shutdown() {
    // With no instrument there is nothing to switch off, so completion is reported within this
    // call. The result is still kShutdownStarted, which callers read as not refused.
    if (!IsPortConnected()) {
        OnShutdownCompleted();
        return kShutdownStarted;
    }
    if (m_state != kIdle) {
        Answer("There is an operation in progress. Please cancel this before quitting.",
               "Operation In Progress", wxOK | wxICON_WARNING);
        return kShutdownRefused;
    }
    // Each entry is added only if its protocol is supported and its client exists. The queue is
    // started even if it stays empty, because OnShutdownCompleted is reached through the end of
    // the run.
    auto* queue = new CQueue;
    if (HasProtocol(kSpecDisplay) && m_display)
        queue->Enqueue(new CUIShutdownNoAck(m_display.get()));
    if (HasProtocol(kSpecInstrCtrl) && m_instrCtrl)
        queue->Enqueue(new CInstrCtrlEnable(m_instrCtrl.get(), false));
    if (HasProtocol(kSpecMIDIX) && m_midix)
        queue->Enqueue(new CMIDIXEnable(m_midix.get(), false));
    if (HasProtocol(kSpecFileTransfer) && m_fileManager)
        queue->Enqueue(new CFTReqInvalidateEnable(m_fileManager.get(), false));
    // Set before the start, since OnQueueProcessed tells the kind of run by m_state.
    m_state = kShutdown;
    QueueStart(queue, kBusyAnnounce);
    return kShutdownStarted;
}

void CManager::OnShutdownCompleted() {
    if (m_portMode == kPortModeMulti && m_selectShutdown) {
        // Cleared before the call, so that the next shutdown counts as an ordinary one unless it
        // is asked for again.
        m_selectShutdown = false;
        m_portManager->Select_OnShutdownCompleted();
        return;
    }
    m_callback.OnShutdown();
}

void CManager::Select_OnShutdownRequest() {
    // Set before Shutdown, which may complete before it returns when no port is connected. A
    // refusal takes the flag back, or a later quit would be mistaken for a change of instrument.
    m_selectShutdown = true;
    if (Shutdown() != kShutdownStarted)
        m_selectShutdown = false;
}

void CManager::Shutdown_DestroyProtocolManagers() {
    // Waiting invalidations are dropped first, as they would be sent through the file manager
    // deleted next.
    m_invalidate->Reset();
    DeleteConnectionObjects();
}

bool CManager::Invalidate_OnSend(const std::vector<SInvalidate>& list) {
    // False means nothing was sent.
    if (m_state != kIdle || !m_fileManager || !m_fileManager->IsReady() || m_fileManager->Queue_IsLocked())
        return false;
    // Passes a copy, because Invalidate_Send resets m_invalidate while the list may still be
    // needed.
    Invalidate_Send(std::vector<SInvalidate>(list));
    return true;
}

void CManager::Invalidate_Send(const std::vector<SInvalidate>& list) {
    auto* queue = new CQueue;
    FileSpecs files;
    const auto flushFiles = [&] {
        if (!files.empty())
            queue->Enqueue(new CFTReqInvalidateFile(m_fileManager.get(), files));
        files.clear();
    };
    // Neighbouring files share a request and the order is kept: files a and b, partition 3, file c
    // become one request for a and b, one for partition 3 and one for c.
    for (const SInvalidate& item : list) {
        if (!item.isPartition) {
            files.push_back(item.spec);
            continue;
        }
        flushFiles();
        queue->Enqueue(new CFTReqInvalidate(m_fileManager.get(), item.spec.partition));
    }
    flushFiles();
    m_invalidate->Reset();
    m_state = kCommand;
    QueueStart(queue, kBusySilent);
}

std::optional<int> CManager::Answer(const wxString& text, const wxString& title, long style) {
    // Without a dialog service the answer is a cancel, so nothing is agreed to unasked.
    return m_dialogs ? m_dialogs->MessageBox(ConnectionDialogs(), text, title, style) : wxCANCEL;
}

} // namespace Quarn::ProtocolManager
