/*
 * Builds and runs a panel with a searchable sound list, a row of size buttons and three large
 * action buttons. The view supplies the instrument and partition, from which OnPartitionChange
 * decides whether to show, refresh or refill the panel. Callbacks of the library and the transfer
 * helper may come from the job thread, so they merely queue events, which the event table delivers
 * on the UI thread. The constructor registers with the library last, and the destructor withdraws
 * both listeners before the helper goes.
 */
#include "lib/filemanager/gui/SoundLibraryPanel.h"

#include "lib/filemanager/gui/BankListCtrl.h"
#include "lib/filemanager/gui/Colors.h"
#include "lib/filemanager/gui/SoundLibraryButton.h"
#include "lib/filemanager/gui/SoundLibraryImages.h"
#include "lib/soundlibrary/SoundLibrary.h"
#include "lib/widget/Appearance.h"
#include "lib/widget/LightAndDarkBitmap.h"
#include "lib/widget/TabBarButton.h"

#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/srchctrl.h>
#include <wx/wupdlock.h>

namespace Quarn::FileManager::View {

wxDEFINE_EVENT(EVT_SOUNDLIBRARYPANEL_ITEM_SELECTED, wxCommandEvent);
// Queued by TransferHelper_OnDownloadResult after a successful download; it carries no file name.
wxDEFINE_EVENT(EVT_SOUNDLIBRARYPANEL_DL_FINISHED, wxCommandEvent);
// Queued by OnSoundLibraryUpdated to move the work from the calling thread to the UI thread.
wxDEFINE_EVENT(EVT_SOUNDLIBRARYPANEL_LIBRARY_UPDATED, wxCommandEvent);

using P = CSoundLibraryPanel;

// clang-format off
wxBEGIN_EVENT_TABLE(CSoundLibraryPanel, wxPanel)
    EVT_LIST_ITEM_RIGHT_CLICK(P::kIdList, P::OnItemRightClicked)
    EVT_LIST_ITEM_SELECTED(P::kIdList, P::OnItemSelected)
    EVT_LIST_ITEM_DESELECTED(P::kIdList, P::OnItemDeselected)
    EVT_LIST_ITEM_ACTIVATED(P::kIdList, P::OnItemActivated)
    EVT_LIST_COL_CLICK(P::kIdList, P::OnColumnClicked)
    EVT_CONTEXT_MENU(P::OnContextMenuEvent)
    EVT_MENU(P::kIdPopupCacheFile, P::OnPopupCacheFile)
    EVT_MENU(P::kIdPopupTransfer, P::OnPopupTransferFileToKeyboard)
    EVT_MENU(P::kIdPopupSubstitute, P::OnPopupSubstituteSound)
    EVT_MENU(P::kIdPopupCacheAll, P::OnPopupCacheAll)
    EVT_MENU(P::kIdPopupCancelDownloads, P::OnCancelPendingDownloads)
    EVT_COMMAND(wxID_ANY, EVT_SOUNDLIBRARYPANEL_DL_FINISHED, P::OnDownloadFinished)
    EVT_COMMAND(wxID_ANY, EVT_SOUNDLIBRARYPANEL_LIBRARY_UPDATED, P::OnSoundLibraryUpdatedContinuedOnUIThread)
    EVT_CHOICE(P::kIdSizeChoice, P::OnFileSizeChosen)
    EVT_RADIOBOX(P::kIdSizeRadioBox, P::OnFileSizeChosen)
    EVT_BUTTON(P::kIdTransferButton, P::TransferToKeyboardButtonClicked)
    EVT_BUTTON(P::kIdSubstituteButton, P::SubstituteButtonClicked)
    EVT_BUTTON(P::kIdCacheButton, P::SaveToCacheButtonClicked)
    EVT_COMMAND_RANGE(P::kIdSizeButtonFirst, P::kIdSizeButtonLast, wxEVT_RADIOBUTTON, P::OnFileSizeChosen)
    EVT_COMMAND_RANGE(P::kIdSizeButtonFirst, P::kIdSizeButtonLast, wxEVT_BUTTON, P::OnFileSizeChosen)
    EVT_MENU_RANGE(P::kIdPopupSizeFirst, P::kIdPopupSizeLast, P::OnPopupSetFileSize)
    EVT_TIMER(P::kIdRefreshTimer, P::OnRefreshListTimer)
    EVT_TEXT(P::kIdSearch, P::OnSearchTextFieldChanged)
    EVT_SYS_COLOUR_CHANGED(P::OnSysColourChanged)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace {

    // Takes just the document from the image; the size is the caller's, and the natural width and
    // height are not consulted.
    wxBitmapBundle Svg(const Images::SImage& image, const wxSize& size) {
        return wxBitmapBundle::FromSVG(image.svg, size);
    }

    // The same 14-pixel bold font that the large buttons use.
    wxFont SizeLabelFont() {
        wxFont font(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Arial");
        font.SetPixelSize(wxSize(0, 14));
        return font;
    }

    struct SColumn {
        const char* header;
        int width;
        wxListColumnFormat format;
    };

    // The index is the column number, so the order must agree with the kCol constants, and there
    // must be at least kColumnCnt entries. The last width is a starting value that
    // FitStretchColumn replaces.
    constexpr SColumn kColumns[] = {
        {"Cache", 40, wxLIST_FORMAT_CENTRE}, {"Inst", 40, wxLIST_FORMAT_CENTRE},
        {"Name", 175, wxLIST_FORMAT_LEFT},   {"Version", 70, wxLIST_FORMAT_CENTRE},
        {"", 24, wxLIST_FORMAT_LEFT},        {"Size", 70, wxLIST_FORMAT_RIGHT},
        {"", 150, wxLIST_FORMAT_LEFT},
    };

} // namespace

CSoundLibraryPanel::CSoundLibraryPanel(wxWindow* parent, CSoundLibraryPanelInstrumentView* view,
                                       ProtocolManager::IProgress* progress,
                                       SoundLibrary::IStatusBarDispatcher* statusBar, wxWindowID id,
                                       const wxPoint& pos, const wxSize& size, long style,
                                       SoundLibrary::CSoundLibrary* library)
    : m_delayedSearch(std::make_unique<Delegate::CDelayed<void()>>(this, &CSoundLibraryPanel::DoSearch)),
      m_view(view), m_refreshTimer(this, kIdRefreshTimer), m_progress(progress), m_statusBar(statusBar),
      m_library(library) {
    // The window itself does not exist yet; Create makes it below. m_view is already set by then,
    // which Create needs to ask for the current partition.
    m_transferHelper = std::make_unique<Util::CTransferHelper>(*this, library);
    Create(parent, id, pos, size, style, "panel");
    // Registered last, so an update from the library meets a panel whose controls all exist.
    Library().AddListener(this);
}

CSoundLibraryPanel::~CSoundLibraryPanel() {
    // A search still waiting would call DoSearch on a destroyed panel; the refresh timer is
    // stopped for the same reason.
    if (m_delayedSearch->IsRunning())
        m_delayedSearch->Stop();
    m_refreshTimer.Stop();
    // Both withdrawals wait for a call in progress on the job thread and take the panel's and
    // the helper's listener out of every queued and running download: nothing from the job
    // thread reaches the panel afterwards, and events it queued go with the panel.
    Library().RemoveListener(this);
    Library().RemoveListener(m_transferHelper.get());
    // Released after the withdrawal above, which needs the helper's address and must finish while
    // the helper is alive.
    m_transferHelper.reset();
}

SoundLibrary::CSoundLibrary& CSoundLibraryPanel::Library() const {
    // A null m_library means the shared instance. The panel does not own either one.
    return m_library ? *m_library : SoundLibrary::CSoundLibrary::S_Get();
}

bool CSoundLibraryPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                long style, const wxString& name) {
    // The qualified call makes the actual window; unqualified, it would call this method again
    // without end. It must come first, as the controls below need an existing parent.
    wxPanel::Create(parent, id, pos, size, style, name);
    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    auto* mainColumn = new wxBoxSizer(wxVERTICAL);
    auto* buttonsColumn = new wxBoxSizer(wxVERTICAL);
    auto* header = new wxBoxSizer(wxHORIZONTAL);

    auto* icon = new Widget::CLightAndDarkBitmap(this, Svg(Images::TitleSoundLibraryLight, wxSize(20, 20)),
                                                 Svg(Images::TitleSoundLibraryDark, wxSize(20, 20)));
    m_title = new wxStaticText(this, wxID_ANY, "Sound Library");
    m_title->SetFont(m_title->GetFont().Scaled(1.2f).Bold());

    m_list = new wxListView(this, kIdList, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    // Bound on the list itself, because the last column depends on the list's client width, not on
    // the panel's.
    m_list->Bind(wxEVT_SIZE, &CSoundLibraryPanel::OnListSize, this);

    m_transferButton = new CSoundLibraryButton(
        this, kIdTransferButton, "Transfer", "To Instrument", Images::ButtonTransferNormal.svg,
        Images::ButtonTransferHover.svg, Images::ButtonTransferDisabledLight.svg,
        Images::ButtonTransferDisabledDark.svg);
    m_substituteButton = new CSoundLibraryButton(
        this, kIdSubstituteButton, "Substitute", "Selected Sound", Images::ButtonSubstituteNormal.svg,
        Images::ButtonSubstituteHover.svg, Images::ButtonSubstituteDisabledLight.svg,
        Images::ButtonSubstituteDisabledDark.svg);
    m_cacheButton =
        new CSoundLibraryButton(this, kIdCacheButton, "Save To", "Offline Cache",
                                Images::ButtonCacheNormal.svg, Images::ButtonCacheHover.svg,
                                Images::ButtonCacheDisabledLight.svg, Images::ButtonCacheDisabledDark.svg);
    m_transferButton->SetHelpText("Transfer selected files to keyboard");
    m_substituteButton->SetHelpText("Substitute selected file");

    m_search = new wxSearchCtrl(this, kIdSearch, wxString(), wxDefaultPosition, wxSize(150, -1), 0);
    m_search->ShowCancelButton(true);
    m_search->Bind(wxEVT_KEY_DOWN, &CSoundLibraryPanel::OnTextSearchKeyDown, this);
    // The native search entry takes Escape itself and reports it as a cancel.
    m_search->Bind(wxEVT_SEARCH_CANCEL, &CSoundLibraryPanel::OnSearchCancel, this);

    header->Add(icon);
    header->AddSpacer(5);
    header->Add(m_title);
    header->AddStretchSpacer(100);
    header->Add(m_search);

    mainColumn->Add(header, 0, wxEXPAND);
    mainColumn->AddSpacer(10);
    mainColumn->Add(m_list, 1, wxEXPAND);
    // Lets the list shrink to 100 pixels in width; -1 leaves the height to the default.
    m_list->SetMinSize(wxSize(100, -1));

    // The size buttons are children of this inner panel, but their command events travel up to the
    // outer panel, whose event table handles them.
    m_sizeRow = new wxPanel(this, wxID_ANY);
    m_sizeRow->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
    auto* sizeSizer = new wxBoxSizer(wxHORIZONTAL);
    sizeSizer->AddSpacer(10);
    m_sizeLabel = new wxStaticText(m_sizeRow, wxID_ANY, "Size:");
    m_sizeLabel->SetFont(SizeLabelFont());
    sizeSizer->Add(m_sizeLabel, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL | wxRIGHT, 10);
    for (size_t i = 0; i < kSizeButtonCnt; ++i) {
        // Ids run on from kIdSizeButtonFirst and must not pass kIdSizeButtonLast, or the range
        // entries of the event table would miss the button.
        auto* button = new Widget::CTabBarButton(m_sizeRow, kIdSizeButtonFirst + static_cast<int>(i),
                                                 wxString(), wxDefaultPosition, wxSize(90, 24));
        sizeSizer->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL | wxRIGHT, 10);
        m_sizeButtons.push_back(button);
    }
    // An empty 48-pixel column holds the row's height, so the list does not jump when
    // hideDescription hides the label and buttons.
    auto* height = new wxBoxSizer(wxVERTICAL);
    height->AddSpacer(48);
    sizeSizer->Add(height);
    m_sizeRow->SetSizer(sizeSizer);
    mainColumn->Add(m_sizeRow, 0, wxEXPAND | wxTOP, 10);
    // A hidden row takes no room in the sizer, so the list gets its space.
    m_sizeRow->Show(m_sizeChoiceEnabled);

    outer->Add(mainColumn, 1, wxEXPAND);
    outer->Add(5, 1);
    outer->Add(buttonsColumn, 0, wxEXPAND);
    outer->Add(5, 1);
    // Four equal stretch spacers around three buttons spread them evenly over the height.
    buttonsColumn->AddStretchSpacer(1);
    buttonsColumn->Add(m_transferButton, 0, wxALIGN_CENTER_HORIZONTAL);
    buttonsColumn->AddStretchSpacer(1);
    buttonsColumn->Add(m_substituteButton, 0, wxALIGN_CENTER_HORIZONTAL);
    buttonsColumn->AddStretchSpacer(1);
    buttonsColumn->Add(m_cacheButton, 0, wxALIGN_CENTER_HORIZONTAL);
    buttonsColumn->AddStretchSpacer(1);

    LoadIconList();
    SetupHeader();
    if (!IsVisiblePartitionActive()) {
        Hide();
        Layout();
    }
    // The panel takes ownership of the sizer and, through it, of the nested ones.
    SetSizer(outer);
    return true;
}

void CSoundLibraryPanel::LoadIconList() {
    const wxSize size(30, 15);
    auto* images = new wxImageList(size.x, size.y);
    // The order of adding sets the image index: 0 is the instrument, 1 the cache.
    images->Add(Svg(Images::ListInstrument, size).GetBitmap(size));
    images->Add(Svg(Images::ListCache, size).GetBitmap(size));
    // AssignImageList gives the list ownership, while SetImageList does not, so the images shared
    // by both slots are deleted once.
    m_list->AssignImageList(images, wxIMAGE_LIST_SMALL);
    m_list->SetImageList(images, wxIMAGE_LIST_NORMAL);
}

void CSoundLibraryPanel::SetupHeader() {
    for (int col = 0; col < kColumnCnt; ++col) {
        const SColumn& column = kColumns[col];
        // Without size choice the column stays but has width 0, so the numbers of the columns
        // after it do not shift.
        const int width = col == kColSizeDescription && !m_sizeChoiceEnabled ? 0 : column.width;
        m_list->InsertColumn(col, column.header, column.format, width);
    }
}

wxString CSoundLibraryPanel::mapPartitionToSoundType(const wxString& partitionName) {
    return MapPartitionToSoundType(partitionName);
}

bool CSoundLibraryPanel::IsVisiblePartitionActive() {
    const wxString name = m_view->GetCurrentPartitionName();
    // An exact, case-sensitive comparison with the names the view reports.
    return name == "Zezud" || name == "Samp Lib";
}

void CSoundLibraryPanel::EnableButtons(bool transfer, bool substitute) {
    TransferButtonEnable(transfer);
    SubstituteButtonEnable(substitute);
}

// The menu is optional: while m_menu is set, its entry follows the button, so both offer the same
// action.
void CSoundLibraryPanel::TransferButtonEnable(bool enable) {
    m_transferButton->Enable(enable);
    if (m_menu)
        m_menu->EnableTransfer(enable);
}

void CSoundLibraryPanel::SubstituteButtonEnable(bool enable) {
    m_substituteButton->Enable(enable);
    if (m_menu)
        m_menu->EnableSubstitute(enable);
}

void CSoundLibraryPanel::OnPartitionChange() {
    // Holds back repainting until the method returns, by whichever return, so the steps between do
    // not flicker.
    wxWindowUpdateLocker frozen(this);
    // An unsuitable partition hides the panel only while an instrument is connected; without one
    // the panel stays available.
    if (!IsVisiblePartitionActive() && m_view->IsInstrumentConnected()) {
        Hide();
        Layout();
        return;
    }
    Show();
    EnableButtons(false, false);
    Layout();
    // With the same instrument, partition name and categories, the rows are refreshed in place; a
    // difference in any of the three leads to the full refill below.
    if (m_instrumentId == m_view->GetInstrumentId() && m_partitionName == m_view->GetCurrentPartitionName() &&
        CategoriesAreUnchanged()) {
        UpdateList();
        return;
    }
    PopulateList();
    hideDescription();
    // Repeated after the refill, so both buttons end disabled whatever PopulateList did to them.
    EnableButtons(false, false);
    Layout();
}

void CSoundLibraryPanel::SetPanelDisplayMode(PanelDisplayMode mode) {
    // Any other mode hides the panel. The partition is not consulted here, so a later
    // OnPartitionChange can reverse the choice.
    if (mode == kPanelDisplayModeShown) {
        Show();
        EnableButtons(false, false);
    } else {
        Hide();
    }
    Layout();
}

void CSoundLibraryPanel::hideDescription() {
    // Hides the contents but not m_sizeRow itself, whose spacer keeps the height.
    m_sizeLabel->Hide();
    for (Widget::CTabBarButton* button : m_sizeButtons)
        button->Hide();
}

void CSoundLibraryPanel::FocusList() {
    m_list->SetFocus();
}

void CSoundLibraryPanel::FitStretchColumn() {
    // A size event can arrive before SetupHeader has inserted columns; count - 1 would then be -1.
    const int count = m_list->GetColumnCount();
    if (count == 0)
        return;
    int others = 0;
    for (int col = 0; col + 1 < count; ++col)
        others += m_list->GetColumnWidth(col);
    // With the widths of kColumns the others add up to 419: a client width of 600 leaves 181,
    // while 440 leaves 21 and the column gets the minimum of 32.
    const int rest = m_list->GetClientSize().x - others;
    m_list->SetColumnWidth(count - 1, rest < 33 ? 32 : rest);
}

void CSoundLibraryPanel::OnListSize(wxSizeEvent& event) {
    // Skipping lets the list do its own resizing as well.
    event.Skip();
    FitStretchColumn();
}

void CSoundLibraryPanel::OnSysColourChanged(wxSysColourChangedEvent& event) {
    // The colours are switched first, so that UpdateList below already works with the new ones.
    CColors::S_Get().FollowAppearance();
    // The generic list and the size row keep the colour they were made with otherwise.
    const wxColour listBox = wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX);
    m_list->SetBackgroundColour(listBox);
    m_sizeRow->SetBackgroundColour(listBox);
    UpdateList();
    event.Skip();
}

