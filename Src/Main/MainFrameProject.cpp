// The File menu's project commands, the opening of files handed over by the desktop or
// dropped on the window, and the About box.
#include "Src/Main/AboutDialog.h"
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
#include "lib/foundation/filesystem/FileExtension.h"
#include "lib/protocolmanager/Manager.h"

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

// Anything that is neither done nor cancelled is reported as a failure, so a new result code needs
// its own case only if it should read differently.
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

// Looks for an exact match of the path and stops after the first one. Going on would be wrong,
// since removing an entry shifts the ones behind it and changes the count. An unknown path leaves
// the list alone.
void RemoveFromRecent(CRecentProjectHandler& recent, const wxString& path) {
    for (size_t index = 0; index < recent.GetCount(); ++index)
        if (recent.GetHistoryFile(index) == path) {
            recent.RemoveFileFromHistory(index);
            return;
        }
}

// The sample files of every generation the editor writes: .vsmp for a Korvo 2, .vsmp3, .vsmp4.
bool IsSampleFileExt(const wxString& extension) {
    using namespace Quarn::FileSystem;
    // The extension comes without its dot, as wxFileName::GetExt returns it.
    const CFileExtension given(extension);
    return given == FileExtension_kVSMP || given == FileExtension_kVSMP3 || given == FileExtension_kVSMP4;
}

} // namespace

// The commands that test this give up when it is true, mostly without a message. A running
// transfer does not count as a lock; RefuseDuringTransfer deals with that and tells the user why.
bool CMainFrame::IsProjectLocked() const {
    return m_recModeInput || IsGenerating();
}

bool CMainFrame::IsGenerating() const {
    // While the encode engine converts or encodes, the project it reads must stay.
    const int phase = EnginePhase();
    // The transferring phase is left out on purpose of the meaning here: only buffering and
    // generating read the project.
    return phase == CEncodeEngine::kBuffering || phase == CEncodeEngine::kGenerating;
}

int CMainFrame::EnginePhase() const {
    // Any missing link in the chain from view to notebook to encode tab counts as idle, so the
    // question may be asked before these windows exist.
    const CNoteBook* notebook = m_view ? m_view->GetNoteBook() : nullptr;
    CTabEncode* encode = notebook ? notebook->GetTab_Encode() : nullptr;
    return encode ? encode->GetEngine().GetPhase() : CEncodeEngine::kIdle;
}

// Wider than IsGenerating: every phase but idle counts, the transfer included, and so does a
// connected port whose protocol manager is still busy.
bool CMainFrame::IsOperationRunning() const {
    // As the connection's own shutdown sees it: without an instrument nothing of it runs.
    return EnginePhase() != CEncodeEngine::kIdle ||
           (m_protocolManager && m_protocolManager->IsPortConnected() && !m_protocolManager->IsIdle());
}

// True means the command was refused and the user has been told, so the caller must simply return.
// It never refuses in advanced mode. Call it before anything is changed or closed, because the
// messages promise that the project stays as it is.
bool CMainFrame::RefuseDuringTransfer(EHeldCommand command) {
    if (m_view->IsAdvancedMode() || EnginePhase() != CEncodeEngine::kTransferring)
        return false;
    struct SWords {
        const char* refused;
        const char* cannot;
        const char* advice;
    };
    // The three parts are fragments of sentences, not whole messages. For kClose the status reads
    // "Project not closed: a transfer is in progress.", and the dialog puts "the project cannot be
    // closed" before "before the transfer has ended." New wording has to fit these joints.
    const auto words = [command]() -> SWords {
        switch (command) {
        case EHeldCommand::kSave:
            return {"Project not saved", "the project cannot be saved and generated",
                    "Your changes are kept. Please save again"};
        case EHeldCommand::kNew:
            return {"New project not started", "a new project cannot be started",
                    "The project stays open as it is. Please start the new project"};
        case EHeldCommand::kOpen:
            return {"Project not opened", "another project cannot be opened",
                    "The project stays open as it is. Please open the other project"};
        case EHeldCommand::kClose:
            return {"Project not closed", "the project cannot be closed",
                    "The project stays open as it is. Please close it"};
        }
        return {};
    }();
    m_progress->Refuse(wxString(words.refused) + ": a transfer is in progress.");
    Quarn::AppLoops().Dialogs(this).MessageBox(
        wxString("The sample instrument is being transferred to the instrument, and ") + words.cannot +
            " before the transfer has ended.\n\n" + words.advice +
            " once the transfer has ended, or cancel the transfer first.",
        "Transfer In Progress", wxOK | wxICON_WARNING);
    return true;
}

