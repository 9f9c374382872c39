/*
 * Runs the sound-list export in two halves around an asynchronous synchronisation. Export() takes
 * the folder and queues the request, OnReady() resumes once that queue has drained, and DoExport()
 * writes the files; m_folder carries the choice across the wait and m_state decides which
 * callbacks count. The dialogs are nested loops in which the feature can be destroyed, so an empty
 * answer from one must lead to a return that touches no member.
 */
#include "lib/filemanager/export/Export.h"

#include "app/core/DialogService.h"
#include "lib/filemanager/base/Partition.h"
#include "lib/filemanager/export/ExportWriters.h"
#include "lib/foundation/filesystem/SafeName.h"
#include "lib/product/Product.h"

#include <wx/datetime.h>
#include <wx/filefn.h>
#include <wx/msgdlg.h>

namespace Quarn::FileManager::Feature {

CExport::CExport(ICommandEx& command, IFeature& owner) : CFeatureBase(command, owner) {
    for (uint32_t i = 0; i < m_command.GetPartitionCnt(); ++i)
        if (IsExportable(i))
            m_command.RegisterCallback(i, this);
}

bool CExport::IsExportable(uint32_t partition) const {
    return !Product::Get()->GetPartition(partition)->isHidden;
}

bool CExport::GetExportPath(const wxString& folder, const wxString& model, const wxString& partition,
                            const wxString& date, wxString& path) {
    return FileSystem::JoinSafeName(folder, model + " " + partition + " " + date + ".html", path);
}

void CExport::Export() {
    // A refused synchronisation left nothing running, so it may be retried like an idle start,
    // while a running job turns a second call away.
    if (m_state != kIdle && m_state != kSyncRefused)
        return;
    const std::optional<wxString> folder = Dialogs().ChooseFolder(
        "Please select the folder where the exported sound lists will be placed.", m_command.GetWorkingDir());
    if (!folder || folder->empty())
        return;
    m_folder = *folder;
    m_progCalc->Reset();
    m_progCalc->AddStage(CProgCalc::kWeightLarge);
    m_progCalc->AddStage(CProgCalc::kWeightMedium);
    m_owner.Feature_SetProgress(this, SInfo());
    SetStatus("Synchronizing...");
    const ICommand::EResult result = m_command.GetPartitionStatesAndFileListsAsync();
    // A refused request calls neither Feature_OnStarted nor Feature_OnCompleted; the reason stays
    // in the status label.
    if (result != ICommand::kSuccess) {
        m_state = kSyncRefused;
        SetStatus(wxString::Format("Unable to sync: %s", m_command.GetCommandErrorString(result)));
        return;
    }
    m_state = kSynchronizing;
    m_owner.Feature_OnStarted(this);
}

bool CExport::OnCommandProgress(uint32_t, ECommand, const SInfo& info) {
    if (m_state != kSynchronizing)
        return false;
    SInfo total = info;
    total.percentQueue = m_progCalc->GetTotalProgress(info.percentQueue);
    return m_owner.Feature_SetProgress(this, total);
}

void CExport::OnReady() {
    if (m_state != kSynchronizing)
        return;
    // Set before DoExport(), whose overwrite box runs a nested loop: a further OnReady() arriving
    // there must not start a second export.
    m_state = kWriting;
    DoExport();
}

void CExport::DoExport() {
    SetStatus("Exporting...");
    bool success = true;
    bool cancelled = false;
    wxArrayString failedPaths, errors;
    const wxString model = Product::Get()->GetName();
    // Read once, so the files of one run share a date even when an overwrite box stays open past
    // midnight.
    const wxString date = wxDateTime::Today().FormatISODate();
    for (uint32_t i = 0; i < m_command.GetPartitionCnt() && !cancelled; ++i) {
        const CPartition* partition = m_command.GetPartitionConst(i);
        if (!IsExportable(i) || !partition)
            continue;
        wxString path;
        if (!GetExportPath(m_folder, model, partition->GetName(), date, path)) {
            // Without a usable path the folder stands in for it in the error list, and the other
            // partitions are still tried.
            failedPaths.Add(m_folder);
            errors.Add(Export::CExportBase::GetErrorString(Export::kOpenError));
            success = false;
            continue;
        }
        if (wxFileExists(path)) {
            const std::optional<int> answer = Dialogs().MessageBox(
                wxString::Format("File %s does already exist. Do you wish to overwrite it?", path),
                "Export Sound Lists", wxYES_NO | wxCANCEL | wxICON_QUESTION);
            // No answer means the feature went inside the box; even the status label is off limits
            // then.
            if (!answer)
                return;
            if (answer == wxCANCEL) {
                cancelled = true;
                success = false;
                break;
            }
            // A declined file counts neither as written nor as a failure.
            if (answer == wxNO)
                continue;
        }
        const Export::EResult result = Export::CExportHTML(i, m_command).Export(path);
        if (result != Export::kSuccess) {
            failedPaths.Add(path);
            errors.Add(Export::CExportBase::GetErrorString(result));
            success = false;
        }
    }
    // Cancelling is checked ahead of failure, so no error box follows it; files written before it
    // stay.
    if (success) {
        SetStatus("Sound lists exported successfully");
    } else if (cancelled) {
        SetStatus("Sound list export cancelled.");
    } else {
        SetStatus("Sound list export failed.");
        wxString message = "Unable to export sound lists:\n\n";
        for (size_t i = 0; i < failedPaths.size(); ++i)
            message += wxString::Format("%s%s: %s", i == 0 ? "" : "\n", failedPaths[i], errors[i]);
        message += "\n\nMake sure you close any application that might use these files, and try again.";
        if (!ShowErrorDialog(message, "Sound List Export Failed"))
            return;
    }
    SetProgress(100);
    // Idle before the owner is told, so an Export() from within Feature_OnCompleted would pass the
    // state check.
    m_state = kIdle;
    m_owner.Feature_OnCompleted(this);
}

void CExport::SetStatus(const wxString& text) {
    m_owner.Feature_SetStatusLabel(this, text);
}

void CExport::SetProgress(double percent) {
    SInfo info;
    info.percentQueue = percent;
    m_owner.Feature_SetProgress(this, info);
}

void RegisterExportFeature() {
    // The slot of feature bit 16.
    FeatureMakers()[4] = [](const SFeatureArgs& args) -> std::unique_ptr<CFeatureBase> {
        return std::make_unique<CExport>(args.command, args.owner);
    };
}

} // namespace Quarn::FileManager::Feature
