/*
 * Passes each event to the base class's listeners and then, where needed, to the progress sink.
 * Failure texts from commands, partitions and error states are collected in one member, which the
 * reconnect message quotes later.
 */
#include "lib/protocolmanager/Notifyer.h"

namespace Quarn::ProtocolManager {

void CNotifyer::OnState(uint32_t partition, EState state, const wxString& text) {
    // The listeners come first, because HandleState may open a box during which this object is
    // destroyed.
    FileManager::CNotifyer::OnState(partition, state, text);
    HandleState(state, text);
}

void CNotifyer::OnState(uint32_t partition, EState state, EState otherState, const wxString& text) {
    FileManager::CNotifyer::OnState(partition, state, otherState, text);
    HandleState(state, text);
}

void CNotifyer::HandleState(EState state, const wxString& text) {
    if (state == kStateError) {
        m_lastError = text;
        m_progress.OnStatusLabel(text);
    } else if (state == kStateErrorReconnect) {
        // With the text "Reconnect" and a last error "Timeout" the box reads "Reconnect", an empty
        // line, then "Error: Timeout".
        const wxString message = wxString::Format("%s\n\nError: %s", text, m_lastError);
        m_lastError = message;
        // The box asks for the unplug that ends the connection: nothing may follow it here.
        m_loops.Run([&progress = m_progress, &message] { progress.OnErrorDialog(message, "Error"); });
    }
}

bool CNotifyer::OnCommandProgress(uint32_t partition, ECommand command, const SInfo& info) {
    // Both sides are asked before the answers are joined, so a cancel from a listener does not
    // keep the progress from the sink.
    const bool listenersCancel = FileManager::CNotifyer::OnCommandProgress(partition, command, info);
    IProgress::SProgress progress;
    progress.m_percent = info.percentQueue;
    progress.m_rate = info.rateKBps;
    progress.m_hasEstimate = info.isTimeKnown;
    progress.m_remaining = info.remainingSeconds;
    progress.m_command = command;
    const bool sinkCancels = m_progress.OnProgress(progress) == 1;
    return listenersCancel || sinkCancels;
}

void CNotifyer::OnCommandCompleted(const SCmdInfo& info) {
    // Stored before the listeners run, so an error state they cause already finds this text.
    if (info.result != kSuccess)
        m_lastError = info.message;
    FileManager::CNotifyer::OnCommandCompleted(info);
}

void CNotifyer::OnPartitionState(uint32_t partition, EResult result,
                                 const Protocol::FileTransfer::CPartInfo& info,
                                 const Protocol::FileTransfer::CFilePtrList& files, const wxString& text,
                                 bool localUpdate) {
    if (result != kSuccess)
        m_lastError = text;
    FileManager::CNotifyer::OnPartitionState(partition, result, info, files, text, localUpdate);
}

} // namespace Quarn::ProtocolManager