void CMainFrame::PreOpenProject() {
    m_progress->SetLabel("Opening project...");
    m_progress->SetProgress(0);
}

void CMainFrame::PostOpenProject(int result) {
    // The history gets the name the project manager holds after the open, and only when the open
    // succeeded, so a bad file never enters the list this way.
    if (result == CProjectManager::kDone)
        CRecentProjectHandler::S_Get()->AddFileToHistory(m_projectManager->GetProjectName());
    m_progress->SetLabel(OpenResultText(result));
    m_progress->SetProgress(100);
}

// Does not close the current project. Callers must have had kDone from CloseProject first, as the
// dropped file's two paths do.
bool CMainFrame::OpenProject(const wxString& path) {
    PreOpenProject();
    const int result = m_projectManager->OpenProjectFile(path);
    PostOpenProject(result);
    return result == CProjectManager::kDone;
}

// Returns true only if a project was really opened. A refused, cancelled or failed attempt gives
// false, and so does a sample file without a project beside it. A recording blocks the open
// silently, while generation leaves a line in the progress display.
bool CMainFrame::OpenDroppedFile(const wxString& path) {
    if (IsProjectLocked()) {
        if (IsGenerating())
            m_progress->Refuse("Not opened: the project is being generated.");
        return false;
    }
    if (RefuseDuringTransfer(EHeldCommand::kOpen))
        return false;
    Update();
    wxString project = path;
    const wxString extension = wxFileName(path).GetExt();
    if (IsSampleFileExt(extension)) {
        wxArrayString projectExts;
        CProjectManager::GetProjFileExts(projectExts);
        // Only the extension changes: a folder's name may hold the same letters.
        wxFileName projectFile(path);
        // The project is looked for beside the sample under the same base name, first with one
        // project extension and then with the other. For Kit.vsmp4 that is Kit with
        // projectExts[0], then Kit with projectExts[1]. If neither exists, the candidate keeps the
        // second extension and the test below reports it.
        projectFile.SetExt(projectExts[0]);
        if (!projectFile.FileExists())
            projectFile.SetExt(projectExts[1]);
        const wxString candidate = projectFile.GetFullPath();
        const Quarn::CDialogsOf dialogs = Quarn::AppLoops().Dialogs(this);
        if (!wxFileExists(candidate)) {
            dialogs.MessageBox(
                "Vesk Sample Editor does not support opening sample files, and could not "
                "find a matching project file.\n\nPlease find a project file with extension \"" +
                    projectExts[0] + "\" or \"" + projectExts[1] + "\" and try again.",
                "Cannot Open File", wxOK);
            return false;
        }
        const wxString text = "The sample you dropped has a matching project file\n \"" +
                              wxFileName(candidate).GetFullName() + "\".\n\nWould you like to open it?";
        // No is the default button, and any answer but Yes leaves the current project open.
        if (dialogs.MessageBox(text, "Open Matching Project File",
                               wxYES_NO | wxNO_DEFAULT | wxICON_INFORMATION) != wxYES)
            return false;
        project = candidate;
    }
    // The path travels with the close, so that the command can be run again later under the id
    // given here and OnOpenProjectDnD finds out which file was meant. The file is opened now only
    // if the close is done at once.
    SDeferred open{.path = project, .quit = false};
    return CloseProject(CProjectManager::kCloseOnly, XRCID("ID_MENUITEM_DND_OPEN"), &open) ==
               CProjectManager::kDone &&
           OpenProject(project);
}

