/*
 * Builds the pane's controls, binds their events to the pane's operations, and takes in what the
 * file manager reports. OnPartitionState copies the reported partition and file records into
 * m_partInfo and m_files, then has the list rebuilt from them; OnFileState patches one record in
 * place. List actions arrive as command events that bubble up from the child controls, and
 * SendEvent raises the pane's own. Set-up has an order: controls exist before events are bound,
 * and SetPartition runs before ConnectFileManagerCommand. Locations of finished commands are
 * gathered one by one and handled together once the file manager is ready.
 */
#include "lib/filemanager/gui/LibrarianCtrl.h"

#include "lib/filemanager/gui/FileListEvents.h"
#include "lib/widget/LightAndDarkBitmap.h"

#include <wx/choice.h>
#include <wx/generic/stattextg.h>
#include <wx/sizer.h>
#include <wx/srchctrl.h>

namespace Quarn::FileManager::View {

// These are the definitions behind the header's wxDECLARE_EVENT lines. Their numbers are allotted
// at run time, so they can be compared or bound but not used as case labels.
wxDEFINE_EVENT(EVT_LIBRARIANCTRL_ISSUE_COMMAND, wxCommandEvent);
wxDEFINE_EVENT(EVT_LIBRARIANCTRL_SELECTION_LOST_PERHAPS, wxCommandEvent);
wxDEFINE_EVENT(EVT_LIBRARIANCTRL_SELECTION_REPLACE, wxCommandEvent);
wxDEFINE_EVENT(EVT_LIBRARIANCTRL_SELECTION_REPLACE_WITH_FILE, wxCommandEvent);
wxDEFINE_EVENT(EVT_LIBRARIANCTRL_SELECTION_RELINK, wxCommandEvent);
wxDEFINE_EVENT(EVT_LIBRARIANCTRL_SELECTION_RELINK_DEP, wxCommandEvent);
wxDEFINE_EVENT(EVT_FILELISTCTRL_HANDLE_SELECTION, wxCommandEvent);

namespace {

// A keyboard: a frame, seven white keys and five black ones, in a 34 by 34 view box.
wxString KeyboardSvg(const char* line, const char* black) {
    wxString svg = wxString::Format("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 34 34\">"
                                    "<rect x=\"2\" y=\"7\" width=\"30\" height=\"20\" rx=\"2\" fill=\"none\" "
                                    "stroke=\"%s\" stroke-width=\"2\"/>",
                                    line);
    // The product is taken before the integer division, which keeps the rounding small: key 1
    // gives 2 + 30 / 7 = 6 and key 6 gives 2 + 180 / 7 = 27. Keys 0 and 7 are left out because the
    // frame already draws those edges.
    for (int key = 1; key < 7; ++key)
        svg += wxString::Format(
            "<line x1=\"%d\" y1=\"8\" x2=\"%d\" y2=\"26\" stroke=\"%s\" stroke-width=\"1\"/>",
            2 + key * 30 / 7, 2 + key * 30 / 7, line);
    // Divider 3 gets no black key, as between E and F on a piano. The bar starts one unit left of
    // its divider: for key 4 the divider is at 2 + 120 / 7 = 19 and the bar runs from 18 to 21.
    for (const int key : {1, 2, 4, 5, 6})
        svg += wxString::Format("<rect x=\"%d\" y=\"8\" width=\"3\" height=\"11\" fill=\"%s\"/>",
                                2 + key * 30 / 7 - 1, black);
    return svg + "</svg>";
}

wxBitmapBundle TitleIcon(bool dark) {
    const wxString svg = dark ? KeyboardSvg("#d0d0d0", "#d0d0d0") : KeyboardSvg("#303030", "#303030");
    // The size is the bundle's default one; the vector source lets wxWidgets render it larger for
    // high-DPI screens. The buffer from utf8_str lives until the end of this statement.
    return wxBitmapBundle::FromSVG(svg.utf8_str(), wxSize(20, 20));
}

} // namespace

// The helpers receive the pane while its control pointers are still null, so they can't use the
// controls before BuildControls has run. BindEvents comes after it too, since it dereferences
// m_searchCtrl.
CLibrarianCtrl::CLibrarianCtrl(wxWindow* parent, wxWindowID id, IParentDragDrop* parentDragDrop)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "LibrarianCtrl"),
      m_searchDelay(std::make_unique<Delegate::CDelayed<void()>>(this, &CLibrarianCtrl::DoSearch)),
      m_pendingDrops(std::make_unique<CDeferredDrops>(*this)),
      m_transcodeHelper(
          std::make_unique<Util::CTranscodeHelper>(static_cast<Util::ITranscodeHelper&>(*this))),
      m_restore(std::make_unique<Util::CRestore>(this)) {
    BuildControls();
    m_fileList->SetDragDrop(parentDragDrop);
    BindEvents();
    m_fileList->Enable(true);
}

