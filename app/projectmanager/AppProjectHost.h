#pragma once

#include "app/projectmanager/ProjectHost.h"

#include <functional>

// The project manager's host in the running program: the application object's
// settings, temporary folder and user-input gate, the toolkit's top window and
// the global progress. The recent-projects list is handed in by whoever owns it.
class CAppProjectHost : public IProjectHost {
public:
    using AddToHistory = std::function<void(const wxString& path)>;

    explicit CAppProjectHost(AddToHistory addToHistory);

    CRegistry& GetRegistry() override;
    wxString GetTempFolderPath() const override;
    bool IsTempFolderPath(const wxString& path) const override;
    wxWindow* GetTopWindow() const override;
    wxString GetAppName() const override;
    void SetMainWindowTitle(const wxString& title) override;
    void EnableUserInput(bool enable) override;
    void SetProgress(int percent) override;
    void AddFileToHistory(const wxString& path) override;

private:
    AddToHistory m_addToHistory;
};
