/*
 * Turns application events, project changes and instrument state into the one status shown to the
 * user. Events and setters store their values in m_resolve, and a change there calls
 * ResolveStatus, which picks the status by application state; in the idle state the project and
 * the instrument's sample decide. Brackets of Pre and Post hold the resolving back until the
 * outermost closes. A refusal lies over the resolved status without replacing it, so GetStatus has
 * to combine the two. CAppStateChanger sends the application back to idle through the global
 * progress, at once or by timer.
 */
#include "app/singlepage/Status.h"

#include "Src/Framework/Progress.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"
#include "app/project/Sync.h"
#include "app/projectmanager/ProjectManager.h"
#include "lib/filemanager/base/Command.h"
#include "lib/filemanager/base/Partition.h"
#include "lib/product/Product.h"

namespace Status {

const wxString s_kUnsaved = "Unsaved Changes";
const wxString s_kSaving = "Saving...";
const wxString s_kSaved = "Saved";
const wxString s_kGenerating = "Generating...";
const wxString s_kGenerated = "Generated";
const wxString s_kSynchronizing = "Synchronizing...";
const wxString s_kTransferring = "Transferring...";
const wxString s_kTransferred = "Vesk Synchronized";
const wxString s_kNotTransferred = "Sample Instrument Not Transferred";
const wxString s_kNotConnected = "Please Connect Your Instrument";
const wxString s_kWelcome = "Welcome to Vesk Sample Editor";
const wxString s_kNoFiles = "No Audio Files Imported";

namespace {

// Marks the absence of a checksum, both in the project's m_crc and in the metadata of a file on
// the instrument.
constexpr uint32_t kNoCRC = 0xFFFFFFFF;
constexpr int32_t kNoProgress = CEventAppState::s_kNoProgress;

bool EditsGlobal(const Project::CSync& sync, Project::EParamGlobal p) {
    if (sync.IsAll())
        return true;
    for (const Project::CSyncItem& item : sync.GetItems())
        if (item.GetClass() == Project::EClass::kGlobal && item.GetParam() == static_cast<int32_t>(p))
            return true;
    return false;
}

// The project manager's answer for the project it holds; a project no manager holds has only
// the changed flags of its model. Whether the project is modified, or whether leaving would ask
// to save it, which also counts a project whose only copy is in the program's temporary folder.
bool ManagerAnswer(const Project::CProject& project, bool (CProjectManager::*question)() const) {
    const CProjectManager* manager = CProjectManager::S_Get();
    if (manager && &manager->GetProjectRef() == &project)
        return (manager->*question)();
    return project.Modify_HasChanged();
}

// Focus, selections and the editor's settings are no edit of the document.
bool EditsDocument(const Project::CSync& sync) {
    if (sync.IsAll())
        return true;
    for (const Project::CSyncItem& item : sync.GetItems())
        if (item.GetClass() != Project::EClass::kSystem && item.GetClass() != Project::EClass::kFocus)
            return true;
    return false;
}

void SetAppStateIdle() {
    if (Progress::CProgress* progress = Progress::CProgress::S_Get())
        progress->SetAppState(kAppStateIdle, Progress::kNoMsg, kNoProgress);
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CAppStateChanger, wxEvtHandler);

CAppStateChanger::CAppStateChanger() : m_timer(this) {
    Bind(wxEVT_TIMER, &CAppStateChanger::OnTimer, this);
}

CAppStateChanger::~CAppStateChanger() {
    m_timer.Stop();
}

void CAppStateChanger::SetIdle() {
    SetAppStateIdle();
}

// A second request while the timer runs does not push the deadline back, so repeated resolves in
// the same state still reach idle 50 ms after the first.
void CAppStateChanger::SetIdle_Delayed() {
    if (!m_timer.IsRunning())
        m_timer.StartOnce(kDelayMs);
}

void CAppStateChanger::Cancel() {
    if (m_timer.IsRunning())
        m_timer.Stop();
}

void CAppStateChanger::OnTimer(wxTimerEvent&) {
    SetAppStateIdle();
}

int CStatus::s_refusalShownMs = 4000;

// wxTimer reports to a wxEvtHandler, which this class is not, so the member m_refusalTimerOwner
// takes the events and passes them to OnRefusalTimer. It is declared before the timer and
// therefore outlives it.
CStatus::CStatus()
    : m_appStateChanger(std::make_unique<CAppStateChanger>()), m_refusalTimer(&m_refusalTimerOwner) {
    m_refusalTimerOwner.Bind(wxEVT_TIMER, &CStatus::OnRefusalTimer, this);
}

CStatus::~CStatus() {
    m_refusalTimer.Stop();
}

// With two nested brackets the count goes 2, 1, 0 and just the last step resolves. The pending
// flag is cleared first, so that a request noted while resolving is not wiped out afterwards.
void CStatus::Post() {
    if (--m_nesting > 0 || !m_resolvePending)
        return;
    m_resolvePending = false;
    ResolveStatus();
}

void CStatus::OnEvent(const CEventAppState& event) {
    if (event.IsRefusal()) {
        Refuse(event.GetMsg());
        return;
    }
    bool changed = false;
    if (event.IsAppState() && event.GetAppState() != m_resolve.m_appState) {
        m_resolve.m_appState = event.GetAppState();
        // A new state overtakes a pending delayed return to idle, which would otherwise replace it
        // up to 50 ms later. The old failure text goes too, so a later error cannot show it.
        m_appStateChanger->Cancel();
        m_failure.clear();
        changed = true;
    }
    if (event.IsMsg() && event.GetMsg() != m_resolve.m_msg) {
        m_resolve.m_msg = event.GetMsg();
        changed = true;
    }
    // A failure is told by the text it came with, else by the first after it; the labels of what
    // is done later (a close that asks and is refused) do not stand in for it.
    if (m_resolve.m_appState == kAppStateError && m_failure.empty() && event.IsMsg())
        m_failure = event.GetMsg();
    if (event.IsProgress() && event.GetProgress() != m_resolve.m_progress) {
        m_resolve.m_progress = event.GetProgress();
        changed = true;
    }
    if (changed)
        ResolveStatus();
}

bool CStatus::OnSynchronize(const Project::CProject& project, const Project::CSync& sync) {
    // The setters below would each resolve by themselves; the bracket joins them, so no status is
    // built from a half updated set of inputs.
    CScopedResolve bracket(*this);
    bool changed = false;
    if (!m_refusal.empty() && EditsDocument(sync)) {
        m_refusal.clear();
        changed = true;
    }
    // With |= the setter runs even when changed is already true; a short-circuiting || would skip
    // storing the input.
    changed |= SetProjectFocusValid(project.Focus_IsValid());
    if (EditsGlobal(sync, Project::EParamGlobal::m_crc))
        changed |= SetSampleCRC(static_cast<uint32_t>(project.Get(Project::EParamGlobal::m_crc).GetNumber()));

    // A sample file that was not generated from the project as it is tells of itself through the
    // sample's state, not as an unsaved change: the close asks nothing about it.
    changed |= SetProjectChanged(ManagerAnswer(project, &CProjectManager::HasUnsavedChanges));
    const bool wasOutdated = m_resolve.m_sampleOutdated;
    m_resolve.m_sampleOutdated =
        ManagerAnswer(project, &CProjectManager::IsProjectModified) || m_resolve.m_sampleCRC == kNoCRC;
    // Just the step from up to date to outdated clears the checksum and asks for idle; further
    // edits of an outdated project skip both. The flag is stored before the Set call, so a sync
    // that Set may cause finds it already raised.
    if (m_resolve.m_sampleOutdated && !wasOutdated) {
        // A sample generated before the change is no longer the project's.
        if (Project::CProject* current = Project::IProjectOwner::S_GetProject())
            current->Set(Project::EParamGlobal::m_crc, Project::SValue(kNoCRC));
        m_appStateChanger->SetIdle();
    }

    if (EditsGlobal(sync, Project::EParamGlobal::m_name))
        changed |= SetSampleName(project.Get(Project::EParamGlobal::m_name).GetText());
    if (const CProjectManager* manager = CProjectManager::S_Get())
        changed |= SetProjectSaved(manager->IsProjectSaved());
    return changed;
}

void CStatus::SetFileManager(Quarn::FileManager::ICommandEx* fileManager) {
    m_fileManager = fileManager;
}

// Looked up each time: the file manager deletes its partitions when the instrument goes, before
// the page hears of it.
const Quarn::FileManager::CPartition* CStatus::SampLib() const {
    static const Quarn::FileManager::CPartition s_empty;
    if (!IsConnected())
        return nullptr;
    for (uint32_t i = 0; i < m_fileManager->GetPartitionCnt(); ++i) {
        const Quarn::FileManager::CPartition* partition = m_fileManager->GetPartitionConst(i);
        if (partition && partition->GetName() == "Samp Lib")
            return partition;
    }
    return &s_empty;
}

void CStatus::SetFileManagerReady(bool ready) {
    if (ready == m_resolve.m_fileManagerReady)
        return;
    m_resolve.m_fileManagerReady = ready;
    ResolveStatus();
}

namespace {

// Reports whether the value differed, so that the setters below resolve on real changes alone and
// their callers can add up the results.
template <typename T> bool Store(T& input, const T& value) {
    if (input == value)
        return false;
    input = value;
    return true;
}

} // namespace

bool CStatus::SetProjectFocusValid(bool valid) {
    const bool changed = Store(m_resolve.m_focusValid, valid);
    if (changed)
        ResolveStatus();
    return changed;
}

bool CStatus::SetProjectChanged(bool changed) {
    const bool differed = Store(m_resolve.m_projectChanged, changed);
    if (differed)
        ResolveStatus();
    return differed;
}

bool CStatus::SetProjectSaved(bool saved) {
    const bool changed = Store(m_resolve.m_projectSaved, saved);
    if (changed)
        ResolveStatus();
    return changed;
}

bool CStatus::SetSampleName(const wxString& name) {
    const bool changed = Store(m_resolve.m_sampleName, name);
    if (changed)
        ResolveStatus();
    return changed;
}

bool CStatus::SetSampleCRC(uint32_t crc) {
    const bool changed = Store(m_resolve.m_sampleCRC, crc);
    if (changed)
        ResolveStatus();
    return changed;
}

bool CStatus::IsConnected() const {
    return m_fileManager && m_fileManager->IsConnected();
}

uint64_t CStatus::GetAvailableSamplibSpace() const {
    const Quarn::FileManager::CPartition* sampLib = SampLib();
    if (!sampLib)
        return 0;
    // Deleted blocks count as available. The first operand is widened before the sum, so neither
    // sum nor product wraps at 32 bits: 40000 blocks of 131072 bytes give 5242880000.
    return (uint64_t(sampLib->GetFreeBlocks()) + sampLib->GetDeletedBlocks()) * sampLib->GetProps().blockSize;
}

// Each answer builds on the tests before it: first that the instrument can be asked at all, then
// that a file of exactly the project's sample name exists, and last that the checksums agree. The
// name alone proves nothing, since a file made from an earlier state of the project can have the
// same one.
CStatus::ESampleFile CStatus::GetSampleFileState() const {
    const Quarn::FileManager::CPartition* sampLib = SampLib();
    if (!m_resolve.m_focusValid || !IsConnected() || !m_resolve.m_fileManagerReady || !sampLib)
        return kUnknown;
    const Quarn::Product::CProductBase* model = Quarn::Product::Get();
    const Quarn::Product::SPartition* description = model ? model->GetPartitionByName("Samp Lib") : nullptr;
    const bool takesVsmp =
        description && description->GetFileExtensionSupported(Quarn::FileSystem::CFileExtension("vsmp")) == 0;
    Quarn::FileManager::CFile* file = nullptr;
    if (sampLib->GetFile(m_resolve.m_sampleName, &file, Quarn::FileManager::CPartition::kCaseExact) != 0 ||
        !file)
        return kAbsent;
    // No sample was generated from the project as it is: whatever the instrument holds is another.
    if (m_resolve.m_sampleCRC == kNoCRC)
        return kOtherVersion;
    // If the project holds 0x1234, a file with 0x1234 is current and one with 0x5678 is another
    // version; one with 0xFFFFFFFF is current just where the model takes vsmp files.
    const uint32_t crc = file->GetMetaData().GetCRC();
    if (crc == m_resolve.m_sampleCRC)
        return kCurrent;
    // A file of the first generations carries no checksum.
    if (takesVsmp && crc == kNoCRC)
        return kCurrent;
    return kOtherVersion;
}

// Builds m_status from m_resolve and the session, so it has to run after a stored input changes.
// Inside a bracket it just notes the request for Post.
void CStatus::ResolveStatus() {
    if (m_nesting > 0) {
        m_resolvePending = true;
        return;
    }
    switch (m_resolve.m_appState) {
    case kAppStateIdle:
        m_lastTransferProgress = 0;
        SetStatus_Idle();
        break;
    case kAppStateProjectOpened:
        // A new session forgets the earlier project's generation and connect prompt. The status
        // itself stays as it was until the idle state arrives.
        m_session = SSession();
        m_appStateChanger->SetIdle();
        break;
    case kAppStateGenerating:
        m_session.m_generated = false;
        SetStatus_Generating();
        break;
    case kAppStateGenerateComplete:
        m_session.m_generated = true;
        SetStatus_GenerateComplete();
        // When connected, the transfer follows instead.
        if (!IsConnected())
            m_appStateChanger->SetIdle_Delayed();
        break;
    case kAppStateDownloading:
        SetStatus_Downloading();
        break;
    case kAppStateDownloadComplete:
        m_appStateChanger->SetIdle();
        break;
    case kAppStateProjectClosed:
        m_lastTransferProgress = 0;
        m_status = SStatus();
        break;
    case kAppStateError:
        SetStatus_Ended(SStatus::kError, m_failure.empty() ? m_resolve.m_msg : m_failure);
        break;
    case kAppStateCancel:
        SetStatus_Ended(SStatus::kCancelled, "Cancelled By User");
        break;
    default:
        // The initial value kAppStateCnt ends up here as well; the status shown before stays.
        m_lastTransferProgress = 0;
        break;
    }
    KeepOrDropRefusal();
}

void CStatus::Refuse(const wxString& why) {
    m_refusal = why;
    // The copy is what KeepOrDropRefusal compares with. A repeated refusal takes a new copy and
    // restarts the timer, so it gets its full time.
    m_refused = m_status;
    m_refusalTimer.StartOnce(s_refusalShownMs);
}

// A running operation's status returns after a while, also when its text never changes.
void CStatus::OnRefusalTimer(wxTimerEvent&) {
    // The timer is not stopped when a refusal is dropped early, so a tick can find nothing to end;
    // the callback is then not made.
    if (m_refusal.empty())
        return;
    m_refusal.clear();
    if (m_onRefusalEnded)
        m_onRefusalEnded();
}

void CStatus::KeepOrDropRefusal() {
    // Progress is not compared: a bar moving from 40 to 41 keeps the refusal, whereas a new state
    // or text drops it.
    if (m_status.m_state != m_refused.m_state || m_status.m_msg != m_refused.m_msg)
        m_refusal.clear();
}

SStatus CStatus::GetStatus() const {
    if (m_refusal.empty())
        return m_status;
    SStatus shown = m_status;
    shown.m_state = SStatus::kRefused;
    shown.m_msg = m_refusal;
    shown.m_changes = false;
    return shown;
}

void CStatus::SetStatus_Ended(SStatus::EState state, const wxString& msg) {
    m_lastTransferProgress = 0;
    m_status.m_state = state;
    m_status.m_msg = msg;
    if (m_resolve.m_progress != kNoProgress)
        m_status.m_progress = m_resolve.m_progress;
    m_status.m_changes = false;
}

void CStatus::SetStatus_Generating() {
    // A generation progress of 60 shows as 30 with an instrument connected and as 60 without; an
    // unknown progress leaves the bar as it is.
    int32_t p = m_resolve.m_progress;
    // With an instrument connected the generation fills the first half of the bar.
    if (IsConnected() && p != kNoProgress)
        p /= 2;
    m_status.m_state = SStatus::kBusy;
    m_status.m_msg = m_resolve.m_projectSaved ? s_kSaving : s_kGenerating;
    if (p != kNoProgress)
        m_status.m_progress = p;
    m_status.m_changes = false;
}

void CStatus::SetStatus_GenerateComplete() {
    m_status.m_msg = m_resolve.m_projectSaved ? s_kSaved : s_kGenerated;
    // 50 is where the generating half ends and the transfer half begins, so the bar stands still
    // at the handover instead of jumping to full.
    if (IsConnected()) {
        m_status.m_state = SStatus::kBusy;
        m_status.m_progress = 50;
    } else {
        m_status.m_state = SStatus::kDone;
        m_status.m_progress = 100;
    }
    m_status.m_changes = false;
}

void CStatus::SetStatus_Downloading() {
    int32_t p = m_resolve.m_progress;
    if (p == kNoProgress) {
        p = m_status.m_progress;
    } else {
        // Connected, a progress of 60 maps to 60 / 2 + 50 = 80. If 40 follows, it maps to 70 and
        // is held at 80; a progress of 0 is exempt and lets a new transfer begin at 50.
        if (IsConnected())
            p = p / 2 + 50;
        // The bar never moves back within a transfer.
        if (p < m_lastTransferProgress && m_resolve.m_progress > 0)
            p = m_lastTransferProgress;
    }
    m_status.m_state = SStatus::kBusy;
    m_status.m_msg = s_kTransferring;
    m_status.m_progress = p;
    m_status.m_changes = false;
    m_lastTransferProgress = p;
}

void CStatus::SetStatus_Idle() {
    static const wxString s_kChange = s_kUnsaved;
    static const wxString s_kChangeConn = s_kUnsaved;
    const bool connected = IsConnected();
    SStatus status;
    // Until the file manager is ready nothing can be said about the sample on the instrument. This
    // answer comes before even unsaved changes, and the bar keeps its value.
    if (connected && !m_resolve.m_fileManagerReady) {
        m_status.m_state = SStatus::kInfo;
        m_status.m_msg = s_kSynchronizing;
        m_status.m_changes = false;
        return;
    }
    // What the close would ask about comes first: a project whose zones were all removed, or
    // whose media are all missing, still differs from its file.
    if (m_resolve.m_projectChanged) {
        status = {SStatus::kInfo, connected ? s_kChangeConn : s_kChange, 100, true};
    } else if (!m_resolve.m_focusValid) {
        status = {SStatus::kInfo, s_kNoFiles, 100, false};
    } else if (connected) {
        switch (GetSampleFileState()) {
        case kCurrent:
            status = {SStatus::kDone, s_kTransferred, 100, false};
            break;
        case kOtherVersion:
        case kAbsent:
            status = {SStatus::kInfo, s_kNotTransferred, 100, true};
            break;
        case kUnknown:
            status = {SStatus::kInfo, s_kUnsaved, 100, true};
            break;
        }
    } else if (m_session.m_generated) {
        status = {SStatus::kDone, m_resolve.m_projectSaved ? s_kSaved : s_kGenerated, 100, false};
    } else if (m_session.m_connectPrompted) {
        status = {SStatus::kInfo, s_kWelcome, 100, false};
    } else {
        // The first idle of a session that gets this far asks to connect and sets the flag; the
        // next one shows the welcome text. Opening a project resets it.
        m_session.m_connectPrompted = true;
        status = {SStatus::kInfo, s_kNotConnected, 100, false};
    }
    m_status = status;
}

} // namespace Status