void CMainFrame::OnNewProject(wxCommandEvent& event) {
    if (IsProjectLocked() || RefuseDuringTransfer(EHeldCommand::kNew))
        return;
    if (CloseProject(CProjectManager::kCloseAndNew, event.GetId()) == CProjectManager::kDone)
        m_progress->SetLabel("New project created successfully.");
}

// The conditions run in order and the first that fails ends the command, so the current project is
// closed only after the lock and the transfer have been ruled out. It is already closed when the
// project manager opens the other one.
void CMainFrame::OnOpenProject(wxCommandEvent& event) {
    if (IsProjectLocked() || RefuseDuringTransfer(EHeldCommand::kOpen) ||
        CloseProject(CProjectManager::kCloseOnly, event.GetId()) != CProjectManager::kDone)
        return;
    PreOpenProject();
    PostOpenProject(m_projectManager->OpenProject(CApp::S_Get()->GetRegistry()->GetProjectDir()));
}

void CMainFrame::OnOpenProjectDnD(wxCommandEvent& event) {
    // Only ever the dropped file's command run again, which hands back the path.
    SDeferred open;
    // The path is filled in by CloseProject, so it can be tested for emptiness only after that
    // call.
    if (IsProjectLocked() ||
        CloseProject(CProjectManager::kCloseOnly, event.GetId(), &open) != CProjectManager::kDone ||
        open.path.empty())
        return;
    OpenProject(open.path);
}

void CMainFrame::OpenRecentProject(wxCommandEvent& event) {
    // The entry is taken now: the save before the open may reorder the list.
    CRecentProjectHandler& recent = *CRecentProjectHandler::S_Get();
    // The menu ids are consecutive, so the base id plus 2 is the third entry. The range is checked
    // before the cast, and an index outside it leaves the path empty. That ends the command unless
    // a close event is pending, when CloseProject may still supply the path.
    const int index = event.GetId() - recent.GetBaseId();
    SDeferred open;
    if (index >= 0 && static_cast<size_t>(index) < recent.GetCount())
        open.path = recent.GetHistoryFile(static_cast<size_t>(index));
    // Run again, the command opens what was chosen then, wherever the list has put it since.
    if (IsProjectLocked() || (open.path.empty() && !m_view->IsCloseEventPending()) ||
        RefuseDuringTransfer(EHeldCommand::kOpen) ||
        CloseProject(CProjectManager::kCloseOnly, event.GetId(), &open) != CProjectManager::kDone ||
        open.path.empty())
        return;
    PreOpenProject();
    const int result = m_projectManager->OpenProjectFile(open.path);
    PostOpenProject(result);
    // An entry that cannot be opened is dropped from the list, while a cancelled open keeps it. It
    // is found again by its path and not by its index, because the list may have changed order in
    // the meantime.
    if (result == CProjectManager::kNothingSaved || result == CProjectManager::kFailed ||
        result == CProjectManager::kNotProjectFile)
        RemoveFromRecent(recent, open.path);
}

void CMainFrame::SaveProject(bool as) {
    if (RefuseSaveDuringTransfer())
        return;
    m_progress->SetLabel(as ? "Saving project as..." : "Saving project...");
    m_progress->SetProgress(as ? 0 : 50);
    const wxString folder = CApp::S_Get()->GetRegistry()->GetProjectDir();
    // A plain save keeps the existing file only if the project has been saved before; a project
    // never saved goes through SaveProjectAs, as does the explicit command.
    const int result = !as && m_projectManager->IsProjectSaved()
                           ? m_projectManager->SaveProject(folder, CProjectManager::kConsolidateTemp)
                           : m_projectManager->SaveProjectAs(folder, CProjectManager::kConsolidateTemp);
    // The outcome of the save is shown before the generation starts, and only a completed save is
    // followed by one.
    m_progress->SetProgress(100);
    m_progress->SetLabel(SaveResultText(result));
    if (result == CProjectManager::kDone)
        GenerateAfterSave();
}

