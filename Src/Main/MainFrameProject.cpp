// The File menu's project commands, the opening of files handed over by the desktop or
// dropped on the window, and the About box.
#include "Src/Main/MainFrame.h"

#include "Src/Framework/Progress.h"
#include "Src/Panel/RecentProjectHandler.h"
#include "Src/Tab/Encode/TabEncode.h"
#include "Src/View/NoteBook.h"
#include "Src/View/View.h"
#include "app/core/App.h"
#include "app/core/DialogService.h"
#include "app/core/Registry.h"
#include "app/projectmanager/ProjectManager.h"
#include "lib/protocolmanager/Manager.h"

#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/xrc/xmlres.h>

namespace {

using EResult = CProjectManager::EProjManResult;

wxString OpenResultText(int result) {
    switch (result) {
    case CProjectManager::kDone:
        return "Project opened successfully.";
    case CProjectManager::kCancelled:
        return "Project open cancelled.";
    case CProjectManager::kFailed:
        return "Project open failed.";
    case CProjectManager::kNotProjectFile:
        return "Project open failed: Invalid file type.";
    default:
        return "Undefined returncode.";
    }
}

wxString SaveResultText(int result) {
    switch (result) {
    case CProjectManager::kDone:
        return "Project saved successfully.";
    case CProjectManager::kCancelled:
        return "Project save cancelled.";
    default:
        return "Project save failed.";
    }
}

bool IsSampleFileExt(const wxString& extension) {
    return extension.CmpNoCase("vsmp3") == 0 || extension.CmpNoCase("vsmp4") == 0;
}

} // namespace

bool CMainFrame::IsProjectLocked() const {
    if (m_recModeInput)
        return true;
    // While the encode engine converts or encodes, the project it reads must stay.
    const CNoteBook* notebook = m_view ? m_view->GetNoteBook() : nullptr;
    CTabEncode* encode = notebook ? notebook->GetTab_Encode() : nullptr;
    if (!encode)
        return false;
    const CEncodeEngine::EPhase phase = encode->GetEngine().GetPhase();
    return phase == CEncodeEngine::kBuffering || phase == CEncodeEngine::kGenerating;
}

void CMainFrame::PreOpenProject() {
    m_progress->SetLabel("Opening project...");
    m_progress->SetProgress(0);
}

void CMainFrame::PostOpenProject(int result) {
    if (result == CProjectManager::kDone)
        CRecentProjectHandler::S_Get()->AddFileToHistory(m_projectManager->GetProjectName());
    m_progress->SetLabel(OpenResultText(result));
    m_progress->SetProgress(100);
}

bool CMainFrame::OpenProject(const wxString& path) {
    PreOpenProject();
    const int result = m_projectManager->OpenProjectFile(path);
    PostOpenProject(result);
    return result == CProjectManager::kDone;
}

bool CMainFrame::OpenDroppedFile(const wxString& path) {
    if (IsProjectLocked())
        return false;
    Update();
    wxString project = path;
    const wxString extension = wxFileName(path).GetExt();
    if (IsSampleFileExt(extension)) {
        wxArrayString projectExts;
        CProjectManager::GetProjFileExts(projectExts);
        wxString candidate = path;
        if (candidate.Replace("." + extension, "." + projectExts[0]) > 0) {
            if (!wxFileExists(candidate))
                candidate.Replace("." + projectExts[0], "." + projectExts[1]);
            Quarn::IDialogService& dialogs = Quarn::GetDialogService();
            if (wxFileExists(candidate)) {
                const wxString text = "The sample you dropped has a matching project file\n \"" +
                                      wxFileName(candidate).GetFullName() +
                                      "\".\n\nWould you like to open it?";
                if (dialogs.MessageBox(text, "Open Matching Project File",
                                       wxYES_NO | wxNO_DEFAULT | wxICON_INFORMATION, this) != wxYES)
                    return false;
                project = candidate;
            } else {
                dialogs.MessageBox(
                    "Vesk Sample Editor does not support opening sample files, and could not "
                    "find a matching project file.\n\nPlease find a project file with extension \"" +
                        projectExts[0] + "\" or \"" + projectExts[1] + "\" and try again.",
                    "Cannot Open File", wxOK, this);
                return false;
            }
        }
    }
    switch (CloseProject(CProjectManager::kCloseOnly, XRCID("ID_MENUITEM_DND_OPEN"))) {
    case CProjectManager::kDone:
        m_dndPath.clear();
        return OpenProject(project);
    case kCloseDeferred:
        m_dndPath = project;
        return false;
    default:
        return false;
    }
}

void CMainFrame::OnNewProject(wxCommandEvent& event) {
    if (IsProjectLocked())
        return;
    if (CloseProject(CProjectManager::kCloseAndNew, event.GetId()) == CProjectManager::kDone)
        m_progress->SetLabel("New project created successfully.");
}

void CMainFrame::OnOpenProject(wxCommandEvent& event) {
    if (IsProjectLocked() ||
        CloseProject(CProjectManager::kCloseOnly, event.GetId()) != CProjectManager::kDone)
        return;
    PreOpenProject();
    PostOpenProject(m_projectManager->OpenProject(CApp::S_Get()->GetRegistry()->GetProjectDir()));
}

