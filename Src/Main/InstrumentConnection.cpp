#include "Src/Main/InstrumentConnection.h"

#include "app/core/DialogService.h"
#include "lib/filemanager/FileManager.h"
#include "lib/protocolmanager/ConnectionChecks.h"
#include "lib/protocolmanager/Dialogs.h"
#include "lib/protocolmanager/Manager.h"

#include <wx/filedlg.h>

namespace MainFrame {

namespace {

// The protocol manager's boxes and choosers, shown through the program's dialog service.
class CProgramDialogs : public Quarn::ProtocolManager::IDialogs {
public:
    int MessageBox(const wxString& text, const wxString& title, long style) override {
        return Quarn::GetDialogService().MessageBox(text, title, style, nullptr);
    }
    wxString ChooseFolder(const wxString& message, const wxString& start) override {
        return Quarn::GetDialogService().ChooseFolder(message, start, nullptr);
    }
    wxString ChooseSaveFile(const wxString& title, const wxString& folder, const wxString& fileName,
                            const Quarn::Widget::CWildcard& wildcard) override {
        const wxArrayString chosen = Quarn::GetDialogService().ChooseFiles(
            title, folder, fileName, wildcard.GetFormatted(), wxFD_SAVE | wxFD_OVERWRITE_PROMPT, nullptr);
        return chosen.empty() ? wxString() : chosen[0];
    }
};

CProgramDialogs s_dialogs;

} // namespace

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
    auto manager =
        std::make_unique<CManager>(devices, kSpecFileTransfer | kSpecDisplay | kSpecMIDIX, CFeatureSpec{0},
                                   callback, progress, config, makeFileManager, nullptr, kPortModeSingle);
    manager->SetDialogs(&s_dialogs);
    return manager;
}

} // namespace MainFrame
