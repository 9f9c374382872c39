#pragma once

// The single hub between the application and a connected instrument: it finds and opens
// the instrument through its port manager, checks that it can work with it, creates the
// clients of the connection and runs every conversation with the instrument as a queue of
// requests. Main thread only.

#include "lib/filemanager/FileManager.h"
#include "lib/protocol/instrctrl/InstrCtrlCallback.h"
#include "lib/protocol/instrctrl/InstrCtrlMessages.h"
#include "lib/protocol/midix/MIDIXCallback.h"
#include "lib/protocolmanager/Callback.h"
#include "lib/protocolmanager/DelayedInvalidate.h"
#include "lib/protocolmanager/Dialogs.h"
#include "lib/protocolmanager/FeatureHandler.h"
#include "lib/protocolmanager/IProgress.h"
#include "lib/protocolmanager/PortManager.h"
#include "lib/protocolmanager/PortMode.h"
#include "lib/protocolmanager/QueueProcessor.h"
#include "lib/protocolmanager/UIManager.h"
#include "lib/soundlibrary/filecache/FileCache.h"

#include <wx/event.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Quarn::Protocol::InstrCtrl {
class CInstrCtrl;
}
namespace Quarn::Protocol::MIDIX {
class CMIDIX;
}
namespace Quarn::Product {
class CCheckList;
}

