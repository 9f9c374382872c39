#include "lib/protocolmanager/Manager.h"

#include "lib/foundation/filesystem/FileSystemFix.h"
#include "lib/foundation/filesystem/StdPaths.h"
#include "lib/product/Product.h"
#include "lib/protocol/instrctrl/InstrCtrl.h"
#include "lib/protocol/midix/MIDIX.h"
#include "lib/protocol/usb/PortUSB.h"
#include "lib/protocolmanager/ConnectionChecks.h"
#include "lib/protocolmanager/FTRequests.h"
#include "lib/protocolmanager/Notifyer.h"
#include "lib/protocolmanager/ProtocolSwitches.h"
#include "lib/protocolmanager/UIRequests.h"

namespace Quarn::ProtocolManager {

const wxString kErrorBusy = "Instrument is not ready";
const wxString kNoErrorInfo = "No detailed error information available (USB::CManager).";

namespace {

constexpr int kFileTransferNewest = 10;
const char* const kSynchronizing = "Synchronizing...";

// Receives the file-manager events while no notifier exists.
class CDummyNotifyer : public FileManager::ICallback {
public:
    void OnState(uint32_t, EState, const wxString&) override {}
    void OnState(uint32_t, EState, EState, const wxString&) override {}
    void OnCommandStarted(uint32_t, ECommand, const wxString&) override {}
    bool OnCommandProgress(uint32_t, ECommand, const SInfo&) override { return false; }
    void OnCommandCompleted(const SCmdInfo&) override {}
    void OnPartitionState(uint32_t, EResult, const Protocol::FileTransfer::CPartInfo&,
                          const Protocol::FileTransfer::CFilePtrList&, const wxString&, bool) override {}
    void OnFileState(uint32_t, const Protocol::FileTransfer::CFile&) override {}
};

CDummyNotifyer g_dummyNotifyer;

} // namespace

CManager::CManager(const USB::CDeviceSpec& deviceSpec, uint32_t protocols,
                   ProtocolManager::ICallback& callback, IProgress& progress,
                   const FileManager::SConfig& config, FMakeFileManager makeFileManager,
                   std::unique_ptr<USB::IBackend> backend, EPortMode mode)
    : m_progress(progress), m_callback(callback), m_config(config),
      m_makeFileManager(std::move(makeFileManager)), m_protocols(protocols), m_portMode(mode),
      m_deviceSpec(deviceSpec) {
    m_portManager = MakePortManager(mode, *this, deviceSpec, std::move(backend));
}

CManager::~CManager() {
    DeleteConnectionObjects();
    QueueDelete();
    m_portManager.reset();
}

ProtocolManager::EResult CManager::TranslateResult(IQueueProcessor::EResult result) {
    switch (result) {
    case IQueueProcessor::kSuccess:
        return kResultSuccess;
    case IQueueProcessor::kCancelled:
        return kResultCancelled;
    default:
        return kResultFailed;
    }
}

bool CManager::IsPortConnected() const {
    const Port::CPortUSB* port = m_portManager->GetPort();
    return port && port->IsConnected();
}

int32_t CManager::GetProtocolVersion_FileTransfer() const {
    return m_portManager->GetDeviceCapExt().Protocol_GetVersion(Dufa::Port::kProtocolFileTransfer);
}

FileManager::ICommand::EResult CManager::RegisterCallback(uint32_t partition,
                                                          FileManager::ICallback* listener) {
    if (!m_notifyer || !m_fileManager)
        return FileManager::ICommand::kNotConnected;
    const FileManager::ICommand::EResult result = m_notifyer->RegisterCallback(partition, listener);
    if (result != FileManager::ICommand::kSuccess || m_notifyer->GetListenerCnt(partition) != 1)
        return result;
    return m_fileManager->RegisterCallback(partition, this);
}

wxString CManager::GetCommandErrorString(FileManager::ICommand::EResult result) const {
    return m_fileManager ? m_fileManager->GetCommandErrorString(result) : wxString("Not connected");
}

void CManager::SetWorkingDir(const wxString& folder) {
    if (folder.empty() || !FileSystem::Fix_DoesDirExist(folder))
        return;
    const FileSystem::CStdPaths& paths = FileSystem::CStdPaths::S_Get();
    for (const FileSystem::CFolder& reserved :
         {paths.GetFolder_Temp(), paths.GetFolder_UserData(), paths.GetFolder_UserLocalData()})
        if (!reserved.GetFullPath().empty() && folder.Contains(reserved.GetFullPath()))
            return;
    m_workingDir = folder;
    if (m_fileManager)
        m_fileManager->SetWorkingDir(folder);
}

// The connection sequence.

void CManager::OnPortOpened() {
    const CDeviceCapExt& caps = m_portManager->GetDeviceCapExt();
    Product::SCaps product;
    product.id = static_cast<uint32_t>(caps.GetProductID());
    product.osVersion = caps.GetVersion();
    product.build = caps.GetBuild();
    product.protocolVersion =
        static_cast<uint32_t>(caps.Protocol_GetVersion(Dufa::Port::kProtocolFileTransfer));
    product.model = caps.GetModel();
    const Product::EResult made = Product::Set(product);
    if (made != Product::kResultOk) {
        m_progress.OnErrorDialog(FormatProductRefusal(made, caps.GetProductName()), "Product Not Supported");
        IgnorePort();
        return;
    }
    if (!Init_CreateProtocolManagers()) {
        IgnorePort();
        return;
    }
    m_callback.SetStatusLabel(FormatConnected(caps), ProtocolManager::ICallback::kLabelConnection);
    m_callback.SetStatusLabel(kSynchronizing, ProtocolManager::ICallback::kLabelStatus);
    Init_StartupSequenceAsync();
}

bool CManager::Init_CreateProtocolManagers() {
    const CDeviceCapExt& caps = m_portManager->GetDeviceCapExt();
    Port::CPortUSB* port = m_portManager->GetPort();
    const SProtocolVerdict verdict = CheckProtocols(caps, m_protocols);
    if (verdict.fileTransfer) {
        m_fileManager.reset();
        const Product::CProductBase& model = *Product::Get();
        m_config.organizeUniqueNames = model.IsOrganizeUniqueNamesEnabled();
        // This program runs without the local file cache.
        m_fileManager = m_makeFileManager(port, m_config, nullptr);
        m_fileManager->SetLocationConverter(*model.GetLocationConverter());
        m_fileManager->SetHook(this);
        m_fileManager->SetWorkingDir(m_workingDir);
        const int version = caps.Protocol_GetVersion(Dufa::Port::kProtocolFileTransfer);
        if (version != kFileTransferNewest)
            m_fileManager->SetProtocolVersion(version);
        m_notifyer = std::make_unique<CNotifyer>(m_progress);
    }
    if (verdict.display) {
        m_display.reset();
        m_display = std::make_unique<UIManager::CUIManager>(port);
        m_display->Temp_SetInterface(this);
    }
    if (verdict.midix) {
        m_midix.reset();
        m_midix =
            std::make_unique<Protocol::MIDIX::CMIDIX>(port, static_cast<Protocol::MIDIX::IMIDIX*>(this));
    }
    if (verdict.instrCtrl) {
        m_instrCtrl.reset();
        const auto version = static_cast<Dufa::Protocol::InstrCtrl::EVersion>(
            caps.Protocol_GetVersion(Dufa::Port::kProtocolInstrCtrl));
        m_instrCtrl = std::make_unique<Protocol::InstrCtrl::CInstrCtrl>(
            port, version, static_cast<Protocol::InstrCtrl::IInstrCtrl*>(this));
    }
    if (!verdict.supported)
        m_callback.OnProtocolNotSupported(verdict.message);
    return verdict.supported;
}

void CManager::Init_StartupSequenceAsync() {
    auto* queue = new CQueue;
    UIManager::ICommand* display = m_display.get();
    if (HasProtocol(kSpecDisplay)) {
        queue->Enqueue(new CUIReqInfo(display));
        queue->Enqueue(new CUIReqBegin(display));
        queue->Enqueue(new CUIReqText(display, kSynchronizing));
    }
    if (HasProtocol(kSpecFileTransfer)) {
        FileManager::CFileManager* fm = m_fileManager.get();
        queue->Enqueue(new CFTReqPartList(fm));
        queue->Enqueue(new CFTQryContentVersion(fm));
        queue->Enqueue(new CFTReqInvalidateEnable(fm, true));
        queue->Enqueue(new CFTReqPartStates(fm));
    }
    if (HasProtocol(kSpecInstrCtrl))
        queue->Enqueue(new CInstrCtrlEnable(m_instrCtrl.get(), true));
    if (HasProtocol(kSpecMIDIX))
        queue->Enqueue(new CMIDIXEnable(m_midix.get(), true));
    if (HasProtocol(kSpecDisplay))
        queue->Enqueue(new CUIReqEnd(display));
    m_state = kStartup;
    QueueStart(queue, kBusyAnnounce);
}

void CManager::IgnorePort() {
    if (Port::CPortUSB* port = m_portManager->GetPort())
        port->Ignore();
    // A start-up run that waited for this instrument ends here rather than when (or if)
    // the port reports its closing: the application is not left busy.
    if (m_state == kStartup) {
        m_errorRecorded = false;
        // Called from inside an entry's Execute, the processor ends the run once that returns.
        if (m_processor && m_processor->Abandon())
            m_processor.reset();
        m_state = kIdle;
        m_callback.OnUSBOpened(kResultFailed);
        m_callback.OnReady(kResultFailed);
    }
}

void CManager::OnPortClosed() {
    m_state = kIdle;
    DeleteConnectionObjects();
    QueueDelete();
    m_callback.SetStatusLabel("Not connected", ProtocolManager::ICallback::kLabelConnection);
    m_callback.OnUSBClosed();
}

void CManager::DeleteConnectionObjects() {
    m_fileManager.reset();
    m_notifyer.reset();
    m_display.reset();
    m_instrCtrl.reset();
    m_midix.reset();
}

void CManager::OnPortError(const wxString& text) {
    m_callback.SetStatusLabel(text, ProtocolManager::ICallback::kLabelStatus);
}

void CManager::OnPortErrorDialog(const wxString& text, const wxString& title) {
    // The application shows every dialog: this layer has no window of its own.
    m_callback.OnErrorDialog(text, title);
}

// Runs.

void CManager::QueueStart(CQueue* queue, EBusy busy) {
    m_errorRecorded = false;
    m_processor.reset();
    m_queueError = SQueueError();
    m_processor = std::make_unique<CQueueProcessor>(queue, this);
    if (busy == kBusyAnnounce)
        m_callback.OnBusy();
    m_processor->QueueProcess();
}

void CManager::QueueProcess() {
    if (m_processor)
        m_processor->QueueProcess();
}

void CManager::QueueDelete() {
    m_errorRecorded = false;
    m_processor.reset();
}

void CManager::OnQueueEntryFailed(IQueueProcessor::EResult, const SQueueError& error) {
    if (!m_errorRecorded) {
        m_queueError = error;
        m_errorRecorded = true;
    }
    m_callback.SetStatusLabel(error.message, ProtocolManager::ICallback::kLabelStatus);
}

void CManager::OnQueueProcessed(IQueueProcessor::EResult result) {
    QueueDelete();
    const ProtocolManager::EResult translated = TranslateResult(result);
    if (translated == kResultFailed) {
        wxString text = m_queueError.text;
        wxString title = m_queueError.title;
        if (text.empty() && title.empty()) {
            text = m_fileManager ? m_fileManager->GetDetailedErrorString() : wxString();
            title = "Operation Failed";
        }
        m_callback.OnErrorDialog(text, title);
    }
    const EState ended = m_state;
    m_state = kIdle;
    if (ended == kStartup)
        m_callback.OnUSBOpened(translated);
    if (m_state == kIdle)
        m_callback.OnReady(translated);
}

// File-manager events.

FileManager::ICallback& CManager::GetNotifyer() {
    return m_notifyer ? static_cast<FileManager::ICallback&>(*m_notifyer) : g_dummyNotifyer;
}

void CManager::OnState(uint32_t partition, FileManager::ICallback::EState state, const wxString& text) {
    OnState(partition, state, state, text);
}

void CManager::OnState(uint32_t partition, FileManager::ICallback::EState state,
                       FileManager::ICallback::EState otherState, const wxString& text) {
    if (state == kStateError && m_processor)
        m_processor->OnQueueEntryFailed();
    if (state == kStateReady && m_processor && m_processor->GetQueue()) {
        // The waiting request is finished; the listeners hear of it after the entries
        // already queued, when the whole job is over.
        m_processor->GetQueue()->Enqueue(
            new CFTNotifyState(&GetNotifyer(), partition, kStateReady, otherState, text));
        m_processor->QueueProcess();
        return;
    }
    GetNotifyer().OnState(partition, state, otherState, text);
}

void CManager::OnCommandStarted(uint32_t partition, ECommand command, const wxString& text) {
    GetNotifyer().OnCommandStarted(partition, command, text);
}

bool CManager::OnCommandProgress(uint32_t partition, ECommand command, const SInfo& info) {
    return GetNotifyer().OnCommandProgress(partition, command, info);
}

void CManager::OnCommandCompleted(const SCmdInfo& info) {
    if (m_processor && info.result != FileManager::ICallback::kSuccess) {
        if (info.result == FileManager::ICallback::kCancelled)
            m_processor->OnQueueEntryCancelled();
        else
            m_processor->OnQueueEntryFailed();
    }
    GetNotifyer().OnCommandCompleted(info);
}

void CManager::OnPartitionState(uint32_t partition, FileManager::ICallback::EResult result,
                                const Protocol::FileTransfer::CPartInfo& info,
                                const Protocol::FileTransfer::CFilePtrList& files, const wxString& text,
                                bool localUpdate) {
    if (result != FileManager::ICallback::kSuccess && m_processor)
        m_processor->OnQueueEntryFailed();
    GetNotifyer().OnPartitionState(partition, result, info, files, text, localUpdate);
}

void CManager::OnFileState(uint32_t partition, const Protocol::FileTransfer::CFile& file) {
    GetNotifyer().OnFileState(partition, file);
}

// Replies during the start-up run.

void CManager::OnPartitionListCompleted() {
    if (m_state != kStartup)
        return;
    Product::Get()->OnConnect(*m_fileManager);
    m_callback.OnPartitionRegistration();
    QueueProcess();
}

void CManager::OnContentVersion(uint32_t version) {
    if (m_state != kStartup)
        return;
    Product::CProductBase& model = *Product::Get();
    model.ContentVersion_Set(version);
    if (model.ContentVersion_IsSupported(version)) {
        QueueProcess();
        return;
    }
    OnPortErrorDialog(FormatContentVersionRefusal(), "Vesk Sound Manager Is Outdated");
    IgnorePort();
}

void CManager::OnInvalidate(uint32_t) {}

void CManager::OnInvalidate(const FileManager::SFileSpec&) {}

void CManager::OnInitSent(UIManager::ICallback::EResult) {
    if (HasProtocol(kSpecDisplay) && m_state == kStartup)
        QueueProcess();
}

void CManager::OnBeginSent(UIManager::ICallback::EResult) {
    if (HasProtocol(kSpecDisplay))
        QueueProcess();
}

void CManager::OnEndSent(UIManager::ICallback::EResult) {
    if (HasProtocol(kSpecDisplay))
        QueueProcess();
}

void CManager::MIDIX_OnEnableReply(Dufa::Protocol::MIDIX::EResult result) {
    if (!HasProtocol(kSpecMIDIX))
        return;
    if (result != Dufa::Protocol::MIDIX::kResultSuccess)
        m_callback.SetStatusLabel("Failed to enable MIDIX", ProtocolManager::ICallback::kLabelStatus);
    QueueProcess();
}

void CManager::MIDIX_OnMsg(Protocol::MIDIX::CMIDIXEvent& event) {
    m_callback.OnProtocolEvent(event);
}

void CManager::InstrCtrl_OnMessageSent(Dufa::Protocol::InstrCtrl::EResult result, wxString text) {
    if (!HasProtocol(kSpecInstrCtrl))
        return;
    if (result != Dufa::Protocol::InstrCtrl::kResultSuccess)
        m_callback.SetStatusLabel(text, ProtocolManager::ICallback::kLabelStatus);
    QueueProcess();
}

void CManager::InstrCtrl_OnStroke(Protocol::InstrCtrl::CStrokeEvent& event) {
    m_callback.OnProtocolEvent(event);
}

} // namespace Quarn::ProtocolManager
