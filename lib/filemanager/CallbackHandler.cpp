/*
 * Passes events to one listener shared by the partitions that register it. Register stores the
 * pointer without taking ownership, so the listener must stay alive as long as events may be sent.
 * The Notify methods test the pointer and then call the listener directly, on the caller's thread
 * and before they return.
 */
#include "lib/filemanager/CallbackHandler.h"

namespace Quarn::FileManager {

// The same listener may register for several partitions, one call each. The argument check comes
// first, so a refused call leaves both the partition's flag and the stored listener unchanged.
ICommand::EResult CCallbackHandler::Register(CPartition& partition, ICallback* listener) {
    if (!listener || (m_listener && m_listener != listener))
        return ICommand::kArgumentError;
    partition.SetRegistered(true);
    m_listener = listener;
    return ICommand::kSuccess;
}

void CCallbackHandler::NotifyState(ICallback::EState state, const wxString& text) {
    if (m_listener)
        m_listener->OnState(kAllListeners, state, text);
}

void CCallbackHandler::NotifyState(uint32_t partition, ICallback::EState state, ICallback::EState otherState,
                                   const wxString& text) {
    if (m_listener)
        m_listener->OnState(partition, state, otherState, text);
}

void CCallbackHandler::NotifyStarted(uint32_t partition, ICallback::ECommand command, const wxString& text) {
    if (m_listener)
        m_listener->OnCommandStarted(partition, command, text);
}

// Without a listener the answer is false, so an operation that nobody listens to is not cancelled
// from here.
bool CCallbackHandler::NotifyProgress(uint32_t partition, ICallback::ECommand command,
                                      const ICallback::SInfo& info) {
    return m_listener && m_listener->OnCommandProgress(partition, command, info);
}

void CCallbackHandler::NotifyCompleted(uint32_t partition, ICallback::ECommand command,
                                       ICallback::EResult result, const wxString& message,
                                       const wxString& info) {
    // A spec built from the partition index alone stands for the whole partition; the longer form
    // then does the sending.
    NotifyCompleted(partition, command, result, SFileSpec(partition), message, info);
}

void CCallbackHandler::NotifyCompleted(uint32_t partition, ICallback::ECommand command,
                                       ICallback::EResult result, const SFileSpec& spec,
                                       const wxString& message, const wxString& info) {
    if (m_listener)
        m_listener->OnCommandCompleted(ICallback::SCmdInfo(partition, command, result, spec, message, info));
}

void CCallbackHandler::NotifyPartitionInfoCompleted(uint32_t partition, ICallback::EResult result,
                                                    const CFilePtrList& files, const CPartInfo& info,
                                                    const wxString& text, bool localUpdate) {
    if (m_listener)
        m_listener->OnPartitionState(partition, result, info, files, text, localUpdate);
}

void CCallbackHandler::NotifyFileState(uint32_t partition, const CFile& file) {
    if (m_listener)
        m_listener->OnFileState(partition, file);
}

} // namespace Quarn::FileManager
