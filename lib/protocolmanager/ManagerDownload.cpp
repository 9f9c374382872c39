// Downloads wait for the file manager's download checks.
#include "lib/protocolmanager/Manager.h"

namespace Quarn::ProtocolManager {

CManager::EResult CManager::DownloadAsyncStrict(const SDownloadSpec&,
                                                const FileManager::CLocalFileCollection&, EReplace) {
    return IsConnected() ? FileManager::ICommand::kNotAllowed : FileManager::ICommand::kNotConnected;
}

CManager::EResult CManager::DownloadAsyncEx(const SDownloadSpec&, const FileManager::CLocalFileCollection&,
                                            EReplace) {
    return IsConnected() ? FileManager::ICommand::kNotAllowed : FileManager::ICommand::kNotConnected;
}

CManager::EResult CManager::DownloadBankAsync(const FileManager::CLocalFileCollection&, uint32_t, uint32_t) {
    return IsConnected() ? FileManager::ICommand::kNotAllowed : FileManager::ICommand::kNotConnected;
}

} // namespace Quarn::ProtocolManager
