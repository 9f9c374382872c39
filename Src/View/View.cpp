/*
 * Ties the editor's window to the project and to the audio side. Creation goes from CreateFromXML
 * through CreateControls, which builds the notebook, to PostCreateInit, which needs the finished
 * pages and ends in the simple layout. Project opening, closing and changes then arrive here and
 * are handed on to the pages, the audio handler and the shared helpers. The encode page is outside
 * the notebook's page list, so opening and closing address it separately.
 */
#include "Src/View/View.h"

#include "Src/Framework/Progress.h"
#include "Src/Tab/Encode/TabEncode.h"
#include "Src/Tab/Import/TabImport.h"
#include "Src/Tab/Simple/TabSimple.h"
#include "Src/Tab/WaveViewBase.h"
#include "Src/View/ConfigDialog.h"
#include "Src/View/FileDropTarget.h"
#include "Src/View/NoteBook.h"
#include "Src/View/PageSync.h"
#include "app/audio/StrokeCache.h"
#include "app/audio/ThumbCache.h"
#include "app/audiohandler/AudioHandler.h"
#include "app/core/App.h"
#include "app/core/DialogService.h"
#include "app/core/Registry.h"
#include "app/kbd/Engine.h"
#include "app/kbd/ZoneStatus.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"
#include "app/project/UndoHandler.h"

#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/xrc/xmlres.h>

wxIMPLEMENT_DYNAMIC_CLASS(CView, CPnlCustomBase);

namespace {

using Project::ETabId;

// The Edit menu's item that follows the focused page; the menu's own label, so that the
// lookup by label finds it.
const char kSelectAllMenu[] = "Edit";
const char kSelectAllItem[] = "&Select All\tCTRL+A";

} // namespace

CView::CView()
    : m_recordTimer(this), m_recordClock(MakeStopWatchClock()), m_progress(Progress::CProgress::S_Get()),
      m_audioHandler(std::make_unique<CAudioHandler>(*this, *this)) {
    // The engine is set up after the audio handler, which the initialiser list has already made.
    Kbd::CEngine::S_Init(*this);
    BindKeyboardEvents();
}

CView::~CView() {
    // The timer stops first, so that no tick reaches a view being taken down. The audio handler is
    // then released while the engine still exists.
    m_recordTimer.Stop();
    m_audioHandler.reset();
    Kbd::CEngine::S_Destroy();
}

bool CView::CreateFromXML(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
    // CreateControls loads the panel under GetParent(). The id, position, size and style arguments
    // are not used.
    SetParent(parent);
    return CreateControls();
}

bool CView::CreateControls() {
    if (!wxXmlResource::Get()->LoadPanel(this, GetParent(), "ID_VIEW"))
        wxLogError("Missing wxXmlResource::Get()->Load() in OnInit()?");
    m_notebook = FindLayoutControl<CNoteBook>(*this, "ID_NOTEBOOK", "CNoteBook");
    return m_notebook->CreateFromXRC(this, this);
}

void CView::PostCreateInit() {
    m_audioHandler->OpenRegistry();
    if (Project::CProject* project = Project::IProjectOwner::S_GetProject())
        project->System_Set(Project::EParamSystem::playKbd,
                            Project::SValue(CApp::S_Get()->GetRegistry()->GetPlayKbdEnable()));
    for (auto tab = m_notebook->Begin(); tab != m_notebook->End(); ++tab)
        (*tab)->PostCreateInit();
    // Runs after the pages' own initialisation, so child windows they create there get a drop
    // target too.
    Hack_FixDropTargetForWindowAndSubWindows(this);
    PlaceSimpleTabDirectlyInFrame();
}

void CView::Hack_FixDropTargetForWindowAndSubWindows(wxWindow* window) {
    if (!window)
        return;
    // A window with its own target keeps it, but its children are still visited.
    if (!window->GetDropTarget()) {
        CTabImport* import = m_notebook->GetTab_Import();
        // Each window needs its own object, because SetDropTarget hands over ownership. Without an
        // import page the callback reports that nothing was imported.
        window->SetDropTarget(new CFileDropTarget(
            [import](const wxArrayString& names) { return import && import->ImportAuto(names, false); }));
    }
    for (wxWindow* child : window->GetChildren())
        Hack_FixDropTargetForWindowAndSubWindows(child);
}

