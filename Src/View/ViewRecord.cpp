// Recording a take: arming, the growing preview in the project, the stop with the import of
// the take at its key or by automatic assignment, and the recorder's reports.
#include "Src/Tab/Import/TabImport.h"
#include "Src/Tab/Simple/TabSimple.h"
#include "Src/View/NoteBook.h"
#include "Src/View/TakeName.h"
#include "Src/View/View.h"
#include "app/audiofile/AudioFile.h"
#include "app/audiohandler/AudioHandler.h"
#include "app/audiohandler/MonitorEvents.h"
#include "app/core/App.h"
#include "app/core/DialogService.h"
#include "app/core/Registry.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"
#include "app/project/UndoHandler.h"
#include "app/projectmanager/SaveFailure.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stopwatch.h>

#include <utility>

namespace {

// Where the growing take is shown, above the keyboard's highest note.
constexpr int kPreviewKey = 126;
constexpr int kFirstTickMs = 500;
constexpr int kTickMs = 100;
// A recording stops by itself at 900.001 seconds.
constexpr int64_t kRecordLimitMicro = 900001000;
// The recording trigger that waits for the input level to pass the threshold.
constexpr int kTriggerThreshold = 1;

class CStopWatchClock : public CView::IRecordClock {
public:
    void Start() override { m_watch.Start(0); }
    void Pause() override { m_watch.Pause(); }
    int64_t TimeMicro() const override { return m_watch.TimeInMicro().GetValue(); }

private:
    wxStopWatch m_watch;
};

} // namespace

std::unique_ptr<CView::IRecordClock> CView::MakeStopWatchClock() {
    return std::make_unique<CStopWatchClock>();
}

void CView::SetRecordClock(std::unique_ptr<IRecordClock> clock) {
    m_recordClock = std::move(clock);
}

bool CView::RecordArm(int key) {
    if (!m_audioHandler->IsInputStreamValid())
        return false;
    m_recordKey = key;
    const Project::CProject* project = Project::IProjectOwner::S_GetProject();
    const wxString path =
        MakeTakePath(CApp::S_Get()->GetTempFolderPath(), wxDateTime::Now(), [project](const wxString& name) {
            return wxFileExists(name) ||
                   (project && (project->Media_GetFromName(name) ||
                                project->Media_GetFromName(wxFileName(name).GetFullPath())));
        });
    Simple_BlockKbd(true);
    CApp::S_Get()->EnableRecModeInput(true);
    const CRegistry* registry = CApp::S_Get()->GetRegistry();
    m_audioHandler->RecordArm(path);
    if (!registry || registry->GetRecordTrig() != kTriggerThreshold)
        RecordStart();
    return true;
}

void CView::RecordStart() {
    m_recordClock->Start();
    m_audioHandler->RecordStart();
    m_recordTimer.StartOnce(kFirstTickMs);
}

void CView::OnRecordDisplayTimer(wxTimerEvent& event) {
    if (&event.GetTimer() != &m_recordTimer)
        return;
    const wxString name = m_audioHandler->RecordGetFileName();
    Project::CProject* project = Project::IProjectOwner::S_GetProject();
    if (project && !name.empty()) {
        Project::CScopedAccess access(*project);
        RemovePreviewMedia(*project);
        m_previewMediaId = project->Media_Add(Project::CMediaFile(name));
        if (CUndoHandler* undo = CUndoHandler::S_Get())
            undo->InhibitOneUndoPoint();
        const CAudioFile file(name);
        const int frames = file.IsOk() ? file.GetFrameCnt() : 0;
        if (m_previewMediaId != -1) {
            project->Stroke_AddFromAudioFile(m_previewMediaId, 1.0f, kPreviewKey,
                                             Project::EStrokeType::kType0, 0, frames, 0, frames, false, -1,
                                             -1, false, Project::CProject::kUp, false);
            if (project->Stroke_GetAddResult() == 0) {
                ShrinkZone(project->Zone_GetFromRoot(kPreviewKey));
                project->Focus_SetMedia(m_previewMediaId);
            }
        }
    }
    // A take whose file cannot be written stops at once: what is played from then on would go nowhere.
    if (m_recordClock->TimeMicro() < kRecordLimitMicro &&
        m_audioHandler->RecordGetTakeAccount().m_writeError == 0)
        m_recordTimer.StartOnce(kTickMs);
    else
        RecordStop(true);
}

// Only the preview this view added is removed: a media file of the project that happens to
// carry the recorder's file name is never touched.
void CView::RemovePreviewMedia(Project::CProject& project) {
    if (m_previewMediaId == -1)
        return;
    project.Media_Remove(m_previewMediaId);
    m_previewMediaId = -1;
}

