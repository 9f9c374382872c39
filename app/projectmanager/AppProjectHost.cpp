/*
 * Passes the project manager's requests on to the CApp object, the wxWidgets application and the
 * global progress. Settings, temporary folder, name and input gate go straight to CApp, which has
 * to exist by then. Title, progress and history calls do nothing when their target is absent.
 */
#include "app/projectmanager/AppProjectHost.h"

#include "Src/Framework/Progress.h"
#include "app/core/App.h"

#include <wx/frame.h>

CAppProjectHost::CAppProjectHost(AddToHistory addToHistory) : m_addToHistory(std::move(addToHistory)) {}

CRegistry& CAppProjectHost::GetRegistry() {
    return *CApp::S_Get()->GetRegistry();
}

wxString CAppProjectHost::GetTempFolderPath() const {
    return CApp::S_Get()->GetTempFolderPath();
}

bool CAppProjectHost::IsTempFolderPath(const wxString& path) const {
    return CApp::S_Get()->IsTempFolderPath(path);
}

wxWindow* CAppProjectHost::GetTopWindow() const {
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

wxString CAppProjectHost::GetAppName() const {
    return CApp::S_Get()->GetName();
}

void CAppProjectHost::SetMainWindowTitle(const wxString& title) {
    // The cast gives null for a null window and for one that is no wxFrame, so the title is then
    // dropped.
    if (auto* frame = wxDynamicCast(GetTopWindow(), wxFrame))
        frame->SetTitle(title);
}

void CAppProjectHost::EnableUserInput(bool enable) {
    CApp::S_Get()->EnableUserInput(enable);
}

void CAppProjectHost::SetProgress(int percent) {
    if (Progress::CProgress* progress = Progress::CProgress::S_Get())
        progress->SetProgress(percent);
}

void CAppProjectHost::AddFileToHistory(const wxString& path) {
    // Calling an empty std::function would throw, so a host built without a callback keeps no
    // history.
    if (m_addToHistory)
        m_addToHistory(path);
}
