/*
 * Connects the frame's menus, buttons and custom events to the view and keeps menu items in step
 * with the program's state. The event table sends each command to a handler, which first checks
 * whether recording or generation forbids it, where that matters, and then passes the work to
 * m_view. Edit commands are offered to a focused text control first through ForwardKeyTextCtrl,
 * and several handlers give the focus back with StealFocus afterwards. Menus and items are looked
 * up by their text at each use, so the strings here must match the menu's labels.
 */
#include "Src/Main/MainFrame.h"
#include "Src/Panel/RecentProjectHandler.h"
#include "Src/View/View.h"
#include "app/audiohandler/MonitorEvents.h"
#include "app/core/App.h"
#include "app/projectmanager/ProjectManager.h"
#include "lib/filemanager/gui/PartitionCtrl.h"

#include <wx/menu.h>
#include <wx/xrc/xmlres.h>

// clang-format off
wxBEGIN_EVENT_TABLE(CMainFrame, wxFrame)
    EVT_MENU(XRCID("ID_MENUITEM_NEW_PROJECT"), CMainFrame::OnNewProject)
    EVT_MENU(XRCID("ID_MENUITEM_OPEN_PROJECT"), CMainFrame::OnOpenProject)
    EVT_MENU(XRCID("ID_MENUITEM_DND_OPEN"), CMainFrame::OnOpenProjectDnD)
    EVT_MENU(XRCID("ID_MENUITEM_SAVE_PROJECT"), CMainFrame::OnSaveProject)
    EVT_MENU(XRCID("ID_MENUITEM_SAVEAS_PROJECT"), CMainFrame::OnSaveasProject)
    EVT_MENU(XRCID("ID_CLOSE_PROJECT"), CMainFrame::OnCloseProject)
    EVT_MENU(XRCID("ID_MENUITEM_CONSOLIDATE_PROJECT"), CMainFrame::OnConsolidateProject)
    EVT_MENU_RANGE(CRecentProjectHandler::kBaseId, CRecentProjectHandler::kBaseId + 9, CMainFrame::OpenRecentProject)
    EVT_MENU(XRCID("ID_MENUITEM_EXIT"), CMainFrame::OnExit)
    EVT_MENU(wxID_ABOUT, CMainFrame::OnAbout)
    EVT_CLOSE(CMainFrame::OnCloseWindow)
    EVT_MENU(XRCID("ID_MENUITEM_IMPORT_SMART"), CMainFrame::OnImport)
    EVT_MENU(XRCID("ID_MENUITEM_IMPORT_MULTI"), CMainFrame::OnImport)
    EVT_MENU(XRCID("ID_MENUITEM_IMPORT_SINGLE"), CMainFrame::OnImport)
    EVT_MENU(XRCID("ID_MENUITEM_IMPORT_FOLDER"), CMainFrame::OnImport)
    EVT_MENU(XRCID("ID_MENUITEM_IMPORT_SELECTION"), CMainFrame::OnImport)
    EVT_MENU(XRCID("ID_OPEN_MANAGER"), CMainFrame::OnOpenManager)
    EVT_MENU(XRCID("ID_PROJECT_ENCODE_AND_TRANSFER"), CMainFrame::OnProjectEncodeAndTransfer)
    EVT_MENU(XRCID("ID_MENUITEM_ENCODE_AND_TRANSFER"), CMainFrame::OnEncodeAllAndDump)
    EVT_MENU(XRCID("ID_MENUITEM_AUDIO_SETTINGS"), CMainFrame::OnMenuAudioSettings)
    EVT_MENU(XRCID("ID_MENUITEM_SETTINGS"), CMainFrame::OnMenuSettings)
    EVT_MENU(XRCID("ID_MENUITEM_ENCODE_ONLY"), CMainFrame::OnEncodeOnly)
    EVT_MENU(XRCID("ID_SELECT_ALL"), CMainFrame::OnMenuSelectAll)
    EVT_MENU(XRCID("ID_MENUITEM_REMOVE"), CMainFrame::OnMenuRemove)
    EVT_MENU(XRCID("ID_MENUITEM_UNDO"), CMainFrame::OnMenuUndo)
    EVT_MENU(XRCID("ID_MENUITEM_REDO"), CMainFrame::OnMenuRedo)
    EVT_MENU(XRCID("ID_MENUITEM_TRANS_SEM_UP"), CMainFrame::OnMenuTool)
    EVT_MENU(XRCID("ID_MENUITEM_TRANS_SEM_DOWN"), CMainFrame::OnMenuTool)
    EVT_MENU(XRCID("ID_MENUITEM_TRANS_OCT_UP"), CMainFrame::OnMenuTool)
    EVT_MENU(XRCID("ID_MENUITEM_TRANS_OCT_DOWN"), CMainFrame::OnMenuTool)
    EVT_MENU(XRCID("ID_MENUITEM_STROKE_GAIN_NORMALIZE"), CMainFrame::OnMenuTool)
    EVT_MENU(XRCID("ID_MENUITEM_STROKE_GAIN_RESET"), CMainFrame::OnMenuTool)
    EVT_MENU(XRCID("ID_MENUITEM_LOOP_ENABLE_ALL"), CMainFrame::OnMenuTool)
    EVT_MENU(XRCID("ID_MENUITEM_LOOP_DISABLE_ALL"), CMainFrame::OnMenuTool)
    EVT_MENU(XRCID("ID_MENUITEM_LOOP_COPY_ALL"), CMainFrame::OnMenuTool)
    EVT_MENU(XRCID("ID_MENUITEM_COPY_ZONE"), CMainFrame::OnMenuToolCopyZone)
    EVT_MENU(XRCID("ID_MENUITEM_PASTE_ZONE"), CMainFrame::OnMenuToolPasteZone)
    EVT_MENU(XRCID("ID_MENUITEM_ZOOM_IN"), CMainFrame::OnMenuTool)
    EVT_MENU(XRCID("ID_MENUITEM_ZOOM_OUT"), CMainFrame::OnMenuTool)
    EVT_MENU(XRCID("ID_MENUITEM_DO_CLEAN"), CMainFrame::OnManagerCommand)
    EVT_MENU(XRCID("ID_MENUITEM_DO_FORMAT"), CMainFrame::OnManagerCommand)
    EVT_MENU(XRCID("ID_MENUITEM_DO_UPLOAD"), CMainFrame::OnManagerCommand)
    EVT_MENU(XRCID("ID_MENUITEM_DO_DOWNLOAD"), CMainFrame::OnManagerCommand)
    EVT_MENU(XRCID("ID_MENUITEM_DO_SHOWFREE"), CMainFrame::OnManagerCommand)
    EVT_MENU(XRCID("ID_MENUITEM_DO_LOAD"), CMainFrame::OnManagerCommand)
    EVT_MENU(XRCID("ID_MENUITEM_DO_DELETE"), CMainFrame::OnManagerCommand)
    EVT_MENU(XRCID("ID_MENUITEM_DO_REFRESH"), CMainFrame::OnManagerCommand)
    EVT_MENU(XRCID("ID_MENUITEM_ADVANCED"), CMainFrame::OnAdvanced)
    EVT_MENU(XRCID("ID_MENUITEM_RECORD"), CMainFrame::OnMenuRecord)
    EVT_BUTTON(XRCID("ID_BUTTON_PLAY_AUDIO"), CMainFrame::OnButtonPlayAudio)
    EVT_BUTTON(XRCID("ID_BUTTON_PLAY_AUDIO_NO_LOOP"), CMainFrame::OnButtonPlayAudioNoLoop)
    EVT_BUTTON(XRCID("ID_BUTTON_STOP_AUDIO"), CMainFrame::OnButtonStopAudio)
    EVT_BUTTON(XRCID("ID_BUTTON_GLOBALPROGRESS_ENCODE"), CMainFrame::OnButtonEncodeClicked)
    EVT_BUTTON(XRCID("ID_BUTTON_SAMPLE_TRANSFER"), CMainFrame::OnButtonSimpleTabTransfer)
    EVT_COMMAND(wxID_ANY, Quarn::FileManager::View::EVT_PARTITIONCTRL_SELECTION_CHANGE,
                CMainFrame::OnManagerSelectionChange)
    EVT_MENU_RANGE(KeyRouting::kUpArrow, KeyRouting::kRightArrowShift, CMainFrame::OnKeyCommand)
    EVT_MAXIMIZE(CMainFrame::OnMaximizeWindow)
    EVT_SIZE(CMainFrame::OnResizeWindow)
    EVT_MENU_OPEN(CMainFrame::OnMenuOpen)
    EVT_COMMAND(wxID_ANY, EVENT_RECORD_MOINITOR_REQUEST, CMainFrame::OnRecordMonitorEvent)
    EVT_COMMAND(wxID_ANY, EVENT_RECORD_REQUEST, CMainFrame::OnRecordEvent)
