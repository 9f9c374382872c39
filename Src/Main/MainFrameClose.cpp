// Closing: the project first (which may be refused, fail or wait for a pending
// save-and-generate), then the window placement, the connection and the recent projects.
// No close goes on while a generation or a transfer runs.
#include "Src/Main/MainFrame.h"

#include "Src/Framework/Progress.h"
#include "Src/Panel/RecentProjectHandler.h"
#include "Src/Tab/Encode/EncodeEngine.h"
#include "Src/Tab/Import/TabImport.h"
#include "Src/View/NoteBook.h"
#include "Src/View/View.h"
#include "app/core/App.h"
#include "app/core/DialogService.h"
#include "app/core/LoopRule.h"
#include "app/core/Registry.h"
#include "app/project/MediaFile.h"
#include "app/project/Project.h"
#include "app/projectmanager/ProjectManager.h"
#include "lib/protocolmanager/Manager.h"

#include <wx/log.h>
#include <wx/weakref.h>
#include <wx/xrc/xmlres.h>

#include <utility>

namespace {

// How often a quit that cancelled a running operation looks for its end.
constexpr int kCancelPollMs = 100;
// How long a hastened end (a second signal) still waits for the cancelled operation: long
// enough for a transfer's partial file to be deleted on an instrument that answers.
constexpr int kHastenedWaitPolls = 30;

} // namespace

int CMainFrame::s_transferCancelWaitMs = 15000;

int CMainFrame::CloseProject(CProjectManager::EProjCloseMode mode, int commandId, SDeferred* deferred) {
    int result;
    if (m_view->IsCloseEventPending()) {
        // The command runs again: what it gave when it had to wait is handed back, and is gone.
        const SDeferred waited = std::exchange(m_deferred, {});
        if (deferred)
            *deferred = waited;
        m_view->SetCloseEventPending(-1);
        result = m_projectManager->CloseProject(waited.quit ? CProjectManager::kCloseOnly : mode);
        if (waited.quit)
            Close();
    } else {
        m_deferred = {};
        // Nor is the project swapped under the transfer that sends its file.
        if (RefuseSaveDuringTransfer())
            return CProjectManager::kCancelled;
        const int answer =
            m_projectManager->SaveProjectIfChanged(CApp::S_Get()->GetRegistry()->GetProjectDir());
        if (answer == CProjectManager::kDone && !m_view->IsAdvancedMode()) {
            // All the command will do is known before the generation starts.
            m_deferred = deferred ? *deferred : SDeferred{};
            m_view->SetCloseEventPending(commandId);
            if (GenerateAfterSave()) {
                // Also when nothing was generated; the close waits for a generation that runs.
                m_view->RunPendingCloseWhenIdle();
                return kCloseDeferred;
            }
            // The save of the name the chooser gave failed: the close does not go on.
            m_view->SetCloseEventPending(-1);
            m_deferred = {};
            result = CProjectManager::kFailed;
        } else {
            // A save that failed or was cancelled keeps the project as it is: what asked for the
            // save does not go on, and the user can save elsewhere.
            result = answer == CProjectManager::kCancelled || answer == CProjectManager::kFailed
                         ? answer
                         : m_projectManager->CloseProject(mode);
        }
    }
    if (result == CProjectManager::kFailed)
        m_progress->SetLabel("Project close failed.");
    else if (result == CProjectManager::kCancelled)
        m_progress->SetLabel("Project close cancelled.");
    return result;
}