void CView::RecordStop(bool keep) {
    m_recordTimer.Stop();
    m_recordClock->Pause();
    const bool recording = m_audioHandler->IsRecording();
    const bool armed = m_audioHandler->IsArmed();
    const wxString take = m_audioHandler->RecordGetFileName();
    Project::CProject* project = Project::IProjectOwner::S_GetProject();
    if (project && m_previewMediaId != -1) {
        Project::CScopedAccess access(*project);
        RemovePreviewMedia(*project);
        if (CUndoHandler* undo = CUndoHandler::S_Get())
            undo->InhibitOneUndoPoint();
    }
    const bool import = keep && recording && !armed;
    m_audioHandler->RecordStop(false);
    // The take's own loss, as it stopped; its import may take long, while the input is monitored.
    const Quarn::Audio::SRecordLoss loss = std::exchange(m_takeLoss, {});
    if (import)
        if (CTabImport* importPage = m_notebook->GetTab_Import()) {
            if (m_recordKey != -1) {
                importPage->ImportSingleFiles(m_recordKey, wxArrayString(1, &take), false);
                if (project)
                    project->Focus_SetNote(m_recordKey, Project::EMultiSel::kSingle);
            } else {
                importPage->ImportAuto(wxArrayString(1, &take), true);
            }
            // Whoever follows the program from outside (WXTRACE=record) reads the import's end.
            wxLogTrace("record", "take %s imported", take);
        }
    m_recordKey = -1;
    m_stoppedWithoutKeeping = (recording || armed) && !import;
    Record_OnStop();
    Simple_BlockKbd(false);
    CApp::S_Get()->EnableRecModeInput(false);
    if (import)
        ReportTakeLoss(take, loss);
}

void CView::RecordMenu() {
    if (CTabSimple* simple = Simple())
        if (const CRegistry* registry = CApp::S_Get()->GetRegistry())
            simple->GetRecordHandler().HandleRecordButton(registry->GetRecordTrig());
}

void CView::RecordMonitorEnable(bool on) {
    m_audioHandler->RecordMonitorEnable(on);
}

void CView::RecordMonitorUpdate() {
    m_audioHandler->RecordMonitorUpdate();
}

void CView::OnPopupRecord(wxCommandEvent&) {
    if (m_audioHandler->IsRecordingOrArm())
        RecordStop(true);
    RecordArm(m_popupKey);
}

void CView::Record_OnArm() {
    wxCommandEvent response(EVENT_RECORD_RESPONSE, 0);
    response.SetInt(m_recordKey);
    Simple_SendEvent(response);
}

void CView::Record_OnStart() {
    m_takeLoss = {};
    m_recordClock->Start();
    if (!m_recordTimer.IsRunning())
        m_recordTimer.StartOnce(kFirstTickMs);
    wxCommandEvent response(EVENT_RECORD_RESPONSE, 2);
    Simple_SendEvent(response);
}

void CView::Record_OnStop() {
    wxCommandEvent response(EVENT_RECORD_RESPONSE, 4);
    response.SetInt(m_stoppedWithoutKeeping ? 1 : 0);
    m_stoppedWithoutKeeping = false;
    Simple_SendEvent(response);
    Simple_ZoomMedia();
}

// What is lost before a take starts is dropped as it starts: only the take's own loss is told.
void CView::Record_OnLoss(const Quarn::Audio::SRecordLoss& loss) {
    m_takeLoss.m_droppedSamples += loss.m_droppedSamples;
    m_takeLoss.m_failedWrites += loss.m_failedWrites;
}

// A kept take that lost input or whose file missed writes says so: it is imported as it is, but
// it is not what was played into the input. One whose file could not be written stopped there,
// which is said with the system's reason and how much was kept.
void CView::ReportTakeLoss(const wxString& take, Quarn::Audio::SRecordLoss loss) {
    wxString text;
    const Quarn::Audio::STakeAccount account = m_audioHandler->RecordGetTakeAccount();
    if (account.m_writeError != 0) {
        text = wxString::Format("The take \"%s\" stopped: %s. %.1f s were kept.", take,
                                SaveFailure::Reason(account.m_writeError, take), account.WrittenSeconds());
        loss.m_failedWrites = 0;
    }
    wxString what;
    if (loss.m_droppedSamples > 0)
        what =
            wxString::Format("%lld input samples came faster than the program could take them and were lost",
                             static_cast<long long>(loss.m_droppedSamples));
    if (loss.m_failedWrites > 0)
        what += wxString(what.empty() ? "" : "; ") +
                wxString::Format("%d writes to its file failed", loss.m_failedWrites);
    // Once the take's import has ended, its boxes answered: the two come one after the other, each
    // over the editor's window, never one over the other.
    if (!what.empty())
        text += wxString(text.empty() ? "" : "\n\n") +
                wxString::Format("The take \"%s\" is not complete: %s.", take, what);
    if (text.empty())
        return;
    Quarn::AppLoops()
        .Dialogs(wxGetTopLevelParent(this))
        .MessageBox(text, wxTheApp->GetAppDisplayName() + " Warning", wxOK | wxICON_WARNING)
        .value_or(Quarn::SafeAnswer(wxOK | wxICON_WARNING));
}

void CView::Record_OnAbort() {
    RecordStop(false);
}

void CView::Record_OnMonitor(const Quarn::Audio::SRecordMonitorData& data) {
    CRecordMonitorDataEvent event(EVENT_RECORD_MONITOR_DATA, 0);
    event.SetChCnt(data.m_chCnt);
    event.SetRMSLeft(data.m_rmsLeft);
    event.SetRMSRight(data.m_rmsRight);
    event.SetPeakLeft(data.m_peakLeft);
    event.SetPeakRight(data.m_peakRight);
    Simple_SendEvent(event);
}