wxEND_EVENT_TABLE()
    // clang-format on

    // ---- Menu operations ----

    wxMenu* CMainFrame::GetMenu(const wxString& title) const {
    // Null stands for both a missing menu bar and an unknown title, and the helpers below rely on
    // that. The index is tested before the cast, because wxNOT_FOUND is negative and would become
    // a huge size_t.
    wxMenuBar* bar = GetMenuBar();
    if (!bar)
        return nullptr;
    const int index = bar->FindMenu(title);
    return index == wxNOT_FOUND ? nullptr : bar->GetMenu(static_cast<size_t>(index));
}

// Switches the items one by one and leaves the menu's own title alone. The result tells whether
// the menu was found, not whether an item changed, so an empty menu still gives true.
bool CMainFrame::EnableMenu(const wxString& title, bool enable) {
    wxMenu* menu = GetMenu(title);
    if (!menu)
        return false;
    for (wxMenuItem* item : menu->GetMenuItems())
        if (!item->IsSeparator())
            item->Enable(enable);
    return true;
}

// The label is compared in full, with the mnemonic mark and the shortcut after the tab:
// "&Undo\tCTRL+Z" matches, "Undo" does not. Only the menu's direct items are searched, not its
// submenus, and the first match wins. Changing a label or shortcut in the menu therefore means
// changing it at the callers too.
wxMenuItem* CMainFrame::FindMenuItem(const wxString& menuTitle, const wxString& itemLabel) const {
    wxMenu* menu = GetMenu(menuTitle);
    if (!menu)
        return nullptr;
    for (wxMenuItem* item : menu->GetMenuItems())
        if (item->GetItemLabel() == itemLabel)
            return item;
    return nullptr;
}

