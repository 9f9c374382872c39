/*
 * Carries a connection from the opened port through the start-up run to its teardown, and keeps
 * the settings that outlive it. OnPortOpened sets the product model, has the protocol clients made
 * and starts a queue of requests; the reply handlers further down resume that queue through
 * QueueProcess. m_state tells them whether the start-up run is still on. An unplug can arrive
 * while a box is open, so the boxes opened here go through ConnectionBox, and after a false answer
 * nothing of the connection may be touched. Closing empties the client members at once but keeps
 * the objects while a loop of that connection runs.
 */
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

#include <algorithm>

namespace Quarn::ProtocolManager {

const wxString kErrorBusy = "Instrument is not ready";
const wxString kNoErrorInfo = "No detailed error information available (USB::CManager).";

namespace {

const char* const kSynchronizing = "Synchronizing...";

} // namespace

CManager::CManager(const USB::CDeviceSpec& deviceSpec, uint32_t protocols, CFeatureSpec features,
                   ProtocolManager::ICallback& callback, IProgress& progress,
                   const FileManager::SConfig& config, FMakeFileManager makeFileManager,
                   std::unique_ptr<USB::IBackend> backend, EPortMode mode)
    : m_progress(progress), m_callback(callback), m_config(config),
      m_fileCache(FileSystem::CFolder(config.cacheFolder), config.cacheMaxMiB),
      m_makeFileManager(std::move(makeFileManager)), m_protocols(protocols), m_portMode(mode),
      m_deviceSpec(deviceSpec), m_features(std::make_unique<CFeatureHandler>(features, *this)),
      m_invalidate(std::make_unique<CInvalidate>(*this)) {
    // Made in the body because m_portManager is declared before m_features and m_invalidate: in
    // the initializer list it would be built first and be handed a manager that still lacks both.
    m_portManager = MakePortManager(mode, *this, deviceSpec, std::move(backend));
}

// The order is explicit because the members' own reverse order would destroy the port manager
// before the clients that were given its port. m_retired is cleared after DeleteConnectionObjects,
// which may have just added an entry to it.
CManager::~CManager() {
    m_features.reset();
    m_invalidate->Reset();
    DeleteConnectionObjects();
    m_retired.clear();
    QueueDelete();
    m_portManager.reset();
}

// Every result other than success and cancellation counts as a failure.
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

const Product::CCheckList* CManager::GetCheckList(uint32_t partition) const {
    const Product::CProductBase* model = Product::Get();
    return model ? &model->GetPartition(partition)->checks : nullptr;
}

// The manager registers itself with the file manager only for a partition's first listener: the
// first call brings the count to 1 and goes on to the file manager, a second brings it to 2 and
// returns the notifyer's result. The notifyer goes with its connection, so listeners have to
// register again after a reconnect.
CManager::EResult CManager::RegisterCallback(uint32_t partition, FileManager::ICallback* listener) {
    if (!m_notifyer || !m_fileManager)
        return FileManager::ICommand::kNotConnected;
    const FileManager::ICommand::EResult result = m_notifyer->RegisterCallback(partition, listener);
    if (result != FileManager::ICommand::kSuccess || m_notifyer->GetListenerCnt(partition) != 1)
        return result;
    return m_fileManager->RegisterCallback(partition, this);
}

void CManager::GetCacheInfo(FileManager::CFileManager::SCacheInfo* info) const {
    if (m_fileManager) {
        m_fileManager->GetCacheInfo(info);
        return;
    }
    info->enabled = m_config.fileCacheEnabled;
    info->location = m_fileCache.GetLocation().GetFullPath();
    info->currentSize = m_fileCache.GetCurrentSize();
    info->maxSize = m_fileCache.GetMaxSize();
}

bool CManager::SetCacheInfo(const FileManager::CFileManager::SCacheInfo& info) {
    m_config.fileCacheEnabled = info.enabled;
    m_config.cacheFolder = info.location;
    // With the minimum of 1024, a requested 500 is stored here as 1024, while the cache below is
    // still handed 500.
    m_config.cacheMaxMiB =
        std::clamp(info.maxSize, FileManager::CFileCache::kMinSize, FileManager::CFileCache::kMaxSize);
    // Both results are taken before they are combined, so the new maximum reaches the cache even
    // when the location was refused.
    const bool located = m_fileCache.SetLocation(FileSystem::CFolder(info.location)) == 0;
    const bool sized = m_fileCache.SetMaxSize(info.maxSize) == 0;
    if (m_fileManager)
        m_fileManager->SetCacheInfo(info);
    return located && sized;
}

wxString CManager::GetCommandErrorString(EResult result) const {
    return m_fileManager ? m_fileManager->GetCommandErrorString(result) : wxString("Not connected");
}

// A folder that is empty, does not exist or has a reserved folder's path in its own is ignored
// silently, and the previous one stays. The folder is remembered without a connection too;
// Init_CreateProtocolManagers hands it to the next file manager.
void CManager::SetWorkingDir(const wxString& folder) {
    if (folder.empty() || !FileSystem::Fix_DoesDirExist(folder))
        return;
    const FileSystem::CStdPaths& paths = FileSystem::CStdPaths::S_Get();
    // An empty reserved path has to be skipped: every string contains the empty string, so it
    // would rule out every folder.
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
    m_invalidate->Reset();
    const CDeviceCapExt& caps = m_portManager->GetDeviceCapExt();
    // The model must be set before the clients are made, since Init_CreateProtocolManagers
    // dereferences Product::Get() without a check.
    const Product::EResult made = Product::Set(GetProductCaps(caps));
    if (made != Product::kResultOk) {
        const wxString text = FormatProductRefusal(made, caps.GetProductName());
        // False means the instrument went while the box was open. OnPortClosed has then cleaned up
        // already, so there is no port left to ignore.
        if (!ConnectionBox([&] { m_progress.OnErrorDialog(text, "Product Not Supported"); }))
            return;
        IgnorePort();
        return;
    }
    if (!Init_CreateProtocolManagers()) {
        // An unplug inside the refusal's box has closed the port already.
        if (IsPortConnected())
            IgnorePort();
        return;
    }
    m_callback.SetStatusLabel(FormatConnected(caps), ProtocolManager::ICallback::kLabelConnection);
    m_callback.SetStatusLabel(kSynchronizing, ProtocolManager::ICallback::kLabelStatus);
    Init_StartupSequenceAsync();
}

// Makes one client for each protocol the verdict grants and answers whether the instrument can be
// used. Clients made before a refusal stay until the connection objects are deleted.
bool CManager::Init_CreateProtocolManagers() {
    const CDeviceCapExt& caps = m_portManager->GetDeviceCapExt();
    Port::CPortUSB* port = m_portManager->GetPort();
    const SProtocolVerdict verdict = CheckProtocols(caps, m_protocols);
    ReleaseRetired();
    if (verdict.fileTransfer) {
        // Resetting first destroys the old client before the new one is made on the port;
        // assignment alone would have both alive for a moment. The other clients below follow the
        // same pattern.
        m_fileManager.reset();
        const Product::CProductBase& model = *Product::Get();
        // Has to be set before the file manager is made, because the configuration is passed to it
        // there.
        m_config.organizeUniqueNames = model.IsOrganizeUniqueNamesEnabled();
        // This program runs without the local file cache.
        m_fileManager = m_makeFileManager(port, m_config, &m_fileCache);
        m_fileManager->SetLocationConverter(*model.GetLocationConverter());
        m_fileManager->SetHook(this);
        m_fileManager->SetMessageBox([this](const wxString& text, const wxString& title, long style) {
            return Answer(text, title, style);
        });
        m_fileManager->SetWorkingDir(m_workingDir);
        const int version = caps.Protocol_GetVersion(Dufa::Port::kProtocolFileTransfer);
        if (version != kFileTransferNewest)
            m_fileManager->SetProtocolVersion(version);
        // Given the dialogs of this connection's loop owner, so a box the notifyer opens through
        // them counts as a loop of the connection and is covered by its disposal.
        m_notifyer = std::make_unique<CNotifyer>(m_progress, ConnectionDialogs());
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
    // The box's answer can be dropped here: the verdict is a local that survives an unplug, and
    // the caller checks IsPortConnected before it ignores the port.
    if (!verdict.supported)
        ConnectionBox([&] { m_callback.OnProtocolNotSupported(verdict.message); });
    return verdict.supported;
}

// Builds the queue in the order the instrument is to see it, with the display's begin and end
// around the other protocols' requests. With all four protocols that makes 3 + 4 + 1 + 1 + 1 = 10
// entries. Entries are chosen by m_protocols but clients were made by the verdict, so each
// protocol asked for must have its client by now.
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
    // Set before the queue starts, because QueueStart processes it at once and several reply
    // handlers do nothing outside kStartup.
    m_state = kStartup;
    QueueStart(queue, kBusyAnnounce);
}

// Does no more than ignore the port unless a start-up run is on. A refusal in OnPortOpened comes
// before that run, so the application gets no failed OnUSBOpened or OnReady for it.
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
        // Idle before the callbacks, so that the application finds the manager idle when it hears
        // of the failure.
        m_state = kIdle;
        m_callback.OnUSBOpened(kResultFailed);
        m_callback.OnReady(kResultFailed);
    }
}