void CMainFrame::OnCloseWindow(wxCloseEvent& event) {
    // An import lets the event loop run while it reads, under the project it fills: a close from
    // inside it cancels it, as its Cancel does, and comes again once it has returned. A close
    // that comes before then (the quit key pressed twice) waits for that one, which asks the
    // project's question.
    if (IsImporting() || m_closeAfterImport) {
        if (event.CanVeto())
            event.Veto();
        m_closeAfterImport = true;
        CancelAndCloseAgain();
        return;
    }
    // The window outlives the generation that reads its project and the transfer that sends
    // its file, also when the close arrives from inside their progress.
    switch (m_closeRule.OnClose(Busy(), event.CanVeto(), m_closeAgain)) {
    case CCloseRule::EAction::kRefuse:
        RefuseCloseWhileBusy(event);
        return;
    case CCloseRule::EAction::kCancel:
    case CCloseRule::EAction::kWait:
        if (event.CanVeto())
            event.Veto();
        CancelAndCloseAgain();
        return;
    case CCloseRule::EAction::kEnd:
        EndSessionNow();
        return;
    case CCloseRule::EAction::kClose:
        break;
    }
    m_progress->SetLabel("Closing project...");
    SDeferred quit{.path = {}, .quit = true};
    const int closed = CloseProject(CProjectManager::kCloseOnly, XRCID("ID_CLOSE_PROJECT"), &quit);
    if (closed != CProjectManager::kDone) {
        if (event.CanVeto())
            event.Veto();
        // The window closes when the save-and-generate has ended.
        if (event.CanVeto() || closed == kCloseDeferred)
            return;
    }
    // The close is accepted: from here on the program ends, and a box that comes before the
    // connection's end has begun (a warning of the catalogue's refresh) is answered at once.
    // A connection that still runs may yet refuse it. Whoever follows the program from outside
    // (WXTRACE=close) sees the moment on the error output.
    wxLogTrace("close", "accepted");
    WriteSettings();
    if (!IsOperationRunning())
        Quarn::LoopRule::BeginEnd();
    EndConnection(event.CanVeto());
}

CCloseRule::SBusy CMainFrame::Busy() const {
    return {.generating = IsGenerating(), .running = IsOperationRunning()};
}

bool CMainFrame::IsImporting() const {
    const CNoteBook* notebook = m_view ? m_view->GetNoteBook() : nullptr;
    const CTabImport* import = notebook ? notebook->GetTab_Import() : nullptr;
    return import && import->IsImporting();
}

void CMainFrame::EndSession() {
    // The signal may come inside any loop: its open boxes end with their safe answer, none opens
    // again, and the end goes on from the main loop once they have returned.
    Quarn::LoopRule::BeginEnd();
    // An import under the signal stops as its Cancel stops it, and returns to the main loop.
    if (IsImporting())
        m_progress->Cancel();
    const CCloseRule::EAction action = m_closeRule.OnSessionEnd(Busy());
    Quarn::LoopRule::WhenOutermost([self = wxWeakRef<CMainFrame>(this), action] {
        if (!self)
            return;
        if (action == CCloseRule::EAction::kEnd)
            self->EndSessionNow();
        else
            self->CancelAndCloseAgain();
    });
}

std::vector<wxString> CMainFrame::GetProjectMediaFiles() const {
    std::vector<wxString> files;
    Project::CProject* project = m_projectManager ? m_projectManager->GetProject() : nullptr;
    if (project)
        for (auto it = project->MediaFile_Begin(); it != project->MediaFile_End(); ++it)
            files.push_back((*it)->GetFullName());
    return files;
}

void CMainFrame::EndSessionNow() {
    // A cancelled operation or the connection's end still under way: a short while more for
    // them, then the program leaves. Else the ordinary end, without the project's question.
    if (IsOperationRunning() || m_shutdownRequested) {
        HastenEnd();
        return;
    }
    EndConnection(false);
}

void CMainFrame::HastenEnd() {
    if (m_hastenedPolls >= 0)
        return;
    m_hastenedPolls = 0;
    if (IsOperationRunning())
        m_progress->Cancel();
    if (!m_cancelTimer.IsRunning())
        m_cancelTimer.Start(kCancelPollMs);
}

void CMainFrame::DestroyFromMainLoop() {
    Quarn::LoopRule::WhenOutermost([self = wxWeakRef<CMainFrame>(this)] {
        if (self)
            self->Destroy();
    });
}