bool CMainFrame::EnableMenuItem(const wxString& menuTitle, const wxString& itemLabel, bool enable) {
    wxMenuItem* item = FindMenuItem(menuTitle, itemLabel);
    if (item)
        item->Enable(enable);
    return item != nullptr;
}

bool CMainFrame::CheckMenuItem(const wxString& menuTitle, const wxString& itemLabel, bool check) {
    wxMenuItem* item = FindMenuItem(menuTitle, itemLabel);
    // Check may only be called on a checkable item. A plain item is left as it is, yet the result
    // is still true because the item was found.
    if (item && item->IsCheckable())
        item->Check(check);
    return item != nullptr;
}

void CMainFrame::RemoveMenuItem(const wxString& menuTitle, const wxString& itemLabel) {
    // Destroy both detaches and deletes the item, so a pointer obtained earlier from FindMenuItem
    // must not be used after this.
    if (wxMenuItem* item = FindMenuItem(menuTitle, itemLabel))
        item->GetMenu()->Destroy(item);
}

void CMainFrame::RemoveMenu(const wxString& title) {
    wxMenuBar* bar = GetMenuBar();
    const int index = bar ? bar->FindMenu(title) : wxNOT_FOUND;
    // Remove only detaches the menu and hands its ownership to the caller, hence the delete. A
    // missing bar or title leaves nothing to do.
    if (index != wxNOT_FOUND)
        delete bar->Remove(static_cast<size_t>(index));
}

