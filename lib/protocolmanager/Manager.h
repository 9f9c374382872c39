#pragma once

// The single hub between the application and a connected instrument: it finds and opens
// the instrument through its port manager, checks that it can work with it, creates the
// clients of the connection and runs every conversation with the instrument as a queue of
// requests. Main thread only.

#include "lib/filemanager/FileManager.h"
#include "lib/protocol/instrctrl/InstrCtrlCallback.h"
#include "lib/protocol/midix/MIDIXCallback.h"
#include "lib/protocolmanager/Callback.h"
#include "lib/protocolmanager/IProgress.h"
#include "lib/protocolmanager/PortManager.h"
#include "lib/protocolmanager/PortMode.h"
#include "lib/protocolmanager/QueueProcessor.h"
#include "lib/protocolmanager/UIManager.h"

#include <functional>
#include <memory>

namespace Quarn::Protocol::InstrCtrl {
class CInstrCtrl;
}
namespace Quarn::Protocol::MIDIX {
class CMIDIX;
}

namespace Quarn::ProtocolManager {

class CNotifyer;

// Texts of the detailed error: a command accepted, a command refused because a run is in progress.
extern const wxString kErrorBusy;
extern const wxString kNoErrorInfo;

class CManager : public IPortManager,
                 public FileManager::ICallback,
                 public FileManager::Hack_IFileManager,
                 public UIManager::ICallback,
                 public Protocol::MIDIX::IMIDIX,
                 public Protocol::InstrCtrl::IInstrCtrl,
                 public IQueueProcessor {
public:
    // 0 idle, 1 start-up run, 2 command run, 3 shutdown run, 4 error.
    enum EState : int32_t { kIdle = 0, kStartup = 1, kCommand = 2, kShutdown = 3, kError = 4 };
    // 0 announces the run as busy, 1 starts it silently.
    enum EBusy : int32_t { kBusyAnnounce = 0, kBusySilent = 1 };
    // What the about box lists of each model: 0 the minimum OS version, 1 also the recommended one.
    enum EAbout : int32_t { kAboutMinimum = 0, kAboutRecommended = 1 };
    // The width in pixels of a text as the about box shows it.
    using FTextWidth = std::function<int(const wxString& text)>;

    // Makes the file manager of a connection on its port.
    using FMakeFileManager = std::function<std::unique_ptr<FileManager::CFileManager>(
        Port::CPortUSB* port, const FileManager::SConfig& config, FileManager::CFileCache* cache)>;

    // Without a backend the platform's USB bus is used.
    CManager(const USB::CDeviceSpec& deviceSpec, uint32_t protocols, ProtocolManager::ICallback& callback,
             IProgress& progress, const FileManager::SConfig& config, FMakeFileManager makeFileManager,
             std::unique_ptr<USB::IBackend> backend = nullptr, EPortMode mode = kPortModeSingle);
    ~CManager() override;
    CManager(const CManager&) = delete;
    CManager& operator=(const CManager&) = delete;

    static ProtocolManager::EResult TranslateResult(IQueueProcessor::EResult result);

    EState GetState() const { return m_state; }
    bool IsIdle() const { return m_state == kIdle; }
    bool IsConnected() const { return m_fileManager && m_fileManager->IsConnected(); }
    bool IsPortConnected() const;
    int32_t GetProtocolVersion_FileTransfer() const;
    FileManager::CFileManager* GetFileManager() const { return m_fileManager.get(); }
    const CPortManagerBase& GetPortManager() const { return *m_portManager; }
    EPortMode GetPortMode() const { return m_portMode; }

    // The supported models with their OS versions, for the about box: one line per accepted
    // instrument id but those excluded, aligned in columns by the width of each model's name;
    // a sample-file extension keeps only the models whose sample library takes such files.
    static wxString GetAboutProductsHeader(EAbout kind);
    wxString GetAboutProducts(EAbout kind, const std::vector<Dufa::EInstrumentId>* excluded,
                              const wxString& sampleExt, const FTextWidth& textWidth) const;
    // The header and the lines of every model.
    wxString GetAboutString(EAbout kind, const std::vector<Dufa::EInstrumentId>* excluded,
                            const FTextWidth& textWidth) const;

    // Registers an application listener for a partition; the manager itself listens to the
    // file manager for every partition that has one.
    FileManager::ICommand::EResult RegisterCallback(uint32_t partition, FileManager::ICallback* listener);
    wxString GetCommandErrorString(FileManager::ICommand::EResult result) const;
    wxString GetDetailedErrorString() const { return m_detailedError; }
    void ClearDetailedError() { m_detailedError = kNoErrorInfo; }
    wxString GetWorkingDir() const { return m_workingDir; }
    void SetWorkingDir(const wxString& folder);

    // Port manager reports: the connection sequence and its end.
    void OnPortOpened() override;
    void OnPortClosed() override;
    void OnPortError(const wxString& text) override;
    void OnPortErrorDialog(const wxString& text, const wxString& title) override;
    void Select_OnShutdownRequest() override {}

    bool Init_CreateProtocolManagers();
    void Init_StartupSequenceAsync();
    // Gives the connected instrument up; a run in progress ends with it.
    void IgnorePort();

    void QueueStart(CQueue* queue, EBusy busy);
    // Resumes the run in progress, if any.
    void QueueProcess();
    void QueueDelete();

    // The run's outcome.
    void OnQueueProcessed(IQueueProcessor::EResult result) override;
    void OnQueueEntryFailed(IQueueProcessor::EResult result, const SQueueError& error) override;

    // File-manager events, passed on to the listener of the moment.
    void OnState(uint32_t partition, FileManager::ICallback::EState state, const wxString& text) override;
    void OnState(uint32_t partition, FileManager::ICallback::EState state,
                 FileManager::ICallback::EState otherState, const wxString& text) override;
    void OnCommandStarted(uint32_t partition, ECommand command, const wxString& text) override;
    bool OnCommandProgress(uint32_t partition, ECommand command, const SInfo& info) override;
    void OnCommandCompleted(const SCmdInfo& info) override;
    void OnPartitionState(uint32_t partition, FileManager::ICallback::EResult result,
                          const Protocol::FileTransfer::CPartInfo& info,
                          const Protocol::FileTransfer::CFilePtrList& files, const wxString& text,
                          bool localUpdate) override;
    void OnFileState(uint32_t partition, const Protocol::FileTransfer::CFile& file) override;

    // The file manager's start-up hooks.
    void OnPartitionListCompleted() override;
    void OnContentVersion(uint32_t version) override;
    void OnInvalidate(uint32_t partition) override;
    void OnInvalidate(const FileManager::SFileSpec& spec) override;

    // Display, MIDI-extension and instrument-control replies.
    void OnInitSent(UIManager::ICallback::EResult result) override;
    void OnBeginSent(UIManager::ICallback::EResult result) override;
    void OnEndSent(UIManager::ICallback::EResult result) override;
    void MIDIX_OnEnableReply(Dufa::Protocol::MIDIX::EResult result) override;
    void MIDIX_OnMsg(Protocol::MIDIX::CMIDIXEvent& event) override;
    void InstrCtrl_OnMessageSent(Dufa::Protocol::InstrCtrl::EResult result, wxString text) override;
    void InstrCtrl_OnStroke(Protocol::InstrCtrl::CStrokeEvent& event) override;

private:
    // The listener that hears file-manager events now.
    FileManager::ICallback& GetNotifyer();
    bool HasProtocol(uint32_t bit) const { return (m_protocols & bit) != 0; }
    void DeleteConnectionObjects();

    EState m_state = kIdle;
    IProgress& m_progress;
    ProtocolManager::ICallback& m_callback;
    std::unique_ptr<CNotifyer> m_notifyer;
    std::unique_ptr<FileManager::CFileManager> m_fileManager;
    FileManager::SConfig m_config;
    FMakeFileManager m_makeFileManager;
    std::unique_ptr<CQueueProcessor> m_processor;
    wxString m_workingDir;
    std::unique_ptr<UIManager::CUIManager> m_display;
    std::unique_ptr<Protocol::MIDIX::CMIDIX> m_midix;
    std::unique_ptr<Protocol::InstrCtrl::CInstrCtrl> m_instrCtrl;
    uint32_t m_protocols;
    wxString m_detailedError;
    SQueueError m_queueError;
    bool m_errorRecorded = false;
    EPortMode m_portMode;
    USB::CDeviceSpec m_deviceSpec;
    std::unique_ptr<CPortManagerBase> m_portManager;
};

} // namespace Quarn::ProtocolManager
