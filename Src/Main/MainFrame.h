#pragma once

#include "Src/Main/CloseRule.h"
#include "Src/Main/KeyRouting.h"
#include "app/core/MainFrameBase.h"
#include "app/project/ClipboardHandler.h"
#include "app/project/Project.h"
#include "app/project/UndoHandler.h"
#include "app/projectmanager/ProjectManager.h"
#include "lib/protocolmanager/Callback.h"

#include <wx/timer.h>

#include <memory>
#include <vector>

class CAppProjectHost;
class wxMenu;
namespace Progress {
class CProgress;
}
namespace Quarn::ProtocolManager {
class CManager;
}

// The program's only top-level window (layout "ID_FRAME"): the main view above the global
// progress panel, and the menu bar. It creates the application-wide services in order and
// destroys them in order, owns the project manager and the protocol manager, whose callback
// it is, and routes every menu command, accelerator and key to the view. Main thread only.
class CMainFrame : public CMainFrameBase,
                   public Quarn::ProtocolManager::ICallback,
                   public IUndoUI,
                   public IClipboardHandlerUI {
public:
    // Only the members; the window is not made.
    CMainFrame();
    // Makes the settings, the window with its services, and the accelerators.
    explicit CMainFrame(wxWindow* parent);
    ~CMainFrame() override;
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    bool Create(wxWindow* parent);
    void CreateControls(wxWindow* parent);

    // ---- CMainFrameBase ----
    // A path handed over at start, by the desktop or by a drop on the window.
    void OnCommandLineArgument(const wxString& path) override;
    void PostCreateInit() override;
    // The session ends (a signal): what runs is cancelled and the program ends once it has ended,
    // without the project's question; a second time, at once.
    void EndSession() override;
    std::vector<wxString> GetProjectMediaFiles() const override;
    void StealFocus() override;
    void EnableUserInput(bool enable) override;
    bool IsUserInputEnabled() const override { return m_userInputEnabled; }
    void EnableRecModeInput(bool enable) override { m_recModeInput = enable; }
    bool IsRecModeInputEnabled() const override { return m_recModeInput; }
    bool EnableMenuItem(const wxString& menuTitle, const wxString& itemLabel, bool enable) override;
    bool CheckMenuItem(const wxString& menuTitle, const wxString& itemLabel, bool check) override;
    CView* GetMainView() const override { return m_view; }
    wxWindow* GetMainViewWindow() const override;

    // ---- Menus, found by title; items by their full label ----
    wxMenu* GetMenu(const wxString& title) const;
    bool EnableMenu(const wxString& title, bool enable);
    void RemoveMenuItem(const wxString& menuTitle, const wxString& itemLabel);
    void RemoveMenu(const wxString& title);
    // Binds the application menu's quit item; false where there is none (GTK).
    bool FixAppleMenuQuit();

    void Undo_UpdateUI() override;
    void ClipboardHandler_UpdateUI() override;

    Quarn::ProtocolManager::CManager* GetProtocolManager() const { return m_protocolManager.get(); }
    CProjectManager* GetProjectManager() const { return m_projectManager.get(); }
    bool IsSynthConnected() const { return m_synthConnected; }

    // ---- Quarn::ProtocolManager::ICallback ----
    void OnPartitionRegistration() override;
    void OnUSBOpened(Quarn::ProtocolManager::EResult result) override;
    void OnUSBClosed() override;
    void OnProtocolNotSupported(const wxString& text) override;
    void OnReady(Quarn::ProtocolManager::EResult result) override;
    void OnBusy() override;
    void OnShutdown() override;
    void SetStatusLabel(const wxString& text, int kind) override;
    void OnProtocolEvent(wxEvent& event) override;
    void OnErrorDialog(const wxString& message, const wxString& title) override;
    void OnPartitionCheck(unsigned, ECheckResult, const wxString&) override {}

protected:
    // The text field that has the keyboard focus, or null; hands it the character when there is one.
    bool ForwardKeyTextCtrl(int character);
    const std::vector<wxWindow*>& GetTextCtrls() const { return m_textCtrls; }

public:
    // What CloseProject answers when the close waits for the save-and-generate it started.
    static constexpr int kCloseDeferred = 5;
    // How long a quit that cancelled a transfer waits for the transfer's end before it closes all
    // the same; tests that mean the close after that end lengthen it.
    static int s_transferCancelWaitMs;
    // What a project command that waits for a save-and-generate does when it runs again: the
    // project it opens, and whether the window closes after the project.
    struct SDeferred {
        wxString path;
        bool quit = false;
    };
    // Closes the project (see MainFrameClose.cpp); 0 when closed. A command that has to wait
    // gives what it will do then; when it runs again, it is handed back what it gave.
    int CloseProject(CProjectManager::EProjCloseMode mode, int commandId, SDeferred* deferred = nullptr);
    // Opens a project, or the project beside a sample file; true when one was opened.
    bool OpenDroppedFile(const wxString& path);

private:
    void InitAccelerators();
    void FixAcceleratorsRecursively(wxWindow* window, const wxAcceleratorTable& table);
    // A menu item by exact label, or null.
    wxMenuItem* FindMenuItem(const wxString& menuTitle, const wxString& itemLabel) const;
    void OnSynthConnected(bool connected);
    void UpdateSynthMenus(bool enable);

    // ---- Keys ----
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    // Runs a key command as its handler does when it arrives as a command event.
    void RunKeyCommand(KeyRouting::EKeyCommand command, wxCommandEvent& event);
    void OnKeyCommand(wxCommandEvent& event);
    void OnKeyEscape();

    // ---- Project commands (MainFrameProject.cpp) ----
    // Record mode, or the encode engine reading the project: commands that change or
    // replace the project do nothing.
    bool IsProjectLocked() const;
    // Where the encode engine is: generating, transferring or idle.
    int EnginePhase() const;
    // The encode engine converts or encodes the project.
    bool IsGenerating() const;
    // A generation or a transfer runs, or the connection is busy: the window must stay.
    bool IsOperationRunning() const;
    // The project commands a transfer holds off in simple mode: a save starts a generation,
    // which cannot run then, and the others would replace the project the transfer belongs to.
    enum class EHeldCommand { kSave, kNew, kOpen, kClose };
    // During a transfer in simple mode the command is refused in its own words to the user;
    // true then.
    bool RefuseDuringTransfer(EHeldCommand command);
    bool RefuseSaveDuringTransfer() { return RefuseDuringTransfer(EHeldCommand::kSave); }
    void PreOpenProject();
    void PostOpenProject(int result);
    bool OpenProject(const wxString& path);
    void SaveProject(bool as);
    // In simple mode: the instrument named after the project file, then generated. False when the
    // save of the new name failed (its message shown), and nothing was generated.
    bool GenerateAfterSave();
    void OnNewProject(wxCommandEvent& event);
    void OnOpenProject(wxCommandEvent& event);
    void OnOpenProjectDnD(wxCommandEvent& event);
    void OpenRecentProject(wxCommandEvent& event);
    void OnSaveProject(wxCommandEvent& event);
    void OnSaveasProject(wxCommandEvent& event);
    void OnConsolidateProject(wxCommandEvent& event);
    void OnCloseProject(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);

    // ---- Closing (MainFrameClose.cpp) ----
    // Follows the close rule: refused, cancelling, ordinary or the end of the session.
    void OnCloseWindow(wxCloseEvent& event);
    void RefuseCloseWhileBusy(wxCloseEvent& event);
    // Cancels what runs; once it has ended, the window is closed again.
    void CancelAndCloseAgain();
    void OnCancelPoll(wxTimerEvent& event);
    // The close asked again once a cancelled operation has ended.
    void CloseAgain(bool forced);
    // Forgets refusals once nothing runs.
    void OnIdleCheck(wxIdleEvent& event);
    // The end of the session with nothing left to wait for, or a second signal.
    void EndSessionNow();
    // A second signal: what still runs gets a short while to end, then the program leaves.
    void HastenEnd();
    // Destroys the window from the main loop, once no nested loop is on the stack.
    void DestroyFromMainLoop();
    // What runs now, as the close rule counts it.
    CCloseRule::SBusy Busy() const;
    // The import page imports files (which the close rule does not count: a close cancels it).
    bool IsImporting() const;
    // The window placement and the recent projects.
    void SaveSettings();
    // Saves them and writes them to their file; a failure is said in a box.
    void WriteSettings();
    // Ends the connection, whose end destroys the window; refused while it is busy, unless the
    // close cannot be refused.
    void EndConnection(bool canVeto);

    // ---- Menu commands ----
    void OnImport(wxCommandEvent& event);
    void OnOpenManager(wxCommandEvent& event);
    void OnProjectEncodeAndTransfer(wxCommandEvent& event);
    void OnEncodeAllAndDump(wxCommandEvent& event);
    void OnMenuAudioSettings(wxCommandEvent&) {}
    void OnMenuSettings(wxCommandEvent& event);
    void OnEncodeOnly(wxCommandEvent& event);
    void OnMenuSelectAll(wxCommandEvent& event);
    void OnMenuRemove(wxCommandEvent& event);
    void OnMenuUndo(wxCommandEvent& event);
    void OnMenuRedo(wxCommandEvent& event);
    void OnMenuTool(wxCommandEvent& event);
    void OnMenuToolCopyZone(wxCommandEvent& event);
    void OnMenuToolPasteZone(wxCommandEvent& event);
    void OnManagerCommand(wxCommandEvent& event);
    void OnManagerSelectionChange(wxCommandEvent& event);
    void OnAdvanced(wxCommandEvent& event);
    void OnMenuRecord(wxCommandEvent& event);
    void OnButtonPlayAudio(wxCommandEvent& event);
    void OnButtonPlayAudioNoLoop(wxCommandEvent& event);
    void OnButtonStopAudio(wxCommandEvent& event);
    void OnButtonEncodeClicked(wxCommandEvent& event);
    void OnButtonSimpleTabTransfer(wxCommandEvent& event);
    void OnMaximizeWindow(wxMaximizeEvent& event);
    void OnResizeWindow(wxSizeEvent& event) { event.Skip(); }
    void OnMenuOpen(wxMenuEvent& event);
    void OnRecordMonitorEvent(wxCommandEvent& event);
    void OnRecordEvent(wxCommandEvent& event);
    void OnFullScreen(wxFullScreenEvent& event);

    CView* m_view = nullptr;
    bool m_userInputEnabled = true;
    bool m_recModeInput = false;
    bool m_synthConnected = false;
    Progress::CProgress* m_progress;
    std::unique_ptr<CAppProjectHost> m_projectHost;
    std::unique_ptr<CProjectManager> m_projectManager;
    std::unique_ptr<Quarn::ProtocolManager::CManager> m_protocolManager;
    wxWindow* m_btnEncode = nullptr;
    std::vector<wxWindow*> m_textCtrls;
    // Set with the view's pending close command and taken when that command runs again.
    SDeferred m_deferred;
    bool m_shutdownRequested = false;
    CCloseRule m_closeRule;
    wxTimer m_cancelTimer;
    int m_cancelPolls = 0;
    // While the window is closed again once a cancelled operation has ended.
    bool m_closeAgain = false;
    // A close came during an import: the window is closed again once the import has returned.
    bool m_closeAfterImport = false;
    // The close asked again waits for the outermost loop.
    bool m_closeAgainQueued = false;
    // The polls of a hastened end so far; negative until a second signal hastens it.
    int m_hastenedPolls = -1;

    wxDECLARE_CLASS(CMainFrame);
    wxDECLARE_EVENT_TABLE();
};
