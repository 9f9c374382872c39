/*
 * Sorts dropped files into a document to open or audio to import: OnDropFiles tries
 * HandleProjectFile first and then the importer given at construction. With recording input
 * enabled, a drop is accepted but has no effect.
 */
#include "Src/View/FileDropTarget.h"

#include "app/core/App.h"
#include "app/core/Registry.h"
#include "app/projectmanager/ProjectManager.h"
#include "lib/foundation/filesystem/FileExtension.h"

#include <wx/filename.h>

namespace {

bool IsDocument(const wxString& path) {
    using namespace Quarn::FileSystem;
    const CFileExtension extension(wxFileName(path).GetExt());
    return extension == FileExtension_kVSMP || extension == FileExtension_kVSMP3 ||
           extension == FileExtension_kVSMP4 || CProjectManager::IsValidProjFileExt(extension.GetString());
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
    // The first file's folder, drive included, is remembered only after a successful import.
    if (imported && !names.empty())
        app.GetRegistry()->SetMediaDir(wxFileName(names[0]).GetPath(wxPATH_GET_VOLUME));
    return imported;
}

bool CFileDropTarget::HandleProjectFile(const wxArrayString& names) {
    CApp& app = *CApp::S_Get();
    if (app.IsRecModeInputEnabled())
        return true;
    // Two documents dropped together are not opened; they go on to the importer.
    if (names.size() != 1 || !IsDocument(names[0]))
        return false;
    app.OpenFile(wxFileName(names[0]).GetFullPath());
    return true;
}