bool CMainFrame::FixAppleMenuQuit() {
    // GTK has no application menu: quitting is the File menu's "Exit", which is bound already.
    return false;
}

// Without an undo handler both items are greyed out. The labels must carry the shortcuts exactly
// as the menu does, or the lookup finds nothing and the items keep their old state.
void CMainFrame::Undo_UpdateUI() {
    const CUndoHandler* undo = CUndoHandler::S_Get();
    EnableMenuItem("Edit", "&Undo\tCTRL+Z", undo && undo->HasUndoPoints());
    EnableMenuItem("Edit", "&Redo\tCTRL+SHIFT+Z", undo && undo->HasRedoPoints());
}

void CMainFrame::ClipboardHandler_UpdateUI() {
    const CClipboardHandler* clipboard = CClipboardHandler::S_Get();
    EnableMenuItem("Edit", "&Paste Zone/Sample Properties\tCTRL+V",
                   clipboard && clipboard->IsZoneInClipboard());
}

// The consolidate item is set at the moment the File menu opens, so project changes need not
// update it themselves. It is available only for a project that has been saved and is not yet
// consolidated. Other menus, and events without a menu, are ignored.
void CMainFrame::OnMenuOpen(wxMenuEvent& event) {
    if (!event.GetMenu() || event.GetMenu() != GetMenu("File"))
        return;
    event.GetMenu()->Enable(XRCID("ID_MENUITEM_CONSOLIDATE_PROJECT"),
                            m_projectManager->IsProjectSaved() && !m_projectManager->IsProjectConsolidated());
}

// ---- Menu commands ----

void CMainFrame::OnImport(wxCommandEvent& event) {
    if (IsProjectLocked())
        return;
    // XRCID yields its number at run time, so the ids cannot be case labels and are compared one
    // after another. Five import items are bound to this handler; the last branch serves the one
    // left over, the import of the selection. A further item bound here would land there too
    // unless it gets its own test.
    const int id = event.GetId();
    if (id == XRCID("ID_MENUITEM_IMPORT_SMART"))
        m_view->ImportAutoDialog();
    else if (id == XRCID("ID_MENUITEM_IMPORT_MULTI"))
        m_view->ImportManualDialog();
    else if (id == XRCID("ID_MENUITEM_IMPORT_SINGLE"))
        m_view->ImportSingleDialog();
    else if (id == XRCID("ID_MENUITEM_IMPORT_FOLDER"))
        m_view->ImportDirDialog();
    else
        m_view->ImportSelection();
    CApp::S_Get()->StealFocus();
}

void CMainFrame::OnOpenManager(wxCommandEvent&) {
    if (!m_recModeInput)
        m_view->OpenManager();
}

void CMainFrame::OnProjectEncodeAndTransfer(wxCommandEvent&) {
    if (!m_recModeInput)
        m_view->EncodeAndDownload();
}

// The menu's Save And Transfer and its key: in simple mode the page's own Save & Transfer; the
// expert pages' encode of a fixed format into the media folder only in advanced mode.
void CMainFrame::OnEncodeAllAndDump(wxCommandEvent& event) {
    // Neither mode is checked for a lock here: in simple mode the button's handler called below
    // makes that test itself.
    if (m_view->IsAdvancedMode())
        m_view->EncodeAndDownload();
    else
        OnButtonSimpleTabTransfer(event);
}

void CMainFrame::OnMenuSettings(wxCommandEvent&) {
    if (!m_recModeInput)
        m_view->ShowSettings();
}

// The Generate key: in simple mode the page's save and generate, without the transfer; the expert
// pages' encode of a fixed format into the media folder only in advanced mode.
void CMainFrame::OnEncodeOnly(wxCommandEvent&) {
    // The false asks for no transfer, where the transfer button passes true to the same method.
    if (m_view->IsAdvancedMode())
        m_view->EncodeOnly();
    else if (!IsProjectLocked())
        m_view->SaveAndGenerate_Simple(false);
}

