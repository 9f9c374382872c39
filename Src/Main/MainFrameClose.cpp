// Closing: the project first (which may be refused, fail or wait for a pending
// save-and-generate), then the window placement, the connection and the recent projects.
#include "Src/Main/MainFrame.h"

#include "Src/Framework/Progress.h"
#include "Src/Panel/RecentProjectHandler.h"
#include "Src/View/View.h"
#include "app/core/App.h"
#include "app/core/Registry.h"
#include "app/projectmanager/ProjectManager.h"
#include "lib/protocolmanager/Manager.h"

#include <wx/xrc/xmlres.h>

namespace {

// How often and how long a quit that cancelled a running operation waits for its end.
constexpr int kCancelPollMs = 100;
constexpr int kCancelWaitPolls = 150;

} // namespace

int CMainFrame::CloseProject(CProjectManager::EProjCloseMode mode, int commandId) {
    int result;
    if (m_view->IsCloseEventPending()) {
        m_view->SetCloseEventPending(-1);
        result = m_projectManager->CloseProject(mode);
        if (m_quitAfterClose)
            Close();
    } else {
        const int answer =
            m_projectManager->SaveProjectIfChanged(CApp::S_Get()->GetRegistry()->GetProjectDir());
        if (answer == CProjectManager::kDone && !m_view->IsAdvancedMode()) {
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
    m_progress->SetLabel("Closing project...");
    const int closed = CloseProject(CProjectManager::kCloseOnly, XRCID("ID_CLOSE_PROJECT"));
    if (closed != CProjectManager::kDone) {
        if (closed == kCloseDeferred)
            m_quitAfterClose = true;
        if (event.CanVeto()) {
            event.Veto();
            return;
        }
    }
    m_progress->SetLabel("Shutting down..");
    CApp::S_Get()->SaveWindowState(GetPosition(), GetSize(), IsMaximized());
    if (m_shutdownRequested)
        return;
    if (m_protocolManager) {
        if (m_shutdownRetries > 1) {
            // The third quit under a running operation: cancel it and close once it has ended,
            // so that no half-written file stays behind and no report reaches a closed window.
            CancelAndClose();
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

void CMainFrame::CancelAndClose() {
    if (m_cancelTimer.IsRunning())
        return;
    m_progress->Cancel();
    m_cancelPolls = 0;
    m_cancelTimer.Start(kCancelPollMs);
}

void CMainFrame::OnCancelPoll(wxTimerEvent&) {
    if (!m_protocolManager->IsIdle() && ++m_cancelPolls < kCancelWaitPolls)
        return;
    m_cancelTimer.Stop();
    if (m_protocolManager->Shutdown() == Quarn::ProtocolManager::CManager::kShutdownStarted)
        m_shutdownRequested = true;
    else
        Destroy();
}
