/*
 * Assembles the protocol manager with the program's fixed settings and connects it to the
 * program's dialogs. The manager's questions reach CProgramDialogs, which forwards each to the
 * loops object passed along with it.
 */
#include "Src/Main/InstrumentConnection.h"

#include "app/core/DialogService.h"
#include "lib/filemanager/FileManager.h"
#include "lib/protocolmanager/ConnectionChecks.h"
#include "lib/protocolmanager/Dialogs.h"
#include "lib/protocolmanager/Manager.h"

#include <wx/filedlg.h>

namespace MainFrame {

namespace {

// The protocol manager's boxes and choosers, shown as nested loops of the owner it names.
class CProgramDialogs : public Quarn::ProtocolManager::IDialogs {
public:
    std::optional<int> MessageBox(const Quarn::CDialogsOf& loops, const wxString& text, const wxString& title,
                                  long style) override {
        return loops.MessageBox(text, title, style);
    }
    std::optional<wxString> ChooseFolder(const Quarn::CDialogsOf& loops, const wxString& message,
                                         const wxString& start) override {
        return loops.ChooseFolder(message, start);
    }
    std::optional<wxString> ChooseSaveFile(const Quarn::CDialogsOf& loops, const wxString& title,
                                           const wxString& folder, const wxString& fileName,
                                           const Quarn::Widget::CWildcard& wildcard) override {
        // The chooser asks nothing itself: the bundle upload asks, through the service, whether an
        // archive that exists is to be updated.
        const std::optional<wxArrayString> chosen =
            loops.ChooseFiles(title, folder, fileName, wildcard.GetFormatted(), wxFD_SAVE);
        // No answer is passed on as no answer, while an empty list becomes an empty name; indexing
        // an empty list would be out of range.
        if (!chosen)
            return std::nullopt;
        return chosen->empty() ? wxString() : (*chosen)[0];
    }
};

// The manager is handed a plain pointer to this object, so it has static lifetime and no state of
// its own.
CProgramDialogs s_dialogs;

} // namespace

// The header only declares CManager, so code that destroys the returned pointer must include the
// manager's own header.
std::unique_ptr<Quarn::ProtocolManager::CManager>
MakeProtocolManager(Quarn::ProtocolManager::ICallback& callback,
                    Quarn::ProtocolManager::IProgress& progress) {
    using namespace Quarn::ProtocolManager;
    // Passed as a pointer and a count; the array is a constant of the program, so the pointer
    // stays valid after this function returns.
    const Quarn::USB::CDeviceSpec devices(Dufa::USB::kInterfaceMain, kAcceptedInstruments.data(),
                                          static_cast<int>(kAcceptedInstruments.size()));
    const Quarn::FileManager::SConfig config{
        .organizeUniqueNames = false, .fileCacheEnabled = false, .cacheFolder = "", .cacheMaxMiB = 1024};
    // A function is handed over instead of a finished file manager because the port is known only
    // when it is called. It captures nothing, so it can outlive this function.
    auto makeFileManager = [](Quarn::Port::CPortUSB* port, const Quarn::FileManager::SConfig& managerConfig,
                              Quarn::FileManager::IFileCache* cache) {
        return std::make_unique<Quarn::FileManager::CFileManager>(port, managerConfig, cache);
    };
    auto manager =
        std::make_unique<CManager>(devices, kSpecFileTransfer | kSpecDisplay | kSpecMIDIX, CFeatureSpec{0},
                                   callback, progress, config, makeFileManager, nullptr, kPortModeSingle);
    // Set before the manager is returned, so that no caller holds one without dialogs.
    manager->SetDialogs(&s_dialogs);
    return manager;
}

} // namespace MainFrame