void CMainFrame::OnMenuSelectAll(wxCommandEvent&) {
    // The order of the tests matters, because ForwardKeyTextCtrl has an effect: it is reached only
    // when recording is off and input is enabled, and when it returns true the text control has
    // already been given the command.
    if (m_recModeInput || !m_userInputEnabled || ForwardKeyTextCtrl(1))
        return;
    m_view->OnMenuSelectAll();
    CApp::S_Get()->StealFocus();
}

void CMainFrame::OnMenuRemove(wxCommandEvent&) {
    // Serves the menu item and also the Delete key, which arrives through RunKeyCommand. While the
    // project is locked the key is not passed to a text control either, since the lock is tested
    // first.
    if (IsProjectLocked() || ForwardKeyTextCtrl(127))
        return;
    m_view->OnMenuRemove();
    CApp::S_Get()->StealFocus();
}

void CMainFrame::OnMenuUndo(wxCommandEvent&) {
    // Undo changes the project, which must stay as it is while the encode engine reads it or a
    // recording is under way.
    if (!IsProjectLocked())
        CUndoHandler::S_Get()->Undo();
}

void CMainFrame::OnMenuRedo(wxCommandEvent&) {
    if (!IsProjectLocked())
        CUndoHandler::S_Get()->Redo();
}

void CMainFrame::OnMenuTool(wxCommandEvent& event) {
    if (m_recModeInput)
        return;
    const int id = event.GetId();
    CView& view = *m_view;
    // The transposition is counted in semitones, so an octave is 12 and the sign gives the
    // direction. An id without a branch does nothing.
    if (id == XRCID("ID_MENUITEM_TRANS_SEM_UP"))
        view.ToolTranspose(1);
    else if (id == XRCID("ID_MENUITEM_TRANS_SEM_DOWN"))
        view.ToolTranspose(-1);
    else if (id == XRCID("ID_MENUITEM_TRANS_OCT_UP"))
        view.ToolTranspose(12);
    else if (id == XRCID("ID_MENUITEM_TRANS_OCT_DOWN"))
        view.ToolTranspose(-12);
    else if (id == XRCID("ID_MENUITEM_STROKE_GAIN_NORMALIZE"))
        view.ToolGainNormalize();
    else if (id == XRCID("ID_MENUITEM_STROKE_GAIN_RESET"))
        view.ToolGainReset();
    else if (id == XRCID("ID_MENUITEM_LOOP_ENABLE_ALL"))
        view.ToolLoopEnableAll();
    else if (id == XRCID("ID_MENUITEM_LOOP_DISABLE_ALL"))
        view.ToolLoopDisableAll();
    else if (id == XRCID("ID_MENUITEM_LOOP_COPY_ALL"))
        view.ToolLoopCopyFocusSettings();
    else if (id == XRCID("ID_MENUITEM_ZOOM_IN"))
        view.ToolZoomIn();
    else if (id == XRCID("ID_MENUITEM_ZOOM_OUT"))
        view.ToolZoomOut();
}

void CMainFrame::OnMenuToolCopyZone(wxCommandEvent&) {
    // With the focus in a text control, copy works on its text and the zone is not copied.
    if (!m_recModeInput && !ForwardKeyTextCtrl(3))
        m_view->ToolCopyZone();
}

void CMainFrame::OnMenuToolPasteZone(wxCommandEvent&) {
    // The same rule as for copying: a focused text control receives the paste, and the view pastes
    // zone properties only when there is none.
    if (!m_recModeInput && !ForwardKeyTextCtrl(22))
        m_view->ToolPasteZone();
}

