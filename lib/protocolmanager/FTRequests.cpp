#include "lib/protocolmanager/FTRequests.h"

namespace Quarn::ProtocolManager {

int32_t CFTReqBase::Execute() {
    m_result = m_call(*m_fileManager);
    if (m_result == FileManager::ICommand::kSuccess)
        return 0;
    m_error.message = wxString::Format(m_texts.message, m_fileManager->GetCommandErrorString(m_result));
    m_error.title = m_texts.title;
    if (m_texts.detail)
        m_error.text = m_fileManager->GetDetailedErrorString();
    return 1;
}

namespace {

// A request that left the file manager idle had nothing to send and is finished: its
// ready report may have reached no listener, or none at all came.
bool LeftIdle(const FileManager::ICommandEx* fileManager) {
    const auto* manager = dynamic_cast<const FileManager::CFileManager*>(fileManager);
    return manager && manager->IsReady();
}

} // namespace

bool CFTReqBase::WasSynchronous() const {
    return LeftIdle(m_fileManager);
}

bool CFTQueuePost::WasSynchronous() const {
    return LeftIdle(m_fileManager);
}

int32_t CFTQueuePost::Execute() {
    if (m_fileManager->Queue_UnLock())
        return 0;
    m_error.message = "Unable to start processing.";
    m_error.title = "Restore Failed";
    m_error.text = m_fileManager->GetDetailedErrorString();
    return 1;
}

} // namespace Quarn::ProtocolManager
