// The end of a run and the events the manager passes on: the file manager's, the feature
// handler's and the instrument's event protocols.
#include "lib/filemanager/DepWalker.h"
#include "lib/filemanager/InstrumentList.h"
#include "lib/product/Product.h"
#include "lib/protocolmanager/ConnectionChecks.h"
#include "lib/protocolmanager/FTNotifications.h"
#include "lib/protocolmanager/Manager.h"
#include "lib/protocolmanager/Notifyer.h"

namespace Quarn::ProtocolManager {

namespace {

// Receives the file-manager events while no notifier exists.
class CDummyNotifyer : public FileManager::ICallback {
public:
    // The handlers without a return value drop their event, so a report made before the notifier
    // exists goes no further.
    void OnState(uint32_t, EState, const wxString&) override {}
    void OnState(uint32_t, EState, EState, const wxString&) override {}
    void OnCommandStarted(uint32_t, ECommand, const wxString&) override {}
    // False means no cancel: with no listener there is nobody to ask for one.
    bool OnCommandProgress(uint32_t, ECommand, const SInfo&) override { return false; }
    void OnCommandCompleted(const SCmdInfo&) override {}
    void OnPartitionState(uint32_t, EResult, const Protocol::FileTransfer::CPartInfo&,
                          const Protocol::FileTransfer::CFilePtrList&, const wxString&, bool) override {}
    void OnFileState(uint32_t, const Protocol::FileTransfer::CFile&) override {}
};

CDummyNotifyer g_dummyNotifyer;

// What the instrument's display shows while a command runs; the same commands show
// their progress there.
const char* DisplayText(FileManager::ICallback::ECommand command) {
    // The null of the default case is an answer its two callers treat differently:
    // OnCommandStarted then sends a blank text, OnCommandProgress sends nothing. A new command
    // therefore gets its text and its progress on the display by one case here.
    switch (command) {
    case FileManager::ICallback::kCmdDownload:
        return "Downloading...";
    case FileManager::ICallback::kCmdUpload:
        return "Uploading...";
    case FileManager::ICallback::kCmdDelete:
        return "Deleting...";
    case FileManager::ICallback::kCmdClean:
        return "Cleaning...";
    case FileManager::ICallback::kCmdFormat:
        return "Formatting...";
    case FileManager::ICallback::kCmdConvert:
        return "Converting...";
    default:
        return nullptr;
    }
}

// Sent for commands without a text of their own, such as kCmdQueue.
const char* const kBlankDisplay = "                ";

} // namespace

// The end of a run.

void CManager::OnQueueEntryFailed(IQueueProcessor::EResult, const SQueueError& error) {
    // The first failure of a run is the one kept for the dialog in OnQueueProcessed. Later ones
    // still reach the status label and the feature handler below.
    if (!m_errorRecorded) {
        m_queueError = error;
        m_errorRecorded = true;
    }
    m_callback.SetStatusLabel(error.message, ProtocolManager::ICallback::kLabelStatus);
    m_features->OnError(error.message);
}

// Order matters here: the error box comes first, then the state goes idle, then the callbacks run,
// and only at the end is readiness reported. Any of the callbacks may start a new run, which the
// last check recognises by m_state.
void CManager::OnQueueProcessed(IQueueProcessor::EResult result) {
    QueueDelete();
    const ProtocolManager::EResult translated = TranslateResult(result);
    // Copied before the box opens, because the box runs a nested loop in which the connection, and
    // m_state with it, can change.
    const EState running = m_state;
    if (translated == kResultFailed) {
        wxString text = m_queueError.text;
        wxString title = m_queueError.title;
        // Only when neither text nor title was recorded does the file manager's own description
        // fill the box. A recorded title with an empty text is shown as it is.
        if (text.empty() && title.empty()) {
            text = m_fileManager ? m_fileManager->GetDetailedErrorString() : wxString();
            title = "Operation Failed";
        }
        if (!ConnectionBox([&] { m_callback.OnErrorDialog(text, title); })) {
            // The connection went while the box was open; a shutdown has ended with it.
            if (running == kShutdown)
                OnShutdownCompleted();
            return;
        }
    }
    // Read again after the box rather than taken from the copy above. The idle state is set before
    // the callbacks, since requests such as Shutdown are refused in any other state.
    const EState ended = m_state;
    m_state = kIdle;
    // A shutdown sends no invalidations and reports no readiness; its completion is the only
    // report.
    if (ended == kShutdown) {
        OnShutdownCompleted();
        return;
    }
    // The features are created before the client hears that the instrument is open, so they exist
    // when it reacts. This happens after a failed startup too, with the result passed on.
    if (ended == kStartup) {
        m_features->Create(*this);
        m_callback.OnUSBOpened(translated);
    }
    // The loop walks a copy, so a change to m_downloadPartitions during the calls cannot
    // invalidate its iterators. A failed or cancelled run invalidates nothing, and its partitions
    // are forgotten just below.
    if (result == IQueueProcessor::kSuccess)
        for (uint32_t partition : std::vector<uint32_t>(m_downloadPartitions))
            Hack_PerhapsEnqueueInvalidate(partition);
    m_downloadPartitions.clear();
    // An invalidation run, or a run a callback above has started, tells of its own end.
    if (m_invalidate->Send() || m_state != kIdle)
        return;
    // Either the working feature or the client hears of the readiness, not both. The client then
    // gets it from FeatureHandler_OnCompleted.
    if (FileManager::Feature::CFeatureBase* working = m_features->GetWorking())
        working->OnReady();
    else
        m_callback.OnReady(translated);
}

// After a download into a partition that others refer to, this searches the cached file lists of
// the other partitions for files that still lack something they depend on, and queues those files
// for invalidation. It queues only; the Send in OnQueueProcessed tries to deliver them.
void CManager::Hack_PerhapsEnqueueInvalidate(uint32_t partition) {
    const Product::CProductBase* model = Product::Get();
    if (!model || !m_fileManager || !m_notifyer || m_fileManager->GetPartitionCnt() == 0)
        return;
    // A partition that nothing refers to cannot complete or break another's dependencies, so the
    // search ends here.
    const Product::SPartition* target = model->GetPartition(partition);
    if (!target || !target->isReferenced)
        return;
    const FileManager::Util::CDepWalker walker(*this);
    for (uint32_t i = 0; i < m_fileManager->GetPartitionCnt(); ++i) {
        const Product::SPartition* description = model->GetPartition(i);
        const FileManager::CPartition* cached = m_fileManager->GetPartitionConst(i);
        // Skipped are partitions nobody listens to, partitions that are themselves dependency
        // targets, and those whose dependencies cannot be followed. OnPartitionState clears
        // depsSupported when the file version check fails.
        if (m_notifyer->GetListenerCnt(i) == 0 || !description || description->isDependencyTarget ||
            !cached || !cached->GetProps().depsSupported)
            continue;
        const Protocol::FileTransfer::CFilePtrList& files = cached->GetFileListConst();
        for (auto it = files.Begin(); it != files.End(); ++it) {
            std::vector<FileManager::SDepSpec> existing;
            std::vector<FileManager::SDepSpec> missing;
            // One missing dependency is enough, and a file is queued once however many it lacks:
            // with two present and three missing, one entry results.
            walker.DoesDepsExist(*it->second, existing, missing);
            if (!missing.empty())
                m_invalidate->Enqueue(it->first);
        }
    }
}

// File-manager events.

FileManager::ICallback& CManager::GetNotifyer() {
    // A working feature takes precedence over the notifier, and the dummy steps in when there is
    // neither, so callers need no null test. Fetch the reference anew for each event, because the
    // receiver changes as features start and end and as connections come and go.
    if (FileManager::Feature::CFeatureBase* working = m_features->GetWorking())
        return *working;
    return m_notifyer ? static_cast<FileManager::ICallback&>(*m_notifyer) : g_dummyNotifyer;
}

void CManager::OnState(uint32_t partition, FileManager::ICallback::EState state, const wxString& text) {
    // The short form reports the same state in both places.
    OnState(partition, state, state, text);
}

// An error state fails the current queue entry and still goes on to the listeners. A ready state
// during a queue is not passed on directly but becomes a queue entry of its own. Everything else
// is delivered at once.
void CManager::OnState(uint32_t partition, FileManager::ICallback::EState state,
                       FileManager::ICallback::EState otherState, const wxString& text) {
    // The error state that ends a queue the user cancelled between its entries is that cancel.
    if (state == kStateError && m_processor && !m_processor->IsCancelled())
        m_processor->OnQueueEntryFailed();
    if (state == kStateReady && m_processor && m_processor->GetQueue()) {
        // The waiting request is finished; the listeners hear of it after the entries
        // already queued, when the whole job is over.
        m_processor->GetQueue()->Enqueue(
            new CFTNotifyState(&GetNotifyer(), partition, kStateReady, otherState, text));
        // Lets the queue go on to its next entry. Without this call the finished request would
        // leave the run standing, as the listeners are not told here.
        m_processor->QueueProcess();
        return;
    }
    // A feature is given the three-argument form, without the second state; other receivers get
    // both.
    if (FileManager::Feature::CFeatureBase* working = m_features->GetWorking())
        working->OnState(partition, state, text);
    else
        GetNotifyer().OnState(partition, state, otherState, text);
}

void CManager::OnCommandStarted(uint32_t partition, ECommand command, const wxString& text) {
    if (HasProtocol(kSpecDisplay) && m_display) {
        m_display->ResetProgressMemory();
        const char* shown = DisplayText(command);
        // The blank text replaces what an earlier command left on the display.
        m_display->SendTextAsyncNoAck(shown ? shown : kBlankDisplay);
    }
    GetNotifyer().OnCommandStarted(partition, command, text);
}

bool CManager::OnCommandProgress(uint32_t partition, ECommand command, const SInfo& info) {
    // Commands without a display text send no progress either, so a blank display stays blank. The
    // cast drops any fraction of the percentage.
    if (HasProtocol(kSpecDisplay) && m_display && DisplayText(command))
        m_display->SendProgressAsyncNoAck(static_cast<int>(info.percentQueue));
    const bool cancel = GetNotifyer().OnCommandProgress(partition, command, info);
    // A cancel asked between the entries of a queue ends it with an error state: the run is
    // cancelled, not failed.
    if (cancel && command == kCmdQueue && m_processor)
        m_processor->OnQueueEntryCancelled();
    // The answer goes back to the file manager whatever the command; only for kCmdQueue is the
    // processor told here as well.
    return cancel;
}

void CManager::OnCommandCompleted(const SCmdInfo& info) {
    // The processor is told before the listeners, so the entry is already marked when they react.
    // Cancel and failure are kept apart because OnQueueProcessed opens its error box for a failed
    // run only.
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
    // The failure is marked first, but the listeners still receive the partition report at the
    // end.
    if (result != FileManager::ICallback::kSuccess && m_processor)
        m_processor->OnQueueEntryFailed();
    // The signed index is tested for both ends of the range before it is cast. With an index of -1
    // there is no cached partition: sniffing and checks are skipped, and the listeners get the
    // info as it came.
    FileManager::CPartition* cached =
        m_fileManager && info.index >= 0 && static_cast<uint32_t>(info.index) < FileManager::kPartitionCnt
            ? m_fileManager->GetPartition(static_cast<uint32_t>(info.index))
            : nullptr;
    const Product::CProductBase* model = Product::Get();
    // A local update brings no new list from the instrument, so names and checks are left alone.
    if (!localUpdate && cached && model) {
        CInstrumentList::EMap map;
        // The map is found by the partition's name. Without one the file names are not looked at,
        // but the checks below still run.
        if (CInstrumentList::S_Get().GetMap(info.props.name, &map))
            for (auto it = files.Begin(); it != files.End(); ++it)
                CInstrumentList::S_Get().Sniff(map, it->second->GetMetaData().GetName());
        if (const Product::SPartition* description = model->GetPartition(static_cast<uint32_t>(info.index))) {
            ProtocolManager::ICallback::ECheckResult check = ProtocolManager::ICallback::kCheckPassed;
            // The check must run before its error kind and message are read. A failed version
            // check ends as kCheckFileVersionFailed, any other failure as kCheckFailed, and a pass
            // is reported to the client too.
            if (!description->checks.IsOk(*cached)) {
                check = ProtocolManager::ICallback::kCheckFailed;
                if (description->checks.GetErrorCheck() == Product::kCheckFileVersion) {
                    // Files of an unknown version cannot be followed to what they use.
                    cached->GetProps().depsSupported = false;
                    check = ProtocolManager::ICallback::kCheckFileVersionFailed;
                }
            }
            m_callback.OnPartitionCheck(static_cast<unsigned>(info.index), check,
                                        description->checks.GetErrorMessage());
        }
    }
    // This goes to the notifier itself, not through GetNotifyer, so a working feature does not
    // stand in its way. The cached info is preferred to the one delivered.
    if (m_notifyer)
        m_notifyer->OnPartitionState(partition, result, cached ? cached->GetInfo() : info, files, text,
                                     false);
}

void CManager::OnFileState(uint32_t partition, const Protocol::FileTransfer::CFile& file) {
    // As with the partition reports, a working feature does not take these over.
    if (m_notifyer)
        m_notifyer->OnFileState(partition, file);
}

void CManager::OnInvalidate(uint32_t partition) {
    // Invalidations are collected, not sent at once: Invalidate_OnSend turns them down while a run
    // is going on, and the end of that run tries again.
    m_invalidate->Enqueue(partition);
}

void CManager::OnInvalidate(const FileManager::SFileSpec& spec) {
    // The same list takes single files; Invalidate_Send later groups neighbouring ones into one
    // request.
    m_invalidate->Enqueue(spec);
}

// The feature handler's reports.

void CManager::FeatureHandler_OnStarted(EFeatureSpec) {
    // Together with the completion below this brackets a feature as busy and ready, for the client
    // as well as for the listeners.
    m_callback.OnBusy();
    GetNotifyer().OnState(FileManager::kAllListeners, kStateBusyDownload, "Feature starting...");
}

void CManager::FeatureHandler_OnCompleted(EFeatureSpec) {
    // A feature can end because the instrument was unplugged; a ready report would then be untrue.
    if (!IsPortConnected())
        return;
    GetNotifyer().OnState(FileManager::kAllListeners, kStateReady, "Feature ready");
    m_callback.OnReady(kResultSuccess);
}

void CManager::FeatureHandler_SetStatusLabel(const wxString& text) {
    m_callback.SetStatusLabel(text, ProtocolManager::ICallback::kLabelStatus);
}

void CManager::FeatureHandler_ShowErrorDialog(const wxString& text, const wxString& title) {
    // Whether the connection outlived the box does not matter here, since nothing of it is touched
    // afterwards.
    ConnectionBox([&] { m_progress.OnErrorDialog(text, title); });
}

void CManager::FeatureHandler_CancelEnable(bool enable) {
    m_progress.OnCancelEnable(enable);
}

void CManager::FeatureHandler_SetFocus(const std::vector<FileManager::SFileSpec>& files) {
    m_progress.OnSetFocus(files);
}

bool CManager::FeatureHandler_SetProgress(const SInfo& info) {
    // The same translation as in the notifier's OnCommandProgress, but with a fixed command value,
    // as a feature's progress belongs to no single file-manager command.
    IProgress::SProgress progress;
    progress.m_percent = info.percentQueue;
    progress.m_rate = info.rateKBps;
    progress.m_hasEstimate = info.isTimeKnown;
    progress.m_remaining = info.remainingSeconds;
    progress.m_command = kFeatureProgressCommand;
    // The sink answers 1 to cancel; any other value lets the feature go on.
    return m_progress.OnProgress(progress) == 1;
}

// The instrument's event protocols.

void CManager::MIDIX_OnMsg(Protocol::MIDIX::CMIDIXEvent& event) {
    // Events of a protocol the connection does not have are dropped. The event is handed on by
    // reference, so the client sees the same object.
    if (HasProtocol(kSpecMIDIX))
        m_callback.OnProtocolEvent(event);
}

void CManager::InstrCtrl_OnStroke(Protocol::InstrCtrl::CStrokeEvent& event) {
    // The same gate for strokes. Unlike the requests to the instrument, they are passed on during
    // a run too.
    if (HasProtocol(kSpecInstrCtrl))
        m_callback.OnProtocolEvent(event);
}

} // namespace Quarn::ProtocolManager