// Two of these items can be checked, and their new state is passed on: DO_SHOWFREE to
// OnManagerOrganize and DO_LOAD to OnManagerLoad. The others are plain commands.
void CMainFrame::OnManagerCommand(wxCommandEvent& event) {
    const int id = event.GetId();
    if (id == XRCID("ID_MENUITEM_DO_CLEAN"))
        m_view->OnManagerClean();
    else if (id == XRCID("ID_MENUITEM_DO_FORMAT"))
        m_view->OnManagerFormat();
    else if (id == XRCID("ID_MENUITEM_DO_UPLOAD"))
        m_view->OnManagerUpload();
    else if (id == XRCID("ID_MENUITEM_DO_DOWNLOAD"))
        m_view->OnManagerDownload();
    else if (id == XRCID("ID_MENUITEM_DO_SHOWFREE"))
        m_view->OnManagerOrganize(event.IsChecked());
    else if (id == XRCID("ID_MENUITEM_DO_LOAD"))
        m_view->OnManagerLoad(event.IsChecked());
    else if (id == XRCID("ID_MENUITEM_DO_DELETE"))
        m_view->OnManagerDelete();
    else if (id == XRCID("ID_MENUITEM_DO_REFRESH"))
        m_view->OnManagerRefresh();
}

// Which items make sense depends on what is selected, so the menus are brought up to date on each
// change, whichever control sent it.
void CMainFrame::OnManagerSelectionChange(wxCommandEvent&) {
    UpdateSynthMenus(true);
}

void CMainFrame::OnAdvanced(wxCommandEvent& event) {
    // The event holds the item's state after the click, so this sets the mode to what the menu
    // shows instead of toggling it.
    m_view->EnableAdvancedMode(event.IsChecked());
}

void CMainFrame::OnMenuRecord(wxCommandEvent&) {
    m_view->RecordMenu();
}

void CMainFrame::OnButtonPlayAudio(wxCommandEvent&) {
    m_view->Audio_Play(0, 0);
}

void CMainFrame::OnButtonPlayAudioNoLoop(wxCommandEvent&) {
    // Only the first argument tells the two play buttons apart: 1 here for playing without the
    // loop, 0 for the ordinary button.
    m_view->Audio_Play(1, 0);
}

void CMainFrame::OnButtonStopAudio(wxCommandEvent&) {
    m_view->Audio_Stop();
}

void CMainFrame::OnButtonEncodeClicked(wxCommandEvent&) {
    m_view->EncodeAndDownload();
}

// Reached from the button and, in simple mode, from the menu through OnEncodeAllAndDump, so the
// lock test here covers both ways in.
void CMainFrame::OnButtonSimpleTabTransfer(wxCommandEvent&) {
    if (!IsProjectLocked())
        m_view->SaveAndGenerate_Simple(true);
}

void CMainFrame::OnMaximizeWindow(wxMaximizeEvent& event) {
    CApp::S_Get()->MagicLayout();
    // Skip lets the toolkit and other handlers finish the maximizing.
    event.Skip();
}

void CMainFrame::OnFullScreen(wxFullScreenEvent& event) {
    // A window at exactly its maximum size is first made one pixel smaller each way, so 1920 by
    // 1080 becomes 1919 by 1079, and the layout then runs on that size.
    if (GetSize() == GetMaxSize())
        SetSize(GetSize() - wxSize(1, 1));
    CApp::S_Get()->MagicLayout();
    event.Skip();
}

void CMainFrame::OnRecordEvent(wxCommandEvent& event) {
    // The import of the take just stopped lets the event loop run: the record key does nothing
    // until it has returned.
    if (IsImporting())
        return;
    // The event's id carries the request: 0 arms, 1 starts and 2 stops the recording. This is why
    // the event table binds the event with wxID_ANY; a fixed id there would let only one request
    // through. Unknown values are ignored.
    switch (event.GetId()) {
    case 0:
        m_view->RecordArm(-1);
        break;
    case 1:
        m_view->RecordStart();
        break;
    case 2:
        m_view->RecordStop(true);
        break;
    default:
        break;
    }
}

void CMainFrame::OnRecordMonitorEvent(wxCommandEvent& event) {
    // The id is again the request and not a flag: 0 switches monitoring on and 1 switches it off,
    // while 2 asks for an update.
    switch (event.GetId()) {
    case 0:
        m_view->RecordMonitorEnable(true);
        break;
    case 1:
        m_view->RecordMonitorEnable(false);
        break;
    case 2:
        m_view->RecordMonitorUpdate();
        break;
    default:
        break;
    }
}
