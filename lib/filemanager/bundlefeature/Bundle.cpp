// The bundle feature's frame: construction and reset, the ends of a job, the file manager's
// callbacks and the progress of archive work and repairs.
#include "lib/filemanager/bundlefeature/Bundle.h"

#include "app/core/DialogService.h"
#include "lib/product/Product.h"

#include <wx/app.h>
#include <wx/filename.h>

namespace Quarn::FileManager::Feature {

const wxString kNameMetaFile = "meta.xml";
const wxString kReportFile = "conversion-report.html";

CBundle::CBundle(ICommandEx& command, IFeature& owner, ESampleSupport sampleSupport)
    : CFeatureBase(command, owner), m_sampleSupport(sampleSupport), m_file(CLocalFile::S_GetPtr(wxString())),
      m_temp(std::make_unique<FileSystem::CTempFolder>(FileSystem::CTempFolder::ELifeSpan_Object)),
      m_restore(std::make_unique<Util::CRestore>(this)) {
    m_temp->Create();
    m_restore->Hack_ConnectCommandEx(&m_command);
}

CBundle::~CBundle() {
    Reset();
}

wxString CBundle::S_GetResultString(uint32_t result) {
    static const char* const texts[] = {"Success",        "Cancel",        "No more files", "Up to date",
                                        "Skip",           "Unknown error", "Error",         "Busy",
                                        "Argument error", "Archive error", "Meta error",    "Folder error"};
    return result < std::size(texts) ? wxString(texts[result]) : wxString("Unknown error");
}

void CBundle::Reset() {
    m_state = kStateIdle;
    m_pendingDeps = 0;
    m_pendingTransfers = 0;
    m_update = false;
    m_missing.clear();
    m_source = 0xFFFFFFFF;
    m_base = SFileSpec();
    m_replace = false;
    m_nestedDeps = false;
    m_downloaded.clear();
    m_progCalc->Reset();
    m_tree.reset();
    m_previousTree.reset();
    if (m_temp->Clear() != 0)
        SetStatus("Unable to remove folder " + m_temp->GetDir());
}

void CBundle::Reset(const CLocalFilePtr& file, EDirection direction, const SFileSpec& base) {
    Reset();
    m_direction = direction;
    m_base = base;
    m_file = file;
}

void CBundle::InitDesc() {
    m_desc = Product::Get()->GetPartition(GetBasePartition())->GetBundleDesc();
}

wxString CBundle::TempDir() const {
    return m_temp->GetDir();
}

void CBundle::SetProgress(double percent) {
    SInfo info;
    info.percentQueue = percent;
    m_owner.Feature_SetProgress(this, info);
}

std::optional<int> CBundle::MessageBox(const wxString& message, const wxString& caption, long style) {
    return Dialogs().MessageBox(message, caption, style);
}

void CBundle::OnDone(const wxString& text) {
    if (!m_downloaded.empty())
        m_owner.Feature_SetFocus(this, m_downloaded);
    const uint32_t state = m_state;
    Reset();
    SetProgress(100);
    SetStatus(text);
    m_owner.Feature_CancelEnable(this, false);
    m_owner.Feature_OnCompleted(this);
    if (state != kStateDownloadDone || m_repairRequests.empty())
        return;
    m_active = false;
    for (const auto& [partition, locations] : m_repairRequests) {
        const wxString name = Product::Get()->GetPartition(partition)->GetName();
        for (const wxString& location : locations)
            m_restore->RequestRepair(location, name);
    }
}

void CBundle::OnErrorSilent() {
    Reset();
    m_owner.Feature_CancelEnable(this, false);
    m_owner.Feature_OnCompleted(this);
}

void CBundle::OnError(const wxString& status, const wxString& text) {
    OnErrorSilent();
    SetStatus(status);
    ShowErrorDialog(text,
                    m_direction == kDirectionDownload ? "Bundle Download Failed" : "Bundle Upload Failed");
}

void CBundle::OnError(const wxString& text) {
    OnError(text, text);
}

void CBundle::OnCommandError(const wxString& text) {
    OnError(text, m_command.GetDetailedErrorString());
}

void CBundle::EndCancelled(const wxString& status) {
    OnErrorSilent();
    SetProgress(0);
    SetStatus(status);
}

void CBundle::OnReady() {
    switch (m_state) {
    case kStateDownloadDone:
        OnDone("Bundle downloaded successfully.");
        break;
    case kStateUploadCancelled:
        OnDone("Bundle upload cancelled.");
        break;
    case kStateDownloadCancelled:
        OnDone("Bundle download cancelled.");
        break;
    default:
        break;
    }
}

void CBundle::OnState(uint32_t, ICallback::EState state, const wxString& text) {
    if ((state == ICallback::kStateDisconnected || state == ICallback::kStateError) && m_state != kStateIdle)
        OnError(text);
}

void CBundle::OnCommandStarted(uint32_t, ECommand command, const wxString& text) {
    if (m_state == kStateIdle)
        return;
    switch (command) {
    case kCmdDownload:
    case kCmdUpload:
    case kCmdUploadCached:
        SetStatus(text);
        break;
    case kCmdClean:
        SetStatus("Cleaning...");
        break;
    case kCmdGetDependency:
        SetStatus("Synchronizing...");
        break;
    default:
        return;
    }
    m_owner.Feature_CancelEnable(this, m_command.IsCancelSupported(command));
}

bool CBundle::OnCommandProgress(uint32_t, ECommand, const SInfo& info) {
    if (m_state == kStateIdle)
        return false;
    SInfo total = info;
    total.percentQueue = m_progCalc->GetTotalProgress(info.percentQueue);
    return m_owner.Feature_SetProgress(this, total);
}

void CBundle::OnCommandCompleted(const SCmdInfo& info) {
    if (!m_active || m_state == kStateIdle)
        return;
    const bool success = info.result == 0;
    const bool cancelled = info.result == 1;
    switch (info.command) {
    case kCmdGetDependency:
        if (m_state != kStateUploadDeps)
            return;
        if (success)
            OnGetDependencyCompleted(info.spec);
        else
            OnCommandError(info.message);
        break;
    case kCmdUpload:
        if (m_state != kStateUploading)
            return;
        if (success)
            OnUploadCompleted(info.spec, info.info);
        else if (cancelled)
            m_state = kStateUploadCancelled;
        else
            OnCommandError(info.message);
        break;
    case kCmdDownload:
    case kCmdClean:
        if (m_state != kStateDownloading)
            return;
        if (success) {
            if (info.command == kCmdDownload)
                OnDownloadCompleted(info.info, info.spec);
        } else if (cancelled) {
            m_state = kStateDownloadCancelled;
        } else {
            OnCommandError(info.message);
        }
        break;
    default:
        break;
    }
}

bool CBundle::OnProgress(double percent) {
    if (!Dialogs().Yield())
        return true;
    SInfo info;
    info.percentQueue = m_progCalc->GetTotalProgress(percent);
    return m_owner.Feature_SetProgress(this, info);
}

void CBundle::Restore_OnText(const wxString& text) {
    SetStatus(text);
}

void CBundle::Restore_OnProgress(unsigned percent) {
    SetProgress(percent);
}

wxString CBundle::Joined(const wxString& root, const wxString& relPath) {
    return root + wxFileName::GetPathSeparator() + relPath;
}

uint32_t CBundle::ArchiveResult(uint32_t result) const {
    switch (result) {
    case Zip::CArchive::s_kDone:
        return kSuccess;
    case Zip::CArchive::s_kFailed:
        return kArchiveError;
    case Zip::CArchive::s_kCancelled:
        return kCancel;
    default:
        return kError;
    }
}

void RegisterBundleFeature() {
    // The slot of feature bit 4.
    FeatureMakers()[2] = [](const SFeatureArgs& args) -> std::unique_ptr<CFeatureBase> {
        return std::make_unique<CBundle>(args.command, args.owner,
                                         args.samplesSupported ? kSampleSupport_Yes : kSampleSupport_No);
    };
}

} // namespace Quarn::FileManager::Feature
