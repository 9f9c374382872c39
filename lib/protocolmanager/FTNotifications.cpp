/*
 * Holds the arguments of a listener call in an object until Execute makes that call and returns 0.
 * The listener is kept as a plain pointer, so it must still exist when Execute runs.
 */
#include "lib/protocolmanager/FTNotifications.h"

namespace Quarn::ProtocolManager {

int32_t CFTNotifyState::Execute() {
    m_listener->OnState(m_partition, m_state, m_otherState, m_text);
    return 0;
}

CFTNotifyPartitionState::CFTNotifyPartitionState(FileManager::ICallback* listener, uint32_t partition,
                                                 FileManager::ICallback::EResult result,
                                                 const Protocol::FileTransfer::CFilePtrList& files,
                                                 const Protocol::FileTransfer::CPartInfo& info,
                                                 const wxString& text)
    : CFTNotifyBase(listener, partition), m_result(result), m_info(info), m_text(text) {
    // The list is filled through Copy here and given up through Free in the destructor, so a
    // listener should use it only during the call.
    m_files.Copy(files);
}

CFTNotifyPartitionState::~CFTNotifyPartitionState() {
    m_files.Free();
}

int32_t CFTNotifyPartitionState::Execute() {
    m_listener->OnPartitionState(m_partition, m_result, m_info, m_files, m_text, false);
    return 0;
}

int32_t CFTNotifyStarted::Execute() {
    m_listener->OnCommandStarted(m_partition, m_command, m_text);
    return 0;
}

int32_t CFTNotifyProgress::Execute() {
    m_listener->OnCommandProgress(m_partition, m_command, m_info);
    return 0;
}

int32_t CFTNotifyCompleted::Execute() {
    // Unlike start and progress, completion passes no separate partition or command.
    m_listener->OnCommandCompleted(m_info);
    return 0;
}

} // namespace Quarn::ProtocolManager