// The resets run in the destructor's body, where the other members still exist and virtual calls
// still reach this class. The delayed search goes first, so that it can't start a DoSearch on a
// half-emptied pane. The child windows outlive all this: the wxWidgets base class destroys them
// afterwards.
CLibrarianCtrl::~CLibrarianCtrl() {
    m_searchDelay.reset();
    m_pendingDrops.reset();
    m_files.Free();
    m_tempFolder.reset();
    m_queuedUnzips.clear();
    m_transcodeHelper.reset();
    m_restore.reset();
}

// GetCmd dereferences m_cmdEx, so this must run before the list asks for it. The restore object
// needs the same pointer and gets it here.
void CLibrarianCtrl::Hack_ConnectCommandEx(ICommandEx* cmdEx) {
    m_cmdEx = cmdEx;
    m_restore->Hack_ConnectCommandEx(cmdEx);
}

void CLibrarianCtrl::BuildControls() {
    m_titleLabel = new wxGenericStaticText(this, wxID_ANY, "Not Connected");
    m_titleLabel->SetFont(m_titleLabel->GetFont().Scaled(1.2f).Bold());
    // The pane is passed twice, as parent window and as the IFileListCtrl that answers the list's
    // questions. With wxLC_VIRTUAL the control stores no row texts and asks for them when it
    // draws.
    m_fileList = new CFileListCtrl(this, this, kFileListId, wxDefaultPosition, wxDefaultSize,
                                   wxLC_REPORT | wxLC_VIRTUAL);
    m_bankList = new CBankListCtrl(this);
    m_bankList->AddListener(this);
    m_bankList->Hide();
    auto* icon = new Widget::CLightAndDarkBitmap(this, TitleIcon(false), TitleIcon(true));
    m_searchCtrl = new wxSearchCtrl(this, kIdSearch, wxString(), wxDefaultPosition, wxSize(150, -1), 0,
                                    wxDefaultValidator, "searchCtrl");
    m_searchCtrl->ShowCancelButton(true);
    m_bankChoice = new wxChoice(this, kIdBankChoice, wxDefaultPosition, wxSize(200, -1), 0, nullptr, 0,
                                wxDefaultValidator, "choice");

    auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
    titleRow->Add(icon, 0, wxALIGN_CENTER_VERTICAL);
    titleRow->AddSpacer(5);
    titleRow->Add(m_titleLabel, 0, wxALIGN_CENTER_VERTICAL);
    auto* titleColumn = new wxBoxSizer(wxVERTICAL);
    titleColumn->Add(titleRow);
    titleColumn->Add(m_bankChoice, 0, wxTOP, 10);
    auto* header = new wxBoxSizer(wxHORIZONTAL);
    header->Add(titleColumn);
    // The stretch takes all spare width, which pushes the search box to the right edge.
    header->AddStretchSpacer(100);
    header->Add(m_searchCtrl, 0, wxALIGN_BOTTOM);
    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    listRow->Add(m_fileList, 1, wxEXPAND);
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(header, 0, wxEXPAND);
    content->AddSpacer(10);
    content->Add(listRow, 1, wxEXPAND);
    m_bankListSizer = new wxBoxSizer(wxVERTICAL);
    m_bankListSizer->Add(m_bankList, 1, wxEXPAND);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_bankListSizer, 0);
    sizer->Add(content, 1, wxEXPAND);
    // A fixed spacer, 20 wide, that serves as the right margin.
    sizer->Add(20, 1);
    SetSizer(sizer);
}