// Ends the connection in a fixed order: the clients and the run are gone before the application
// hears OnUSBClosed, so it finds no file manager inside that callback. The features are told last.
void CManager::OnPortClosed() {
    m_state = kIdle;
    m_invalidate->Reset();
    DeleteConnectionObjects();
    QueueDelete();
    m_downloadPartitions.clear();
    m_callback.SetStatusLabel("Not connected", ProtocolManager::ICallback::kLabelConnection);
    m_callback.OnUSBClosed();
    m_invalidate->Reset();
    m_features->OnClose();
}

void CManager::DeleteConnectionObjects() {
    // A loop still open for the connection answers nothing once it returns.
    m_connectionLoops->Dispose();
    // Moving leaves the client members null at once, so IsConnected answers false even while the
    // objects live on. Without a running loop they are destroyed when this local goes out of
    // scope, the file manager first and the loop owner last.
    SRetired retired{std::move(m_connectionLoops), std::move(m_midix),    std::move(m_instrCtrl),
                     std::move(m_display),         std::move(m_notifyer), std::move(m_fileManager)};
    // Replaced right away, because ConnectionDialogs and ConnectionBox dereference the owner even
    // when no instrument is connected.
    m_connectionLoops = std::make_unique<CLoopOwner>();
    if (retired.loops->IsInNestedLoop())
        m_retired.push_back(std::move(retired));
}

