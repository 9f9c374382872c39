#include "Src/View/FileDropTarget.h"

#include "app/core/App.h"
#include "app/core/Registry.h"
#include "app/projectmanager/ProjectManager.h"

#include <wx/filename.h>

namespace {

bool IsDocument(const wxString& path) {
    const wxString extension = wxFileName(path).GetExt();
    return extension == "vsmp3" || extension == "vsmp4" || CProjectManager::IsValidProjFileExt(extension);
}

} // namespace

CFileDropTarget::CFileDropTarget(ImportAuto importAuto) : m_importAuto(std::move(importAuto)) {}

bool CFileDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) {
    CApp& app = *CApp::S_Get();
    if (app.IsRecModeInputEnabled())
        return true;
    app.BringToFront();
    if (HandleProjectFile(names))
        return true;
    const bool imported = m_importAuto && m_importAuto(names);
    if (imported && !names.empty())
        app.GetRegistry()->SetMediaDir(wxFileName(names[0]).GetPath(wxPATH_GET_VOLUME));
    return imported;
}

bool CFileDropTarget::HandleProjectFile(const wxArrayString& names) {
    CApp& app = *CApp::S_Get();
    if (app.IsRecModeInputEnabled())
        return true;
    if (names.size() != 1 || !IsDocument(names[0]))
        return false;
    app.OpenFile(wxFileName(names[0]).GetFullPath());
    return true;
}
