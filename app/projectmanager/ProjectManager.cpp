// The project manager's lifecycle: the current project, new and replaced
// projects, the notifications it passes on, and the window title.
#include "app/projectmanager/ProjectManager.h"

#include "app/analysis/PitchEstimateCache.h"
#include "app/audio/StrokeCache.h"
#include "app/core/DialogService.h"
#include "app/core/Registry.h"
#include "app/project/Project.h"
#include "app/project/ProjectFile.h"
#include "app/projectmanager/ProjectHost.h"
#include "app/projectmanager/SaveFailure.h"

#include <wx/filename.h>

namespace {

// Empties the renderings of whole files and strokes and the pitch estimates.
void ClearAudioCaches() {
    VAudio::ClearCache();
    Algorithm::ClearCache();
}

} // namespace

CProjectManager* CProjectManager::s_self = nullptr;

// The manager makes itself reachable before it creates the first project, because the opening
// notice already goes out from here. A view that is passed in must therefore be ready to receive
// calls; it may also be null.
CProjectManager::CProjectManager(Project::IView* view, IProjectHost& host) : m_view(view), m_host(host) {
    s_self = this;
    S_Register(this);
    NewProject(kSyncCloseAndOpen);
    UpdateProjectFileName();
}

// The caches are emptied while the project still exists, and the manager stays registered until
// the project is gone. No closing notice is sent from here.
CProjectManager::~CProjectManager() {
    ClearAudioCaches();
    m_project.reset();
    S_Register(nullptr);
    s_self = nullptr;
}

wxString CProjectManager::GetProjectName() const {
    return m_project->GetName();
}

void CProjectManager::NewProject(EProjSync sync) {
    if (sync != kSyncNone)
        Project_SyncClose();
    // The old project is destroyed before the new one is built, so references and pointers into it
    // end here.
    m_project.reset();
    m_project = std::make_unique<Project::CProject>(Project::kDefaultInstrumentName);
    // Both attachments belong to the project object, so every replacement has to make them again
    // or its notifications would not arrive here.
    m_project->View_Attach(this);
    m_project->ProjMan_Attach(this);
    // A new project holds nothing to save, and an opened one what its file holds.
    m_state = m_savedState = NewStateId();
    if (sync == kSyncCloseAndOpen)
        Project_SyncOpen();
}

void CProjectManager::CreateEmptyProject(EProjSync sync) {
    // Cached audio and pitch estimates belong to the project that is about to go. NewProject does
    // not clear them, nor does it reset the two file flags below.
    ClearAudioCaches();
    NewProject(sync);
    m_onDisk = false;
    m_saved = false;
    UpdateProjectFileName();
}

void CProjectManager::Project_SyncOpen() {
    // The flag pairs the notices: a second open without a close in between sends nothing. It is
    // set before the call, so a nested call sends nothing either.
    if (!m_openNotified) {
        m_openNotified = true;
        m_project->Sync_OnOpen();
    }
}

void CProjectManager::Project_SyncClose() {
    if (m_openNotified) {
        m_openNotified = false;
        m_project->Sync_OnClose();
    }
}

void CProjectManager::SetProject(const Project::CProject& project) {
    ReplaceProject(project, NewStateId());
}

void CProjectManager::RestoreProject(const Project::CProject& project, Project::StateId state) {
    ReplaceProject(project, state);
}

// The given project must not be the one held here, which is destroyed before the copy is made.
void CProjectManager::ReplaceProject(const Project::CProject& project, Project::StateId state) {
    // Taken first, since it needs the old project and the new one together.
    const Project::CSync diff = m_project->GetDiff(project);
    m_project.reset();
    m_project = project.CloneState();
    m_project->View_Attach(this);
    m_project->ProjMan_Attach(this);
    // Set before the views hear of the change, so that the new state is already in place when they
    // react.
    m_state = state;
    m_project->Sync(diff);
}

Project::StateId CProjectManager::GetStateId() {
    // Pending edits are counted first, otherwise the caller would get the identity of the state
    // before them.
    NoteEdits();
    return m_state;
}

// Clearing the flag makes a run of edits count once: if 7 was the last identity given, the first
// call after them gives 8, and further calls keep 8 until the next edit.
void CProjectManager::NoteEdits() {
    if (m_project->Modify_HasChanged()) {
        m_state = NewStateId();
        m_project->Modify_SetChanged(false);
    }
}

void CProjectManager::UpdateProjectFileName() {
    // Folder and extension are left out: "/music/Piano.vsmpproj" shows as "Piano - " and the
    // program's name.
    m_host.SetMainWindowTitle(
        wxString::Format("%s - %s", wxFileName(m_project->GetName()).GetName(), m_host.GetAppName()));
}

void CProjectManager::UpdateProjectDir(const wxString& path) {
    m_host.GetRegistry().SetProjectDir(wxFileName(path).GetPath());
}

wxString CProjectManager::GetLastErrorString() const {
    return Project::CProjectFile::GetErrorString(m_lastError);
}

wxString CProjectManager::GetLastSuggestionString() const {
    return Project::CProjectFile::GetSuggestionString(m_lastError);
}

int CProjectManager::ShowMessage(const wxString& message, const wxString& caption, long style) const {
    // When the dialog yields no answer, the one SafeAnswer picks for these buttons stands in, so
    // callers always get a result.
    return Quarn::AppLoops()
        .Dialogs(m_host.GetTopWindow())
        .MessageBox(message, caption, style)
        .value_or(Quarn::SafeAnswer(style));
}

void CProjectManager::ShowSaveFailure(const wxString& what, int error, const wxString& advice,
                                      const wxString& place) const {
    // An empty reason leaves out the colon as well, so the message ends with what failed.
    const wxString reason = SaveFailure::Reason(error, place);
    ShowMessage(wxString::Format("Unable to save project: %s\n\n%s.",
                                 reason.empty() ? what : what + ": " + reason,
                                 SaveFailure::Advice(error, advice)),
                "Save project", wxOK | wxICON_ERROR);
}

void CProjectManager::OnSynchronize(const Project::CProject& project, const Project::CSync& sync) {
    // Notices from any project but the current one are ignored.
    if (&project != m_project.get())
        return;
    // Comes before the view is told, so that a view asking for the state gets the one after the
    // edit.
    NoteEdits();
    if (m_view)
        m_view->OnSynchronize(project, sync);
}

void CProjectManager::OnProjectOpen(const Project::CProject& project) {
    if (m_view)
        m_view->OnProjectOpen(project);
}

void CProjectManager::OnProjectClose(const Project::CProject& project) {
    if (m_view)
        m_view->OnProjectClose(project);
}

void CProjectManager::OnStrokeAdd(int strokeId) {
    VAudio::CStrokeCache* cache = VAudio::CStrokeCache::S_Get();
    // Renders the new stroke ahead; an unknown id or an absent cache means there is nothing to do.
    if (const Project::CStroke* stroke = m_project->Stroke_Get(strokeId); stroke && cache)
        cache->GetAudioStroke(*stroke);
}

void CProjectManager::OnStrokeRemove(int strokeId) {
    Algorithm::ClearCache(strokeId);
}
