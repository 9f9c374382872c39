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
    explicit CApplication(wxString const& name);
    CApplication(wxString const& name, uint32_t version, uint32_t build, uint32_t patchLevel);
    CApplication(wxString const& name, uint32_t version, uint32_t build, wxString const& buildText,
                 wxString const& branch);
    // text is "branch,patch level" when it holds a comma, else the build number.
    CApplication(wxString const& name, uint32_t version, wxString const& text);
    ~CApplication() override;

    static CApplication* S_Get();
    void Init();

    wxString const& GetName() const { return m_name; }
    uint32_t GetVersion() const { return m_version; }
    uint32_t GetBuild() const { return m_build; }
    uint32_t GetPatchLevel() const { return m_patchLevel; }
    wxConfigBase* GetConfig() const { return m_config; }
    bool IsBranchBuild() const { return !m_branch.empty(); }
    wxString const& GetBranchName() const { return m_branch; }
    wxString GetBuildFull() const;
    wxString GetAppVersionString() const;

    void BringToFront(wxWindow* window);
    bool IsMainWindowVisible() const;

    void SetMinSize(wxSize const& size) { m_defaults.m_minSize = size; }
    wxSize const& GetMinSize() const { return m_defaults.m_minSize; }
    void SetMaxSize(wxSize const& size) { m_defaults.m_maxSize = size; }
    wxSize const& GetMaxSize() const { return m_defaults.m_maxSize; }
    void SetDefaultSize(wxSize const& size) { m_defaults.m_defaultSize = size; }
    void SetDefaultPosition(wxPoint const& pos) { m_defaults.m_defaultPos = pos; }

    bool IsWindowStateValid() const;
    void LoadWindowState(wxPoint& pos, wxSize& size, bool* maximized = nullptr) const;
    void SaveWindowState(wxPoint const& pos, wxSize const& size, bool maximized) const;
    void CenterInScreen(wxPoint& pos, wxSize const& size) const;
    void RestrictPosToScreen(wxPoint& pos) const;
    void RestrictSizeToScreen(wxPoint const& pos, wxSize& size) const;

    // Whether another process of this user holds the program's lock.
    bool IsAlreadyRunning();

    bool OnInit() override;
    int OnExit() override;

    // Where the configuration store is kept: "Tolvane" in the user's configuration folder.
    static wxString S_GetConfigFilePath(wxString const& appName);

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
