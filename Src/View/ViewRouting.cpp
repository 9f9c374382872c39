// The commands the main frame routes to one page: the import dialogs, the manager page's
// tools and the instrument page's connection state.
#include "Src/View/View.h"

#include "Src/Tab/Import/TabImport.h"
#include "Src/Tab/Instrument/TabInstrument.h"
#include "Src/Tab/Simple/TabSimple.h"
#include "Src/Tab/Synth/TabSynth.h"
#include "Src/View/NoteBook.h"

namespace {

// Runs a dialog of the import page, told whether the view is in simple mode; false without
// the page.
bool RunImportDialog(const CNoteBook& notebook, bool (CTabImport::*dialog)(bool), bool simple) {
    // The member pointer lets the five import commands share one check for the page. False can
    // mean that the page is missing or that the dialog itself returned false; callers cannot tell
    // which.
    CTabImport* page = notebook.GetTab_Import();
    return page && (page->*dialog)(simple);
}

// Runs an operation of the manager page when there is one.
template <class TOperation> void OnManagerPage(const CNoteBook& notebook, TOperation operation) {
    // The operation gets a reference, so the small functions passed in below need no check of
    // their own; without the page they are not run.
    if (CTabSynth* page = notebook.GetTab_Manager())
        operation(*page);
}

} // namespace

void CView::OnSynthConnected(bool connected) {
    if (CTabInstrument* page = m_notebook->GetTab_Instrument())
        page->OnSynthConnected(connected);
}

bool CView::ImportDirDialog() {
    // The page expects the simple mode, which is the opposite of m_advancedMode, hence the
    // negation here and in the four dialogs that follow.
    return RunImportDialog(*m_notebook, &CTabImport::ImportDirDialog, !m_advancedMode);
}

bool CView::ImportFilesDialog() {
    return RunImportDialog(*m_notebook, &CTabImport::ImportFilesDialog, !m_advancedMode);
}

bool CView::ImportManualDialog() {
    return RunImportDialog(*m_notebook, &CTabImport::ImportManualDialog, !m_advancedMode);
}

bool CView::ImportAutoDialog() {
    return RunImportDialog(*m_notebook, &CTabImport::ImportAutoDialog, !m_advancedMode);
}

bool CView::ImportSingleDialog() {
    return RunImportDialog(*m_notebook, &CTabImport::ImportSingleDialog, !m_advancedMode);
}

// Needs two pages: the range is selected on one and imported by the other. If either is missing,
// nothing happens.
void CView::ImportSelection() {
    const CTabSimple* simple = m_notebook->GetTab_Simple();
    if (!simple)
        return;
    if (CTabImport* page = m_notebook->GetTab_Import())
        page->ImportRange(simple->GetSelectionRange());
}

void CView::OnManagerRefresh() {
    OnManagerPage(*m_notebook, [](CTabSynth& page) { page.OnRefresh(); });
}

void CView::OnManagerUpload() {
    OnManagerPage(*m_notebook, [](CTabSynth& page) { page.OnUpload(); });
}

void CView::OnManagerDownload() {
    OnManagerPage(*m_notebook, [](CTabSynth& page) { page.OnDownload(); });
}

void CView::OnManagerFormat() {
    OnManagerPage(*m_notebook, [](CTabSynth& page) { page.OnFormat(); });
}

void CView::OnManagerClean() {
    OnManagerPage(*m_notebook, [](CTabSynth& page) { page.OnClean(); });
}

void CView::OnManagerDelete() {
    OnManagerPage(*m_notebook, [](CTabSynth& page) { page.OnDelete(); });
}

void CView::OnManagerOrganize(bool organize) {
    // The flag is captured by value, and the operation has already run when OnManagerPage returns.
    OnManagerPage(*m_notebook, [organize](CTabSynth& page) { page.OnOrganize(organize); });
}

void CView::OnManagerLoad(bool load) {
    OnManagerPage(*m_notebook, [load](CTabSynth& page) { page.OnLoad(load); });
}

// Gives null both without the manager page and when the page itself reports none, so callers have
// to check.
Quarn::FileManager::View::CPartitionCtrl* CView::Hack_GetFocusedPartition() const {
    const CTabSynth* page = m_notebook->GetTab_Manager();
    return page ? page->GetFocusedPartition() : nullptr;
}
