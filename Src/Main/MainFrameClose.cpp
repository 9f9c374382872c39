// Closing: the project first (which may be refused, fail or wait for a pending
// save-and-generate), then the window placement, the connection and the recent projects.
// No close goes on while a generation or a transfer runs.
#include "Src/Main/MainFrame.h"

#include "Src/Framework/Progress.h"
#include "Src/Panel/RecentProjectHandler.h"
#include "Src/View/View.h"
#include "app/core/App.h"
#include "app/core/DialogService.h"
#include "app/core/Registry.h"
#include "app/projectmanager/ProjectManager.h"
#include "lib/protocolmanager/Manager.h"

#include <wx/xrc/xmlres.h>

#include <utility>

namespace {

// How often and how long a quit that cancelled a running operation waits for its end.
constexpr int kCancelPollMs = 100;
constexpr int kCancelWaitPolls = 150;

} // namespace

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
        if (m_projectManager->HasUnsavedChanges() && RefuseSaveDuringTransfer())
            return CProjectManager::kCancelled;
        const int answer =
            m_projectManager->SaveProjectIfChanged(CApp::S_Get()->GetRegistry()->GetProjectDir());
        if (answer == CProjectManager::kDone && !m_view->IsAdvancedMode()) {
            // All the command will do is known before the generation starts.
            m_deferred = deferred ? *deferred : SDeferred{};
            m_view->SetCloseEventPending(commandId);
            GenerateAfterSave();
            // Also when nothing was generated; the close waits for a generation that runs.
            m_view->RunPendingCloseWhenIdle();
            return kCloseDeferred;
        }
        if (answer == CProjectManager::kCancelled) {
            m_progress->SetLabel("Project close cancelled.");
            return CProjectManager::kCancelled;
        }
        result = m_projectManager->CloseProject(mode);
    }
    if (result == CProjectManager::kFailed)
        m_progress->SetLabel("Project close failed.");
    else if (result == CProjectManager::kCancelled)
        m_progress->SetLabel("Project close cancelled.");
    return result;
}

void CMainFrame::OnCloseWindow(wxCloseEvent& event) {
    // The window outlives the generation that reads its project and the transfer that sends
    // its file, also when the close arrives from inside their progress. Once a cancelled
    // operation has been waited for, only a generation (which always ends) holds the close.
    const bool waited = std::exchange(m_closeAgain, false);
    if (!m_shutdownRequested && (waited ? IsGenerating() : IsOperationRunning())) {
        RefuseCloseWhileBusy(event);
        return;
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
    m_progress->SetLabel("Shutting down..");
    CApp::S_Get()->SaveWindowState(GetPosition(), GetSize(), IsMaximized());
    if (m_shutdownRequested)
        return;
    if (m_protocolManager) {
        // A close that waited for its cancelled operation cancels nothing more.
        if (m_shutdownRetries > 1 && !waited) {
            // The third quit under a running operation: cancel it and close once it has ended,
            // so that no half-written file stays behind and no report reaches a closed window.
            CancelAndClose(false);
        } else if (m_protocolManager->Shutdown() == Quarn::ProtocolManager::CManager::kShutdownStarted) {
            m_shutdownRequested = true;
        } else {
            m_shutdownRequested = false;
            if (event.CanVeto()) {
                event.Veto();
                ++m_shutdownRetries;
                m_progress->SetLabel("Quit cancelled.");
                return;
            }
        }
    } else {
        // Without a connection there is nothing to end first.
        Destroy();
    }
    if (CRecentProjectHandler* recent = CRecentProjectHandler::S_Get())
        recent->SaveProjectHistory();
}

void CMainFrame::RefuseCloseWhileBusy(wxCloseEvent& event) {
    if (event.CanVeto())
        event.Veto();
    if (!event.CanVeto() || m_shutdownRetries > 1) {
        m_forceCloseAgain = !event.CanVeto();
        CancelAndClose(true);
        return;
    }
    ++m_shutdownRetries;
    Quarn::GetDialogService().MessageBox(
        "There is an operation in progress. Please cancel this before quitting.", "Operation In Progress",
        wxOK | wxICON_WARNING, nullptr);
    m_progress->SetLabel("Quit cancelled.");
}

void CMainFrame::CancelAndClose(bool closeAgain) {
    m_closeAgain = m_closeAgain || closeAgain;
    if (m_cancelTimer.IsRunning())
        return;
    m_progress->Cancel();
    m_cancelPolls = 0;
    m_cancelTimer.Start(kCancelPollMs);
}

void CMainFrame::OnCancelPoll(wxTimerEvent&) {
    // A cancelled generation always ends; a transfer's end is waited for only so long.
    if (IsGenerating() || (IsOperationRunning() && ++m_cancelPolls < kCancelWaitPolls))
        return;
    m_cancelTimer.Stop();
    if (m_closeAgain) {
        Close(m_forceCloseAgain);
        return;
    }
    if (m_protocolManager &&
        m_protocolManager->Shutdown() == Quarn::ProtocolManager::CManager::kShutdownStarted)
        m_shutdownRequested = true;
    else
        Destroy();
}