// Entries whose loop still runs stay for a later call, either the one ConnectionBox defers or the
// one made for the next connection.
void CManager::ReleaseRetired() {
    std::erase_if(m_retired, [](const SRetired& retired) { return !retired.loops->IsInNestedLoop(); });
}

bool CManager::ConnectionBox(const std::function<void()>& show) {
    // Held by reference from before the loop, since an unplug inside it replaces
    // m_connectionLoops. The old owner stays valid in m_retired, where DeleteConnectionObjects
    // puts it when it finds a loop running.
    const CLoopOwner& connection = *m_connectionLoops;
    bool shown = false;
    if (ConnectionDialogs().Run([&] {
            shown = true;
            show();
        }))
        return true;
    // Run also fails when the connection is still there. The shown flag then keeps a box that was
    // already open from appearing a second time.
    if (!connection.IsGone()) {
        // Refused because the program is ending, not because the connection went: the box is
        // answered at once and its text logged, and the run ends as what it is.
        if (!shown)
            show();
        return true;
    }
    // Deferred because the code that led here may still return through the retired objects, for
    // example a file-manager reply that opened this box.
    m_later.CallAfter([this] { ReleaseRetired(); });
    return false;
}

void CManager::OnPortError(const wxString& text) {
    m_callback.SetStatusLabel(text, ProtocolManager::ICallback::kLabelStatus);
}

void CManager::OnPortErrorDialog(const wxString& text, const wxString& title) {
    // The application shows every dialog: this layer has no window of its own.
    ConnectionBox([&] { m_callback.OnErrorDialog(text, title); });
}

// Runs.

void CManager::QueueStart(CQueue* queue, EBusy busy) {
    m_errorRecorded = false;
    m_processor.reset();
    m_queueError = SQueueError();
    m_processor = std::make_unique<CQueueProcessor>(queue, this);
    if (busy == kBusyAnnounce) {
        if (FileManager::Feature::CFeatureBase* working = m_features->GetWorking())
            working->OnBusy();
        else
            m_callback.OnBusy();
    }
    m_processor->QueueProcess();
}

// Called by the reply handlers to move the run on. A reply that arrives after the run was dropped
// finds no processor and has no effect.
void CManager::QueueProcess() {
    if (m_processor)
        m_processor->QueueProcess();
}

void CManager::QueueDelete() {
    m_errorRecorded = false;
    m_processor.reset();
}

// Replies during the start-up run.

void CManager::OnPartitionListCompleted() {
    if (m_state != kStartup)
        return;
    // The model sees the file manager before the application registers its partitions, and the run
    // goes on only after both have returned.
    Product::Get()->OnConnect(*m_fileManager);
    // The application may ask the user here (an outdated OS).
    if (!ConnectionBox([&] { m_callback.OnPartitionRegistration(); }))
        return;
    QueueProcess();
}

void CManager::OnContentVersion(uint32_t version) {
    if (m_state != kStartup)
        return;
    Product::CProductBase& model = *Product::Get();
    // The model is given the version even when it turns out to be unsupported. In that case the
    // queue is not resumed: IgnorePort ends the start-up run and reports it as failed.
    model.ContentVersion_Set(version);
    if (model.ContentVersion_IsSupported(version)) {
        QueueProcess();
        return;
    }
    if (!ConnectionBox([&] {
            m_callback.OnErrorDialog(FormatContentVersionRefusal(), "Vesk Sound Manager Is Outdated");
        }))
        return;
    IgnorePort();
}

// Tied to the start-up run, unlike the begin and end replies below, which also frame command runs
// and so resume the queue in any state. All three ignore the result, so a display failure does not
// stop a run.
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
    // A failure is only shown as a status; the run goes on, so an instrument that refuses this
    // step can still finish its start-up.
    if (result != Dufa::Protocol::MIDIX::kResultSuccess)
        m_callback.SetStatusLabel("Failed to enable MIDIX", ProtocolManager::ICallback::kLabelStatus);
    QueueProcess();
}

void CManager::InstrCtrl_OnMessageSent(Dufa::Protocol::InstrCtrl::EResult result, wxString text) {
    if (!HasProtocol(kSpecInstrCtrl))
        return;
    if (result != Dufa::Protocol::InstrCtrl::kResultSuccess)
        m_callback.SetStatusLabel(text, ProtocolManager::ICallback::kLabelStatus);
    QueueProcess();
}

} // namespace Quarn::ProtocolManager