void CMainFrame::SaveSettings() {
    CApp::S_Get()->SaveWindowState(GetPosition(), GetSize(), IsMaximized());
    if (CRecentProjectHandler* recent = CRecentProjectHandler::S_Get())
        recent->SaveProjectHistory();
}

// Settings that cannot be written are said while the window is still there.
void CMainFrame::WriteSettings() {
    SaveSettings();
    if (const wxString failure = CApp::S_Get()->WriteSettings(); !failure.empty())
        Quarn::AppLoops().Dialogs(this).MessageBox(
            failure + " The recent projects, folders and window place of this run are not kept.", "Settings",
            wxOK | wxICON_ERROR);
}

void CMainFrame::EndConnection(bool canVeto) {
    m_progress->SetLabel("Shutting down..");
    SaveSettings();
    if (m_shutdownRequested)
        return;
    if (!m_protocolManager) {
        // Without a connection there is nothing to end first.
        Quarn::LoopRule::BeginEnd();
        DestroyFromMainLoop();
        return;
    }
    if (m_protocolManager->Shutdown() == Quarn::ProtocolManager::CManager::kShutdownStarted) {
        // From here on the program ends: a box that comes meanwhile (a warning of the catalogue's
        // refresh, a failure of the connection) is answered at once.
        Quarn::LoopRule::BeginEnd();
        m_shutdownRequested = true;
    } else if (canVeto) {
        m_closeRule.OnRefused();
        m_progress->Refuse("Quit cancelled.");
    } else {
        // A transfer that would not end in time: the end of the session does not wait longer.
        Quarn::LoopRule::BeginEnd();
        DestroyFromMainLoop();
    }
}

void CMainFrame::RefuseCloseWhileBusy(wxCloseEvent& event) {
    event.Veto();
    Quarn::AppLoops().Dialogs(nullptr).MessageBox(
        "There is an operation in progress. Please cancel this before quitting.", "Operation In Progress",
        wxOK | wxICON_WARNING);
    m_progress->Refuse("Quit cancelled.");
}

void CMainFrame::CancelAndCloseAgain() {
    if (m_cancelTimer.IsRunning() || m_closeAgainQueued)
        return;
    m_progress->Cancel();
    m_cancelPolls = 0;
    m_cancelTimer.Start(kCancelPollMs);
}

void CMainFrame::OnCancelPoll(wxTimerEvent&) {
    if (m_hastenedPolls >= 0) {
        // A hastened end: the cancelled operation or the connection's end has had its while. The
        // temporary files of writers still at work go with the program.
        if ((IsOperationRunning() || m_shutdownRequested) && ++m_hastenedPolls < kHastenedWaitPolls)
            return;
        m_cancelTimer.Stop();
        SaveSettings();
        Quarn::LoopRule::WhenOutermost([] { CApp::S_Get()->ExitNow(); });
        return;
    }
    // A cancelled generation or import always ends; a transfer's end is waited for only so long.
    if (IsGenerating() || IsImporting() ||
        (IsOperationRunning() && ++m_cancelPolls < s_transferCancelWaitMs / kCancelPollMs))
        return;
    m_cancelTimer.Stop();
    // The cancel belonged to the operation that has ended: neither a later one nor the
    // connection's end hears it.
    m_progress->CancelEnable(false);
    const bool forced = m_closeRule.OnCancelEnded();
    // The close asks the project's question from the outermost loop, never over a box that came
    // meanwhile (a warning the ended operation logged), in whose loop the poll may run.
    m_closeAgainQueued = true;
    Quarn::LoopRule::WhenOutermost([self = wxWeakRef<CMainFrame>(this), forced] {
        if (self)
            self->CloseAgain(forced);
    });
}

void CMainFrame::CloseAgain(bool forced) {
    m_closeAgainQueued = false;
    m_closeAfterImport = false;
    // The close runs here and now; the flag is for it alone.
    m_closeAgain = true;
    Close(forced);
    m_closeAgain = false;
}

void CMainFrame::OnIdleCheck(wxIdleEvent& event) {
    m_closeRule.OnIdle(Busy());
    event.Skip();
}
