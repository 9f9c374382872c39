/*
 * Builds the panes and the status area, then moves information in two directions. File-manager
 * callbacks update the usage display, the enabled state and the cancel state first and then go
 * down to the panes; events bubbling up from the panes are turned into the panel's own queued
 * events for its parents. m_activePane, changed by selections and pane commands, decides where
 * select-all and the user focus go. m_slotCountMode, taken from the last successful partition
 * state, decides when a success message and the end of cancelling reach the progress display.
 * Create has to run before the other methods, since most of them use the child windows unchecked,
 * and the commands also need m_cmd connected.
 */
#include "lib/filemanager/gui/PartitionCtrl.h"

#include "app/core/DialogService.h"
#include "lib/filemanager/gui/FileListEvents.h"
#include "lib/filemanager/gui/LibrarianCtrl.h"
#include "lib/filemanager/gui/PartitionUsage.h"
#include "lib/filemanager/gui/SoundLibraryPanel.h"
#include "lib/filemanager/gui/UsageBase.h"
#include "lib/widget/art/ArtProvider.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

namespace Quarn::FileManager::View {

wxDEFINE_EVENT(EVT_PARTITIONCTRL_SELECTION_CHANGE, wxCommandEvent);
wxDEFINE_EVENT(EVT_PARTITIONCTRL_DOWNLOAD_MODE_ENABLE, wxCommandEvent);
wxDEFINE_EVENT(EVT_PARTITIONCTRL_SELECTION_REPLACE, wxCommandEvent);
wxDEFINE_EVENT(EVT_PARTITIONCTRL_SELECTION_REPLACE_WITH_FILE, wxCommandEvent);
wxDEFINE_EVENT(EVT_PARTITIONCTRL_SELECTION_RELINK, wxCommandEvent);
wxDEFINE_EVENT(EVT_PARTITIONCTRL_SELECTION_RELINK_DEP, wxCommandEvent);
wxDEFINE_EVENT(EVT_PARTITIONCTRL_BUTTON_WARNING, wxCommandEvent);
wxDEFINE_EVENT(EVT_PARTITIONCTRL_BUTTON_WARNING2, wxCommandEvent);

// Creation by class name uses the default constructor, which leaves the pane and control pointers
// null until Create is called.
wxIMPLEMENT_DYNAMIC_CLASS(CPartitionCtrl, wxPanel);

namespace {

constexpr const char* s_kNoSynth = "No synth connected";

// Returns a copy, and an empty bitmap when the art provider has no such icon, so the static bitmap
// can be built either way.
wxBitmap ArtBitmap32(Art::EIcon icon) {
    const wxBitmap* bitmap = Art::CArtProvider::S_Get()->GetBitmap32(icon);
    return bitmap ? *bitmap : wxNullBitmap;
}

} // namespace

CPartitionCtrl::CPartitionCtrl(bool compact, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, long style) {
    Create(compact, parent, id, pos, size, style);
}

// Nothing is deleted by hand: the panes and status controls are child windows that wxWidgets
// destroys with the panel, and the connected objects are merely pointed at.
CPartitionCtrl::~CPartitionCtrl() = default;

bool CPartitionCtrl::Create(bool compact, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                            const wxSize& size, long style, const wxString& name) {
    wxPanel::Create(parent, id, pos, size, style, name);
    // The name goes into the no-data text built by InitGaugeLabels below; the first successful
    // OnPartitionState replaces it.
    m_partInfo.props.name = "Partition";
    m_compact = compact;
    m_splitPane = true;
    BuildControls();
    // Measured before UpdateSplitPane hides the right pane and before InitGaugeLabels replaces the
    // sample usage text, so both count in the size hints.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    CentreOnParent(wxBOTH);
    EnableAll(false);
    InitGaugeLabels();
    SetUsageTooltip(s_kNoSynth);

    // Command events climb from child to parent, so one binding here hears both panes; handlers
    // that need to know the sender ask PaneOf.
    Bind(EVT_FILELISTCTRL_ITEM_SELECTED, &CPartitionCtrl::OnFileSelected, this);
    Bind(EVT_FILELISTCTRL_ITEM_DESELECTED, &CPartitionCtrl::OnFileDeselected, this);
    Bind(EVT_LIBRARIANCTRL_SELECTION_LOST_PERHAPS, &CPartitionCtrl::OnFileDeselected, this);
    Bind(EVT_FILELISTCTRL_REFRESH, &CPartitionCtrl::OnRefreshButton, this);
    Bind(EVT_LIBRARIANCTRL_ISSUE_COMMAND, &CPartitionCtrl::OnLibrarianIssueCommandEvent, this);
    for (const wxEventTypeTag<wxCommandEvent>* type :
         {&EVT_LIBRARIANCTRL_SELECTION_REPLACE, &EVT_LIBRARIANCTRL_SELECTION_REPLACE_WITH_FILE,
          &EVT_LIBRARIANCTRL_SELECTION_RELINK, &EVT_LIBRARIANCTRL_SELECTION_RELINK_DEP})
        Bind(*type, &CPartitionCtrl::OnRepost, this);
    // The lambdas do not skip the event, so the plain button click ends here and the parents hear
    // the panel's own event instead.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { PostEvent(EVT_PARTITIONCTRL_BUTTON_WARNING); }, kIdButton1);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { PostEvent(EVT_PARTITIONCTRL_BUTTON_WARNING2); }, kIdButton2);

    // The panel starts with one visible pane. The right one is hidden, not missing, so calls to
    // m_right remain valid.
    m_splitPane = false;
    UpdateSplitPane();
    return true;
}

void CPartitionCtrl::BuildControls() {
    m_left = new CLibrarianCtrl(this, kIdLeftPane, this);
    m_right = new CLibrarianCtrl(this, kIdRightPane, this);
    auto* panes = new wxBoxSizer(wxHORIZONTAL);
    panes->Add(m_left, 1, wxEXPAND);
    // The gap is a border of the right pane's sizer item, so it vanishes together with the pane
    // when that is hidden.
    panes->Add(m_right, 1, wxEXPAND | wxLEFT, 20);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(panes, 1, wxEXPAND);

    auto* status = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    status->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
    // An explicit background does not follow the appearance by itself.
    status->Bind(wxEVT_SYS_COLOUR_CHANGED, [status](wxSysColourChangedEvent& event) {
        status->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
        status->Refresh();
        // Lets the default handling run as well, which passes the colour change on to the child
        // windows.
        event.Skip();
    });
    // This text lends its width to the size hints taken in Create and is replaced before Create
    // returns.
    m_usageLabel = new wxStaticText(status, kIdUsageText, "XXX.XX MB used, XXX.XX MB free.");
    if (m_compact)
        m_usage = new CUsageCircle(status, kIdUsage, wxDefaultPosition, wxSize(29, 29));
    else
        m_usage = new CUsageBar(status, kIdUsage, wxDefaultPosition, wxSize(350, 8));
    m_hintIcon = new wxStaticBitmap(status, wxID_ANY, ArtBitmap32(Art::kTip));
    m_warningIcon = new wxStaticBitmap(status, wxID_ANY, ArtBitmap32(Art::kWarning));
    m_warningText = new wxStaticText(status, wxID_ANY,
                                     " WARNING: One or more sounds seem to be broken. \n"
                                     " Please delete the broken sounds and restart your Vesk unit. ");
    m_button2 = new wxButton(status, kIdButton2, "Button 2");
    m_button1 = new wxButton(status, kIdButton1, "Button 1");
    // These stay out of the layout until ShowWarning gives them their texts and shows the ones it
    // needs.
    for (wxWindow* hidden :
         std::initializer_list<wxWindow*>{m_hintIcon, m_warningIcon, m_warningText, m_button2, m_button1})
        hidden->Hide();

    // Compact puts circle, text and warning controls in one row; otherwise they are stacked. The
    // outer sizer below runs across this direction, so its two spacers give a ten-pixel margin on
    // the other axis.
    auto* inner = new wxBoxSizer(m_compact ? wxHORIZONTAL : wxVERTICAL);
    inner->AddSpacer(10);
    if (m_compact) {
        inner->Add(m_usage, 0, wxALIGN_CENTER);
        inner->AddSpacer(5);
        inner->Add(m_usageLabel, 0, wxALIGN_CENTER | wxALL, 5);
    } else {
        inner->Add(m_usageLabel, 0, wxBOTTOM, 2);
        inner->Add(m_usage, 0, 0);
    }
    inner->AddSpacer(15);
    inner->Add(m_hintIcon, 0, wxALIGN_CENTER | wxLEFT, 10);
    inner->Add(m_warningIcon, 0, wxALIGN_CENTER | wxLEFT, 10);
    // Beside the icons the text is centred with them; under the usage it takes the width.
    inner->Add(m_warningText, 1, m_compact ? wxALIGN_CENTER_VERTICAL | wxLEFT : wxEXPAND | wxLEFT, 10);
    inner->Add(m_button2, 0, wxALIGN_CENTER | wxLEFT, 10);
    inner->Add(m_button1, 0, wxALIGN_CENTER | wxLEFT, 10);
    inner->AddSpacer(15);
    inner->AddSpacer(10);
    auto* outer = new wxBoxSizer(m_compact ? wxVERTICAL : wxHORIZONTAL);
    outer->AddSpacer(10);
    outer->Add(inner, 0, 0);
    outer->AddSpacer(10);
    status->SetSizer(outer);

    auto* statusRow = new wxBoxSizer(wxHORIZONTAL);
    statusRow->Add(status, 1, wxEXPAND | wxRIGHT, 20);
    auto* main = new wxBoxSizer(wxVERTICAL);
    // The panes take the spare height; the status row has proportion 0 and keeps its own.
    main->Add(top, 1, wxEXPAND);
    main->AddSpacer(10);
    main->Add(statusRow, 0, wxEXPAND);
    SetSizer(main);
}

// The usage bar or circle is left out, so it is not greyed while the controls are disabled.
// Disabling a pane also blocks the windows inside it.
void CPartitionCtrl::EnableAll(bool enable) {
    for (wxWindow* window : std::initializer_list<wxWindow*>{m_usageLabel, m_left, m_right, m_warningText,
                                                             m_button1, m_button2, m_hintIcon, m_warningIcon})
        window->Enable(enable);
}

// Splits one value into two settings: kEnabledDownloading (2) enables the controls and marks both
// panes as downloading, while kDisabled (1) disables them and clears that mark. Values above 2
// change nothing.
void CPartitionCtrl::EnableControls(EEnable enable) {
    if (enable > kEnabledDownloading)
        return;
    EnableAll(enable != kDisabled);
    m_left->SetDownloading(enable == kEnabledDownloading);
    m_right->SetDownloading(enable == kEnabledDownloading);
}

// Puts the usage text and gauge back to "no data". The text depends on the compact, deleted-space
// and slot-count flags, so a change of these has to come before the call.
void CPartitionCtrl::InitGaugeLabels() {
    const CUsageTexts texts(m_compact, m_usage->GetInterpretDeletedAsFree(), m_slotCountMode,
                            m_partInfo.props.name);
    m_usageLabel->SetLabel(texts.NoData());
    m_usage->SetUsage(0.0, 0.0, 0.0);
}

wxString CPartitionCtrl::GetUsageText() const {
    return m_usageLabel->GetLabel();
}

// The flag is inverted: showing deleted space means not counting it as free. The label is not
// rebuilt here; its text takes up the flag at the next OnPartitionState or InitGaugeLabels.
void CPartitionCtrl::SetShowDeletedSpace(bool show) {
    m_usage->SetInterpretDeletedAsFree(!show);
    m_usage->SetBrightColors(show);
}

void CPartitionCtrl::SetUsageTooltip(const wxString& text) {
    m_usage->SetToolTip(text);
    if (m_usage2)
        m_usage2->SetToolTip(text);
}

// Without a connected progress display the text is dropped, so callers need no check of their own.
void CPartitionCtrl::StatusLabel(const wxString& text) {
    if (m_progress)
        m_progress->OnStatusLabel(text);
}

void CPartitionCtrl::CancelEnable(bool enable) {
    if (m_progress)
        m_progress->OnCancelEnable(enable);
}

// Queues a heap copy, which the event queue then owns and deletes. Handlers therefore run after
// the current callback or pane event has returned, and may change the panel without disturbing it.
// The event then climbs to the parents like other command events.
void CPartitionCtrl::PostEvent(const wxEventType& type, const wxString& text, int value) {
    wxCommandEvent event(type, 0);
    event.SetEventObject(this);
    event.SetString(text);
    event.SetInt(value);
    wxQueueEvent(this, event.Clone());
}

bool CPartitionCtrl::SetSplitPane(bool split) {
    m_splitPane = split;
    UpdateSplitPane();
    return m_splitPane;
}

void CPartitionCtrl::UpdateSplitPane() {
    // Each pane takes half the width; the right one gives twenty pixels of it to the gap.
    m_right->Show(m_splitPane);
    // A minimum of 0, unlike the default of -1, keeps the panes' best sizes out of the division,
    // so equal proportions give equal shares. At a width of 820 each item gets 410, and the right
    // pane itself 390 after its border of 20.
    m_left->SetMinSize(wxSize(0, 0));
    m_right->SetMinSize(wxSize(0, 0));
    Layout();
}

void CPartitionCtrl::SetExpanded(bool expanded) {
    m_left->SetExpanded(expanded);
    m_right->SetExpanded(expanded);
}

bool CPartitionCtrl::GetExpanded() const {
    return GetFocused()->GetExpanded();
}

void CPartitionCtrl::SetLoadOnArrowKeys(bool on) {
    m_left->SetLoadOnArrowKeys(on);
    m_right->SetLoadOnArrowKeys(on);
}

bool CPartitionCtrl::GetLoadOnArrowKeys() const {
    return GetFocused()->GetLoadOnArrowKeys();
}

// Keeps the selection in one place: the active pane follows the argument, the other is cleared
// either way. With the sound library active, the call goes to that panel alone and the panes are
// left as they are.
void CPartitionCtrl::SelectAllFiles(bool select) {
    if (m_activePane == kPaneSoundLibrary) {
        if (m_soundLibraryPanel)
            m_soundLibraryPanel->SelectAllFiles(select);
        return;
    }
    CLibrarianCtrl* active = m_activePane == kPaneRight ? m_right : m_left;
    CLibrarianCtrl* other = active == m_right ? m_left : m_right;
    active->ListCtrlSelectAll(select);
    other->ListCtrlSelectAll(false);
}

// Gives the user focus to one pane and takes it from the other; with the sound library active,
// neither is touched.
void CPartitionCtrl::SetFocusToList() {
    if (m_activePane == kPaneSoundLibrary)
        return;
    m_left->SetUserFocus(m_activePane == kPaneLeft);
    m_right->SetUserFocus(m_activePane == kPaneRight);
}

// A default SWarning (kind 0) clears the bar, which is how OnState uses it on disconnection. The
// buttons follow their own flags, not the kind.
void CPartitionCtrl::ShowWarning(const SWarning& warning) {
    m_warningIcon->Show(warning.kind == 2);
    m_hintIcon->Show(warning.kind == 1);
    m_warningIcon->SetToolTip(warning.text);
    m_hintIcon->SetToolTip(warning.text);
    m_warningText->SetLabel(warning.text);
    m_warningText->Show(warning.kind != 0);
    m_button1->SetLabel(warning.button1Label);
    m_button2->SetLabel(warning.button2Label);
    m_button1->Show(warning.showButton1);
    m_button2->Show(warning.showButton2);
    Layout();
    // The outer Layout need not change the status panel's size, and then would not rearrange its
    // contents. Texts and visibility have just changed inside it, so it is laid out explicitly.
    m_warningText->GetParent()->Layout();
    Refresh(false);
    // Sorting by errors is switched on here but not off again: a later warning of kind 0 leaves
    // the panes' order alone.
    if (warning.kind != 0 && warning.sortOnFileErrors) {
        m_left->SetSortOnFileErrors();
        m_right->SetSortOnFileErrors();
    }
}

// Keeps the two panes from both carrying out a pending focus update for the same bank; the active
// pane wins. With left on bank 2 and right on bank 5, and neither showing all banks, both keep
// theirs. A hidden right pane loses its update in any case. OnState calls this before it passes
// the ready state to the panes.
void CPartitionCtrl::ListFocus_PrepareUpdate() {
    if (!m_splitPane) {
        m_right->Focus_CancelPendingUpdate();
        return;
    }
    const bool sameBanks =
        m_left->GetBank() == m_right->GetBank() || m_left->IsAllBanks() || m_right->IsAllBanks();
    CLibrarianCtrl* active = m_activePane == kPaneRight ? m_right : m_left;
    CLibrarianCtrl* other = active == m_right ? m_left : m_right;
    if (sameBanks && active->Focus_HasPendingUpdate())
        other->Focus_CancelPendingUpdate();
}

void CPartitionCtrl::Dispose() {
    if (!IsInNestedLoop()) {
        Destroy();
        return;
    }
    // The marks are set now, while the loops still run, so that code resuming after a loop can see
    // that its window has been disposed of.
    m_loops.Dispose();
    for (CLibrarianCtrl* pane : {m_left, m_right})
        if (pane)
            pane->Dispose();
    Bind(wxEVT_IDLE, &CPartitionCtrl::OnIdleDisposed, this);
}

bool CPartitionCtrl::IsInNestedLoop() const {
    return m_loops.IsInNestedLoop() || (m_left && m_left->IsInNestedLoop()) ||
           (m_right && m_right->IsInNestedLoop());
}

// Idle time comes inside nested loops too: the view goes once the last of its own has returned.
void CPartitionCtrl::OnIdleDisposed(wxIdleEvent&) {
    if (IsInNestedLoop())
        return;
    // Idle events keep coming until the queued call runs; unbinding makes sure the destruction is
    // queued once.
    Unbind(wxEVT_IDLE, &CPartitionCtrl::OnIdleDisposed, this);
    // Not from inside the view's own event handling.
    wxTheApp->CallAfter([view = wxWeakRef<CPartitionCtrl>(this)] {
        // The parent may have destroyed the view before this call runs; the weak reference is then
        // null.
        if (view)
            view->Destroy();
    });
}

// Asks first, with No as the default button, then issues the command. True means the command was
// accepted, not that formatting is done; the outcome arrives in OnCommandCompleted.
bool CPartitionCtrl::FormatPartition() {
    const wxString question = wxString::Format(
        "Are you sure you want to format the %s partition? All files will be lost.", m_partInfo.props.name);
    const std::optional<int> answer =
        m_loops.Dialogs(this).MessageBox(question, "Format", wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    // No answer differs from the answer No: the method leaves at once, without writing to the
    // status line.
    if (!answer)
        return false;
    if (*answer != wxYES) {
        StatusLabel("Format cancelled.");
        return false;
    }
    if (m_cmd->FormatAsync(m_partition) != ICommand::kSuccess) {
        StatusLabel("Unable to issue format command.");
        return false;
    }
    return true;
}

bool CPartitionCtrl::CleanPartition() {
    if (m_cmd->EraseDeletedBlocksAsync(m_partition) != ICommand::kSuccess) {
        StatusLabel("Unable to issue erase command.");
        return false;
    }
    return true;
}

// Callbacks of the file manager

void CPartitionCtrl::OnPartitionState(uint32_t partition, ICallback::EResult result,
                                      const Protocol::FileTransfer::CPartInfo& info,
                                      const Protocol::FileTransfer::CFilePtrList& files, const wxString& text,
                                      bool localUpdate) {
    // A failed state resets the display and forbids cleaning, but keeps the last good m_partInfo
    // and mode flags. The panes are told in both cases.
    if (result != ICallback::kSuccess) {
        InitGaugeLabels();
        SetUsageTooltip(wxString());
        m_cleanEnabled = false;
    } else {
        // The mode flags are set before the texts are built, because CUsageTexts takes
        // m_slotCountMode as an argument.
        m_renameSupported = FileManager::IsRenameSupported(info.props);
        m_slotCountMode = IsSlotCountMode(info.props);
        m_partInfo = info;
        UpdateSplitPane();
        const CUsageTexts texts(m_compact, m_usage->GetInterpretDeletedAsFree(), m_slotCountMode,
                                info.props.name);
        const SUsage usage = texts.Usage(info, files.GetCnt());
        m_usageLabel->SetLabel(usage.text);
        for (CUsageBase* display : {m_usage, m_usage2})
            if (display)
                display->SetUsage(usage.free, usage.deleted, usage.used);
        SetUsageTooltip(usage.tooltip);
        m_cleanEnabled = info.deletedBlocks != 0;
        // The new text may have another width, so the status panel arranges its controls again.
        m_usageLabel->GetParent()->Layout();
    }
    m_left->OnPartitionState(partition, result, info, files, text, localUpdate);
    // The right pane gets partition and file data just when a second pane is configured, whereas
    // states and command callbacks go to both panes.
    if (m_config.m_secondPane)
        m_right->OnPartitionState(partition, result, info, files, text, localUpdate);
    if (m_soundLibraryPanel) {
        m_soundLibraryPanel->OnPartitionChange();
        m_soundLibraryPanel->Layout();
    }
}

// Adapts the panel to the new state first and relays it to the panes last, so they hear of it with
// their enabled state and pending focus updates already settled.
void CPartitionCtrl::OnState(uint32_t partition, EState state, const wxString& text) {
    m_fileManagerState = state;
    switch (state) {
    case kStateReady:
        if (m_progress) {
            // In slot-count mode, success messages are held back until the manager is ready; the
            // last one is written here, after cancelling has been disabled.
            if (m_slotCountMode) {
                if (m_cancelShown) {
                    CancelEnable(false);
                    m_cancelShown = false;
                }
                if (!m_pendingStatus.empty()) {
                    StatusLabel(m_pendingStatus);
                    m_pendingStatus.clear();
                }
            } else {
                CancelEnable(false);
            }
        }
        EnableControls(kEnabled);
        ListFocus_PrepareUpdate();
        break;
    case kStateBusy:
        EnableControls(kDisabled);
        break;
    case kStateBusyDownload:
        EnableControls(kEnabledDownloading);
        PostEvent(EVT_PARTITIONCTRL_DOWNLOAD_MODE_ENABLE);
        break;
    // Connection alone enables nothing: the controls wait for kStateReady or kStateBusyDownload.
    case kStateConnected:
        m_connected = true;
        break;
    case kStateDisconnected:
        m_connected = false;
        InitGaugeLabels();
        SetUsageTooltip(s_kNoSynth);
        // Not tied to m_cancelShown, because that flag is kept in slot-count mode only, and a lost
        // connection has to end cancelling in both modes.
        CancelEnable(false);
        m_cancelShown = false;
        ShowWarning(SWarning());
        EnableControls(kDisabled);
        break;
    case kStateError:
        EnableControls(kDisabled);
        if (m_progress && m_slotCountMode && m_cancelShown) {
            CancelEnable(false);
            m_cancelShown = false;
        }
        break;
    default:
        break;
    }
    m_left->OnState(partition, state, text);
    m_right->OnState(partition, state, text);
}

void CPartitionCtrl::OnCommandStarted(uint32_t partition, ECommand command, const wxString& text) {
    // Cleaning and formatting join the cancellable commands only if the configuration sets
    // m_ftAbove4. Other commands leave the cancel state as it is.
    const bool cancellable = command == kCmdDownload || command == kCmdUpload ||
                             command == kCmdUploadCached || command == kCmdDelete ||
                             ((command == kCmdClean || command == kCmdFormat) && m_config.m_ftAbove4);
    if (cancellable) {
        if (m_slotCountMode) {
            CancelEnable(!m_cancelShown);
            m_cancelShown = true;
        } else {
            CancelEnable(true);
        }
    }
    m_left->OnCommandStarted(partition, command, text);
    m_right->OnCommandStarted(partition, command, text);
    StatusLabel(text);
}

// The panes' own return values are dropped; the manager gets false whatever they answer.
bool CPartitionCtrl::OnCommandProgress(uint32_t partition, ECommand command, const SInfo& info) {
    m_left->OnCommandProgress(partition, command, info);
    m_right->OnCommandProgress(partition, command, info);
    return false;
}

void CPartitionCtrl::OnCommandCompleted(const SCmdInfo& info) {
    const ECommand command = info.command;
    // Outside slot-count mode these commands end their cancel state one by one. A cancellable
    // clean or format is not listed and keeps it until OnState reports ready or disconnected.
    if (!m_slotCountMode && (command == kCmdDownload || command == kCmdUpload ||
                             command == kCmdUploadCached || command == kCmdDelete))
        CancelEnable(false);
    m_left->OnCommandCompleted(info);
    m_right->OnCommandCompleted(info);
    // A successful begin or end is bracketing without news for the user; its failure still reaches
    // the status line.
    if ((command == kCmdBegin || command == kCmdEnd) && info.result == ICallback::kSuccess)
        return;
    // Each success overwrites the one before: three in a row before the next ready state leave the
    // third message to be shown. Failures are written at once.
    if (m_slotCountMode && info.result == ICallback::kSuccess)
        m_pendingStatus = info.message;
    else
        StatusLabel(info.message);
}

void CPartitionCtrl::OnFileState(uint32_t partition, const Protocol::FileTransfer::CFile& file) {
    m_left->OnFileState(partition, file);
    if (m_config.m_secondPane)
        m_right->OnFileState(partition, file);
}

// Events of the panes

CPartitionCtrl::EPane CPartitionCtrl::PaneOf(wxObject* object) const {
    // The sender is often a control deep inside a pane, so the search climbs through the parents.
    // A null object, one that is no window, or a window outside both panes ends as
    // kPaneSoundLibrary.
    for (auto* window = dynamic_cast<wxWindow*>(object); window; window = window->GetParent()) {
        if (window == m_left)
            return kPaneLeft;
        if (window == m_right)
            return kPaneRight;
    }
    return kPaneSoundLibrary;
}

// The pane selected in last becomes active and the other loses its selection. A sender outside the
// panes leaves m_activePane alone, but the change is still posted.
void CPartitionCtrl::OnFileSelected(wxCommandEvent& event) {
    const EPane pane = PaneOf(event.GetEventObject());
    if (pane == kPaneLeft) {
        m_activePane = kPaneLeft;
        m_right->ListCtrlSelectAll(false);
    } else if (pane == kPaneRight) {
        m_activePane = kPaneRight;
        m_left->ListCtrlSelectAll(false);
    }
    PostEvent(EVT_PARTITIONCTRL_SELECTION_CHANGE);
}

void CPartitionCtrl::OnFileSelected_SoundLibrary(wxCommandEvent&) {
    m_activePane = kPaneSoundLibrary;
    PostEvent(EVT_PARTITIONCTRL_SELECTION_CHANGE);
}

// Also serves the event for a selection that may be lost. The active pane stays, and the posted
// event carries no data, so listeners have to query the selection.
void CPartitionCtrl::OnFileDeselected(wxCommandEvent&) {
    PostEvent(EVT_PARTITIONCTRL_SELECTION_CHANGE);
}

void CPartitionCtrl::OnRefreshButton(wxCommandEvent&) {
    // The left pane names the partition even when the right one is active. Only a failure to issue
    // the request is reported here.
    const ICommand::EResult result = m_cmd->GetPartitionStateAndFileListAsync(m_left->GetCurrentPartition());
    if (result != ICommand::kSuccess)
        StatusLabel(wxString::Format("Refresh failed: %s", m_cmd->GetCommandErrorString(result)));
}

// A command from a pane makes it the active one and gives it the user focus, without clearing the
// other pane's selection. From any other sender the previous active pane is confirmed instead.
void CPartitionCtrl::OnLibrarianIssueCommandEvent(wxCommandEvent& event) {
    const EPane pane = PaneOf(event.GetEventObject());
    if (pane != kPaneSoundLibrary)
        m_activePane = pane;
    if (m_activePane != kPaneSoundLibrary) {
        m_left->SetUserFocus(m_activePane == kPaneLeft);
        m_right->SetUserFocus(m_activePane == kPaneRight);
    }
    PostEvent(EVT_PARTITIONCTRL_SELECTION_CHANGE);
}

// Translates a pane's event into the panel's own and carries over just the data that type uses:
// the string for a file, the number for a dependency. The last branch takes whatever is left, so a
// further type bound to this handler in Create needs its own branch.
void CPartitionCtrl::OnRepost(wxCommandEvent& event) {
    const wxEventType type = event.GetEventType();
    if (type == EVT_LIBRARIANCTRL_SELECTION_REPLACE)
        PostEvent(EVT_PARTITIONCTRL_SELECTION_REPLACE);
    else if (type == EVT_LIBRARIANCTRL_SELECTION_REPLACE_WITH_FILE)
        PostEvent(EVT_PARTITIONCTRL_SELECTION_REPLACE_WITH_FILE, event.GetString());
    else if (type == EVT_LIBRARIANCTRL_SELECTION_RELINK)
        PostEvent(EVT_PARTITIONCTRL_SELECTION_RELINK);
    else
        PostEvent(EVT_PARTITIONCTRL_SELECTION_RELINK_DEP, wxString(), event.GetInt());
}

// True also when the asking pane is itself the one dragging.
bool CPartitionCtrl::IsSiblingDragging() const {
    return m_left->IsDragging() || m_right->IsDragging();
}

// The left pane is asked first; when neither is dragging, the result is the right pane's count, so
// it means something only while IsSiblingDragging is true.
unsigned CPartitionCtrl::GetSiblingDragCnt() {
    return m_left->IsDragging() ? m_left->GetDragCnt() : m_right->GetDragCnt();
}

} // namespace Quarn::FileManager::View