void CMainFrame::OnOpenProjectDnD(wxCommandEvent& event) {
    if (IsProjectLocked() ||
        CloseProject(CProjectManager::kCloseOnly, event.GetId()) != CProjectManager::kDone)
        return;
    OpenProject(m_dndPath);
}

void CMainFrame::OpenRecentProject(wxCommandEvent& event) {
    if (IsProjectLocked() ||
        CloseProject(CProjectManager::kCloseOnly, event.GetId()) != CProjectManager::kDone)
        return;
    CRecentProjectHandler& recent = *CRecentProjectHandler::S_Get();
    const int index = event.GetId() - recent.GetBaseId();
    if (index < 0 || static_cast<size_t>(index) >= recent.GetCount())
        return;
    PreOpenProject();
    const int result = m_projectManager->OpenProjectFile(recent.GetHistoryFile(static_cast<size_t>(index)));
    PostOpenProject(result);
    if (result == CProjectManager::kNothingSaved || result == CProjectManager::kFailed ||
        result == CProjectManager::kNotProjectFile)
        recent.RemoveFileFromHistory(static_cast<size_t>(index));
}

void CMainFrame::SaveProject(bool as) {
    m_progress->SetLabel(as ? "Saving project as..." : "Saving project...");
    m_progress->SetProgress(as ? 0 : 50);
    const wxString folder = CApp::S_Get()->GetRegistry()->GetProjectDir();
    const int result = !as && m_projectManager->IsProjectSaved()
                           ? m_projectManager->SaveProject(folder, CProjectManager::kConsolidateTemp)
                           : m_projectManager->SaveProjectAs(folder, CProjectManager::kConsolidateTemp);
    m_progress->SetProgress(100);
    m_progress->SetLabel(SaveResultText(result));
    if (result == CProjectManager::kDone)
        GenerateAfterSave();
}

void CMainFrame::GenerateAfterSave() {
    if (m_view->IsAdvancedMode())
        return;
    Project::CProject& project = m_projectManager->GetProjectRef();
    project.Set(Project::EParamGlobal::m_name,
                Project::SValue(wxFileName(m_projectManager->GetProjectName()).GetName()));
    m_view->SaveAndGenerate_Simple(false);
}

void CMainFrame::OnSaveProject(wxCommandEvent&) {
    if (!IsProjectLocked())
        SaveProject(false);
}

void CMainFrame::OnSaveasProject(wxCommandEvent&) {
    if (!IsProjectLocked())
        SaveProject(true);
}

void CMainFrame::OnConsolidateProject(wxCommandEvent&) {
    if (!IsProjectLocked() && m_projectManager->ConsolidateProject() == CProjectManager::kDone)
        GenerateAfterSave();
}

void CMainFrame::OnCloseProject(wxCommandEvent& event) {
    if (IsProjectLocked())
        return;
    m_progress->SetLabel("Closing project...");
    if (CloseProject(m_quitAfterClose ? CProjectManager::kCloseOnly : CProjectManager::kCloseAndNew,
                     event.GetId()) == CProjectManager::kDone)
        m_progress->SetLabel("Project closed.");
}

void CMainFrame::OnExit(wxCommandEvent&) {
    wxCloseEvent close(wxEVT_CLOSE_WINDOW, GetId());
    close.SetEventObject(this);
    close.SetCanVeto(true);
    OnCloseWindow(close);
}

void CMainFrame::OnAbout(wxCommandEvent&) {
    if (m_recModeInput)
        return;
    const CApp& app = *CApp::S_Get();
    wxString build = wxString::Format("%d", static_cast<int>(app.GetBuild()));
    if (app.GetPatchLevel() != 0)
        build += wxString::Format("_%d", static_cast<int>(app.GetPatchLevel()));
    wxString text =
        wxString::Format("%s v%.02f build %s [%s].", app.GetName(), app.GetVersion() / 100.0, build, "Linux");
    text += "\n\nSupported Products:\n\n";
    const wxClientDC dc(this);
    const auto width = [&dc](const wxString& line) { return dc.GetTextExtent(line).GetWidth(); };
    const std::vector<Dufa::EInstrumentId> none;
    bool first = true;
    for (const auto& [heading, extension] :
         {std::pair{"- VSMP 4 ", "vsmp4"}, {"- VSMP 3 ", "vsmp3"}, {"- VSMP 2 ", "vsmp"}}) {
        if (!first)
            text += "\n";
        first = false;
        text += wxString(heading) + "Products -\t\tMin OS\n";
        if (m_protocolManager)
            text += m_protocolManager->GetAboutProducts(Quarn::ProtocolManager::CManager::kAboutMinimum,
                                                        &none, extension, width);
    }
    Quarn::GetDialogService().MessageBox(text, "About " + app.GetName(), wxOK | wxICON_INFORMATION, this);
}

void CMainFrame::OnCommandLineArgument(const wxString& path) {
    OpenDroppedFile(path);
}
