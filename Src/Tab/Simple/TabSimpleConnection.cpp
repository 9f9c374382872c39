// The simple page's status line and the instrument's connection: free memory, the transfer and
// cancel buttons, the application state, and the record and level events the view relays.

#include "Src/Framework/Progress.h"
#include "Src/Panel/TopPanel.h"
#include "Src/Tab/Simple/SimpleControls.h"
#include "Src/Tab/Simple/TabSimple.h"
#include "app/audiohandler/MonitorEvents.h"
#include "app/controls/Button.h"
#include "app/controls/ButtonTransport.h"
#include "app/controls/VUMeter.h"
#include "app/core/DialogService.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"
#include "app/projectmanager/ProjectManager.h"
#include "app/singlepage/Status.h"
#include "lib/product/Product.h"
#include "lib/protocolmanager/Manager.h"
#include "lib/widget/StaticText.h"

#include <wx/log.h>
#include <wx/statbmp.h>
#include <wx/wupdlock.h>

using namespace TabSimple;

const char* const CTabSimple::s_kUpdateAddress = "https://www.example.com/vesk/support";
const char* const CTabSimple::s_kStatusTrace = "status";

namespace {

bool ProjectSaved() {
    const CProjectManager* manager = CProjectManager::S_Get();
    return manager && manager->IsProjectSaved();
}

bool FocusValid() {
    const Project::CProject* project = Project::IProjectOwner::S_GetProject();
    return project && project->Focus_IsValid();
}

} // namespace

wxString CTabSimple::S_FreeSpaceText(uint64_t bytes, bool withWord) {
    double value = double(bytes) / 1024.0;
    const char* unit = "KB";
    if (value >= 1000.0) {
        value /= 1024.0;
        unit = "MB";
    }
    return wxString::Format(withWord ? "Free %.1f %s" : "%.1f %s", value, unit);
}

bool TabSimple::S_Fits(const wxWindow& control, const wxString& text) {
    return control.GetTextExtent(text).x <= control.GetSize().x;
}

wxString CTabSimple::S_UpdateMessage(const wxString& model) {
    return "Your " + model +
           " OS is not compatible with Sample Instruments created with Vesk Sample Editor 4." +
           "\n\nPlease update the OS in your " + model + ".\n\nCheck " + s_kUpdateAddress +
           " for the latest software updates.";
}

void CTabSimple::ShowFreeSpace(uint64_t bytes) {
    const wxString free = S_FreeSpaceText(bytes, true);
    // Whoever follows the program from outside reads the free space it shows too (WXTRACE=space).
    wxLogTrace("space", "%s", free);
    m_textAvailableSpace->SetLabel(S_Fits(*m_textAvailableSpace, free) ? free
                                                                       : S_FreeSpaceText(bytes, false));
}

void CTabSimple::UpdateStatus(bool force) {
    const Status::SStatus status = m_status->GetStatus();
    if (!force && status == m_lastStatus) {
        return;
    }
    m_lastStatus = status;
    // Whoever follows the program from outside (WXTRACE=status) reads each status on the error output.
    wxLogTrace(s_kStatusTrace, "%s", status.m_msg);
    wxWindowUpdateLocker frozen(this);
    SetText(status.m_msg);
    SetProgress(status.m_progress);

    using State = Status::SStatus::EState;
    const bool ok = status.m_state == State::kDone;
    const bool info =
        (status.m_state == State::kInfo || status.m_state == State::kCancelled) && !status.m_changes;
    const bool changes = status.m_state == State::kInfo && status.m_changes;
    const bool warn = status.m_state == State::kError || status.m_state == State::kRefused;
    bool changed = false;
    for (const auto& [icon, shown] : {std::pair{m_bitmapStatusOk, ok},
                                      {m_bitmapStatusInfo, info},
                                      {m_bitmapStatusChanges, changes},
                                      {m_bitmapStatusWarn, warn},
                                      {m_bitmapConnected, m_connected},
                                      {m_bitmapNotConnected, !m_connected}}) {
        changed |= S_ShowChanged(*icon, shown);
    }
    if (m_connected) {
        ShowFreeSpace(m_status->GetAvailableSamplibSpace());
        const wxString model = Quarn::Product::Get()->GetName();
        const wxString connected = "Connected to " + model;
        m_textConnected->SetLabel(S_Fits(*m_textConnected, connected) ? connected : model);
    } else {
        // Like the free space, the missing value drops its word when the text is narrow.
        m_textAvailableSpace->SetLabel(S_Fits(*m_textAvailableSpace, "Free n/a") ? "Free n/a" : "n/a");
        m_textConnected->SetLabel(s_kNoConnection);
    }
    changed |= S_ShowChanged(*m_bitmapDummy, !(ok || info || changes || warn));
    if (changed) {
        S_LayOutContainingSizer(*m_bitmapStatusOk);
        S_LayOutContainingSizer(*m_bitmapConnected);
    }
    Refresh();
}

