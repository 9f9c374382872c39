#pragma once

#include <wx/string.h>

class CRegistry;
class wxWindow;

// What the project manager asks of the application around it: the settings,
// the run's temporary folder, the main window and its title, the user-input
// gate, the global progress and the recent-projects list.
class IProjectHost {
public:
    virtual ~IProjectHost() = default;

    virtual CRegistry& GetRegistry() = 0;
    virtual wxString GetTempFolderPath() const = 0;
    // Whether the path lies in (or is) the run's temporary folder.
    virtual bool IsTempFolderPath(const wxString& path) const = 0;
    // The parent of the dialogs; null when there is no main window.
    virtual wxWindow* GetTopWindow() const = 0;
    virtual wxString GetAppName() const = 0;
    virtual void SetMainWindowTitle(const wxString& title) = 0;
    virtual void EnableUserInput(bool enable) = 0;
    // The global progress bar, 0 to 100.
    virtual void SetProgress(int percent) = 0;
    virtual void AddFileToHistory(const wxString& path) = 0;
};