void CView::PlaceSimpleTabDirectlyInFrame() {
    CTabBase* simple = m_notebook->GetTab_Simple();
    if (simple) {
        // The page must leave the sizer of its notebook page before Reparent below, or that sizer
        // would go on managing a window that belongs to another parent.
        m_notebook->SetTabAttached(simple, false);
        m_notebook->ShowTab(ETabId::kSimple, false);
    }
    // The notebook is hidden even when there is no simple page to take its place.
    m_notebook->Hide();
    if (!simple)
        return;
    simple->Reparent(this);
    simple->Tab_SetShown(true);
    simple->Show();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(simple, 1, wxEXPAND | wxALL, 0);
    // Replaces and deletes the view's former sizer, so the simple page alone fills the view.
    SetSizer(sizer, true);
    Layout();
}

void CView::EnableAdvancedMode(bool advanced) {
    m_advancedMode = advanced;
    Freeze();
    {
        Project::CProject* project = Project::IProjectOwner::S_GetProject();
        // Held to the end of the block, so it spans the tabFocus writes that the page switches
        // below cause. Without a project it stays empty.
        std::unique_ptr<Project::CScopedAccess> access;
        if (project)
            access = std::make_unique<Project::CScopedAccess>(*project);
        // The simple page is inserted and focused before the loop removes the others, so the focus
        // never rests on a page about to go.
        if (!advanced) {
            m_notebook->ShowTab(ETabId::kSimple, true);
            m_notebook->SetTabFocus(ETabId::kSimple);
        }
        // In advanced mode the simple page gives true != true and is hidden, while the others give
        // true != false and are shown; simple mode reverses both. The encode id finds no
        // registered page, so ShowTab ignores it.
        for (int id = 0; id <= static_cast<int>(ETabId::kEncode); ++id)
            m_notebook->ShowTab(ETabId(id), advanced != (ETabId(id) == ETabId::kSimple));
        if (advanced)
            m_notebook->SetTabFocus(ETabId::kImport);
        m_progress->Show(advanced);
        m_progress->AddEvtHandler(!advanced, m_notebook->GetTab_Simple());
        Thaw();
    }
}

void CView::StealFocus() {
    CTabBase* simple = m_notebook->GetTab_Simple();
    if (!simple)
        return;
    // The toolkit reports a focus asked for before the window showed as given, though it never
    // arrived, and the page leaves a focus it thinks a child holds where it is: that child is
    // asked again itself, or no window would hear the keys.
    wxWindow* focus = wxWindow::FindFocus();
    if (focus && simple->IsDescendant(focus))
        focus->SetFocus();
    else
        simple->SetFocus();
}

void CView::SelectFirstTab() {
    m_notebook->SetTabFocus(ETabId::kImport);
}

void CView::OpenManager() {
    if (CTabEncode* encode = m_notebook->GetTab_Encode())
        encode->OpenManager();
}

void CView::ShowSettings() {
    // Probed before the dialog is built, because its constructor copies the API and device lists.
    m_audioHandler->ProbeDevices();
    CPnlConfigDialog dialog(this, Project::IProjectOwner::S_GetProject(), m_audioHandler->GetAPIVector(),
                            m_audioHandler->GetDeviceVector(), m_audioHandler->GetDefaultDevice());
    // Only OK applies the chosen device. Any other ending goes through OpenRegistry, the call that
    // PostCreateInit makes at the start.
    if (Quarn::AppLoops().Dialogs(this).ShowModal(dialog) == wxID_OK)
        m_audioHandler->SetAudioDevice(dialog.GetSelectedDevice());
    else
        m_audioHandler->OpenRegistry();
}