void CLibrarianCtrl::BindEvents() {
    // The selection is read when an event is handled, not when it is bound. The handlers capture
    // this lambda by value because the local is gone once BindEvents returns.
    const auto selection = [this] {
        std::vector<SFileSpec> specs;
        GetSelectedEntries(specs);
        return specs;
    };
    Bind(wxEVT_CHOICE, &CLibrarianCtrl::OnBankChosen, this, kIdBankChoice);
    Bind(EVT_FILELISTCTRL_ITEM_ACTIVATED, [this](wxCommandEvent&) { FocusSelection(); });
    Bind(EVT_FILELISTCTRL_ITEM_SELECTED, &CLibrarianCtrl::OnFileSelected, this);
    Bind(EVT_FILELISTCTRL_ITEM_DESELECTED, &CLibrarianCtrl::OnFileSelected, this);
    Bind(EVT_FILELISTCTRL_DELETE_SELECTION, [this, selection](wxCommandEvent&) { DeleteFiles(selection()); });
    Bind(EVT_FILELISTCTRL_DOWNLOAD_CANCEL, [this, selection](wxCommandEvent&) { DeleteFiles(selection()); });
    Bind(EVT_FILELISTCTRL_RENAME_SELECTION, [this](wxCommandEvent&) { RenameSelection(); });
    Bind(EVT_FILELISTCTRL_UPLOAD_SELECTION, [this](wxCommandEvent&) { UploadSelection(); });
    Bind(EVT_FILELISTCTRL_REPLACE_SELECTION, [this](wxCommandEvent&) { ReplaceSelection(); });
    Bind(EVT_FILELISTCTRL_RELINK_SELECTION,
         [this](wxCommandEvent&) { SendEvent(EVT_LIBRARIANCTRL_SELECTION_RELINK, 0, false); });
    // The dependency index travels in the event's int and is handed on unchanged.
    Bind(EVT_FILELISTCTRL_RELINK_SELECTION_DEP, [this](wxCommandEvent& event) {
        SendEvent(EVT_LIBRARIANCTRL_SELECTION_RELINK_DEP, 0, false, event.GetInt());
    });
    Bind(EVT_FILELISTCTRL_DOWNLOAD, [this](wxCommandEvent&) { Download(); });
    Bind(EVT_FILELISTCTRL_REFRESH, &CLibrarianCtrl::OnKeyRefresh, this);
    Bind(EVT_FILELISTCTRL_DUPLICATE, [this](wxCommandEvent&) { DuplicateSelection(); });
    Bind(EVT_FILELISTCTRL_HANDLE_SELECTION, &CLibrarianCtrl::OnHandleSelection, this);
    Bind(EVT_FILELISTCTRL_REPAIR_DEPENDENCIES, [this](wxCommandEvent&) { RestoreDependencies(); });
    Bind(EVT_LIBRARIANCTRL_DROP_FILE, &CLibrarianCtrl::OnFilesDroppedContinue, this);
    Bind(wxEVT_TEXT, &CLibrarianCtrl::OnSearchTextFieldChanged, this, kIdSearch);
    // The toolkit's search entry takes Escape itself and reports it as a cancel.
    Bind(wxEVT_SEARCH_CANCEL, &CLibrarianCtrl::OnSearchCancel, this, kIdSearch);
    // Key events don't propagate to parent windows as command events do, so this handler has to
    // sit on the search control itself.
    m_searchCtrl->Bind(wxEVT_KEY_DOWN, &CLibrarianCtrl::OnTextSearchKeyDown, this);
    // Skip lets wxWidgets' own handler run as well, which forwards the colour change to the child
    // windows.
    Bind(wxEVT_SYS_COLOUR_CHANGED, [](wxSysColourChangedEvent& event) { event.Skip(); });
}

// A direct event has been fully handled when this returns; a queued one runs later from the event
// loop. wxQueueEvent takes ownership of a heap object, hence the clone of the local event.
void CLibrarianCtrl::SendEvent(wxEventType type, int id, bool queued, int value) {
    wxCommandEvent event(type, id);
    event.SetEventObject(this);
    event.SetInt(value);
    if (queued)
        wxQueueEvent(GetEventHandler(), event.Clone());
    else
        GetEventHandler()->ProcessEvent(event);
}

void CLibrarianCtrl::SetPartition(uint32_t partition) {
    m_partition = partition;
    m_dropSpec = SFileSpec(partition);
    ListCtrlRefresh(kRefreshHeader);
}

void CLibrarianCtrl::ConnectFileManagerCommand(ICommand* cmd) {
    m_cmd = cmd;
    // Registration uses m_partition, which is still 0xFFFFFFFF if SetPartition hasn't run. The
    // command interface must not be null.
    m_cmd->RegisterCallback(m_partition, this);
}

void CLibrarianCtrl::SetConfig(const SConfig& config) {
    m_config = config;
    m_fileList->SetConfig(config);
    // One bank list flag is enough to give up the drop-down: with m_pianoBankList set,
    // UseDropDownBankChooser is false and the choice is hidden. Layout then hands the freed space
    // to the remaining controls.
    if (!UseDropDownBankChooser())
        m_bankChoice->Hide();
    else
        m_bankListSizer->ShowItems(false);
    Layout();
}

// The partition panel disables the pane with everything else while the file manager is
// busy; the list then greys its rows and the item texts stay empty.
bool CLibrarianCtrl::Enable(bool enable) {
    m_fileList->Enable(enable);
    // The result is the panel's own: false when the pane was already in the requested state.
    return wxPanel::Enable(enable);
}

