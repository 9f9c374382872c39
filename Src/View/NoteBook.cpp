/*
 * Builds the notebook's pages from the layout and keeps track of which one has the focus. The page
 * objects live in m_tabs, while m_pages remembers, by page id, the notebook window and its first
 * position, so that a removed page can be put back. A focus change runs through SetTabFocus or the
 * page-changed event into OnTabFocus, which attaches one page, detaches the others and records the
 * choice in the project. Page name and notebook label must be equal, as they link the two sides.
 */
#include "Src/View/NoteBook.h"

#include "Src/Tab/Encode/TabEncode.h"
#include "Src/Tab/Import/TabImport.h"
#include "Src/Tab/Instrument/TabInstrument.h"
#include "Src/Tab/Loop/TabLoop.h"
#include "Src/Tab/SampPreset/TabSampPreset.h"
#include "Src/Tab/Simple/TabSimple.h"
#include "Src/Tab/Start/TabStart.h"
#include "Src/Tab/Start2nd/TabStart2nd.h"
#include "Src/Tab/Synth/TabSynth.h"
#include "app/controls/PnlCustomBase.h"
#include "app/core/App.h"
#include "app/project/Project.h"
#include "app/project/ProjectOwner.h"

#include <wx/sizer.h>
#include <wx/xrc/xmlres.h>

wxIMPLEMENT_DYNAMIC_CLASS(CNoteBook, wxNotebook);

namespace {

// The class serves both as the type test for a found panel and as the name from which a hidden one
// is made.
struct SPageSpec {
    const char* m_panel;
    const wxClassInfo* m_class;
};

// The pages in the order they are looked up; the equaliser page has no tab in this
// program, and the encode page comes last, as a window only.
const SPageSpec kTabPages[] = {
    {"ID_TAB_STROKE_IMPORT", wxCLASSINFO(CTabImport)},  {"ID_TAB_LOOP", wxCLASSINFO(CTabLoop)},
    {"ID_TAB_STROKE_START", wxCLASSINFO(CTabStart)},    {"ID_TAB_START_2ND", wxCLASSINFO(CTabStart2nd)},
    {"ID_TAB_INSTRUMENT", wxCLASSINFO(CTabInstrument)}, {"ID_TAB_SMP_PRESET", wxCLASSINFO(CTabSampPreset)},
    {"ID_TAB_SIMPLE", wxCLASSINFO(CTabSimple)},         {"ID_TAB_FILE_MANAGER", wxCLASSINFO(CTabSynth)},
};

size_t Index(Project::ETabId id) {
    return static_cast<size_t>(id);
}

// The page panel of that layout name, or a hidden page of the class made under it.
wxWindow* FindPagePanel(wxWindow& parent, const SPageSpec& spec) {
    wxWindow* found = parent.FindWindow(wxXmlResource::GetXRCID(spec.m_panel));
    if (found && found->IsKindOf(spec.m_class))
        return found;
    return static_cast<wxWindow*>(CreateHiddenControl(&parent, spec.m_class->GetClassName(), spec.m_panel));
}

} // namespace

CNoteBook::CNoteBook() = default;

CNoteBook::~CNoteBook() = default;

bool CNoteBook::CreateFromXRC(wxWindow* parent, CView*) {
    Bind(
        wxEVT_NOTEBOOK_PAGE_CHANGING, [](wxBookCtrlEvent& event) { event.Skip(); }, GetId());
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CNoteBook::OnPageChange, this, GetId());
    // Order matters: InitTab records window and position while the notebook still has all its
    // layout pages, and RemoveUnusedPages then tests the labels against the finished m_tabs.
    CreateTabsFromXRC(parent);
    RemoveUnusedPages();
    // Runs while m_created is still false, so the initial choice is not written into the project.
    SetTabFocus(Project::ETabId::kImport);
    m_created = true;
    SetBackgroundColour(*wxWHITE);
    return true;
}

void CNoteBook::CreateTabsFromXRC(wxWindow* parent) {
    for (const SPageSpec& spec : kTabPages)
        if (auto* tab = dynamic_cast<CTabBase*>(FindPagePanel(*parent, spec)))
            InitTab(tab);
    // Not added to m_tabs, so GetTab and the Begin/End loops do not reach this page; callers use
    // GetTab_Encode.
    m_encode = wxDynamicCast(FindPagePanel(*parent, {"ID_TAB_ENCODE", wxCLASSINFO(CTabEncode)}), CTabEncode);
}

void CNoteBook::InitTab(CTabBase* tab) {
    m_tabs.push_back(tab);
    // A page without a matching label keeps a null window in m_pages, which SetTabAttached and
    // ShowTab treat as having no notebook page.
    for (size_t i = 0; i < GetPageCount(); ++i)
        if (GetPageText(i) == tab->Tab_GetName())
            m_pages[Index(tab->Tab_GetId())] = {i, GetPage(i)};
}

void CNoteBook::RemoveUnusedPages() {
    // After a removal the next page moves into slot i, so the index advances only when a page
    // stays. RemovePage takes the page out without destroying its window.
    for (size_t i = 0; i < GetPageCount();) {
        if (IsTabEnabled(GetPageText(i)))
            ++i;
        else
            RemovePage(i);
    }
}