// Does nothing in advanced mode. In simple mode the project takes the base name of its file, so
// Kit with any project extension gives "Kit", and a changed name is saved at once. False means
// that this second save failed and nothing was generated; true says nothing about how the
// generation went.
bool CMainFrame::GenerateAfterSave() {
    if (m_view->IsAdvancedMode())
        return true;
    Project::CProject& project = m_projectManager->GetProjectRef();
    const wxString name = wxFileName(m_projectManager->GetProjectName()).GetName();
    if (project.Get(Project::EParamGlobal::m_name).GetText() != name) {
        // The name given in the chooser is part of the save, whatever the generation does.
        project.Set(Project::EParamGlobal::m_name, Project::SValue(name));
        if (m_projectManager->SaveProjectQuick() != CProjectManager::kDone)
            return false;
    }
    m_view->SaveAndGenerate_Simple(false);
    return true;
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
    // The tests stop at the first that fails, so consolidating begins only with no lock and no
    // transfer, and generation follows only when it is done.
    if (!IsProjectLocked() && !RefuseSaveDuringTransfer() &&
        m_projectManager->ConsolidateProject() == CProjectManager::kDone)
        GenerateAfterSave();
}

void CMainFrame::OnCloseProject(wxCommandEvent& event) {
    if (IsProjectLocked() || RefuseDuringTransfer(EHeldCommand::kClose))
        return;
    m_progress->SetLabel("Closing project...");
    // Run again for a closing window, the close keeps no new project.
    if (CloseProject(CProjectManager::kCloseAndNew, event.GetId()) == CProjectManager::kDone)
        m_progress->SetLabel("Project closed.");
}

// Sends the menu's Exit down the same path as closing the window. The event is marked as one that
// can be vetoed, which leaves OnCloseWindow free to keep the window open.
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
    // The patch level is appended only when there is one: build 123 with patch 2 reads "123_2",
    // without a patch "123". Versions are kept in hundredths, so 105 is shown as v1.05.
    if (app.GetPatchLevel() != 0)
        build += wxString::Format("_%d", static_cast<int>(app.GetPatchLevel()));
    const wxString intro = wxString::Format("%s v%.02f build %s [%s].", app.GetName(),
                                            app.GetVersion() / 100.0, build, "Linux") +
                           "\n\nSupported Products:";
    std::vector<CAboutDialog::SGroup> groups;
    const std::vector<Dufa::EInstrumentId> none;
    for (const auto& [heading, extension] : {std::pair{"- VSMP 4 Products -", "vsmp4"},
                                             {"- VSMP 3 Products -", "vsmp3"},
                                             {"- VSMP 2 Products -", "vsmp"}}) {
        CAboutDialog::SGroup& group = groups.emplace_back(CAboutDialog::SGroup{heading, {}});
        // The group is added before this test, so without a protocol manager the headings still
        // appear, with no products under them.
        if (!m_protocolManager)
            continue;
        for (const auto& product : m_protocolManager->GetAboutProductList(&none, extension))
            group.rows.emplace_back(product.name, wxString::Format("v%.2f", product.versionMin / 100.0));
    }
    CAboutDialog about(this, "About " + app.GetName(), intro, groups);
    Quarn::AppLoops().Dialogs(this).ShowModal(about);
}

void CMainFrame::OnCommandLineArgument(const wxString& path) {
    // A file handed over on the command line follows the rules of a dropped one, including the
    // offer to open a sample's matching project.
    OpenDroppedFile(path);
}