void CLibrarianCtrl::SetExpanded(bool on) {
    m_expanded = on;
    ListCtrlRefresh(kRefreshFull);
}

wxString CLibrarianCtrl::GetTitle() const {
    return m_titleLabel->GetLabel();
}

void CLibrarianCtrl::SetStatusLabel(const wxString& text) {
    if (m_progress)
        m_progress->OnStatusLabel(text);
}

// The box runs a nested event loop in which the pane may be disposed of. After false, a caller
// must return without doing the rest of its work.
bool CLibrarianCtrl::ErrorBox(const wxString& text, const wxString& caption) {
    return Dialogs().Run([&] {
        if (m_progress)
            m_progress->OnErrorDialog(text, caption);
    });
}

// Without a progress sink the answer is false, so the work carries on. Otherwise only a return of
// exactly 1 from the sink counts as a request to stop.
bool CLibrarianCtrl::ReportProgress(double percent) {
    if (!m_progress)
        return false;
    ProtocolManager::IProgress::SProgress progress;
    progress.m_percent = percent;
    progress.m_command = 20;
    return m_progress->OnProgress(progress) == 1;
}

// The id is replaced by the pane's, so that a parent can tell which pane asked, and Skip sends the
// event on up to it.
void CLibrarianCtrl::OnKeyRefresh(wxCommandEvent& event) {
    event.SetId(GetId());
    event.Skip();
}

// Callbacks of the file manager

void CLibrarianCtrl::OnState(uint32_t, ICallback::EState state, const wxString&) {
    switch (state) {
    case ICallback::kStateReady:
        m_queuedUnzips.clear();
        Focus_Update();
        m_fileList->ClearDependencyCache();
        // This is the wxWindow repaint, without erasing the background, and not a rebuild of the
        // rows. The dependency cache is emptied before it, so the repaint can't show cached
        // dependencies.
        Refresh(false);
        break;
    case ICallback::kStateConnected:
        Focus_CancelPendingUpdate();
        break;
    case ICallback::kStateDisconnected:
        m_queuedUnzips.clear();
        Focus_CancelPendingUpdate();
        OnDisconnect();
        break;
    default:
        break;
    }
}

void CLibrarianCtrl::OnDisconnect() {
    // The records go before the refresh, which therefore finds no files to list. m_partInfo is
    // left as it was.
    m_files.Free();
    ListCtrlRefresh(kRefreshFull);
    m_bankFileCounts.clear();
}

void CLibrarianCtrl::OnCommandCompleted(const ICallback::SCmdInfo& info) {
    if (info.result != ICallback::kSuccess)
        return;
    switch (info.command) {
    case ICallback::kCmdDownload:
    case ICallback::kCmdSwap:
    case ICallback::kCmdMove:
    case ICallback::kCmdRename:
    case ICallback::kCmdCopy:
        // Each success only adds a location. Three downloads in one queue add three, and the
        // Focus_Update on the ready state deals with them together.
        Focus_AppendLocation(info.spec);
        break;
    case ICallback::kCmdDelete:
        // Queued, so that the handlers run after this callback has returned. A hidden pane sends
        // nothing.
        if (IsShown())
            SendEvent(EVT_LIBRARIANCTRL_SELECTION_LOST_PERHAPS, GetId(), true);
        break;
    default:
        break;
    }
}

void CLibrarianCtrl::OnPartitionState(uint32_t, ICallback::EResult result,
                                      const Protocol::FileTransfer::CPartInfo& info,
                                      const Protocol::FileTransfer::CFilePtrList& files, const wxString&,
                                      bool) {
    // The old records go even when the result is a failure: the list then becomes empty while
    // m_partInfo keeps its earlier contents. On success the bank selector is updated before the
    // list is refreshed.
    m_files.Free();
    if (result == ICallback::kSuccess) {
        m_partInfo = info;
        m_files.Copy(files);
        UpdateBankSelector();
    }
    ListCtrlRefresh(kRefreshFull);
}

// The record is overwritten where it stands, and a file the pane doesn't know is ignored rather
// than added. Only this file is refreshed in the list, so the bank and search filters aren't
// applied again here.
void CLibrarianCtrl::OnFileState(uint32_t, const Protocol::FileTransfer::CFile& file) {
    if (Protocol::FileTransfer::CFile* known = m_files.Find(file.GetSpec())) {
        *known = file;
        m_fileList->RefreshFile(file);
    }
}

} // namespace Quarn::FileManager::View
