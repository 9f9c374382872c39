#pragma once

#include "app/core/Application.h"

#include <wx/timer.h>

#include <memory>
#include <vector>

class CMainFrameBase;
class CRegistry;
class CRunTakes;
class CView;
class IAppShell;

// The editor's application object: start-up and shut-down in their fixed order, the
// click gate while the user interface is busy, the relayout nudge, and the access
// points to the settings, the run's temporary folder and the main frame.
class CApp : public Quarn::CApplication {
public:
    static constexpr int kLayoutTimerId = 33333;

    CApp();
    ~CApp() override;

    static CApp* S_Get();
    // The windows and resources above the application object (not owned); set
    // before the toolkit starts.
    static void S_SetShell(IAppShell* shell);

    bool OnInit() override;
    int OnExit() override;
    // Leaves the program at once with status 0, its settings written and the temporary files of
    // writers still at work removed; for the end of a session that cannot wait for what still runs.
    [[noreturn]] void ExitNow();
    // A file the desktop asks to open; before the main frame exists it waits.
    void MacOpenFile(const wxString& path);

    CRegistry* GetRegistry() const { return m_registry.get(); }
    double GetScaleFactor() const { return m_scaleFactor; }
    wxString GetTempFolderPath() const;
    bool IsTempFolderPath(const wxString& path) const;
    CMainFrameBase* GetMainFrame() const { return m_mainFrame; }
    CView* GetMainView() const;
    void OpenFile(const wxString& path);

    void EnableUserInput(bool enable);
    bool IsUserInputEnabled() const;
    void EnableRecModeInput(bool enable);
    bool IsRecModeInputEnabled() const;
    bool EnableMenuItem(const wxString& menuTitle, const wxString& itemLabel, bool enable);
    bool CheckMenuItem(const wxString& menuTitle, const wxString& itemLabel, bool check);
    void StealFocus();
    void BringToFront();

    // Starts (or restarts) the one-shot relayout nudge.
    void MagicLayout();
    bool IsMagicLayoutPending() const { return m_layoutTimer.IsRunning(); }
    bool AddPrivateFont(const wxString& key, const wxString& fileName);
    void AddFonts();
    void XML_Init();
    void ScaleFactor_Init() { m_scaleFactor = 1.0; }

    // Whether a click may go on while user input is disabled.
    bool AllowMouseClick(const wxMouseEvent& event) const;
    // While user input is disabled, the main window's presses, keys and menu commands are
    // refused before any window sees them; the cancel buttons still work.
    int FilterEvent(wxEvent& event) override;

private:
    void MainFrame_Init();
    // SIGTERM, SIGHUP and SIGINT end the session; the toolkit runs this on the main loop.
    static void OnSessionEndSignal(int signal);
    // The box of the start that says where the takes of ends the user did not confirm are.
    void ShowUnsavedTakes();
    void OnMainFrameDestroyed(wxWindowDestroyEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnOtherMouseClicks(wxMouseEvent& event);
    void OnMagicLayout(wxTimerEvent& event);

    wxString m_pendingOpenPath;
    CMainFrameBase* m_mainFrame = nullptr;
    bool m_userInputEnabled = true;
    std::unique_ptr<CRegistry> m_registry;
    double m_scaleFactor = 1.0;
    wxTimer m_layoutTimer;
    wxSize m_lastLayoutSize{0, 0};
    std::unique_ptr<CRunTakes> m_runTakes;
    // The end came by a signal, which the user did not confirm: the run's takes are kept, but for
    // those the project's media files held when it came.
    bool m_endedBySignal = false;
    std::vector<wxString> m_mediaAtSignal;
};

wxDECLARE_APP(CApp);