namespace Quarn::ProtocolManager {

class CNotifyer;
class CFTBaseQueueEntry;

// Texts of the detailed error: a command accepted, a command refused because a run is in progress.
extern const wxString kErrorBusy;
extern const wxString kNoErrorInfo;

class CManager : public IPortManager,
                 public FileManager::ICommandEx,
                 public FileManager::ICallback,
                 public FileManager::Hack_IFileManager,
                 public UIManager::ICallback,
                 public Protocol::MIDIX::IMIDIX,
                 public Protocol::InstrCtrl::IInstrCtrl,
                 public IFeatureHandler,
                 public IQueueProcessor,
                 public IInvalidate {
public:
    // The command interface's names, over those of the other bases.
    using EResult = FileManager::ICommand::EResult;
    using FileSpecs = FileManager::ICommand::FileSpecs;
    using SFileSpec = FileManager::SFileSpec;

    // 0 idle, 1 start-up run, 2 command run, 3 shutdown run, 4 error.
    enum EState : int32_t { kIdle = 0, kStartup = 1, kCommand = 2, kShutdown = 3, kError = 4 };
    // 0 announces the run as busy, 1 starts it silently.
    enum EBusy : int32_t { kBusyAnnounce = 0, kBusySilent = 1 };
    // What the about box lists of each model: 0 the minimum OS version, 1 also the recommended one.
    enum EAbout : int32_t { kAboutMinimum = 0, kAboutRecommended = 1 };
    // The width in pixels of a text as the about box shows it.
    using FTextWidth = std::function<int(const wxString& text)>;
    // 0 queues a request as a new run, 1 executes it at once inside the run going on.
    enum EQueueMode : int32_t { kQueueNewRun = 0, kQueueAtOnce = 1 };
    // What Shutdown answers.
    static constexpr int kShutdownStarted = 0;
    static constexpr int kShutdownRefused = 2;

    // Makes the file manager of a connection on its port.
    using FMakeFileManager = std::function<std::unique_ptr<FileManager::CFileManager>(
        Port::CPortUSB* port, const FileManager::SConfig& config, FileManager::IFileCache* cache)>;

    // Without a backend the platform's USB bus is used.
    CManager(const USB::CDeviceSpec& deviceSpec, uint32_t protocols, CFeatureSpec features,
             ProtocolManager::ICallback& callback, IProgress& progress, const FileManager::SConfig& config,
             FMakeFileManager makeFileManager, std::unique_ptr<USB::IBackend> backend = nullptr,
             EPortMode mode = kPortModeSingle);
    ~CManager() override;
    CManager(const CManager&) = delete;
    CManager& operator=(const CManager&) = delete;

    static ProtocolManager::EResult TranslateResult(IQueueProcessor::EResult result);

    EState GetState() const { return m_state; }
    bool IsIdle() const { return m_state == kIdle; }
    bool IsConnected() const override { return m_fileManager && m_fileManager->IsConnected(); }
    bool IsPortConnected() const;
    int32_t GetProtocolVersion_FileTransfer() const;
    FileManager::CFileManager* GetFileManager() const { return m_fileManager.get(); }
    FileManager::CFileCache& GetFileCache() { return m_fileCache; }
    const FileManager::SConfig& GetConfig() const { return m_config; }
    // With a file manager its record; without one the configuration's flag and the cache's
    // location and sizes.
    void GetCacheInfo(FileManager::CFileManager::SCacheInfo* info) const;
    // The configuration keeps the maximum within 1024 to 102400 MiB; the cache is given it
    // as it is. True when the cache took both location and maximum.
    bool SetCacheInfo(const FileManager::CFileManager::SCacheInfo& info);
    const CPortManagerBase& GetPortManager() const { return *m_portManager; }
    EPortMode GetPortMode() const { return m_portMode; }
    const USB::CDeviceSpec& GetDeviceSpec() const { return m_deviceSpec; }
    uint32_t GetProtocols() const { return m_protocols; }
    // The selector's list of instruments, and letting go of the instrument in use (mode 1).
    void Select_OpenDialog() { m_portManager->OpenSelectDialog(); }
    void Select_Disconnect() { m_portManager->DisconnectSelected(); }

    // The supported models with their OS versions, for the about box: one line per accepted
    // instrument id but those excluded, aligned in columns by the width of each model's name;
    // a sample-file extension keeps only the models whose sample library takes such files.
    static wxString GetAboutProductsHeader(EAbout kind);
    // The same models as name and OS versions, for a box that lays them out as columns.
    struct SAboutProduct {
        wxString name;
        uint32_t versionMin = 0;
        uint32_t versionRecommended = 0;
    };
    std::vector<SAboutProduct> GetAboutProductList(const std::vector<Dufa::EInstrumentId>* excluded,
                                                   const wxString& sampleExt) const;
    wxString GetAboutProducts(EAbout kind, const std::vector<Dufa::EInstrumentId>* excluded,
                              const wxString& sampleExt, const FTextWidth& textWidth) const;
    // The header and the lines of every model.
    wxString GetAboutString(EAbout kind, const std::vector<Dufa::EInstrumentId>* excluded,
                            const FTextWidth& textWidth) const;

    CFeatureHandler& GetFeatureHandler() { return *m_features; }
    CInvalidate& GetDelayedInvalidate() { return *m_invalidate; }
    // The questions and boxes of the commands; without them every question is answered
    // with Cancel and no folder is chosen.
    void SetDialogs(IDialogs* dialogs) { m_dialogs = dialogs; }

    // Registers an application listener for a partition; the manager itself listens to the
    // file manager for every partition that has one.
    EResult RegisterCallback(uint32_t partition, FileManager::ICallback* listener) override;
    wxString GetCommandErrorString(EResult result) const override;
    wxString GetDetailedErrorString() const override { return m_detailedError; }
    void ClearDetailedError() { m_detailedError = kNoErrorInfo; }
    wxString GetWorkingDir() const override { return m_workingDir; }
    void SetWorkingDir(const wxString& folder) override;

    // The commands (ManagerCommands.cpp): each becomes a request, run as a new run while
    // idle or at once inside the run going on.
    EResult DownloadAsyncEx(const SDownloadSpec& dest, const FileManager::CLocalFileCollection& files,
                            EReplace replace) override;
    EResult DownloadAsyncStrict(const SDownloadSpec& dest, const FileManager::CLocalFileCollection& files,
                                EReplace replace) override;
    EResult DownloadBankAsync(const FileManager::CLocalFileCollection& files, uint32_t partition,
                              uint32_t bank) override;
    EResult UploadAsync(const FileSpecs& files, EFolderMode mode, const FileSystem::CFolder& target) override;
    EResult UploadStreamAsync(const SFileSpec& file, Stream::IOutput* stream) override;
    EResult DeleteAsync(const FileSpecs& files) override;
    EResult ConvertAsync(const FileSpecs& files) override;
    EResult SwapAsync(const FileSpecs& first, const FileSpecs& second) override;
    EResult MoveAsync(const FileSpecs& from, const FileSpecs& to) override;
    EResult CopyAsync(const FileSpecs& from, const FileSpecs& to) override;
    EResult SetFilePropsAsync(uint32_t selector, const FileSpecs& files, const wxArrayString& names,
                              const std::vector<uint32_t>& values) override;
    EResult EraseDeletedBlocksAsync(uint32_t partition) override;
    EResult FormatAsync(uint32_t partition) override;
    EResult GetDependencyAsync(const FileSpecs& files) override;
    EResult SetDependencyAsync(const SFileSpec& file,
                               const std::vector<FileManager::SDepSpec>& deps) override;
    EResult GetPartitionStateAndFileListAsync(uint32_t partition) override;
    EResult GetPartitionStatesAndFileListsAsync() override;
    EResult SetFocusAsync(const SFileSpec& file) override;
    EResult GetFocusAsync(uint32_t partition) override;
    // Uploads a bank, or every bank (-2), into the folder; an existing target below it is
    // replaced once the user agrees.
    EResult BankUploadFolder(uint32_t partition, uint32_t bank, const wxString& folder, EFolderMode mode);
    bool Queue_UnLock() override;
    // Where a download of the files into the location goes: the location when its partition
    // takes them, else another partition that takes them all, which the views are told to
    // show; 11 when none does.
    EResult DownloadAsyncEx_GetSpec_(const SFileSpec& target, const FileManager::CLocalFileCollection& files,
                                     SFileSpec& spec);

    // Forwarded to the file manager; asked only while connected.
    uint32_t GetPartitionCnt() const override { return m_fileManager->GetPartitionCnt(); }
    FileManager::CPartition* GetPartition(uint32_t partition) override {
        return m_fileManager->GetPartition(partition);
    }
    const FileManager::CPartition* GetPartitionConst(uint32_t partition) const override {
        return m_fileManager->GetPartitionConst(partition);
    }
    wxString GetSubFolderName(EFolderMode mode, uint32_t partition, uint32_t bank) const override {
        return m_fileManager->GetSubFolderName(mode, partition, bank);
    }
    bool IsCancelSupported(FileManager::ICallback::ECommand command) const override {
        return m_fileManager->IsCancelSupported(command);
    }
    bool Queue_IsLocked() const override { return m_fileManager->Queue_IsLocked(); }
    bool Queue_Lock() override { return m_fileManager->Queue_Lock(); }
    bool Queue_Abort() override { return m_fileManager->Queue_Abort(); }
    bool PreDownload_IsExtsOk(uint32_t partition, const FileManager::CLocalFileCollection& files,
                              wxString* error) const override {
        return m_fileManager->PreDownload_IsExtsOk(partition, files, error);
    }
    EResult DoesFileFit(const FileManager::CLocalFilePtr& file, const SFileSpec& target, EReplace replace,
                        FileManager::SFileFitDeficit& deficit) const {
        return m_fileManager->DoesFileFit(file, target, replace, deficit);
    }
    // -1 turns the four-location rule off.
    void Hack_EnableDazuzezoHack(uint32_t partition) { m_fileManager->Hack_EnableDazuzezoHack(partition); }
    void Hack_SetDedicatedBanks(uint32_t partition, bool dedicated) {
        m_fileManager->SetDedicatedBanks(partition, dedicated);
    }
    wxString GetPartitionName(uint32_t partition) const { return GetPartitionConst(partition)->GetName(); }

    // The notifier of the connection, null without one.
    CNotifyer* GetNotifyer_OnPartitionState() const { return m_notifyer.get(); }
    // The current model's checks of the partition; null without a current model.
    const Product::CCheckList* GetCheckList(uint32_t partition) const;

    // Runs one request: a new run framed by display begin and end, or at once. The manager
    // owns the entry from the call on.
    EResult FileManager_QueueCreateAndStart(CFTBaseQueueEntry* entry, EQueueMode mode);
    // A request made and run as a new run only while connected and idle; busy is recorded.
    EResult StartWhenIdle(const std::function<CFTBaseQueueEntry*()>& makeRequest);
    // 1 while a run is going on or the file manager's queue is locked, else 0.
    EQueueMode GetQueueMode() const;
    // The files of the latest bundle download, handed over once.
    void GetFilesFromLatestDownloadBundle(FileManager::CLocalFileCollection& files);
    // The files the user chose in the bank feature's latest dialog.
    void GetFilesFromLatestUserDialog(FileManager::CLocalFileCollection& files) const {
        files = m_features->Bank_GetFileList();
    }

    // Requests for the features, passed on unchecked: callers ask them only while connected
    // and only of an enabled feature.
    int Backup() { return m_features->Backup(); }
    int Restore() { return m_features->Restore(); }
    void Export() { m_features->Export(); }
    void Replace(const SFileSpec& file) { m_features->Replace(file); }
    void Replace(const SFileSpec& file, const FileManager::CLocalFilePtr& local) {
        m_features->Replace(file, local);
    }
    void Relink(const SFileSpec& file) { m_features->Relink(file); }
    void RelinkDep(const FileSpecs& files, uint32_t mode) { m_features->RelinkDep(files, mode); }
    int Hack_ProgramConvert(const std::vector<uint32_t>& programs) {
        return m_features->Hack_ProgramConvert(programs);
    }

    // Bundle upload (ManagerBundleUpload.cpp): the save-file dialog for the bundle of the
    // files, then the bundle feature's upload into the chosen path. The files lie in one
    // partition; without files nothing is done.
    void ShowBundleUploadDialog(const FileSpecs& files, uint32_t bank, const wxString& name);
    void Bundle_Upload(const FileSpecs& files, const wxString& path, uint32_t bank);

    // Instrument control (ManagerInstrCtrl.cpp): sent only while idle over a connection
    // that speaks the instrument-control protocol, ignored otherwise. A map holds one value
    // per note; a null map is ignored.
    void InstrCtrl_SendSetFocus(int focus);
    void InstrCtrl_SendLevel(int note, int value);
    void InstrCtrl_SendTune(int note, int value);
    void InstrCtrl_SendTuneMap(const Dufa::Protocol::InstrCtrl::NoteMap* map);
    void InstrCtrl_SendLevelMap(const Dufa::Protocol::InstrCtrl::NoteMap* map);

    // Shutdown (ManagerShutdown.cpp): the last run of a connection.
    int Shutdown();
    // The delayed invalidation's hand-over: taken only while idle with the file manager ready.
    bool Invalidate_OnSend(const std::vector<SInvalidate>& list) override;
    void Invalidate_Send(const std::vector<SInvalidate>& list);

    // The nested loops of the current connection, over the window given (null: none): an
    // unplug inside one leaves it answering nothing, and the caller touches nothing of the
    // connection afterwards.
    CDialogsOf ConnectionDialogs(wxWindow* parent = nullptr) const {
        return m_connectionLoops->Dialogs(parent);
    }

    // Port manager reports: the connection sequence and its end.
    void OnPortOpened() override;
    void OnPortClosed() override;
    void OnPortError(const wxString& text) override;
    void OnPortErrorDialog(const wxString& text, const wxString& title) override;
    // The selector shuts the connection down before it opens the instrument the user chose.
    void Select_OnShutdownRequest() override;
    void OnShutdownCompleted();
    void Shutdown_DestroyProtocolManagers();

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

    // The feature handler's reports (ManagerEvents.cpp).
    void FeatureHandler_OnStarted(EFeatureSpec feature) override;
    void FeatureHandler_OnCompleted(EFeatureSpec feature) override;
    void FeatureHandler_SetStatusLabel(const wxString& text) override;
    void FeatureHandler_ShowErrorDialog(const wxString& text, const wxString& title) override;
    void FeatureHandler_CancelEnable(bool enable) override;
    void FeatureHandler_SetFocus(const std::vector<FileManager::SFileSpec>& files) override;
    bool FeatureHandler_SetProgress(const SInfo& info) override;

    // After files were downloaded into the partition, files of other partitions that missed
    // some of them are read again.
    void Hack_PerhapsEnqueueInvalidate(uint32_t partition);

private:
    // The command of the progress a working feature reports.
    static constexpr uint32_t kFeatureProgressCommand = 20;

    // The listener that hears file-manager events now.
    FileManager::ICallback& GetNotifyer();
    bool HasProtocol(uint32_t bit) const { return (m_protocols & bit) != 0; }
    // The instrument-control client when a request may go out now, else null.
    Protocol::InstrCtrl::CInstrCtrl* InstrCtrl_GetSender() const;
    void DeleteConnectionObjects();
    // The download routes (ManagerDownload.cpp).
    EResult PreDownload(const FileManager::CLocalFileCollection& files, const SFileSpec& target,
                        const wxString& status, EQueueMode& mode);
    EResult CmpFiles(const SFileSpec& target, const FileManager::CLocalFileCollection& files,
                     FileManager::CLocalFileCollection& downloads, EReplace replace);
    // 0 when a feature has taken the download over, 1 to go on with a plain download.
    int DownloadAsyncEx_StartFeature_(const FileManager::CLocalFileCollection& files,
                                      const SFileSpec& target);
    int DownloadAsyncEx_Bundle_(const FileManager::CLocalFilePtr& file, SFileSpec target);
    bool DownloadAsyncEx_Backup_(const FileManager::CLocalFilePtr& file);
    bool DownloadAsyncEx_GetAlternateDownloadLocation_(const SFileSpec& target,
                                                       const FileManager::CLocalFileCollection& files,
                                                       SFileSpec& alternate) const;
    void Hack_FixDep_Add(const CFTBaseQueueEntry& entry);
    // A box of the dialogs, answered wxCANCEL without them; nothing when the connection went
    // while it was open.
    std::optional<int> Answer(const wxString& text, const wxString& title, long style);
    // An error box of the progress sink or the application (show), run as a nested loop of the
    // connection: false when the connection went while it was open, and then nothing of it may be
    // touched any more.
    bool ConnectionBox(const std::function<void()>& show);
    // Destroys what closed connections left behind once none of their loops runs any more.
    void ReleaseRetired();

    EState m_state = kIdle;
    IProgress& m_progress;
    ProtocolManager::ICallback& m_callback;
    std::unique_ptr<CNotifyer> m_notifyer;
    std::unique_ptr<FileManager::CFileManager> m_fileManager;
    FileManager::SConfig m_config;
    FileManager::CFileCache m_fileCache;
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
    std::unique_ptr<CFeatureHandler> m_features;
    std::unique_ptr<CInvalidate> m_invalidate;
    // Partitions the current run downloads into, each once.
    std::vector<uint32_t> m_downloadPartitions;
    FileManager::CLocalFileCollection m_latestBundleFiles;
    IDialogs* m_dialogs = nullptr;
    // Made anew for each connection; the one of a closed connection is disposed of.
    std::unique_ptr<CLoopOwner> m_connectionLoops = std::make_unique<CLoopOwner>();
    // The objects of a connection closed inside one of its loops: the code under that loop
    // returns through them, so they go only once the loop has returned.
    struct SRetired {
        std::unique_ptr<CLoopOwner> loops;
        std::unique_ptr<Protocol::MIDIX::CMIDIX> midix;
        std::unique_ptr<Protocol::InstrCtrl::CInstrCtrl> instrCtrl;
        std::unique_ptr<UIManager::CUIManager> display;
        std::unique_ptr<CNotifyer> notifyer;
        std::unique_ptr<FileManager::CFileManager> fileManager;
    };
    std::vector<SRetired> m_retired;
    // Runs the release of the retired objects once the events under way have been handled.
    wxEvtHandler m_later;
    bool m_selectShutdown = false;
};

} // namespace Quarn::ProtocolManager