CTabImport* CNoteBook::GetTab_Import() const {
    // The cast passes on the null that GetTab gives for an unregistered page.
    return dynamic_cast<CTabImport*>(GetTab(Project::ETabId::kImport));
}

CTabStart* CNoteBook::GetTab_Start() const {
    return dynamic_cast<CTabStart*>(GetTab(Project::ETabId::kStart));
}

CTabStart2nd* CNoteBook::GetTab_Start2nd() const {
    return dynamic_cast<CTabStart2nd*>(GetTab(Project::ETabId::kStart2nd));
}

CTabLoop* CNoteBook::GetTab_Loop() const {
    return dynamic_cast<CTabLoop*>(GetTab(Project::ETabId::kLoop));
}

CTabInstrument* CNoteBook::GetTab_Instrument() const {
    return dynamic_cast<CTabInstrument*>(GetTab(Project::ETabId::kInstrument));
}

CTabSimple* CNoteBook::GetTab_Simple() const {
    return dynamic_cast<CTabSimple*>(GetTab(Project::ETabId::kSimple));
}

CTabSynth* CNoteBook::GetTab_Manager() const {
    return dynamic_cast<CTabSynth*>(GetTab(Project::ETabId::kSynth));
}

CTabBase* CNoteBook::GetTab(Project::ETabId id) const {
    for (CTabBase* tab : m_tabs)
        if (tab->Tab_GetId() == id)
            return tab;
    return nullptr;
}

CTabBase* CNoteBook::GetTab(const wxString& name) const {
    for (CTabBase* tab : m_tabs)
        if (tab->Tab_GetName() == name)
            return tab;
    return nullptr;
}

// Searched anew on each call, since positions shift whenever ShowTab inserts or removes a page.
int CNoteBook::FindPage(const wxString& label) const {
    for (size_t i = 0; i < GetPageCount(); ++i)
        if (GetPageText(i) == label)
            return static_cast<int>(i);
    return wxNOT_FOUND;
}

void CNoteBook::SetTabFocus(Project::ETabId id) {
    CTabBase* tab = GetTab(id);
    if (!tab)
        return;
    const int page = FindPage(tab->Tab_GetName());
    // A registered page whose tab is currently removed cannot take the focus; the old focus stays.
    if (page == wxNOT_FOUND)
        return;
    // Selecting the page that is already selected sends no page-changed event.
    const bool changes = GetSelection() != page;
    SetSelection(static_cast<size_t>(page));
    // After creation, going from page 0 to 2 reaches OnTabFocus through the event, while choosing
    // 2 again calls it here. Before creation OnPageChange ignores events, so the call is always
    // made here.
    if (!m_created || !changes)
        OnTabFocus(id);
}

void CNoteBook::OnPageChange(wxBookCtrlEvent& event) {
    event.Skip();
    if (!m_created || event.GetSelection() == wxNOT_FOUND)
        return;
    CApp::S_Get()->StealFocus();
    if (CTabBase* tab = GetTab(GetPageText(static_cast<size_t>(event.GetSelection()))))
        OnTabFocus(tab->Tab_GetId());
}

void CNoteBook::OnTabFocus(Project::ETabId id) {
    m_tabFocus = static_cast<int>(id);
    // Visits all pages, so the one losing the focus is detached in the same pass.
    for (CTabBase* tab : m_tabs)
        SetTabAttached(tab, tab->Tab_GetId() == id);
    if (m_created)
        if (Project::CProject* project = Project::IProjectOwner::S_GetProject())
            project->System_Set(Project::EParamSystem::tabFocus, Project::SValue(static_cast<int32_t>(id)));
}

void CNoteBook::SetTabAttached(CTabBase* tab, bool attached) {
    tab->Tab_SetShown(attached);
    const SPage& page = m_pages[Index(tab->Tab_GetId())];
    wxSizer* sizer = page.m_window ? page.m_window->GetSizer() : nullptr;
    if (sizer) {
        if (!attached) {
            // Detach only ends the sizer's hold on the page; the window lives on and can be added
            // again.
            sizer->Detach(tab);
        } else if (!sizer->GetItem(tab, false)) {
            sizer->Add(tab, 1, wxGROW | wxALL, 0);
            tab->Hack_LayoutContainingSizerForCurrentSize();
        }
    }
    Layout();
}

void CNoteBook::ShowTab(CTabBase* tab, bool show) {
    int position = wxNOT_FOUND;
    for (size_t i = 0; i < GetPageCount(); ++i)
        if (GetPageText(i) == tab->Tab_GetName())
            position = static_cast<int>(i);
    // Found and wanted, or absent and unwanted: nothing to do. This also prevents inserting a page
    // twice.
    if ((position != wxNOT_FOUND) == show)
        return;
    SPage& page = m_pages[Index(tab->Tab_GetId())];
    if (!page.m_window)
        return;
    if (!show) {
        page.m_window->Hide();
        RemovePage(static_cast<size_t>(position));
        return;
    }
    page.m_window->Show();
    // The recorded position may lie beyond the end while other pages are removed: position 5 with
    // 3 pages present is cut to 3, which appends. The new page is not selected.
    InsertPage(std::min(page.m_position, GetPageCount()), page.m_window, tab->Tab_GetName(), false);
}

void CNoteBook::ShowTab(Project::ETabId id, bool show) {
    if (CTabBase* tab = GetTab(id))
        ShowTab(tab, show);
}
