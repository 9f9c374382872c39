#include "Src/Main/InstrumentConnection.h"

#include "lib/filemanager/FileManager.h"
#include "lib/protocolmanager/ConnectionChecks.h"
#include "lib/protocolmanager/Manager.h"

namespace MainFrame {

std::unique_ptr<Quarn::ProtocolManager::CManager>
MakeProtocolManager(Quarn::ProtocolManager::ICallback& callback,
                    Quarn::ProtocolManager::IProgress& progress) {
    using namespace Quarn::ProtocolManager;
    const Quarn::USB::CDeviceSpec devices(Dufa::USB::kInterfaceMain, kAcceptedInstruments.data(),
                                          static_cast<int>(kAcceptedInstruments.size()));
    const Quarn::FileManager::SConfig config{
        .organizeUniqueNames = false, .fileCacheEnabled = false, .cacheFolder = "", .cacheMaxMiB = 1024};
    auto makeFileManager = [](Quarn::Port::CPortUSB* port, const Quarn::FileManager::SConfig& managerConfig,
                              Quarn::FileManager::IFileCache* cache) {
        return std::make_unique<Quarn::FileManager::CFileManager>(port, managerConfig, cache);
    };
    return std::make_unique<CManager>(devices, kSpecFileTransfer | kSpecDisplay | kSpecMIDIX, CFeatureSpec{0},
                                      callback, progress, config, makeFileManager, nullptr, kPortModeSingle);
}

} // namespace MainFrame