void CTabSimple::UpdateTransferLabel() {
    if (m_connected) {
        m_transfer->SetText(ProjectSaved() ? s_kSaveAndTransfer : s_kGenerateAndTransfer);
    } else {
        m_transfer->SetText(ProjectSaved() ? s_kSave : s_kGenerate);
    }
}

void CTabSimple::OnPartitionRegistration(Quarn::ProtocolManager::CManager* manager) {
    Status::CScopedResolve resolve(*m_status);
    m_status->SetFileManager(manager);
    m_status->SetFileManagerReady(false);
    const Quarn::Product::CProductBase& model = *Quarn::Product::Get();
    if (!model.IsSampleEditor3Supported()) {
        manager->ConnectionDialogs(this).MessageBox(
            S_UpdateMessage(model.GetName()), "Please Update " + model.GetName() + " OS", wxOK | wxCENTRE);
    }
}

void CTabSimple::OnUSBReady() {
    ShowCancelButton(false);
    m_transfer->SetText(ProjectSaved() ? s_kSaveAndTransfer : s_kGenerateAndTransfer);
    m_transfer->Enable(FocusValid());
    m_status->SetFileManagerReady(true);
    m_connected = true;
    UpdateStatus(true);
    m_manage->Enable(!m_recordHandler->IsArmedOrRecording());
}

void CTabSimple::OnUSBBusy() {
    ShowCancelButton(true);
    m_status->SetFileManagerReady(false);
    m_transfer->Disable();
    m_manage->Disable();
}

void CTabSimple::OnUSBClosed() {
    ShowCancelButton(false);
    m_transfer->SetText(ProjectSaved() ? s_kSave : s_kGenerate);
    m_transfer->Enable(FocusValid());
    m_status->SetFileManager(nullptr);
    m_connected = false;
    m_manage->Disable();
    UpdateStatus(true);
}

void CTabSimple::ShowCancelButton(bool show) {
    wxWindowUpdateLocker frozen(this);
    m_cancel->Show(show);
    m_cancel->Enable(show);
    m_transfer->Show(!show);
    S_LayOutContainingSizer(*m_transfer);
}

void CTabSimple::OnAppState(CEventAppState& event) {
    m_status->OnEvent(event);
    UpdateStatus(false);
}

void CTabSimple::OnButtonCancel(wxCommandEvent&) {
    m_cancel->Disable();
    if (Progress::CProgress* progress = Progress::CProgress::S_Get()) {
        progress->Cancel();
    }
}

void CTabSimple::OnRecordResponse(wxCommandEvent& event) {
    switch (event.GetId()) {
    case 0:
        m_record->SetArm();
        m_recordHandler->SetRecordState(kRecordArmed, event.GetInt());
        m_vuMeter->Reset();
        break;
    case 2:
        m_record->SetRec();
        m_recordHandler->SetRecordState(kRecordRecording, -1);
        break;
    case 4:
        m_record->SetStop();
        m_recordHandler->SetRecordState(kRecordIdle, event.GetInt());
        break;
    default:
        break;
    }
}

void CTabSimple::OnRecordMonitorEvent(CRecordMonitorDataEvent& event) {
    m_vuMeter->SetChCnt(event.GetChCnt());
    OnLevels(event);
}

void CTabSimple::OnPlayerMonitorEvent(CPlayerMonitorDataEvent& event) {
    OnLevels(event);
}

void CTabSimple::OnLevels(const CMonitorLevelsEvent& event) {
    m_vuMeter->AddMeterData(event.GetRMSLeft(), event.GetRMSRight(), event.GetPeakLeft(),
                            event.GetPeakRight());
    m_vuMeter->SetRecording(m_recordHandler->IsArmedOrRecording());
}

void CTabSimple::SetPlaying(bool playing) {
    m_playing = playing;
    m_play->SetPlaying(playing);
}

void CTabSimple::SetRecReqStop() {
    m_recordHandler->RequestRecordState(kRecordIdle);
}

void CTabSimple::SetRecReqArm() {
    m_recordHandler->RequestRecordState(kRecordArmed);
}

void CTabSimple::SetRecReqStart() {
    m_recordHandler->RequestRecordState(kRecordRecording);
}

void CTabSimple::BlockKbd(bool block) {
    m_topPanel->SetKbdEnable(!block);
}

void CTabSimple::RecordStateUpdated() {
    m_play->SetPlaying(m_recordHandler->IsArmedOrRecording());
    if (Project::CProject* project = Project::IProjectOwner::S_GetProject()) {
        project->Sync_Graph();
    }
}
