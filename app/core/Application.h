#pragma once

#include "app/core/WindowPlacement.h"

#include <wx/app.h>

#include <cstdint>
#include <memory>

class wxConfigBase;
class wxSingleInstanceChecker;

namespace Quarn {

// The in-house application base: the program's identity, window defaults,
// configuration store, image and layout handlers, the single-instance check, the
// main window's placement and the exit hooks.
class CApplication : public wxApp {
public:
    CApplication();
    explicit CApplication(const wxString& name);
    CApplication(const wxString& name, uint32_t version, uint32_t build, uint32_t patchLevel);
    CApplication(const wxString& name, uint32_t version, uint32_t build, const wxString& buildText,
                 const wxString& branch);
    // text is "branch,patch level" when it holds a comma, else the build number.
    CApplication(const wxString& name, uint32_t version, const wxString& text);
    ~CApplication() override;

    static CApplication* S_Get();
    void Init();

    const wxString& GetName() const { return m_name; }
    uint32_t GetVersion() const { return m_version; }
    uint32_t GetBuild() const { return m_build; }
    uint32_t GetPatchLevel() const { return m_patchLevel; }
    wxConfigBase* GetConfig() const { return m_config; }
    bool IsBranchBuild() const { return !m_branch.empty(); }
    const wxString& GetBranchName() const { return m_branch; }
    wxString GetBuildFull() const;
    wxString GetAppVersionString() const;

    void BringToFront(wxWindow* window);
    bool IsMainWindowVisible() const;

    void SetMinSize(const wxSize& size) { m_defaults.m_minSize = size; }
    const wxSize& GetMinSize() const { return m_defaults.m_minSize; }
    void SetMaxSize(const wxSize& size) { m_defaults.m_maxSize = size; }
    const wxSize& GetMaxSize() const { return m_defaults.m_maxSize; }
    void SetDefaultSize(const wxSize& size) { m_defaults.m_defaultSize = size; }
    void SetDefaultPosition(const wxPoint& pos) { m_defaults.m_defaultPos = pos; }

    bool IsWindowStateValid() const;
    void LoadWindowState(wxPoint& pos, wxSize& size, bool* maximized = nullptr) const;
    void SaveWindowState(const wxPoint& pos, const wxSize& size, bool maximized) const;
    void CenterInScreen(wxPoint& pos, const wxSize& size) const;
    void RestrictPosToScreen(wxPoint& pos) const;
    void RestrictSizeToScreen(const wxPoint& pos, wxSize& size) const;
    // Writes the settings to their file now, for the close of the window, which says a failure
    // before the window goes: the words of the failure, empty when they were written.
    wxString WriteSettings();

    // Whether another process of this user holds the program's lock.
    bool IsAlreadyRunning();

    // Starts the toolkit on the display; when the display cannot be opened, says so in one line
    // on the standard error instead of the toolkit's words.
    bool Initialize(int& argc, wxChar** argv) override;
    // Whether the toolkit could not start for want of a display.
    static bool S_DisplayFailed();
    bool OnInit() override;
    int OnExit() override;
    // The program's log target (CLogBoxes) is made where the toolkit keeps it: the toolkit
    // deletes a target installed before it started.
    wxAppTraits* CreateTraits() override;
    // Every loop the toolkit runs is checked against the nested loop rule.
    void OnEventLoopEnter(wxEventLoopBase* loop) override;
    void OnEventLoopExit(wxEventLoopBase* loop) override;

    // Where the configuration store is kept: "Tolvane" in the user's configuration folder.
    static wxString S_GetConfigFilePath(const wxString& appName);

private:
    CWindowPlacement Placement() const;

    wxString m_name;
    uint32_t m_version = 0;
    uint32_t m_build = 0;
    wxString m_buildText;
    wxString m_branch;
    uint32_t m_patchLevel = 0;
    std::unique_ptr<wxSingleInstanceChecker> m_checker;
    wxConfigBase* m_config = nullptr;
    SWindowDefaults m_defaults;
};

} // namespace Quarn