void CSoundLibraryPanel::QueueToSelf(const wxEventType& type) {
    // QueueEvent takes ownership, so the event must come from the heap. Unlike direct processing,
    // queueing may be done from another thread.
    auto* event = new wxCommandEvent(type, GetId());
    event->SetEventObject(this);
    QueueEvent(event);
}

void CSoundLibraryPanel::OnSoundLibraryUpdated() {
    // No control is touched here, since the call may come from the job thread.
    QueueToSelf(EVT_SOUNDLIBRARYPANEL_LIBRARY_UPDATED);
}

// Results reach the panel through TransferHelper_OnDownloadResult, so the library's own report is
// ignored.
void CSoundLibraryPanel::OnDownloadResult(const wxString&, DownloadResult) {}

void CSoundLibraryPanel::TransferHelper_OnDownloadResult(const wxString&, DownloadResult result) {
    // Other results queue nothing, so a failed download does not trigger OnDownloadFinished.
    if (result == kDownloadOk)
        QueueToSelf(EVT_SOUNDLIBRARYPANEL_DL_FINISHED);
}

void CSoundLibraryPanel::OnSoundLibraryUpdatedContinuedOnUIThread(wxCommandEvent&) {
    // A library update takes the path of a partition change, where changed categories cause a
    // refill and unchanged ones a refresh.
    OnPartitionChange();
}

// Deliberately does nothing: the event table sends context menus to OnContextMenuEvent.
void CSoundLibraryPanel::OnItemRightClicked(wxListEvent&) {}

} // namespace Quarn::FileManager::View