// Gives the wave graph of the focused page, or null if that page has none or is not registered.
// The import page is asked through its own type, the other four through CWaveViewBase.
VAudio::IRealTimeNotify* CView::GetShownWaveGraph() const {
    switch (ETabId(m_notebook->GetTabFocus())) {
    case ETabId::kImport:
        if (const CTabImport* import = m_notebook->GetTab_Import())
            return import->GetGraph();
        return nullptr;
    case ETabId::kLoop:
    case ETabId::kStart:
    case ETabId::kStart2nd:
    case ETabId::kSimple:
        if (auto* page = dynamic_cast<CWaveViewBase*>(m_notebook->GetTab(ETabId(m_notebook->GetTabFocus()))))
            return page->GetGraph(CWaveViewBase::kGraph1);
        return nullptr;
    default:
        return nullptr;
    }
}

void CView::OnProjectOpen(const Project::CProject& project) {
    for (auto tab = m_notebook->Begin(); tab != m_notebook->End(); ++tab)
        (*tab)->OnProjectOpen(project);
    // The encode page has no tab, yet generates from the project in both modes.
    if (CTabEncode* encode = m_notebook->GetTab_Encode())
        encode->OnProjectOpen(project);
    m_audioHandler->OnProjectOpen();
    m_progress->SetAppState(kAppStateProjectOpened);
    // Undo steps of the previous project must not be applied to this one. A first undo point is
    // set here only if the project opens without a valid focus.
    if (CUndoHandler* undo = CUndoHandler::S_Get()) {
        undo->Clear();
        if (!project.Focus_IsValid_NoAssert())
            undo->AddUndoPoint();
    }
    CApp::S_Get()->StealFocus();
}

void CView::OnProjectClose(const Project::CProject& project) {
    // Forgets the pointer, so that it does not outlive the closing project.
    if (&project == m_generatedProject)
        m_generatedProject = nullptr;
    if (Project::CProject* current = Project::IProjectOwner::S_GetProject())
        current->System_Set(Project::EParamSystem::vsmpSize, Project::SValue(uint32_t{0}));
    for (auto tab = m_notebook->Begin(); tab != m_notebook->End(); ++tab)
        (*tab)->OnProjectClose(project);
    if (CTabEncode* encode = m_notebook->GetTab_Encode())
        encode->OnProjectClose(project);
    m_audioHandler->OnProjectClosed();
    m_progress->SetAppState(kAppStateProjectClosed);
}

// The undo handler, caches, engine, audio handler and zone status get the full change set, and
// they get it before the pages do. Each helper fetched through S_Get may be absent and is then
// skipped.
void CView::OnSynchronize(const Project::CProject& project, const Project::CSync& sync) {
    if (CUndoHandler* undo = CUndoHandler::S_Get())
        undo->AddUndoPoint(project, sync);
    if (VAudio::CStrokeCache* cache = VAudio::CStrokeCache::S_Get())
        cache->OnSynchronize(project, sync);
    if (VAudio::CThumbCache* thumbs = VAudio::CThumbCache::S_Get())
        thumbs->OnSynchronize(project, sync);
    if (Kbd::CEngine* engine = Kbd::CEngine::S_Get())
        engine->OnSynchronize(project, sync);
    m_audioHandler->OnSynchronize(project, sync, GetShownWaveGraph());
    if (CZoneStatus* status = CZoneStatus::S_Get())
        status->OnSynchronize(project, sync);

    // Select All is enabled only on the import and synth pages, so it is worked out again only
    // when the focused page changes.
    if (sync[Project::EParamSystem::tabFocus]) {
        const ETabId focus = ETabId(m_notebook->GetTabFocus());
        CApp::S_Get()->EnableMenuItem(kSelectAllMenu, kSelectAllItem,
                                      focus == ETabId::kImport || focus == ETabId::kSynth);
    }

    const Project::CSync filtered = FilterForPages(project, sync);
    // Hidden pages are left out. They catch up when shown, because a tabFocus change makes
    // FilterForPages invalidate everything.
    for (auto tab = m_notebook->Begin(); tab != m_notebook->End(); ++tab)
        if ((*tab)->Tab_IsShown())
            (*tab)->OnSynchronize(project, filtered);
}
